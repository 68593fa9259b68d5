#include <string>
#include <vector>

#include "chars/char_lookup.h"
#include "chars/name_chars.h"
#include "cli/cli_context.h"
#include "platform/gbk_text.h"

namespace lancheng::cli {

void register_char_command(CLI::App& app, CliContext& ctx) {
    auto* cmd =
        app.add_subcommand("char",
                           "Print the Kangxi and simplified strokes, element, traditional form "
                           "and readings of every character given");
    static std::vector<std::string> args;
    static bool json = false;
    cmd->add_option("CHARS", args, "Characters (several per argument allowed)")->required();
    cmd->add_flag("--json", json, "Print one JSON object per character");
    cmd->callback([&ctx] {
        // Every character is checked before anything is printed: one that has no answer
        // (outside GBK, no Kangxi count) refuses the whole command.
        for (const std::string& arg : args) {
            if (!fits_gbk(arg)) {
                ctx.fail_outside_gbk(arg);
                return;
            }
            const std::string text = to_gbk(arg);
            for (std::string_view ch : gbk_chars(text)) {
                if (ch == " " || ch == "\t") continue;
                if (!first_unnameable_char(ch).empty()) {
                    ctx.fail(unnameable_char_message(ch), 2);
                    return;
                }
            }
        }
        for (const std::string& arg : args) {
            const std::string text = to_gbk(arg);
            for (std::string_view ch : gbk_chars(text)) {
                if (ch == " " || ch == "\t") continue;
                const int kangxi = lookup_kangxi_strokes(ch);
                const int simplified = lookup_simplified_strokes(ch);
                const std::string element = lookup_element(ch);
                const std::string traditional = lookup_traditional(ch);
                const std::string pinyin = lookup_pinyin(ch);
                if (json) {
                    ctx.print_json({{"char", json_text(ch)},
                                    {"kangxi", kangxi},
                                    {"simplified", simplified},
                                    {"element", json_text(element)},
                                    {"traditional", json_text(traditional)},
                                    {"pinyin", json_text(pinyin)}});
                } else {
                    ctx.println(std::string(ch) + " kangxi=" + std::to_string(kangxi) +
                                " simplified=" + std::to_string(simplified) + " element=" +
                                element + " traditional=" + traditional + " pinyin=" + pinyin);
                }
            }
        }
    });
}

}  // namespace lancheng::cli
