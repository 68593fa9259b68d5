/*
 * Helpers shared by the subcommands: argument checks that turn UTF-8 into GBK and report a refusal
 * through CliContext with exit code 2, JSON string and number writers for output built row by row,
 * and the batch driver for standard input. The driver reads up to 4096 lines into a block, splits
 * the block among up to eight threads, waits for all of them, and only then prints their answers
 * in input order before it reads the next block.
 */
#include "cli/cli_context.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <thread>

#include "chars/name_chars.h"
#include "generation/generation_mode.h"
#include "platform/gbk_text.h"

namespace lancheng::cli {

namespace {

// Appends text as a JSON string body; with gbk set, a two-byte character is copied whole.
void append_escaped(std::string& out, std::string_view text, bool gbk) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A trail byte may equal '\\' or '"', so the pair is copied unescaped; ++i plus the loop's
        // own increment steps past both bytes.
        if (gbk && gbk_char_size(text, i) == 2) {
            out.append(text.substr(i, 2));
            ++i;
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20) {
                    out += "\\u00";
                    out += kHex[u >> 4];
                    out += kHex[u & 15];
                } else {
                    // Bytes of 0x80 and above pass through unchanged, so UTF-8 sequences stay
                    // whole.
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

bool surname_argument(CliContext& ctx, std::string_view utf8_text, std::string& surname) {
    // Checked first so that a character GBK lacks is named in the refusal.
    if (!fits_gbk(utf8_text)) {
        ctx.fail_outside_gbk(utf8_text);
        return false;
    }
    const SurnameCheck check = check_surname(to_gbk(utf8_text));
    if (!check.message.empty()) {
        ctx.fail(check.message, 2);
        return false;
    }
    // A surname that passes check_surname is still refused when one of its characters cannot be
    // used in a name.
    if (const std::string_view bad = first_unnameable_char(check.surname); !bad.empty()) {
        ctx.fail(unnameable_char_message(bad), 2);
        return false;
    }
    surname = check.surname;
    return true;
}

bool gbk_argument(const std::string& utf8, std::string& out, CliContext& ctx) {
    Converted c = utf8_to_gbk(utf8);
    if (!c.lossless) {
        ctx.fail_outside_gbk(utf8);
        return false;
    }
    out = std::move(c.text);
    return true;
}

bool limit_argument(CliContext& ctx, long long limit) {
    // Zero is accepted.
    if (limit >= 0) return true;
    ctx.fail("--limit 不能为负数：" + std::to_string(limit), 2);
    return false;
}

void append_json_text(std::string& out, std::string_view gbk_text) {
    append_escaped(out, to_utf8(gbk_text), false);
}

void append_json_gbk(std::string& gbk_out, std::string_view gbk_text) {
    append_escaped(gbk_out, gbk_text, true);
}

void append_json_number(std::string& out, double value) {
    // Such a number has at most six digits, so its shortest round-trip form is k / 10 itself,
    // which is what the dump's shortest-digits conversion finds.
    if (value == 0) {
        // signbit keeps negative zero apart, giving "-0.0".
        out += std::signbit(value) ? "-0.0" : "0.0";
        return;
    }
    // Example: 3.5 gives 35 tenths, k = 35, and 35 / 10 equals 3.5, so "3" then "." then "5"; -3.5
    // gives k = -35 and "-3.5". For 0.05, k rounds to 1 and 0.1 differs from 0.05, so the dump
    // writes it.
    const double tenths = value * 10;
    // The bound of 100000 tenths is the size limit of 10,000.
    if (std::isfinite(value) && std::fabs(tenths) <= 100000) {
        const long long k = std::llround(tenths);
        if (static_cast<double>(k) / 10 == value) {
            const long long whole = (k < 0 ? -k : k) / 10;
            if (k < 0) out += '-';
            out += std::to_string(whole);
            out += '.';
            out += static_cast<char>('0' + (k < 0 ? -k : k) % 10);
            return;
        }
    }
    // Values with more than one decimal digit, large values and non-finite values take this path.
    out += nlohmann::json(value).dump();
}

bool read_input_line(std::string& line) {
    if (!std::getline(std::cin, line)) return false;
    // Removes the CR of a CR LF line end.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

void answer_input_lines(
    const CliContext& ctx,
    const std::function<void(const std::string& line, std::string& out)>& answer) {
    constexpr std::size_t kBlock = 4096;
    // hardware_concurrency may report 0; the clamp keeps between one and eight workers.
    const std::size_t workers = std::clamp<std::size_t>(std::thread::hardware_concurrency(), 1, 8);
    std::vector<std::string> lines(kBlock);
    std::vector<std::string> answers(workers);
    for (bool more = true; more;) {
        std::size_t count = 0;
        while (count < kBlock && (more = read_input_line(lines[count]))) ++count;
        // A share of the block for each worker, the first on this thread.
        const std::size_t parts = count < 64 ? 1 : workers;
        auto run = [&](std::size_t part) {
            // Written to a string of the worker's own (neighbouring strings in one vector would
            // share cache lines) and handed over at the end.
            std::string out = std::move(answers[part]);
            out.clear();
            for (std::size_t i = count * part / parts; i < count * (part + 1) / parts; ++i)
                answer(lines[i], out);
            answers[part] = std::move(out);
        };
        // Each worker stores its exception in its own slot, so none escapes a thread.
        std::vector<std::exception_ptr> failures(parts);
        {
            // Each jthread joins when this scope ends, so every part has finished before its
            // answers are read.
            std::vector<std::jthread> threads;
            for (std::size_t part = 1; part < parts; ++part)
                threads.emplace_back([&, part] {
                    try {
                        run(part);
                    } catch (...) {
                        failures[part] = std::current_exception();
                    }
                });
            run(0);
        }
        // The first failure in part order is rethrown and nothing of this block is printed.
        for (const std::exception_ptr& failure : failures)
            if (failure) std::rethrow_exception(failure);
        // Printing the parts in order keeps the answers in input order.
        for (std::size_t part = 0; part < parts; ++part) *ctx.out << answers[part];
    }
}

std::vector<std::string> split_words(std::string_view line) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < line.size();) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        // Runs of blanks yield no empty words.
        if (end > i) words.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

}  // namespace lancheng::cli
