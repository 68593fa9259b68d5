// super: the super-auspicious generator's run; filter: the list filter's row tests over names
// read from standard input.
#include <chrono>
#include <iostream>
#include <optional>

#include "birth/element_balance.h"
#include "chars/char_lookup.h"
#include "checkup/name_checkup.h"
#include "cli/birth_option.h"
#include "cli/cli_context.h"
#include "filters/filter_settings.h"
#include "filters/super_filter.h"
#include "platform/gbk_text.h"

namespace lancheng::cli {
namespace {

// An element condition: one or more of 金木水火土 (blanks and commas between them allowed).
// Anything else would be read as no element at all and let every name through (or none).
bool element_argument(CliContext& ctx, const std::optional<std::string>& text, ElementSet& set) {
    // An absent option means no condition and passes, leaving set untouched.
    if (!text) return true;
    const std::string gbk = to_gbk(*text);
    // clean starts as whether the UTF-8 text fits GBK. Then every character must be a blank, an
    // ASCII or full-width comma, or a text ElementSet::from_text finds an element in.
    bool clean = fits_gbk(*text);
    for (std::string_view ch : gbk_chars(gbk))
        clean =
            clean && (ch == " " || ch == "," || ch == "，" || ElementSet::from_text(ch).count());
    // set is assigned even when the text is refused, but every caller stops on false.
    set = ElementSet::from_text(gbk);
    // A text made only of separators, such as ",", passes the character test but gives an empty
    // set, so it is refused too.
    if (!clean || set.empty()) {
        *ctx.err << to_utf8("五行条件只能由金、木、水、火、土组成：") << *text << '\n';
        ctx.exit_code = 2;
        return false;
    }
    return true;
}

// A selection list ("1,3,5," or "土木木,木火土,"): items separated by commas, each a whole number
// (talents false) or three element characters (talents true). The list is given back with a
// comma after every item, the form membership tests read.
bool selection_argument(CliContext& ctx, const std::optional<std::string>& text, bool talents,
                        std::string& list) {
    // Absent means no list and passes, leaving list untouched.
    if (!text) return true;
    const std::string gbk = to_gbk(*text);
    std::string normal;
    bool clean = fits_gbk(*text);
    // Items come from splitting on ASCII commas. Blanks inside an item are removed and empty items
    // skipped, so "1, 3,,5" becomes "1,3,5,".
    for (const std::string& raw : gbk_split(gbk, ",")) {
        const std::string item = gbk_replace_all(raw, " ", "");
        if (item.empty()) continue;
        bool good = false;
        // A talents item needs exactly three characters, each two bytes long and each naming
        // exactly one element.
        if (talents) {
            const auto chars = gbk_chars(item);
            good = chars.size() == 3;
            for (std::string_view ch : chars)
                good = good && ch.size() == 2 && ElementSet::from_text(ch).count() == 1;
        } else {
            // A number needs one to three digits and must be above zero. The length and digit
            // tests run before stoi, so stoi never meets a non-digit or overflows. "0" and "000"
            // fail.
            good = item.size() <= 3 && item.find_first_not_of("0123456789") == std::string::npos &&
                   std::stoi(item) > 0;
        }
        // One bad item fails the whole list, but the loop still runs to the end.
        clean = clean && good;
        normal += item + ",";
    }
    // A text with no items at all, such as " , ", is refused as well.
    if (!clean || normal.empty()) {
        *ctx.err << to_utf8(talents ? "三才列表应为逗号分隔的三个五行字，如 土木木,木火土："
                                    : "数理列表应为逗号分隔的正整数，如 1,3,5：")
                 << *text << '\n';
        ctx.exit_code = 2;
        return false;
    }
    list = normal;
    return true;
}

// Option values for super. limit -1 means every row, and limit_given records whether --limit
// appeared, so only a given value is checked.
struct SuperOptions {
    std::string surname, sex = utf8(u8"男");
    std::optional<std::string> second, third, require, forbid;
    std::optional<std::string> person, earth, outer, total, talents;
    bool json = false;
    long long limit = -1;  // -1: every row
    bool limit_given = false;
};

// Prints rows as the run finds them: text lines, or one JSON array written element by element
// (keys in the order of a JSON object dump), so no list is ever held whole.
class PrintRows : public SuperReporter {
  public:
    // Holds references to ctx and the options, so both must outlive the printer; run_super keeps
    // all of them in scope.
    PrintRows(CliContext& ctx, const SuperOptions& o) : ctx_(ctx), o_(o) {}
    // Called with each batch the run finds, and printed_ counts across batches. Rows past the
    // limit are dropped here, but the run itself goes on.
    void rows(std::vector<SuperRow> batch) override {
        std::string out;
        for (const SuperRow& r : batch) {
            // With limit 0 nothing is printed. With limit 2 and two batches of three rows, the
            // first two rows of the first batch are printed and all others skipped.
            if (o_.limit >= 0 && printed_ >= o_.limit) break;
            ++printed_;
            const FiveGrids& g = r.grids;
            if (o_.json) {
                // The opening bracket goes before the first printed row and a comma before each
                // later one; finish closes the array.
                out += printed_ == 1 ? "[" : ",";
                out += "{\"earth\":" + std::to_string(g.earth) + ",\"elements\":";
                append_json_gbk(out, r.elements);
                out += ",\"heaven\":" + std::to_string(g.heaven) + ",\"name\":";
                append_json_gbk(out, r.name);
                out += ",\"no\":" + std::to_string(r.no) + ",\"outer\":" + std::to_string(g.outer) +
                       ",\"person\":" + std::to_string(g.person) + ",\"talents\":";
                append_json_gbk(out, r.talents);
                out += ",\"total\":" + std::to_string(g.total) + "}";
            } else {
                out += std::to_string(r.no) + "\t" + r.name + "\t" + r.elements + "\t" +
                       std::to_string(g.heaven) + "\t" + std::to_string(g.person) + "\t" +
                       std::to_string(g.earth) + "\t" + std::to_string(g.outer) + "\t" +
                       std::to_string(g.total) + "\t" + r.talents + "\n";
            }
        }
        // The batch is built in GBK and converted once.
        if (!out.empty()) *ctx_.out << to_utf8(out);
    }
    // Must be called once, after the run. It closes the JSON array, or prints [] when no row
    // opened one, and flushes stdout.
    void finish() const {
        if (o_.json) *ctx_.out << (printed_ == 0 ? "[]\n" : "]\n");
        ctx_.out->flush();
    }

  private:
    CliContext& ctx_;
    const SuperOptions& o_;
    long long printed_ = 0;
};

// Checks every option in order and stops at the first failure, which the helper has already
// reported. Only then does it fetch the pool and run the filter, streaming rows through PrintRows.
void run_super(CliContext& ctx, const SuperOptions& o) {
    SuperConditions c;
    if (!surname_argument(ctx, o.surname, c.surname)) return;
    // A condition is on whenever its option was given; its text is checked just below.
    c.second_on = o.second.has_value();
    c.third_on = o.third.has_value();
    c.required_on = o.require.has_value();
    c.forbidden_on = o.forbid.has_value();
    if (!element_argument(ctx, o.second, c.second) || !element_argument(ctx, o.third, c.third) ||
        !element_argument(ctx, o.require, c.required) ||
        !element_argument(ctx, o.forbid, c.forbidden))
        return;
    if (!selection_argument(ctx, o.person, false, c.person_list) ||
        !selection_argument(ctx, o.earth, false, c.earth_list) ||
        !selection_argument(ctx, o.outer, false, c.outer_list) ||
        !selection_argument(ctx, o.total, false, c.total_list) ||
        !selection_argument(ctx, o.talents, true, c.talent_list))
        return;
    // limit_argument sees the value only when --limit was passed, so the default -1 is never
    // checked.
    if (o.limit_given && !limit_argument(ctx, o.limit)) return;

    const SuperFetch inputs = fetch_super_inputs(o.sex == utf8(u8"男"));
    // A fetch failure uses kNetworkFailureMessage, prefixed with the failure title when there is
    // one.
    if (inputs.failed) {
        ctx.fail(inputs.failure_title.empty()
                     ? std::string(kNetworkFailureMessage)
                     : inputs.failure_title + ": " + std::string(kNetworkFailureMessage));
        return;
    }
    const SuperElements elements(inputs.container);
    PrintRows printer(ctx, o);
    RunControl control;
    // The run is timed with a steady clock. The summary goes to ctx.err, so stdout holds only
    // rows.
    const auto started = std::chrono::steady_clock::now();
    const SuperOutcome outcome = run_super_filter(c, inputs.pool, elements, control, printer);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    // finish runs before the summary, so the JSON array is closed and stdout flushed first.
    printer.finish();
    *ctx.err << "tried " << outcome.tried << " / total " << outcome.total << ", found "
             << outcome.found << " in " << ms << " ms" << std::endl;
}

// Option values for filter. Each optional is set only when its option was given, and that decides
// which pages are built.
struct FilterOptions {
    std::string surname;
    std::optional<std::string> second, third, require, forbid, strokes, second_strokes,
        third_strokes, total_strokes, second_pinyin, third_pinyin, any_pinyin, contains, meaning;
    std::string birth;
    bool favourable = false;
};

// "A-B" as an inclusive range; false when it is not two numbers with 0 <= A <= B (a reversed
// range would hold no name at all).
bool parse_range(const std::string& text, StrokeRange& range) {
    // The dash search starts at index 1, so a leading minus on A is not taken as the separator.
    // "-1-5" splits at index 2 into -1 and 5, then fails the 0 <= A test. An empty text searches
    // from 0 and finds nothing.
    const std::size_t dash = text.find('-', text.empty() ? 0 : 1);
    if (dash == std::string::npos) return false;
    try {
        std::size_t used = 0;
        const std::string a = text.substr(0, dash), b = text.substr(dash + 1);
        // stoi must consume each part whole, so "3a-5" fails on used. A part that is not a number,
        // or that overflows, throws and is caught.
        range.from = std::stoi(a, &used);
        if (used != a.size()) return false;
        range.to = std::stoi(b, &used);
        if (used != b.size()) return false;
    } catch (const std::exception&) {
        return false;
    }
    // For example, "2-10" sets from 2 and to 10 and turns the range on, while "10-2" is refused.
    if (range.from < 0 || range.from > range.to) return false;
    range.on = true;
    return true;
}

// A pinyin condition: letters only, without tones ("v" for ü); lower-cased.
bool pinyin_argument(CliContext& ctx, const std::optional<std::string>& text, std::string& pinyin) {
    if (!text) return true;
    // After lower-casing, only 1 to 6 ASCII letters pass, so "Zhang" passes as "zhang" and "zh4"
    // fails.
    pinyin = lower_ascii(*text);
    if (pinyin.empty() || pinyin.size() > 6 ||
        pinyin.find_first_not_of("abcdefghijklmnopqrstuvwxyz") != std::string::npos) {
        *ctx.err << to_utf8("拼音应为不带声调的字母（ü 写作 v）：") << *text << '\n';
        ctx.exit_code = 2;
        return false;
    }
    return true;
}

// Builds one FilterSettings for each page that has any option given. It then reads names from
// standard input and prints those that pass every page and, with --favourable, the birth fit.
void run_filter(CliContext& ctx, const FilterOptions& o) {
    std::string surname;
    if (!surname_argument(ctx, o.surname, surname)) return;
    CheckupOptions birth;
    std::optional<ElementBalance> balance;
    // --favourable needs the balance that only --birth supplies, so this is checked before --birth
    // is parsed.
    if (o.favourable && o.birth.empty()) {
        ctx.fail("--favourable 需要 --birth 出生时间", 2);
        return;
    }
    // set_birth_option fills balance, which --favourable reads below.
    if (!o.birth.empty() && !set_birth_option(ctx, o.birth, birth, balance)) return;
    std::vector<FilterSettings> pages;
    // The element page is built only when some element option is given.
    if (o.second || o.third || o.require || o.forbid) {
        FilterSettings s;
        s.page = FilterPage::Elements;
        if (!element_argument(ctx, o.second, s.second_elements) ||
            !element_argument(ctx, o.third, s.third_elements) ||
            !element_argument(ctx, o.require, s.required_elements) ||
            !element_argument(ctx, o.forbid, s.forbidden_elements))
            return;
        pages.push_back(s);
    }
    if (o.strokes || o.second_strokes || o.third_strokes || o.total_strokes) {
        FilterSettings s;
        s.page = FilterPage::Strokes;
        // Any --strokes other than kangxi, or none at all, means simplified strokes.
        s.stroke_kind =
            o.strokes && *o.strokes == "kangxi" ? StrokeKind::Kangxi : StrokeKind::Simplified;
        // Pairs each optional text with the range it fills, so one loop parses all three. An
        // absent text leaves its range untouched.
        const std::pair<const std::optional<std::string>*, StrokeRange*> ranges[] = {
            {&o.second_strokes, &s.second_strokes},
            {&o.third_strokes, &s.third_strokes},
            {&o.total_strokes, &s.total_strokes}};
        for (const auto& [text, range] : ranges) {
            if (*text && !parse_range(**text, *range)) {
                ctx.fail("笔画范围应为 A-B（0 <= A <= B）：" + to_gbk(**text), 2);
                return;
            }
        }
        pages.push_back(s);
    }
    if (o.second_pinyin || o.third_pinyin || o.any_pinyin) {
        FilterSettings s;
        s.page = FilterPage::Pinyin;
        if (!pinyin_argument(ctx, o.second_pinyin, s.second_pinyin) ||
            !pinyin_argument(ctx, o.third_pinyin, s.third_pinyin) ||
            !pinyin_argument(ctx, o.any_pinyin, s.any_pinyin))
            return;
        pages.push_back(s);
    }
    // The text page's strings are converted to GBK here without a fit check.
    if (o.contains || o.meaning) {
        FilterSettings s;
        s.page = FilterPage::Text;
        if (o.contains) s.required_text = to_gbk(*o.contains);
        if (o.meaning) s.meaning_text = to_gbk(*o.meaning);
        pages.push_back(s);
    }
    std::string line;
    // number counts every line read, skipped ones included, so the messages name the right line.
    for (long long number = 1; read_input_line(line); ++number) {
        // A line GBK cannot hold would be tested (and printed) with "?" in place of its
        // characters: it is said and left out.
        const Converted converted = utf8_to_gbk(line);
        // A line that does not convert losslessly to GBK gets a message on stderr and exit code 2,
        // and later lines still run. A line that GB18030 cannot hold losslessly either is reported
        // as not UTF-8.
        if (!converted.lossless) {
            *ctx.err << to_utf8("第 " + std::to_string(number) + " 行：")
                     << (utf8_to_gb18030(line).lossless
                             ? outside_gbk_message(first_outside_gbk(line))
                             : to_utf8("不是 UTF-8 文本"))
                     << to_utf8("，已跳过") << '\n';
            ctx.exit_code = 2;
            continue;
        }
        const std::string& name = converted.text;
        // Empty lines are skipped silently.
        if (name.empty()) continue;
        // The given part is everything after the surname's byte length; the leading bytes are not
        // compared with the surname. A name shorter than the surname gets an empty given part.
        const std::string_view given = name.size() >= surname.size()
                                           ? std::string_view(name).substr(surname.size())
                                           : std::string_view{};
        std::string elements;
        // elements joins lookup_element of every character, surname included, in name order.
        for (std::string_view ch : gbk_chars(name)) elements += lookup_element(ch);
        bool keep = true;
        for (const FilterSettings& s : pages)
            keep = keep && list_row_passes(s, name, given, elements);
        // balance is set here, because --favourable without --birth was refused above.
        if (o.favourable) keep = keep && element_fit_of_name(given, *balance).good();
        if (keep) ctx.println(name);
    }
}

}  // namespace

void register_super_command(CLI::App& app, CliContext& ctx) {
    static SuperOptions o;
    auto* cmd = app.add_subcommand("super", "The super-auspicious generator's run");
    cmd->add_option("--surname", o.surname, "Surname")->required();
    cmd->add_option("--sex", o.sex, utf8(u8"男 or 女"))
        ->check(CLI::IsMember({utf8(u8"男"), utf8(u8"女")}));
    cmd->add_option("--second", o.second, "Allowed elements of the first given character");
    cmd->add_option("--third", o.third, "Allowed elements of the second given character");
    cmd->add_option("--require", o.require, "Elements the full name must hold");
    cmd->add_option("--forbid", o.forbid, "Elements the full name must not hold");
    cmd->add_option("--person", o.person, "Person grid list (default: the good numbers)");
    cmd->add_option("--earth", o.earth, "Earth grid list");
    cmd->add_option("--outer", o.outer, "Outer grid list");
    cmd->add_option("--total", o.total, "Total grid list");
    cmd->add_option("--talents", o.talents, "Three-talent list");
    cmd->add_flag("--json", o.json, "Print a JSON array");
    auto* limit = cmd->add_option("--limit", o.limit, "Print at most N rows");
    // limit is captured so that, after parsing, count() tells whether --limit appeared at all,
    // even when -1 was passed.
    cmd->callback([&ctx, limit] {
        // limit_given is set before run_super, which reads it to decide whether to check the
        // limit.
        o.limit_given = limit->count() > 0;
        run_super(ctx, o);
    });
}

void register_filter_command(CLI::App& app, CliContext& ctx) {
    static FilterOptions o;
    auto* cmd = app.add_subcommand(
        "filter", "Print the names on standard input that pass every given condition");
    cmd->add_option("--surname", o.surname, "Surname of the names")->required();
    cmd->add_option("--second", o.second, "Allowed elements of the first given character");
    cmd->add_option("--third", o.third, "Allowed elements of the second given character");
    cmd->add_option("--require", o.require, "Elements the full name must hold");
    cmd->add_option("--forbid", o.forbid, "Elements the full name must not hold");
    cmd->add_option("--strokes", o.strokes, "simplified or kangxi")
        ->check(CLI::IsMember({"simplified", "kangxi"}));
    cmd->add_option("--second-strokes", o.second_strokes, "A-B");
    cmd->add_option("--third-strokes", o.third_strokes, "A-B");
    cmd->add_option("--total-strokes", o.total_strokes, "A-B (surname included)");
    cmd->add_option("--second-pinyin", o.second_pinyin, "Toneless pinyin");
    cmd->add_option("--third-pinyin", o.third_pinyin, "Toneless pinyin");
    cmd->add_option("--any-pinyin", o.any_pinyin, "Toneless pinyin of either given character");
    cmd->add_option("--contains", o.contains, "Text the full name must contain");
    cmd->add_option("--meaning", o.meaning,
                    "Text the gloss or naming sense of a given character must hold");
    cmd->add_option("--birth", o.birth, "Birth date and hour, Y-M-D-H (hour 0-23)")
        ->type_name("Y-M-D-H");
    cmd->add_flag("--favourable", o.favourable,
                  "Keep names whose given characters supply a favourable element of the birth "
                  "and carry no unfavourable one");
    cmd->callback([&ctx] { run_filter(ctx, o); });
}

}  // namespace lancheng::cli
