// combine --surname S TEXT [--json]: combination naming from the command line.
#include "cli/cli_context.h"
#include "tools/combination.h"

namespace lancheng::cli {

void register_combine_command(CLI::App& app, CliContext& ctx) {
    static std::string surname, text;
    static bool json = false;
    auto* cmd = app.add_subcommand(
        "combine", "Every two-character given name from the distinct characters of TEXT, scored");
    cmd->add_option("--surname", surname, "Surname (one or two characters)")->required();
    cmd->add_option("text", text, "Any text holding the characters to combine")->required();
    cmd->add_flag("--json", json, "Print a JSON array");
    cmd->callback([&ctx] {
        std::string checked;
        // surname_argument reports a bad surname itself. On success, checked holds the surname to
        // use.
        if (!surname_argument(ctx, surname, checked)) return;
        // TEXT is converted to GBK, cleaned, and reduced to its distinct characters, which are
        // then paired into two-character given names.
        const auto chars = extract_combination_chars(clean_combination_text(to_gbk(text)));
        // Refuses as soon as the count reaches kCombinationCharLimit, not only past it, and
        // appends the count to the message.
        if (chars.size() >= kCombinationCharLimit) {
            ctx.fail(std::string(kCombinationLimitMessage) + std::to_string(chars.size()), 2);
            return;
        }
        const ResultList list = generate_combinations(checked, chars);
        nlohmann::json rows = nlohmann::json::array();
        for (std::size_t i = 0; i < list.rows.size(); ++i) {
            const ResultRow& r = list.rows[i];
            if (json) {
                // "no" counts from 1 in list order.
                rows.push_back({{"no", i + 1},
                                {"name", json_text(r.name())},
                                {"simplified", json_text(r.text(kSimplifiedColumn))},
                                {"kangxi", json_text(r.text(kKangxiColumn))},
                                {"elements", json_text(r.text(kElementsColumn))},
                                {"grids", json_text(r.text(kGridsColumn))},
                                {"talents", json_text(r.text(kTalentsColumn))},
                                {"score", json_text(r.text(kScoreColumn))}});
            } else {
                std::string line = std::to_string(i + 1);
                // Text rows hold the number, then every column from kNameColumn up to but not
                // including kResultColumnCount, separated by tabs.
                for (int c = kNameColumn; c < kResultColumnCount; ++c) line += "\t" + r.text(c);
                ctx.println(line);
            }
        }
        if (json) ctx.print_json(rows);
    });
}

}  // namespace lancheng::cli
