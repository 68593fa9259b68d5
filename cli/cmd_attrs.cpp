// lancheng-cli attrs NAME... [--json]
#include <algorithm>
#include <string>
#include <vector>

#include "chars/name_chars.h"
#include "cli/cli_context.h"
#include "favourites/favourites_store.h"
#include "favourites/name_attributes.h"
#include "platform/gbk_text.h"

namespace lancheng::cli {
namespace {

// Shows "-" when n equals the value that means unknown: the caller passes -1 for simplified
// strokes and 0 for Kangxi strokes.
std::string count_text(int n, int unknown) {
    return n == unknown ? std::string("-") : std::to_string(n);
}

}  // namespace

void register_attrs_command(CLI::App& app, CliContext& ctx) {
    // Static because CLI11 fills these while parsing and the callback reads them after this
    // function has returned; ctx is captured by reference, so it must outlive the parse.
    static std::vector<std::string> names;
    static bool json = false;
    auto* cmd = app.add_subcommand(
        "attrs",
        "Pinyin, simplified and Kangxi strokes, traditional form and element of every "
        "character of each full name, with the two stroke sums");
    cmd->add_option("NAME", names, "Full names (surname included)")->required();
    cmd->add_flag("--json", json, "Print a JSON array of objects");
    cmd->callback([&ctx] {
        std::vector<NameAttributes> rows;
        // Every name is checked before anything is printed, so one refused name ends the command
        // with exit 2 and no rows for the others.
        for (const std::string& arg : names) {
            Converted name = utf8_to_gbk(arg);
            if (!name.lossless) {
                ctx.fail_outside_gbk(arg);
                return;
            }
            // Every character must be a Chinese character: a sign or a digit has no attributes
            // to show, and an empty name no row.
            const auto chars = gbk_chars(name.text);
            const auto sign = std::find_if(chars.begin(), chars.end(), [](std::string_view ch) {
                return !is_chinese_character(ch);
            });
            if (chars.empty() || sign != chars.end()) {
                ctx.fail(
                    chars.empty() ? std::string("姓名不可为空") : unnameable_char_message(*sign),
                    2);
                return;
            }
            rows.push_back(describe_name(name.text));
        }
        if (json) {
            // A single array with one object per name; stroke counts stay numbers, and the -1 and
            // 0 that mean unknown appear as such instead of "-".
            nlohmann::json array = nlohmann::json::array();
            for (const NameAttributes& a : rows) {
                nlohmann::json chars = nlohmann::json::array();
                // a.infos is indexed by the position in a.chars, one info per character.
                for (std::size_t i = 0; i < a.chars.size(); ++i) {
                    const CharInfo& c = a.infos[i];
                    chars.push_back({{"char", json_text(a.chars[i])},
                                     {"pinyin", json_text(c.pinyin)},
                                     {"simplified", c.simplified_strokes},
                                     {"kangxi", c.kangxi_strokes},
                                     {"traditional", json_text(c.traditional)},
                                     {"element", json_text(c.element)}});
                }
                array.push_back({{"name", json_text(a.name)},
                                 {"chars", chars},
                                 {"simplified_total", a.simplified_total},
                                 {"kangxi_total", a.kangxi_total}});
            }
            ctx.print_json(array);
            return;
        }
        for (const NameAttributes& a : rows) {
            // The line is assembled in GBK and converted to UTF-8 only when printed.
            std::string line = a.name;
            for (std::size_t i = 0; i < a.chars.size(); ++i) {
                const CharInfo& c = a.infos[i];
                line += "  " + a.chars[i] + " " + c.pinyin + " 简" +
                        count_text(c.simplified_strokes, -1) + " 康" +
                        count_text(c.kangxi_strokes, 0) + " " + c.traditional + " " + c.element;
            }
            // The totals are printed as they are, with no "-" for unknown counts.
            line += "  简体总笔画 " + std::to_string(a.simplified_total) + "  康熙总笔画 " +
                    std::to_string(a.kangxi_total);
            // A control character in a name is shown, never sent to the terminal.
            ctx.println(printable_name(line));
        }
    });
}

}  // namespace lancheng::cli
