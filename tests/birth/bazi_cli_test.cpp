/*
 * Runs the program's bazi command as a separate process through run_cli and checks what it prints.
 * The plain output must equal make_bazi_reading's text in UTF-8. --json gives one object of named
 * fields. --batch reads "year month day hour" lines from stdin and writes one compact JSON line
 * per non-blank input line, in input order, with an {"error": ...} object for a date that does not
 * exist. An impossible date or the hour 未知 makes the single command exit 1 and print the message
 * on stdout.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "birth/bazi_reading.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Texts compared below are GBK literals, as everywhere in the program; the command prints
// UTF-8.
using test::run_cli;
using CliRun = test::ProgramRun;

TEST(BaziCommand, PrintsTheReadingBoxText) {
    // Year, month, day and hour are separate arguments; the hour 15 is shown as 15时.
    const CliRun run = run_cli({"bazi", "2008", "9", "10", "15"});
    EXPECT_EQ(run.exit_code, 0);
    // The in-process reading takes the same inputs with BirthKind::Birthday. The command's stdout
    // must be exactly its text plus nothing else.
    const auto reading = make_bazi_reading({BirthKind::Birthday, "2008", "9", "10", "15"});
    ASSERT_TRUE(reading);
    EXPECT_EQ(run.out, to_utf8(reading->text));
}

TEST(BaziCommand, ImpossibleDatesAndUnknownHourFail) {
    // 2009 is not a leap year, so February 29 does not exist. The hour 未知 is refused by the
    // command with the same message.
    const std::vector<std::vector<std::string>> cases = {{"bazi", "2009", "2", "29", "15"},
                                                         {"bazi", "2008", "9", "10", "未知"}};
    for (const auto& args : cases) {
        const CliRun run = run_cli(args);
        EXPECT_EQ(run.exit_code, 1) << test::u(args[4]);
        EXPECT_EQ(run.out, to_utf8("所选时间不存在\n")) << test::u(args[4]);
    }
}

TEST(BaziCommand, JsonAndBatch) {
    const CliRun one = run_cli({"bazi", "2008", "9", "10", "15", "--json"});
    ASSERT_EQ(one.exit_code, 0);
    const auto j = nlohmann::json::parse(one.out);
    EXPECT_EQ(j["solar"], to_utf8("2008年9月10日15时"));
    EXPECT_EQ(j["weekday"], to_utf8("星期三"));
    EXPECT_EQ(j["lunar"], to_utf8("戊子年八月十一日申时"));
    EXPECT_EQ(j["spring_festival"], to_utf8("2月7日"));
    EXPECT_EQ(j["pillars"],
              nlohmann::json({to_utf8("戊子"), to_utf8("辛酉"), to_utf8("癸丑"), to_utf8("庚申")}));
    EXPECT_EQ(j["nayin"], nlohmann::json({to_utf8("霹雳火"), to_utf8("石榴木"), to_utf8("桑怀木"),
                                          to_utf8("石榴木")}));
    EXPECT_EQ(j["year_nayin_element"], to_utf8("火"));
    // Each space-separated pair is one pillar's stem element then its branch element: 戊土子水, 辛金酉金,
    // 癸水丑土, 庚金申金. Wood and fire never appear, which gives lacking "木火".
    EXPECT_EQ(j["elements"], to_utf8("土水 金金 水土 金金"));
    EXPECT_EQ(j["lacking"], to_utf8("木火"));
    EXPECT_EQ(j["zodiac"], to_utf8("鼠"));
    EXPECT_EQ(j["star_sign"], to_utf8("处女座"));
    // 癸 water, supported by metal: 金 4.7 水 2.6 土 1.7 against nothing of wood and fire.
    EXPECT_EQ(j["day_master"], to_utf8("水"));
    // The points are a JSON object keyed by element, here summing to 9.0. Wood and fire, the
    // lacking elements, score 0.0, and here they are the favourable ones while metal, the highest,
    // is unfavourable.
    EXPECT_EQ(j["element_points"], nlohmann::json({{to_utf8("金"), 4.7},
                                                   {to_utf8("木"), 0.0},
                                                   {to_utf8("水"), 2.6},
                                                   {to_utf8("火"), 0.0},
                                                   {to_utf8("土"), 1.7}}));
    EXPECT_EQ(j["strength"], to_utf8("身强"));
    EXPECT_EQ(j["favourable"], nlohmann::json({to_utf8("木"), to_utf8("火")}));
    EXPECT_EQ(j["unfavourable"], nlohmann::json({to_utf8("金")}));

    // The three lines are a valid date, February 30 (an error), and 2008-01-03.
    const CliRun batch = run_cli({"bazi", "--batch"}, "2008 9 10 15\n2008 2 30 1\n2008 1 3 1\n");
    EXPECT_EQ(batch.exit_code, 0);
    std::vector<nlohmann::json> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = batch.out.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(nlohmann::json::parse(batch.out.substr(start, end - start)));
    ASSERT_EQ(lines.size(), 3u);
    // A batch answer must equal the single --json object field for field.
    EXPECT_EQ(lines[0], j);
    EXPECT_EQ(lines[1], nlohmann::json({{"error", to_utf8("所选时间不存在")}}));
    // Every element is present on 2008-01-03, so lacking is empty. That date falls before the 2月7日
    // spring festival of 2008, so the zodiac is still the previous year's 猪.
    EXPECT_EQ(lines[2]["lacking"], "");
    EXPECT_EQ(lines[2]["zodiac"], to_utf8("猪"));
}

// A batch longer than the blocks answered in parallel: every answer comes out in the order of
// its line, blank lines give nothing, bad ones their error, and every line is written exactly
// as a JSON dump would write it.
TEST(BaziCommand, LongBatchKeepsTheOrderOfItsLines) {
    std::string input;
    std::vector<std::string> expected;  // the solar text of each answer, or "" for an error
    // A line with i % 7 == 3 is blank and expects no answer; this check runs first, so it wins
    // over i % 11 == 5, which is a February 30 error line. Other lines use years 1950 to 2029 and
    // days 1 to 28, so each of them is a real date with hour 0 to 23.
    for (int i = 0; i < 9000; ++i) {
        if (i % 7 == 3) {
            input += "\n";
            continue;
        }
        if (i % 11 == 5) {
            input += "2008 2 30 1\n";
            expected.push_back("");
            continue;
        }
        const int year = 1950 + i % 80, month = 1 + i % 12, day = 1 + i % 28, hour = i % 24;
        input += std::to_string(year) + " " + std::to_string(month) + " " + std::to_string(day) +
                 " " + std::to_string(hour) + "\n";
        expected.push_back(to_utf8(std::to_string(year) + "年" + std::to_string(month) + "月" +
                                   std::to_string(day) + "日" + std::to_string(hour) + "时"));
    }
    const CliRun batch = run_cli({"bazi", "--batch"}, input);
    ASSERT_EQ(batch.exit_code, 0) << batch.err;
    std::size_t n = 0, start = 0, differences = 0;
    for (std::size_t end; (end = batch.out.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string line = batch.out.substr(start, end - start);
        const auto j = nlohmann::json::parse(line);
        ASSERT_LT(n, expected.size());
        const std::string& want = expected[n++];
        // A line counts as a difference when it is not byte-equal to its own compact dump, or when
        // its solar text or its error does not match what its input line expects.
        differences +=
            j.dump() != line || (want.empty() ? !j.contains("error") : j["solar"] != want);
    }
    // Equal counts mean no answer was dropped and none was added.
    EXPECT_EQ(n, expected.size());
    EXPECT_EQ(differences, 0u);
}

}  // namespace
}  // namespace lancheng
