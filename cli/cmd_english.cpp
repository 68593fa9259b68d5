// english GIVEN --style 男|女|中性 [--min N] [--max N] [--json] [--keys]
#include "base/vendor_service.h"
#include "cli/cli_context.h"
#include "tools/english_names.h"

namespace lancheng::cli {

void register_english_command(CLI::App& app, CliContext& ctx) {
    static std::string given, style;
    // The statics start at 3 and 10, which stay in force when --min or --max is not given.
    static int min_length = 3, max_length = 10;
    static bool json = false, keys_only = false;
    auto* cmd = app.add_subcommand(
        "english", "English given names that sound like the Chinese given name's first syllable");
    cmd->add_option("given", given, "The Chinese given name (without the surname)")->required();
    cmd->add_option("--style", style, utf8(u8"男, 女 or 中性"))
        ->required()
        ->check(CLI::IsMember({utf8(u8"男"), utf8(u8"女"), utf8(u8"中性")}));
    cmd->add_option("--min", min_length, "Fewest letters (default 3)");
    cmd->add_option("--max", max_length, "Most letters (default 10)");
    cmd->add_flag("--json", json, "Print a JSON array");
    cmd->add_flag("--keys", keys_only, "Print only key1 and key2");
    cmd->callback([&ctx] {
        // Rejects a minimum below 1 or above the maximum with exit code 2. For example, --min 5
        // --max 4 fails, while --min 3 --max 3 passes.
        if (min_length < 1 || min_length > max_length) {
            ctx.fail("字母数的范围不对（应为 1 <= --min <= --max）：" + std::to_string(min_length) +
                         "-" + std::to_string(max_length),
                     2);
            return;
        }
        const InitialKeys keys = initial_keys(to_gbk(given));
        // --keys prints the two keys and stops before any network request.
        if (keys_only) {
            ctx.println(keys.key1 + " " + keys.key2);
            return;
        }
        // The query is built from the keys and the GBK style. An empty answer counts as no server
        // reply.
        const std::string answer = fetch_url_bytes(english_query_path(keys, to_gbk(style)));
        if (answer.empty()) {
            ctx.fail(kEnglishNoServerMessage);
            return;
        }
        nlohmann::json rows = nlohmann::json::array();
        // The letter-count bounds go to parse_english_answer, which decides which names are kept.
        for (const auto& r : parse_english_answer(answer, min_length, max_length)) {
            if (json)
                rows.push_back({{"name", json_text(r.name)},
                                {"chinese", json_text(r.chinese)},
                                {"info", json_text(r.info)}});
            else
                ctx.println(r.name + "\t" + r.chinese + "\t" + r.info);
        }
        if (json) ctx.print_json(rows);
    });
}

}  // namespace lancheng::cli
