// lancheng-cli score and table, run as a separate program.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <set>

#include "platform/codepage.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

using test::run_cli;
using CliRun = test::ProgramRun;

TEST(CliScore, JsonCarriesEveryValue) {
    const std::string dir = test::fresh_directory("cli").string();
    const CliRun r = run_cli({"score", " 王", "小明1", "--json", "--out", dir});
    ASSERT_EQ(r.exit_code, 0) << r.out;
    const auto j = nlohmann::json::parse(r.out);
    EXPECT_EQ(j["surname"], to_utf8("王"));
    EXPECT_EQ(j["given"], to_utf8("小明"));
    EXPECT_EQ(j["strokes"], nlohmann::json({4, 3, 8}));
    EXPECT_EQ(
        j["grids"],
        nlohmann::json({{"heaven", 5}, {"person", 7}, {"earth", 11}, {"total", 15}, {"outer", 9}}));
    EXPECT_EQ(j["grid_verdicts"]["outer"], to_utf8("凶"));
    EXPECT_EQ(j["grid_verdicts"]["person"], to_utf8("吉"));
    EXPECT_EQ(j["talents"], to_utf8("土金木"));
    EXPECT_EQ(j["talent_verdicts"], nlohmann::json({to_utf8("凶"), to_utf8("凶"), to_utf8("吉")}));
    EXPECT_EQ(j["relation_verdict"], to_utf8("吉"));
    EXPECT_EQ(j["deductions"], nlohmann::json({0, 0, 0, 0, 2, 5, 2, 0, 0}));
    EXPECT_EQ(j["score"], 91);
    EXPECT_TRUE(j["comment"].get<std::string>().starts_with(to_utf8("你的名字取得非常棒")));
    for (const char* file : {"/NamePf.htm", "/NamePf2011.htm", "/NamePf.txt"})
        EXPECT_TRUE(std::filesystem::exists(dir + file)) << file;
}

TEST(CliScore, BatchGivesTheJsonOfEachLineAndGoesOnAfterABadOne) {
    const std::string dir = test::fresh_directory("cli_batch").string();
    const CliRun single = run_cli({"score", "王", "小明", "--json", "--out", dir});
    const std::string input = to_utf8("王 小明\r\n\n王\n王 12 ab\n王 ab\n欧阳 玉松\n王 小明\n");
    const CliRun r = run_cli({"score", "--batch"}, input);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::vector<nlohmann::json> lines;
    for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(nlohmann::json::parse(r.out.substr(at, end - at)));
    ASSERT_EQ(lines.size(), 6u);                                   // the empty line gives nothing
    EXPECT_EQ(r.out.substr(0, r.out.find('\n') + 1), single.out);  // byte for byte
    for (int bad : {1, 2, 3}) EXPECT_TRUE(lines[bad].contains("error")) << lines[bad];
    EXPECT_EQ(lines[4]["surname"], to_utf8("欧阳"));
    EXPECT_EQ(lines[5], lines[0]);
}

// Many names, more than one block of the parallel batch: answers in the order of the lines,
// each written exactly as a JSON dump would write it (key order, numbers such as 87.5 and 91.0).
TEST(CliScore, LongBatchKeepsTheOrderOfItsLines) {
    const std::vector<std::string> chars = {"小", "明", "玉", "松", "子", "涵", "一",
                                            "浩", "然", "诗", "琪", "欣", "怡", "嘉"};
    std::string input;
    std::vector<std::string> expected;
    for (int i = 0; i < 6000; ++i) {
        const std::string g = chars[i % chars.size()] + chars[(i / 14) % chars.size()];
        input += to_utf8((i % 2 ? "欧阳 " : "王 ") + g + "\n");
        expected.push_back(to_utf8(g));
    }
    const CliRun r = run_cli({"score", "--batch"}, input);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::size_t n = 0, differences = 0;
    std::set<double> scores;
    for (std::size_t at = 0, end; (end = r.out.find('\n', at)) != std::string::npos; at = end + 1) {
        const std::string line = r.out.substr(at, end - at);
        const auto j = nlohmann::json::parse(line);
        ASSERT_LT(n, expected.size());
        differences += j.dump() != line || j["given"] != expected[n++];
        scores.insert(j["score"].get<double>());
    }
    EXPECT_EQ(n, expected.size());
    EXPECT_EQ(differences, 0u);
    EXPECT_GT(scores.size(), 10u);
}

TEST(CliScore, EmptyNameAfterCleaningFails) {
    // Inputs that cannot be answered are refused with exit 2.
    const CliRun r = run_cli({"score", "王", "12 ab"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(run_cli({"score", "王", "小明", "--birth", "2008-13-01"}).exit_code, 2);
}

TEST(CliScore, TablesAsJson) {
    const struct {
        const char* table;
        std::size_t rows;
        const char* key;
    } cases[] = {{"numbers", 81, "short"},
                 {"talents", 125, "base_verdict"},
                 {"relations", 100, "outer_digit"}};
    for (const auto& c : cases) {
        const CliRun r = run_cli({"table", c.table, "--json"});
        ASSERT_EQ(r.exit_code, 0) << c.table;
        const auto rows = nlohmann::json::parse(r.out);
        EXPECT_EQ(rows.size(), c.rows) << c.table;
        EXPECT_TRUE(rows[0].contains(c.key)) << c.table;
    }
    const auto talents = nlohmann::json::parse(run_cli({"table", "talents", "--json"}).out);
    EXPECT_EQ(talents[0]["talents"], to_utf8("金金火"));
    EXPECT_TRUE(talents[0]["text"].get<std::string>().starts_with(to_utf8("虽得成功发展")));
    EXPECT_EQ(run_cli({"table", "colours"}).exit_code != 0, true);
}

}  // namespace
}  // namespace lancheng
