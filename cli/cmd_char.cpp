/*
 * Registers two subcommands. char prints the strokes, element, traditional form, pinyin and
 * meanings of characters, and meaning lists the pool characters whose gloss or naming sense holds
 * a word. Arguments are converted from UTF-8 to GBK and split into GBK characters before lookup.
 * char checks every argument before printing anything, while char --batch answers standard input
 * line by line and reports a bad line as an error object without stopping. Option values live in
 * function-local statics that the parser fills before each callback reads them.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "chars/char_lookup.h"
#include "chars/char_meaning.h"
#include "chars/name_chars.h"
#include "cli/cli_context.h"
#include "filters/super_filter.h"
#include "generation/generation_parameters.h"
#include "platform/gbk_text.h"

namespace lancheng::cli {
namespace {

// Collects every lookup for one GBK character into an object. The stroke counts go in as numbers
// and the texts pass through json_text.
nlohmann::json char_json(std::string_view ch) {
    return {{"char", json_text(ch)},
            {"kangxi", lookup_kangxi_strokes(ch)},
            {"simplified", lookup_simplified_strokes(ch)},
            {"element", json_text(lookup_element(ch))},
            {"traditional", json_text(lookup_traditional(ch))},
            {"pinyin", json_text(lookup_pinyin(ch))},
            {"meaning", json_text(meaning_gloss(ch))},
            {"naming_sense", json_text(naming_sense(ch))}};
}

// char --batch: one character a line in, one JSON object a line out; a line that is not one
// character gives {"error": ...} and the batch goes on.
void run_char_batch(CliContext& ctx) {
    answer_input_lines(ctx, [](const std::string& line, std::string& out) {
        const Converted text = utf8_to_gbk(line);
        // Only leading and trailing blanks and tabs are trimmed. A line with blanks inside counts
        // more than one character and gets the error.
        std::string_view ch = text.text;
        while (!ch.empty() && (ch.front() == ' ' || ch.front() == '\t')) ch.remove_prefix(1);
        while (!ch.empty() && (ch.back() == ' ' || ch.back() == '\t')) ch.remove_suffix(1);
        // An empty or all-blank line prints nothing, not even an error.
        if (ch.empty()) return;
        nlohmann::json j;
        // Checks run in order: text outside GBK (reported from the original UTF-8 line), then not
        // exactly one character, then a character first_unnameable_char flags. Only a character
        // that passes all three reaches char_json.
        if (!text.lossless)
            j = {{"error", outside_gbk_message(first_outside_gbk(line))}};
        else if (gbk_char_count(ch) != 1)
            j = {{"error", json_text("每行应为一个字：" + std::string(ch))}};
        else if (!first_unnameable_char(ch).empty())
            j = {{"error", json_text(unnameable_char_message(ch))}};
        else
            j = char_json(ch);
        // dump(-1, ' ', false) adds no indentation, so each object stays on one line. The false
        // leaves non-ASCII characters unescaped.
        out += j.dump(-1, ' ', false);
        out += '\n';
    });
}

// The pool characters of one sex (both when sex is empty) in pool order: the high-score pool,
// then what the super-auspicious pool adds.
std::vector<std::string> pool_chars(const std::string& sex) {
    // A linear find keeps first-seen order and drops duplicates. The cost grows with the square of
    // the pool size.
    std::vector<std::string> chars;
    auto add = [&chars](const std::vector<std::string>& pool) {
        for (const std::string& ch : pool)
            if (std::find(chars.begin(), chars.end(), ch) == chars.end()) chars.push_back(ch);
    };
    const GenerationParameters parameters = shipped_generation_parameters();
    // Male comes first, then female. With sex 男 only the male pass runs; any other non-empty sex
    // (the parser allows only 女) keeps only the female pass.
    for (const bool male : {true, false}) {
        if (!sex.empty() && (sex == utf8(u8"男")) != male) continue;
        add(pool_for_sex(parameters, male));
        // Characters already taken from the high-score pool are skipped, so the super pool adds
        // only new ones.
        add(super_pool_section(shipped_super_pool_page(), male ? "男" : "女"));
    }
    return chars;
}

}  // namespace

void register_meaning_command(CLI::App& app, CliContext& ctx) {
    static std::string word, sex;
    static bool json = false;
    auto* cmd = app.add_subcommand(
        "meaning", "List the pool characters whose gloss or naming sense holds a word");
    cmd->add_option("WORD", word, "The word to look for")->required();
    cmd->add_option("--sex", sex, utf8(u8"男 or 女 (default: both pools)"))
        ->check(CLI::IsMember({utf8(u8"男"), utf8(u8"女")}));
    cmd->add_flag("--json", json, "Print a JSON array");
    cmd->callback([&ctx] {
        // A word that is empty, or only blanks and tabs after conversion, is refused with exit
        // code 2 before any pool is read.
        const std::string gbk_word = to_gbk(word);
        if (gbk_word.find_first_not_of(" \t") == std::string::npos) {
            ctx.fail("需要要查的字义文字", 2);
            return;
        }
        nlohmann::json found = nlohmann::json::array();
        // Matches keep pool order. Without --json each match is printed as the character, gloss
        // and naming sense separated by tabs.
        for (const std::string& ch : pool_chars(sex)) {
            if (!meaning_holds(ch, gbk_word)) continue;
            if (json) {
                found.push_back({{"char", json_text(ch)},
                                 {"meaning", json_text(meaning_gloss(ch))},
                                 {"naming_sense", json_text(naming_sense(ch))}});
            } else {
                ctx.println(ch + "\t" + meaning_gloss(ch) + "\t" + naming_sense(ch));
            }
        }
        // With --json, an empty array is still printed when nothing matched.
        if (json) ctx.print_json(found);
    });
}

void register_char_command(CLI::App& app, CliContext& ctx) {
    auto* cmd =
        app.add_subcommand("char",
                           "Print the Kangxi and simplified strokes, element, traditional form "
                           "and readings of every character given");
    static std::vector<std::string> args;
    static bool json = false;
    static bool batch = false;
    // The option is kept as a pointer so excludes can forbid CHARS together with --batch.
    auto* chars = cmd->add_option("CHARS", args, "Characters (several per argument allowed)");
    cmd->add_flag("--json", json, "Print one JSON object per character");
    cmd->add_flag("--batch", batch,
                  "Read one character a line on stdin, print one JSON object per line");
    // Giving characters together with --batch is a parse error.
    chars->excludes("--batch");
    cmd->callback([&ctx] {
        if (batch) {
            run_char_batch(ctx);
            return;
        }
        // Neither characters nor --batch: fails with exit code 2.
        if (args.empty()) {
            ctx.fail("需要至少一个字（或 --batch）", 2);
            return;
        }
        // Every character is checked before anything is printed: one that has no answer
        // (outside GBK, no Kangxi count) refuses the whole command.
        for (const std::string& arg : args) {
            // The UTF-8 argument is checked with fits_gbk before to_gbk, so a conversion that
            // loses characters never reaches the lookups.
            if (!fits_gbk(arg)) {
                ctx.fail_outside_gbk(arg);
                return;
            }
            const std::string text = to_gbk(arg);
            for (std::string_view ch : gbk_chars(text)) {
                // Blanks and tabs inside an argument separate characters and are skipped in both
                // passes.
                if (ch == " " || ch == "\t") continue;
                if (!first_unnameable_char(ch).empty()) {
                    ctx.fail(unnameable_char_message(ch), 2);
                    return;
                }
            }
        }
        // In this second pass every character is known to have an answer, so output starts only
        // here.
        for (const std::string& arg : args) {
            const std::string text = to_gbk(arg);
            for (std::string_view ch : gbk_chars(text)) {
                if (ch == " " || ch == "\t") continue;
                if (json) {
                    ctx.print_json(char_json(ch));
                    continue;
                }
                // Text form: one line per character, with key=value fields after the character.
                const int kangxi = lookup_kangxi_strokes(ch);
                const int simplified = lookup_simplified_strokes(ch);
                const std::string element = lookup_element(ch);
                const std::string traditional = lookup_traditional(ch);
                const std::string pinyin = lookup_pinyin(ch);
                ctx.println(std::string(ch) + " kangxi=" + std::to_string(kangxi) +
                            " simplified=" + std::to_string(simplified) + " element=" + element +
                            " traditional=" + traditional + " pinyin=" + pinyin +
                            " meaning=" + meaning_gloss(ch) + " naming_sense=" + naming_sense(ch));
            }
        }
    });
}

}  // namespace lancheng::cli
