// lancheng-cli score SURNAME GIVEN [--birth YYYY-MM-DD] [--json] [--out DIR]
// lancheng-cli table numbers|talents|relations [--json]
#include <cstdio>
#include <sstream>

#include "base/data_directory.h"
#include "birth/birth_info.h"
#include "chars/char_lookup.h"
#include "chars/name_chars.h"
#include "cli/cli_context.h"
#include "numerology/five_grids.h"
#include "numerology/name_score.h"
#include "numerology/number_table.h"
#include "numerology/relation_table.h"
#include "numerology/score_report.h"
#include "numerology/scoring_parameters.h"
#include "numerology/talent_table.h"
#include "platform/gbk_text.h"

namespace lancheng::cli {
namespace {

// Filled in by the CLI11 options of register_score_command through one static instance; batch is
// exclusive with the two positionals, so either batch is set or surname and given carry the name.
struct ScoreOptions {
    std::string surname, given, birth, out;
    bool json = false;
    bool batch = false;
};

// YYYY-MM-DD into its three fields; false when the text does not have that shape.
bool split_birth(const std::string& text, BirthInfo& info) {
    // Only the shape is checked here: "2020-1-x" still splits into three parts and is accepted,
    // and the digits and ranges are judged afterwards by birth_fields_problem in run_score.
    const auto parts = gbk_split(text, "-");
    if (parts.size() != 3) return false;
    info.year = parts[0];
    info.month = parts[1];
    info.day = parts[2];
    // A date alone carries no hour, so the hour field gets a fixed text in place of one.
    info.hour = "未知";
    return true;
}

// The caller's value callable is applied to each of the five grid numbers. score_json calls this
// twice, once with the identity for "grids" and once with a verdict lookup for "grid_verdicts", so
// both objects always have the same five keys.
nlohmann::json grid_json(const FiveGrids& g, auto&& value) {
    return {{"heaven", value(g.heaven)},
            {"person", value(g.person)},
            {"earth", value(g.earth)},
            {"total", value(g.total)},
            {"outer", value(g.outer)}};
}

// A table text field without the line break that precedes it in the table.
std::string_view field_text(std::string_view s) {
    while (s.starts_with("\r\n")) s.remove_prefix(2);
    // Every leading CRLF pair is dropped, so "\r\n\r\nabc" gives "abc"; a lone "\r" or "\n" stays.
    return s;
}

// The fields of "score --json" for a cleaned surname and given name.
nlohmann::json score_json(const std::string& cs, const std::string& cg) {
    // Strokes are read two bytes at a time over the surname, then the given name; the i + 1 < size
    // test skips a stray last byte, so a 4-byte surname and 2-byte given name give three numbers.
    std::vector<int> strokes;
    for (const std::string& part : {cs, cg})
        for (std::size_t i = 0; i + 1 < part.size(); i += 2)
            strokes.push_back(lookup_kangxi_strokes(std::string_view(part).substr(i, 2)));
    // score_name supplies the grids, the talents text, the relation verdict, the deductions and
    // the score; every other field here is derived from it.
    const NameScore s = score_name(cs, cg);
    const TalentVerdicts tv = read_talent_verdicts(s.talents);
    nlohmann::json j;
    j["surname"] = json_text(cs);
    j["given"] = json_text(cg);
    j["strokes"] = strokes;
    j["grids"] = grid_json(s.grids, [](int n) { return n; });
    j["grid_verdicts"] =
        grid_json(s.grids, [](int n) { return json_text(read_number_verdict(n)); });
    j["talents"] = json_text(s.talents);
    j["talent_verdicts"] = {json_text(tv.talent), json_text(tv.base), json_text(tv.success)};
    j["relation_verdict"] = json_text(s.relation_verdict);
    j["deductions"] = s.deductions;
    j["score"] = s.score;
    j["comment"] = json_text(std::string(score_comment(s.score)));
    return j;
}

// The same object written straight into a GBK line (keys in the order of a JSON dump), for
// the batch.
void append_score_json(std::string& gbk, const std::string& cs, const std::string& cg) {
    // Must hold the same fields and values as score_json. The keys are written in byte order, so
    // "grid_verdicts" comes before "grids" and "talent_verdicts" before "talents", because '_'
    // sorts before 's'.
    const NameScore s = score_name(cs, cg);
    const TalentVerdicts tv = read_talent_verdicts(s.talents);
    // Index k here must match kGridKeys[k] below (earth, heaven, outer, person, total); reordering
    // one array without the other would put numbers under the wrong grid names.
    const int numbers[5] = {s.grids.earth, s.grids.heaven, s.grids.outer, s.grids.person,
                            s.grids.total};  // the grids by key name
    static constexpr const char* kGridKeys[5] = {
        "\"earth\":", "\"heaven\":", "\"outer\":", "\"person\":", "\"total\":"};
    gbk += "{\"comment\":";
    append_json_gbk(gbk, score_comment(s.score));
    gbk += ",\"deductions\":[";
    // A comma goes before every element but the first, so no deductions give "[]" and two give
    // "a,b".
    for (std::size_t i = 0; i < s.deductions.size(); ++i) {
        if (i) gbk += ',';
        append_json_number(gbk, s.deductions[i]);
    }
    gbk += "],\"given\":";
    append_json_gbk(gbk, cg);
    gbk += ",\"grid_verdicts\":{";
    for (int k = 0; k < 5; ++k) {
        gbk += k ? "," : "";
        gbk += kGridKeys[k];
        append_json_gbk(gbk, read_number_verdict(numbers[k]));
    }
    gbk += "},\"grids\":{";
    for (int k = 0; k < 5; ++k) {
        gbk += k ? "," : "";
        gbk += kGridKeys[k];
        gbk += std::to_string(numbers[k]);
    }
    gbk += "},\"relation_verdict\":";
    append_json_gbk(gbk, s.relation_verdict);
    gbk += ",\"score\":";
    append_json_number(gbk, s.score);
    gbk += ",\"strokes\":[";
    // One flag covers both parts, so the comma logic carries across from surname to given name:
    // two surname characters and one given character give "a,b,c" with no leading comma.
    bool first = true;
    for (const std::string* part : {&cs, &cg}) {
        for (std::size_t i = 0; i + 1 < part->size(); i += 2) {
            gbk += first ? "" : ",";
            first = false;
            gbk += std::to_string(lookup_kangxi_strokes(std::string_view(*part).substr(i, 2)));
        }
    }
    gbk += "],\"surname\":";
    append_json_gbk(gbk, cs);
    gbk += ",\"talent_verdicts\":[";
    append_json_gbk(gbk, tv.talent);
    gbk += ',';
    append_json_gbk(gbk, tv.base);
    gbk += ',';
    append_json_gbk(gbk, tv.success);
    gbk += "],\"talents\":";
    append_json_gbk(gbk, s.talents);
    // The newline ends this object's output line in the batch.
    gbk += "}\n";
}

nlohmann::json error_json(std::string_view gbk_message) {
    return {{"error", json_text(gbk_message)}};
}

// score --batch: "SURNAME GIVEN" a line in, the fields of score --json a line out; no report
// files. A line that cannot be scored gives {"error": ...} and the batch goes on.
void run_score_batch(CliContext& ctx) {
    // Read once before any line is answered. While the key separator is empty, every non-blank
    // line gets the not-ready error object and the batch keeps going, so a consumer still gets one
    // answer per line.
    const bool ready = !scoring_parameters().key_separator.empty();
    answer_input_lines(ctx, [ready](const std::string& line, std::string& out) {
        auto give = [&out](const nlohmann::json& j) {
            out += j.dump(-1, ' ', false);
            out += '\n';
        };
        const std::vector<std::string> f = split_words(line);
        // A blank line gets no output at all, so the output can have fewer lines than the input.
        if (f.empty()) return;
        if (!ready) return give(error_json(kReportNotReadyMessage));
        if (f.size() != 2) return give(error_json("每行应为“姓 名”两项"));
        const Converted surname = utf8_to_gbk(f[0]), given = utf8_to_gbk(f[1]);
        if (!surname.lossless || !given.lossless)
            return give({{"error", outside_gbk_message(first_outside_gbk(f[0] + f[1]))}});
        const std::string cs = clean_name_text(surname.text), cg = clean_name_text(given.text);
        // Fewer than 2 bytes left means not one two-byte character survived cleaning.
        if (cs.size() < 2 || cg.size() < 2)
            return give(error_json("姓或名在去掉空格、数字、字母和符号后为空，无法评分。"));
        // One buffer per thread, reused from line to line. It must be cleared first because
        // append_score_json only appends.
        thread_local std::string gbk;
        gbk.clear();
        append_score_json(gbk, cs, cg);
        out += to_utf8(gbk);
    });
}

// Checks run in this order: birth date, GBK fit, cleaning, unnameable characters. Each failure
// exits with 2 before build_score_report writes anything. A report error uses ctx.fail's default
// code, and a failed write gives exit 1.
void run_score(const ScoreOptions& o, CliContext& ctx) {
    // What cannot be answered is refused (exit 2) before anything is written.
    int y = 0, m = 0, d = 0;
    // Without --birth, y, m and d stay 0 for build_score_report.
    if (!o.birth.empty()) {
        BirthInfo birth;
        if (!split_birth(to_gbk(o.birth), birth)) {
            ctx.fail("出生日期格式应为 YYYY-MM-DD：" + to_gbk(o.birth), 2);
            return;
        }
        if (const std::string problem = birth_fields_problem(birth, true); !problem.empty()) {
            ctx.fail(problem, 2);
            return;
        }
        // The fields were accepted by birth_fields_problem just above, so only their leading
        // numbers are taken here.
        y = static_cast<int>(read_leading_number(birth.year));
        m = static_cast<int>(read_leading_number(birth.month));
        d = static_cast<int>(read_leading_number(birth.day));
    }
    for (const std::string* part : {&o.surname, &o.given}) {
        // Checked on the UTF-8 text before to_gbk, because after conversion a missing character
        // could no longer be told apart.
        if (!fits_gbk(*part)) {
            ctx.fail_outside_gbk(*part);
            return;
        }
    }
    const std::string surname = to_gbk(o.surname), given = to_gbk(o.given);
    const std::string cs = clean_name_text(surname), cg = clean_name_text(given);
    if (cs.size() < 2 || cg.size() < 2) {
        ctx.fail("姓或名在去掉空格、数字、字母和符号后为空，无法评分。", 2);
        return;
    }
    for (const std::string& part : {cs, cg}) {
        if (const std::string_view bad = first_unnameable_char(part); !bad.empty()) {
            ctx.fail(unnameable_char_message(bad), 2);
            return;
        }
    }
    // A surname or given name keeps its first two characters; the rest is left out, and said.
    for (const auto& [typed, kept] : {std::pair{&surname, &cs}, std::pair{&given, &cg}}) {
        std::size_t characters = 0;
        // The bool adds 0 or 1.
        for (std::string_view ch : gbk_chars(*typed)) characters += ch.size() == 2 && ch != "　";
        if (characters > 2)
            *ctx.err << to_utf8("“" + *typed + "”超过两个字，只按前两个字“" + *kept + "”评分")
                     << '\n';
    }
    const std::string out_folder = utf8_to_path(o.out);
    // The report gets the typed texts, not the cleaned ones, plus the birth numbers, which are 0
    // when no date was given.
    const ScoreReport report = build_score_report(surname, given, y, m, d, out_folder);
    if (!report.error.empty()) {
        ctx.fail(report.error);
        return;
    }
    // An empty page path with no error means the report was built but could not be written.
    // Nothing goes to out, and exit is 1 rather than 2. Without --out, the message names the data
    // subdirectory.
    if (report.page_path.empty()) {
        const std::string folder = o.out.empty() ? path_to_utf8(data_subdirectory()) : o.out;
        *ctx.err << to_utf8("报告无法写入“") << folder << to_utf8("”：") << report.write_error
                 << '\n';
        ctx.exit_code = 1;
        return;
    }
    // chars and strokes stay aligned index by index for the stroke line below.
    std::vector<std::string> chars;
    for (const std::string& part : {cs, cg})
        for (std::size_t i = 0; i < part.size(); i += 2) chars.push_back(part.substr(i, 2));
    std::vector<int> strokes;
    for (const auto& c : chars) strokes.push_back(lookup_kangxi_strokes(c));

    if (o.json) {
        // The JSON path prints score_json only; the report path line is not printed.
        ctx.print_json(score_json(cs, cg));
        return;
    }
    const NameScore s = score_name(cs, cg);
    const TalentVerdicts tv = read_talent_verdicts(s.talents);
    const std::string comment(score_comment(s.score));
    std::string line = cs + cg + "  姓名五格评分：" + format_score(s.score) + " 分";
    ctx.println(line);
    line = "康熙笔划：";
    for (std::size_t i = 0; i < chars.size(); ++i)
        line += chars[i] + std::to_string(strokes[i]) + (i + 1 < chars.size() ? " " : "");
    ctx.println(line);
    // The text lines list the grids as heaven, person, earth, total, outer, which is not the key
    // order of the JSON output.
    const std::pair<const char*, int> grids[] = {{"天格", s.grids.heaven},
                                                 {"人格", s.grids.person},
                                                 {"地格", s.grids.earth},
                                                 {"总格", s.grids.total},
                                                 {"外格", s.grids.outer}};
    line.clear();
    for (const auto& [name, n] : grids) {
        const std::string v = read_number_verdict(n);
        // A grid with no verdict text prints "-" so the columns stay readable.
        line += std::string(name) + " " + std::to_string(n) + "(" +
                std::string(element_of_number(n)) + ") " + (v.empty() ? "-" : v) + "  ";
    }
    ctx.println(line);
    ctx.println("三才 " + s.talents + "：" + tv.talent + "  基础运：" + tv.base + "  成功运：" +
                tv.success + "  人际关系：" + s.relation_verdict);
    line = "扣分：";
    // Each deduction is followed by a space, so the line keeps a trailing space.
    for (double x : s.deductions) line += format_score(x) + " ";
    ctx.println(line);
    ctx.println("总评：" + comment);
    *ctx.out << to_utf8("报告：") << path_to_utf8(report.page_path) << '\n';
}

void run_table(const std::string& which, bool json, CliContext& ctx) {
    // Rows are collected only with --json and printed as one array at the end; text mode prints
    // each row as it is read.
    nlohmann::json rows = nlohmann::json::array();
    if (which == "numbers") {
        // Every number from 1 through 81, inclusive.
        for (int n = 1; n <= 81; ++n) {
            const NumberEntry e = read_number_entry(n);
            if (json)
                rows.push_back({{"number", n},
                                {"verdict", json_text(e.verdict)},
                                {"short", json_text(e.short_text)},
                                {"hint", json_text(e.hint)}});
            else
                ctx.println(std::to_string(n) + "\t" + e.verdict + "\t" + e.short_text + "\t" +
                            e.hint);
        }
    } else if (which == "talents") {
        // Fields are f[1] to f[4]; f[0] is not used. Lines with fewer than five fields, such as an
        // empty piece after a final CRLF, are skipped.
        for (const auto& line : gbk_split(talent_verdict_table(), "\r\n")) {
            const auto f = gbk_split(line, "|");
            if (f.size() < 5) continue;
            // Only the long text comes from read_talent_entry; the three verdicts are taken
            // straight from the table line.
            const TalentEntry e = read_talent_entry(f[1]);
            const std::string_view text = field_text(e.talent_text);
            if (json)
                rows.push_back({{"talents", json_text(f[1])},
                                {"verdict", json_text(f[2])},
                                {"base_verdict", json_text(f[3])},
                                {"success_verdict", json_text(f[4])},
                                {"text", json_text(text)}});
            else
                ctx.println(f[1] + "\t" + f[2] + "\t" + f[3] + "\t" + f[4] + "\t" +
                            std::string(text));
        }
    } else if (which == "relations") {
        for (const auto& line : gbk_split(relation_verdict_table(), "\r\n")) {
            const auto f = gbk_split(line, "|");
            if (f.size() < 4) continue;
            // The two digits are parsed from the table line itself and used as the key for the
            // entry's text.
            const int a = static_cast<int>(read_leading_number(f[1]));
            const int b = static_cast<int>(read_leading_number(f[2]));
            const RelationEntry e = read_relation_entry(a, b);
            if (json)
                rows.push_back({{"person_digit", a},
                                {"outer_digit", b},
                                {"verdict", json_text(f[3])},
                                {"text", json_text(e.text)}});
            else
                ctx.println(f[1] + "\t" + f[2] + "\t" + f[3] + "\t" + e.text);
        }
    }
    if (json) ctx.print_json(rows);
}

}  // namespace

void register_score_command(CLI::App& app, CliContext& ctx) {
    // Static because CLI11 keeps references to these fields and the callback runs after this
    // function returns; ctx is captured by reference and must outlive the app as well.
    static ScoreOptions o;
    auto* cmd = app.add_subcommand("score", "Score a name and write its report files");
    auto* surname = cmd->add_option("SURNAME", o.surname, "Surname");
    auto* given = cmd->add_option("GIVEN", o.given, "Given name");
    cmd->add_option("--birth", o.birth, "Birth date (for the patron-Buddha block)")
        ->type_name("YYYY-MM-DD");
    cmd->add_flag("--json", o.json, "Print a JSON object");
    cmd->add_option("--out", o.out, "Folder for the report files (default: the data subdirectory)")
        ->type_name("DIR");
    cmd->add_flag("--batch", o.batch,
                  "Read \"SURNAME GIVEN\" lines on stdin, print one JSON object per line "
                  "(the fields of --json; no report files)");
    // CLI11 then rejects a command line that gives a name together with --batch.
    surname->excludes("--batch");
    given->excludes("--batch");
    cmd->callback([&ctx] {
        if (o.batch) {
            run_score_batch(ctx);
        } else if (o.surname.empty() || o.given.empty()) {
            ctx.fail("需要姓和名两项（或 --batch）", 2);
        } else {
            run_score(o, ctx);
        }
    });
}

void register_table_command(CLI::App& app, CliContext& ctx) {
    // Static for the same reason as in the score command: the callback reads them once parsing is
    // done.
    static std::string which;
    static bool json = false;
    auto* table = app.add_subcommand("table", "Print a numerology table");
    table->add_option("TABLE", which, "numbers, talents or relations")
        ->required()
        ->check(CLI::IsMember({"numbers", "talents", "relations"}));
    table->add_flag("--json", json, "Print a JSON array");
    table->callback([&ctx] { run_table(which, json, ctx); });
}

}  // namespace lancheng::cli
