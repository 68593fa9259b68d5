// nickname --surname S --type AA|小A|A儿 [--formal NAME] [--json]
// nickname --surname S --test NICK [--json]
#include "cli/cli_context.h"
#include "tools/nickname.h"

namespace lancheng::cli {
namespace {

// Prints each row of list as a tab-joined line or, with json, as one object per row in a JSON
// array. Keys are taken from kKeys by column index, and the number and value columns are parsed
// with std::stoi, which throws on text that does not start with a number.
void print_rows(CliContext& ctx, const ReportList& list, bool json) {
    static const char* const kKeys[] = {"no",      "nickname",   "readings", "elements",
                                        "strokes", "evaluation", "verdict",  "value"};
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& row : list.rows) {
        if (json) {
            nlohmann::json j;
            for (int c = 0; c < kNicknameColumnCount; ++c) {
                if (c == kNickNumberColumn || c == kNickValueColumn)
                    j[kKeys[c]] = std::stoi(row[c]);
                else
                    j[kKeys[c]] = json_text(row[c]);
            }
            rows.push_back(std::move(j));
        } else {
            std::string line;
            // A tab goes before every column but the first.
            for (int c = 0; c < kNicknameColumnCount; ++c) line += (c ? "\t" : "") + row[c];
            ctx.println(line);
        }
    }
    if (json) ctx.print_json(rows);
}

}  // namespace

// --formal needs --type, and --type excludes --test, so --test never comes with --type or
// --formal. The callback judges --test if given; otherwise it demands --type.
void register_nickname_command(CLI::App& app, CliContext& ctx) {
    static std::string surname, type, formal, test;
    static bool json = false;
    auto* cmd = app.add_subcommand("nickname", "Nicknames of a pattern, or one nickname judged");
    cmd->add_option("--surname", surname, "Surname")->required();
    auto* type_opt = cmd->add_option("--type", type, utf8(u8"AA, 小A or A儿"))
                         ->check(CLI::IsMember({std::string("AA"), utf8(u8"小A"), utf8(u8"A儿")}));
    cmd->add_option("--formal", formal, "The formal name already chosen")->needs(type_opt);
    auto* test_opt = cmd->add_option("--test", test, "Judge this nickname alone");
    type_opt->excludes(test_opt);
    cmd->add_flag("--json", json, "Print a JSON array");
    cmd->callback([&ctx, type_opt, test_opt] {
        std::string s;
        if (!surname_argument(ctx, surname, s)) return;
        if (test_opt->count()) {
            print_rows(ctx, custom_nickname_list(s, to_gbk(test)), json);
            return;
        }
        if (!type_opt->count()) {
            ctx.fail("请指定 --type 或 --test");
            return;
        }
        // The option's check allows only these three values, so whatever is not AA or 小A is A儿.
        const NicknameType t = type == "AA"            ? NicknameType::doubled
                               : type == utf8(u8"小A") ? NicknameType::xiao
                                                       : NicknameType::er;
        print_rows(ctx, generate_nicknames(s, t, to_gbk(formal)), json);
    });
}

}  // namespace lancheng::cli
