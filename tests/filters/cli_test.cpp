// The command-line shapes of the filters: pool --super, super and filter.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "filters/super_filter.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Converts the UTF-8 program output to GBK and splits it at "\n", dropping empty pieces so that a
// trailing newline adds no line. The results are GBK strings, which is why the tests compare them
// with GBK values or with to_gbk of JSON fields.
std::vector<std::string> lines(const std::string& utf8) {
    std::vector<std::string> out;
    for (std::string& l : gbk_split(to_gbk(utf8), "\n"))
        if (!l.empty()) out.push_back(std::move(l));
    return out;
}

// The lines printed by "pool 女 --super" must equal, one for one, the section for 女 that
// super_pool_section takes from the shipped page.
TEST(FilterCli, SuperPool) {
    const test::ProgramRun r = test::run_cli({"pool", "女", "--super"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(lines(r.out), super_pool_section(shipped_super_pool_page(), "女"));
}

// With --limit 3 exactly three rows come back, numbered from 1. Each element string is 木水火: 林
// gives 木, and --second and --third fix 水 and 火. Talents must be 6 GBK bytes, that is three
// two-byte characters.
TEST(FilterCli, SuperRun) {
    const test::ProgramRun r = test::run_cli({"super", "--surname", "林", "--sex", "男", "--second",
                                              "水", "--third", "火", "--json", "--limit", "3"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const nlohmann::json rows = nlohmann::json::parse(r.out);
    ASSERT_EQ(rows.size(), 3u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        EXPECT_EQ(row["no"], i + 1);
        EXPECT_EQ(to_gbk(row["elements"].get<std::string>()), "木水火");
        EXPECT_TRUE(row["person"].is_number());
        EXPECT_EQ(to_gbk(row["talents"].get<std::string>()).size(), 6u);
    }
    // The progress summary goes to stderr, so stdout stays a single parseable JSON value.
    EXPECT_NE(r.err.find("tried "), std::string::npos);
    EXPECT_NE(r.err.find(" / total 1012036, found "), std::string::npos) << r.err;

    // Lists given on the command line replace the defaults; a list that admits nothing finds
    // nothing.
    const test::ProgramRun none =
        test::run_cli({"super", "--surname", "林", "--person", "2,", "--json"});
    // The list "2," takes the place of the default person-grid list, and no row matches it, so the
    // JSON array is empty.
    EXPECT_EQ(nlohmann::json::parse(none.out).size(), 0u);
    // An empty surname is refused with a nonzero exit code.
    EXPECT_NE(test::run_cli({"super", "--surname", ""}).exit_code, 0);
}

// The JSON list is written row by row, byte for byte as a dump of the whole list would be,
// and holds the rows of the text form.
TEST(FilterCli, SuperJsonIsTheTextRowsAsOneDump) {
    // The same query is run as text and as JSON. A limit of 700 gives enough rows that writing
    // them one at a time must still match a single dump byte for byte.
    const std::vector<std::string> query = {"super", "--surname", "林", "--sex",   "女", "--second",
                                            "水",    "--third",   "火", "--limit", "700"};
    std::vector<std::string> json_query = query;
    json_query.push_back("--json");
    const test::ProgramRun json = test::run_cli(json_query);
    const test::ProgramRun text = test::run_cli(query);
    ASSERT_EQ(json.exit_code, 0) << json.err;
    ASSERT_EQ(text.exit_code, 0) << text.err;
    const nlohmann::json rows = nlohmann::json::parse(json.out);
    // dump() with no indent gives the compact form, so the output must be exactly that followed by
    // one newline.
    EXPECT_EQ(json.out, rows.dump() + "\n");
    const auto text_rows = lines(text.out);
    ASSERT_EQ(rows.size(), text_rows.size());
    ASSERT_EQ(rows.size(), 700u);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& r = rows[i];
        // Builds the text line from the JSON fields, tab-separated: number, name, elements, then
        // the five grid numbers in the order heaven, person, earth, outer, total, and last the
        // talents.
        std::string line = std::to_string(r["no"].get<int>()) + "\t" +
                           to_gbk(r["name"].get<std::string>()) + "\t" +
                           to_gbk(r["elements"].get<std::string>());
        for (const char* grid : {"heaven", "person", "earth", "outer", "total"})
            line += "\t" + std::to_string(r[grid].get<int>());
        line += "\t" + to_gbk(r["talents"].get<std::string>());
        EXPECT_EQ(line, text_rows[i]) << i;
    }
}

// Points the client at port 1 on the loopback address so that the connection fails. The run must
// exit nonzero, print the fixed network message and leave stdout empty.
TEST(FilterCli, UnreachableServiceIsANetworkFailure) {
    const test::ProgramRun r =
        test::run_cli({"--server", "127.0.0.1:1", "super", "--surname", "林", "--json"});
    EXPECT_NE(r.exit_code, 0);
    EXPECT_NE(to_gbk(r.err).find("ErrorCode3: 网络故障,请检查防火墙设置"), std::string::npos)
        << r.err;
    EXPECT_TRUE(r.out.empty());
    EXPECT_NE(test::run_cli({"--server", "127.0.0.1:1", "pool", "男", "--super"}).exit_code, 0);
}

TEST(FilterCli, FilterKeepsInputOrder) {
    // The input mixes "\n" and "\r\n" line ends. lines() splits only at "\n", so getting 林金坤 back
    // with no "\r" shows that the filter drops the carriage return itself.
    const std::string names = test::u("林浩明\n林明\n林金坤\r\n林子浩\n");
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> kept;
    } cases[] = {
        {{}, {"林浩明", "林明", "林金坤", "林子浩"}},
        {{"--forbid", "土"}, {"林浩明", "林明", "林子浩"}},
        {{"--any-pinyin", "HAO"}, {"林浩明", "林子浩"}},
        {{"--contains", "浩", "--third", "火"}, {"林浩明"}},
        {{"--strokes", "kangxi", "--second-strokes", "11-11"}, {"林浩明"}},
        {{"--total-strokes", "0-16"}, {"林明"}},
        {{"--meaning", "光明"}, {"林浩明", "林明"}},
        {{"--meaning", "盛大"}, {"林浩明", "林子浩"}},
        {{"--meaning", "盛大", "--contains", "子"}, {"林子浩"}},
        // 2008-09-10 15h favours wood and fire and fears metal: 明 supplies fire; 金 and 子 are
        // metal.
        {{"--birth", "2008-9-10-15", "--favourable"}, {"林浩明", "林明"}},
    };
    // Each case puts "filter --surname 林" before its own options and feeds the names on stdin. The
    // kept names must come out in input order.
    for (const Case& c : cases) {
        std::vector<std::string> args = {"filter", "--surname", "林"};
        args.insert(args.end(), c.args.begin(), c.args.end());
        const test::ProgramRun r = test::run_cli(args, names);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        EXPECT_EQ(lines(r.out), c.kept) << (c.args.empty() ? "" : c.args[0]);
    }
    // A stroke range that is not numeric makes the run fail.
    EXPECT_NE(test::run_cli({"filter", "--surname", "林", "--total-strokes", "x"}, names).exit_code,
              0);
    // --favourable without a birth time, or with 2009-2-29 (2009 is not a leap year), must exit
    // with exactly 2 and print nothing.
    for (const std::vector<std::string>& bad :
         {std::vector<std::string>{"--favourable"}, {"--birth", "2009-2-29-1", "--favourable"}}) {
        std::vector<std::string> args = {"filter", "--surname", "林"};
        args.insert(args.end(), bad.begin(), bad.end());
        const test::ProgramRun r = test::run_cli(args, names);
        EXPECT_EQ(r.exit_code, 2) << bad.back();
        EXPECT_EQ(r.out, "");
    }
}

}  // namespace
}  // namespace lancheng
