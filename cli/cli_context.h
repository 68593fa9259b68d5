#pragma once
// What every lancheng-cli subcommand shares. Arguments arrive as UTF-8 and are turned into
// GBK before they reach the core; everything printed is UTF-8.
#include <CLI/CLI.hpp>
#include <functional>
#include <iostream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/codepage.h"
#include "platform/outside_gbk.h"

namespace lancheng::cli {

struct CliContext {
    std::ostream* out = &std::cout;
    std::ostream* err = &std::cerr;
    int exit_code = 0;

    // Prints a GBK text as UTF-8.
    void print(std::string_view gbk_text) const { *out << to_utf8(gbk_text); }
    void println(std::string_view gbk_text) const { *out << to_utf8(gbk_text) << '\n'; }
    // Prints a program path as UTF-8, every character kept.
    void println_path(std::string_view path) const { *out << path_to_utf8(path) << '\n'; }
    void print_json(const nlohmann::json& j) const { *out << j.dump(-1, ' ', false) << '\n'; }
    // Reports a failure (GBK message) on stderr and sets the exit code.
    void fail(std::string_view gbk_message, int code = 1) {
        *err << to_utf8(gbk_message) << '\n';
        exit_code = code;
    }
    // Refuses a text with characters GBK lacks (exit 2), naming the first of them: inside,
    // such a character would be "?" and the answer one for another text.
    void fail_outside_gbk(std::string_view utf8_text) {
        *err << outside_gbk_message(first_outside_gbk(utf8_text)) << '\n';
        exit_code = 2;
    }
};

// The GBK form of a surname argument, held to the generator's surname rule (one or two Chinese
// characters the stroke tables count, after the removals of check_surname); false with the
// refusal said (exit 2) otherwise. Every command that takes a surname goes through it, so none
// answers for a surname of zero strokes or spends its time on a long text.
bool surname_argument(CliContext& ctx, std::string_view utf8_text, std::string& surname);

// The GBK form of an argument; false with the refusal said (exit 2) when it holds characters
// GBK lacks.
bool gbk_argument(const std::string& utf8, std::string& out, CliContext& ctx);

// A "--limit" value: false with a refusal (exit 2) when it is negative.
bool limit_argument(CliContext& ctx, long long limit);

// A UTF-8 literal as the std::string the parser and the streams take (narrow literals here are
// GBK, so every help text and accepted value with Chinese in it is spelled u8"...").
inline std::string utf8(const char8_t* text) {
    return reinterpret_cast<const char*>(text);
}

// A JSON string from a GBK text.
inline nlohmann::json json_text(std::string_view gbk_text) {
    return to_utf8(gbk_text);
}

// Appends a GBK text as a JSON string (UTF-8, escaped as a JSON dump escapes it), for output
// written row by row.
void append_json_text(std::string& out, std::string_view gbk_text);
// The same, staying GBK (escapes only whole single-byte characters, so a trail byte that looks
// like a backslash is left alone): for a line converted to UTF-8 as a whole.
void append_json_gbk(std::string& gbk_out, std::string_view gbk_text);

// Appends a number exactly as a JSON dump writes it ("69.0", "0.5", "-3.5"): directly for a
// whole number of tenths up to 10,000 in size, through the dump otherwise.
void append_json_number(std::string& out, double value);

// The lines of standard input, one at a time, without their line end (LF or CR LF); false at
// the end.
bool read_input_line(std::string& line);
// The batch modes: answers every line of standard input, in order, writing the answers to
// ctx.out. answer(line, out) appends the UTF-8 answer of one line (nothing for a line that
// gives none); lines are answered a block at a time on every core, so answer must be safe to
// call from several threads at once.
void answer_input_lines(
    const CliContext& ctx,
    const std::function<void(const std::string& line, std::string& out)>& answer);
// The words of a line, split at blanks and tabs.
std::vector<std::string> split_words(std::string_view line);
// A JSON string from a program path (every character kept, see platform/file_io.h).
inline nlohmann::json json_path(std::string_view path) {
    return path_to_utf8(path);
}

// Each subcommand registers itself here, on its own, so that a command line that names one
// builds that one only; see main.cpp for the list.
void register_paths_command(CLI::App& app, CliContext& ctx);
void register_bazi_command(CLI::App& app, CliContext& ctx);
void register_char_command(CLI::App& app, CliContext& ctx);
void register_meaning_command(CLI::App& app, CliContext& ctx);
void register_score_command(CLI::App& app, CliContext& ctx);
void register_table_command(CLI::App& app, CliContext& ctx);
void register_generate_command(CLI::App& app, CliContext& ctx);
void register_pool_command(CLI::App& app, CliContext& ctx);
void register_check_command(CLI::App& app, CliContext& ctx);
void register_fav_command(CLI::App& app, CliContext& ctx);
void register_attrs_command(CLI::App& app, CliContext& ctx);
void register_super_command(CLI::App& app, CliContext& ctx);
void register_filter_command(CLI::App& app, CliContext& ctx);
void register_combine_command(CLI::App& app, CliContext& ctx);
void register_nickname_command(CLI::App& app, CliContext& ctx);
void register_english_command(CLI::App& app, CliContext& ctx);
void register_poets_command(CLI::App& app, CliContext& ctx);
void register_poems_command(CLI::App& app, CliContext& ctx);
void register_poem_command(CLI::App& app, CliContext& ctx);
void register_poetry_command(CLI::App& app, CliContext& ctx);
void register_source_command(CLI::App& app, CliContext& ctx);
void register_say_command(CLI::App& app, CliContext& ctx);

}  // namespace lancheng::cli
