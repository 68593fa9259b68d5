// generate: the classic list or a high-score run from the command line; pool: a candidate pool.
#include <chrono>
#include <ctime>
#include <thread>

#include "base/working_files.h"
#include "birth/birth_info.h"
#include "chars/name_chars.h"
#include "cli/cli_context.h"
#include "filters/super_filter.h"
#include "generation/candidate_settings.h"
#include "generation/classic_list.h"
#include "generation/generation_mode.h"
#include "generation/generation_parameters.h"
#include "generation/generation_run.h"
#include "platform/gbk_text.h"

namespace lancheng::cli {
namespace {

// Filled by CLI11 while parsing, then completed by the callback. The birth fields get defaults and
// are turned into GBK, and length is set from length_text only after that text is checked to be
// "2" or "3".
struct GenerateOptions {
    std::string surname, sex = utf8(u8"男"), mode = "high", gen_char, year, month, day, hour;
    std::string length_text = "3";
    int length = 3;
    // 0 means --gen-pos was not given; the option's check accepts only 2 or 3.
    int gen_pos = 0;
    bool json = false;
    long long limit = -1;  // -1: every row
    // -1 turns the hold off; otherwise it is the computed count at which CliListener stops for
    // good.
    int hold_at = -1;
};

// The reporter of the command line: quiet, except for the crash-test hold.
class CliListener : public GenerationReporter {
  public:
    CliListener(CliContext& ctx, int hold_at) : ctx_(ctx), hold_at_(hold_at) {}
    // Only the Running phase counts as enumerating, so progress reported in any other phase never
    // holds.
    void phase(RunPhase now) override { enumerating_ = now == RunPhase::Running; }
    void progress(std::int64_t computed, std::int64_t, std::int64_t) override {
        // With hold_at 500, a report of 499 computed returns and one of 500 holds; the last two
        // arguments are unused.
        if (!enumerating_ || hold_at_ < 0 || computed < hold_at_) return;
        // Stands still in the middle of a first character with its rows not yet committed,
        // so a test can kill the process exactly there.
        *ctx_.err << "holding at " << computed << std::endl;
        // Never returns: the thread sleeps an hour at a time until the process is killed from
        // outside.
        for (;;) std::this_thread::sleep_for(std::chrono::hours(1));
    }

  private:
    CliContext& ctx_;
    int hold_at_;
    bool enumerating_ = false;
};

// Returns one part of the local date as decimal text: which 0 is the year, 1 the month, 2 the day.
// tm counts years from 1900 and months from 0, so tm_mon 0 gives "1".
std::string today_part(int which) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    const int values[] = {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
    return std::to_string(values[which]);
}

// Asks for the classic list and, on failure, reports the fixed title and message. Otherwise it
// rearranges the names around the generation character and prints at most limit of them, one a
// line or as one JSON array.
void run_classic(CliContext& ctx, const GenerateOptions& o, const std::string& surname, bool male) {
    ClassicQuery q{surname, male, o.length == 2, o.year, o.month, o.day, o.hour};
    const ClassicListResult result = produce_classic_list(q);
    if (result.failed) {
        ctx.fail(std::string(kClassicFailureTitle) + ": " + std::string(kClassicFailureMessage));
        return;
    }
    const GenerationCharSetting setting{o.gen_pos, to_gbk(o.gen_char)};
    // One name a line: a very wide box never wraps, so lines come from the separators.
    const std::string shown =
        wrap_classic_names(classic_names_from_shown(result.text), setting, o.length == 3, 1 << 30);
    nlohmann::json names = nlohmann::json::array();
    int printed = 0;
    // Doubled blanks are folded before the split; empty pieces that still come out are skipped
    // below.
    for (const std::string& name : gbk_split(gbk_replace_all(shown, "  ", " "), " ")) {
        // continue, not break: once printed reaches the limit, the remaining pieces are passed
        // over. limit 0 prints none and -1 puts no cap.
        if (name.empty() || (o.limit >= 0 && printed >= o.limit)) continue;
        ++printed;
        if (o.json)
            names.push_back(json_text(name));
        else
            ctx.println(name);
    }
    // Printed once after the loop, so no names give an empty array.
    if (o.json) ctx.print_json(names);
}

// Loads the generation parameters, runs the candidate enumeration against a result store, streams
// the rows up to the limit to stdout, and ends with a one-line summary on stderr.
void run_high(CliContext& ctx, const GenerateOptions& o, const std::string& surname, bool male) {
    const GenerationParameters parameters = fetch_generation_parameters();
    if (!parameters.loaded()) {
        ctx.fail(kParametersMissingMessage);
        return;
    }
    const bool three = o.length == 3;
    GenerationCharSetting setting{o.gen_pos, to_gbk(o.gen_char)};
    RunInputs inputs{surname, male, three, setting,
                     result_store_path(surname, male, !three, o.year, o.month, o.day)};
    GenerationRun run(inputs, candidate_settings(parameters, male, three, setting));
    const auto started = std::chrono::steady_clock::now();
    // Like the window, the run goes on without a store; the message goes to stderr.
    if (!run.prepare()) *ctx.err << to_utf8(kStoreFailureMessage) << std::endl;
    // Default-constructed and not touched here, so nothing from this side stops the run early.
    RunControl control;
    CliListener listener(ctx, o.hold_at);
    const RunOutcome outcome = run.run(control, listener);
    // A damaged store was moved aside and the rows computed afresh: right, but worth saying.
    if (!run.store_notice().empty())
        *ctx.err << to_utf8(std::string(run.store_notice())) << std::endl;
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    // limit 10 with 4 rows gives n 4; limit -1 gives all rows.
    const std::size_t n = o.limit >= 0 ? std::min<std::size_t>(o.limit, outcome.list.rows.size())
                                       : outcome.list.rows.size();
    // Row by row into the buffered output: no whole array is ever built.
    std::ostream& out = *ctx.out;
    std::string line;
    if (o.json) out << '[';
    for (std::size_t i = 0; i < n; ++i) {
        const ResultRow& r = outcome.list.rows[i];
        line.clear();
        if (o.json) {
            // The keys in the order of a JSON object dump (sorted), as before streaming.
            if (i) line += ',';
            line += "{\"elements\":";
            append_json_gbk(line, r.text(kElementsColumn));
            line += ",\"grids\":";
            append_json_gbk(line, r.text(kGridsColumn));
            line += ",\"kangxi\":";
            append_json_gbk(line, r.text(kKangxiColumn));
            line += ",\"name\":";
            append_json_gbk(line, r.name());
            line += ",\"no\":" + std::to_string(i + 1) + ",\"score\":";
            append_json_gbk(line, r.text(kScoreColumn));
            line += ",\"simplified\":";
            append_json_gbk(line, r.text(kSimplifiedColumn));
            line += ",\"talents\":";
            append_json_gbk(line, r.text(kTalentsColumn));
            line += '}';
        } else {
            // Tab-separated: the 1-based position, then every column from kNameColumn up to but
            // not including kResultColumnCount.
            line = std::to_string(i + 1);
            for (int c = kNameColumn; c < kResultColumnCount; ++c) {
                line += '\t';
                line += r.text(c);
            }
            line += '\n';
        }
        // The row is built in GBK and converted once.
        out << to_utf8(line);
    }
    if (o.json) out << "]\n";
    // Flushed before the summary, so the rows are out before stderr is written.
    out.flush();
    *ctx.err << "computed " << outcome.computed << " / total " << outcome.total << ", listed "
             << outcome.list.rows.size() << " in " << ms << " ms";
    // The parenthesis opens only when rows came from the store, and repeats are reported only
    // inside it.
    if (outcome.loaded) *ctx.err << " (" << outcome.loaded << " from the store";
    if (outcome.loaded && outcome.repeats)
        *ctx.err << ", " << outcome.repeats << " repeats skipped";
    if (outcome.loaded) *ctx.err << ")";
    *ctx.err << std::endl;
}

}  // namespace

// The options live in a static because the callback runs after this function returns. The callback
// checks every argument, completes the birth date, and then picks classic or high.
void register_generate_command(CLI::App& app, CliContext& ctx) {
    static GenerateOptions o;
    auto* cmd =
        app.add_subcommand("generate", "Generate names: the classic list or a high-score run");
    cmd->add_option("--surname", o.surname, "Surname (one or two characters)")->required();
    cmd->add_option("--sex", o.sex, utf8(u8"男 or 女"))
        ->check(CLI::IsMember({utf8(u8"男"), utf8(u8"女")}));
    cmd->add_option("--length", o.length_text, "Characters of the full name: 2 or 3");
    cmd->add_option("--mode", o.mode, "classic or high")->check(CLI::IsMember({"classic", "high"}));
    auto* gen_char = cmd->add_option("--gen-char", o.gen_char, "Generation character");
    auto* gen_pos = cmd->add_option("--gen-pos", o.gen_pos, "Its position: 2 or 3")
                        ->check(CLI::IsMember({2, 3}));
    cmd->add_option("--year", o.year, "Birth year as listed (default: this year)");
    cmd->add_option("--month", o.month, "Birth month (default: this month)");
    cmd->add_option("--day", o.day, "Birth day (default: today)");
    cmd->add_option("--hour", o.hour, utf8(u8"Birth hour as listed (default: 未知)"));
    cmd->add_flag("--json", o.json, "Print a JSON array");
    auto* limit = cmd->add_option("--limit", o.limit, "Print at most N rows");
    cmd->add_option("--hold-at", o.hold_at, "Testing: stand still at candidate N")->group("");
    // The option pointers are captured so that count() can tell whether the user gave them.
    cmd->callback([&ctx, gen_char, gen_pos, limit] {
        // What cannot be answered is refused (exit 2) before any store is opened.
        for (const std::string* text :
             {&o.surname, &o.gen_char, &o.year, &o.month, &o.day, &o.hour}) {
            // Checked on the UTF-8 text as typed, before any conversion to GBK.
            if (!fits_gbk(*text)) {
                ctx.fail_outside_gbk(*text);
                return;
            }
        }
        std::string surname;
        if (!surname_argument(ctx, o.surname, surname)) return;
        // Compared as text, so "03" or " 3" is refused.
        if (o.length_text != "2" && o.length_text != "3") {
            ctx.fail("--length 应为 2 或 3：" + to_gbk(o.length_text), 2);
            return;
        }
        o.length = o.length_text == "2" ? 2 : 3;
        // Either option alone triggers the checks below, which need one nameable character, a
        // position and a three-character name, in that order.
        if (gen_char->count() || gen_pos->count()) {
            const std::string gen_char_text = to_gbk(o.gen_char);
            if (gbk_char_count(gen_char_text) != 1 ||
                !first_unnameable_char(gen_char_text).empty()) {
                ctx.fail("辈份字应为一个汉字：" + gen_char_text, 2);
                return;
            }
            // The position says which character is fixed; without it the character would be
            // taken and silently ignored.
            if (o.gen_pos == 0) {
                ctx.fail("辈份字需要用 --gen-pos 指明位置（2 或 3）", 2);
                return;
            }
            if (o.length == 2) {
                ctx.fail("辈份字只用于三字名（--length 3）", 2);
                return;
            }
        }
        // Checked only when given, so the default -1 passes.
        if (limit->count() && !limit_argument(ctx, o.limit)) return;
        // Missing date parts become today's local date, still as UTF-8 digits at this point.
        if (o.year.empty()) o.year = today_part(0);
        if (o.month.empty()) o.month = today_part(1);
        if (o.day.empty()) o.day = today_part(2);
        for (std::string* text : {&o.year, &o.month, &o.day, &o.hour}) *text = to_gbk(*text);
        if (o.hour.empty()) o.hour = "未知";
        // An empty text means the fields are acceptable; otherwise the text is the message,
        // reported with exit 2.
        if (const std::string problem =
                birth_fields_problem({BirthKind::Birthday, o.year, o.month, o.day, o.hour}, true);
            !problem.empty()) {
            ctx.fail(problem, 2);
            return;
        }
        // sex was never converted, so it is compared with the UTF-8 form.
        const bool male = o.sex == utf8(u8"男");
        // The option's check allows only classic and high, so the else branch is high.
        if (o.mode == "classic")
            run_classic(ctx, o, surname, male);
        else
            run_high(ctx, o, surname, male);
    });
}

// Prints the pool for a sex. With --super it prints the one fetched by fetch_super_pool, and an
// empty result is reported as a network failure; otherwise it prints the pool drawn from the
// generation parameters.
void register_pool_command(CLI::App& app, CliContext& ctx) {
    static std::string sex;
    static bool super = false;
    auto* cmd =
        app.add_subcommand("pool", "Print the candidate pool of a sex, one character a line");
    cmd->add_option("sex", sex, utf8(u8"男 or 女"))
        ->required()
        ->check(CLI::IsMember({utf8(u8"男"), utf8(u8"女")}));
    cmd->add_flag("--super", super, "The super-auspicious generator's pool");
    cmd->callback([&ctx] {
        const bool male = sex == utf8(u8"男");
        if (super) {
            const std::vector<std::string> pool = fetch_super_pool(male);
            if (pool.empty()) ctx.fail(kNetworkFailureMessage);
            for (const std::string& ch : pool) ctx.println(ch);
            return;
        }
        for (const std::string& ch : pool_for_sex(fetch_generation_parameters(), male))
            ctx.println(ch);
    });
}

}  // namespace lancheng::cli
