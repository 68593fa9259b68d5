// lancheng-cli refuses what it cannot answer: exit 2, a message on stderr, nothing printed
// and nothing written. Arguments are given here exactly as a terminal passes them (UTF-8),
// including characters GBK lacks.
#include <gtest/gtest.h>

#include <filesystem>

#include "base/data_directory.h"
#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Every file under the data root: a refusal adds none.
std::vector<std::filesystem::path> files_under(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir, ec))
        if (e.is_regular_file()) files.push_back(e.path());
    return files;
}

// "「𠀀」超出本软件字库，请换一个字": the refusal names the character exactly.
const std::string kRefused20000 =
    "\xE3\x80\x8C\xF0\xA0\x80\x80\xE3\x80\x8D\xE8\xB6\x85\xE5\x87\xBA\xE6\x9C\xAC\xE8\xBD\xAF"
    "\xE4\xBB\xB6\xE5\xAD\x97\xE5\xBA\x93\xEF\xBC\x8C\xE8\xAF\xB7\xE6\x8D\xA2\xE4\xB8\x80\xE4"
    "\xB8\xAA\xE5\xAD\x97";
const std::string k20000 = "\xF0\xA0\x80\x80";  // 𠀀
const std::string kLin = "\xE6\x9E\x97";        // 林
const std::string kMale = "\xE7\x94\xB7";       // 男

// Each of these used to give an answer for some other input (a "?" for the character, zero
// strokes, a date that does not exist, a surname with a tab) with exit 0.
TEST(CliRefusal, UnanswerableInputsExitTwoAndWriteNothing) {
    struct Case {
        std::vector<std::string> args;
        std::string message;  // part of stderr (UTF-8)
    } cases[] = {
        {{"char", "\xF0\xA0\x80\x80"}, kRefused20000},           // 𠀀
        {{"char", "\xEF\xBC\x9C"}, "\xE5\xBA\xB7\xE7\x86\x99"},  // ＜: 康熙
        {{"char",
          "\xE6\x9E\x97"
          "a"},
         "\xE5\xBA\xB7\xE7\x86\x99"},                                                // 林a
        {{"score", "\xE6\x9E\x97", "\xF0\xA0\x80\x80\xE6\x98\x8E"}, kRefused20000},  // 林 𠀀明
        {{"score", "\xEF\xBC\x9Cscript\xEF\xBC\x9E",
          "\xEF\xBC\x86\xE6\x9E\x97"},  // ＜script＞ ＆林
         "\xE5\xBA\xB7\xE7\x86\x99"},
        {{"score", "\xE7\x8E\x8B", "\xE5\xB0\x8F\xE6\x98\x8E", "--birth", "2023-02-31"},
         "\xE4\xB8\x8D\xE5\xAD\x98\xE5\x9C\xA8"},  // 不存在
        {{"score", "\xE7\x8E\x8B", "\xE5\xB0\x8F\xE6\x98\x8E", "--birth", "2023-13-01"},
         "\xE6\x9C\x88\xE4\xBB\xBD"},  // 月份
        {{"score", "\xE7\x8E\x8B", "\xE5\xB0\x8F\xE6\x98\x8E", "--birth", "abc"}, "YYYY-MM-DD"},
        {{"generate", "--surname", "##"}, "\xE6\xB1\x89\xE5\xAD\x97"},  // 汉字
        {{"generate", "--surname", "\xE6\x9E\x97\t"}, "\xE6\xB1\x89\xE5\xAD\x97"},
        {{"generate", "--surname", "\xF0\xA0\x80\x80"}, kRefused20000},
        {{"generate", "--surname", kLin, "--gen-char", k20000}, kRefused20000},
        {{"fav", "add", "--surname", kLin, "--sex", kMale, kLin + k20000}, kRefused20000},
        {{"attrs", kLin + k20000}, kRefused20000},
        {{"check", kLin + k20000}, kRefused20000},
        {{"combine", "--surname", kLin, k20000}, kRefused20000},
        {{"nickname", "--surname", k20000, "--type", "AA"}, kRefused20000},
        {{"filter", "--surname", k20000}, kRefused20000},
        {{"poetry", "--surname", kLin, "--chars", k20000}, kRefused20000},
        {{"generate", "--surname", "\xE6\x9E\x97", "--year", "abc"}, "\xE5\xB9\xB4\xE4\xBB\xBD"},
        {{"generate", "--surname", "\xE6\x9E\x97", "--year", "2023", "--month", "13"},
         "\xE6\x9C\x88\xE4\xBB\xBD"},
        {{"generate", "--surname", "\xE6\x9E\x97", "--year", "2023", "--month", "2", "--day", "40"},
         "\xE4\xB8\x8D\xE5\xAD\x98\xE5\x9C\xA8"},
        {{"generate", "--surname", "\xE6\x9E\x97", "--year", "2023", "--month", "2", "--day", "3",
          "--hour", "99"},
         "\xE6\x97\xB6\xE8\xBE\xB0"},  // 时辰
        {{"generate", "--surname", "\xE6\x9E\x97", "--gen-char", "abc def"},
         "\xE8\xBE\x88\xE4\xBB\xBD"},  // 辈份
        {{"generate", "--surname", "\xE6\x9E\x97", "--gen-char", "\xE6\x98\x8E\xE6\x98\x8E"},
         "\xE8\xBE\x88\xE4\xBB\xBD"},
    };
    const auto root = native_path(data_root());
    const auto before = files_under(root);
    for (const Case& c : cases) {
        const auto run = test::run_cli_bytes(c.args);
        std::string shown;
        for (const auto& a : c.args) shown += a + " ";
        EXPECT_EQ(run.exit_code, 2) << shown << run.err;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << shown << run.err;
    }
    EXPECT_EQ(files_under(root), before);
}

TEST(CliRefusal, WhatCanBeAnsweredStillIs) {
    // "--" ends the options; the fields after it are the birth.
    const auto plain = test::run_cli_bytes({"bazi", "2034", "11", "13", "19"});
    const auto marked = test::run_cli_bytes({"bazi", "--", "2034", "11", "13", "19"});
    EXPECT_EQ(marked.exit_code, 0) << marked.err;
    EXPECT_EQ(marked.out, plain.out);
    EXPECT_FALSE(marked.out.empty());
    // A leap day is real; characters the tables count are answered.
    EXPECT_EQ(test::run_cli_bytes(
                  {"score", "\xE7\x8E\x8B", "\xE5\xB0\x8F\xE6\x98\x8E", "--birth", "2024-02-29"})
                  .exit_code,
              0);
    EXPECT_EQ(test::run_cli_bytes({"char", "\xE7\xA5\xBA\xE6\x9D\xBE", "\xE8\x9C\xAE"}).exit_code,
              0);  // 祺松 蜮
}

// A report folder that cannot be written is a failure with its reason, not an empty path and
// exit 0; a folder named with characters GBK lacks is written exactly there (not "out?").
TEST(CliRefusal, ReportFolderIsWrittenExactlyOrTheFailureIsSaid) {
    const auto dir = test::fresh_directory("score_out");
    const std::string blocker = (dir / "file").string();
    ASSERT_TRUE(write_file(gbk_path(dir / "file"), "x"));
    const auto refused = test::run_cli_bytes(
        {"score", "\xE7\x8E\x8B", "\xE5\xB0\x8F\xE6\x98\x8E", "--out", blocker + "/sub"});
    EXPECT_EQ(refused.exit_code, 1);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find(blocker + "/sub"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("Not a directory"), std::string::npos) << refused.err;

    const std::string emoji = (dir / "out\xF0\x9F\x98\x80").string();
    const auto written =
        test::run_cli_bytes({"score", "\xE7\x8E\x8B", "\xE5\xB0\x8F\xE6\x98\x8E", "--out", emoji});
    ASSERT_EQ(written.exit_code, 0) << written.err;
    EXPECT_TRUE(std::filesystem::exists(emoji + "/NamePf.htm"));
    EXPECT_NE(written.out.find(emoji + "/NamePf.htm"), std::string::npos) << written.out;
    EXPECT_FALSE(std::filesystem::exists(dir / "out?"));
}

}  // namespace
}  // namespace lancheng
