// Arguments and input lines that hold nothing a command could answer: each is refused with exit
// 2 and a line saying what is wrong, rather than answered for some other input (a surname of
// zero strokes, a condition read as no condition, a "?" in place of a character).
#include <gtest/gtest.h>

#include <filesystem>

#include "base/data_directory.h"
#include "chars/name_chars.h"
#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// How many files the data folder holds: a refusal writes none.
std::size_t file_count(const std::filesystem::path& dir) {
    std::size_t n = 0;
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(dir, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        n += it->is_regular_file() ? 1 : 0;
    return n;
}

// Distinct characters of GB2312's first rows, as many as asked for.
std::string distinct_characters(int count) {
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::string{static_cast<char>(0xB0 + i / 94), static_cast<char>(0xA1 + i % 94)};
    return text;
}

std::string repeated(std::string_view text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

TEST(CliHostileInput, RefusedWithExitTwoAndOneReason) {
    struct Case {
        std::vector<std::string> args;  // GBK, passed as UTF-8
        std::string message;            // GBK, part of stderr
        std::string input = {};         // standard input (bytes as they are)
    } cases[] = {
        // Surnames: nothing left, too long, or no character the tables count.
        {{"super", "--surname", "-1"}, "请输入姓氏"},
        {{"super", "--surname", " "}, "请输入姓氏"},
        {{"super", "--surname", "王王王"}, "姓氏长度不对"},
        {{"super", "--surname", "王", "--limit", "-1"}, "--limit"},
        {{"nickname", "--surname", "", "--type", "AA"}, "请输入姓氏"},
        {{"filter", "--surname", "王王王"}, "姓氏长度不对", "王小明\n"},
        {{"poetry", "--surname", "##", "--chars", "星语"}, "汉字"},
        // Lists and element conditions that name nothing.
        {{"super", "--surname", "王", "--person", "abc"}, "数理列表"},
        {{"super", "--surname", "王", "--total", "1,x,3"}, "数理列表"},
        {{"super", "--surname", "王", "--talents", "金金,土土土"}, "三才列表"},
        {{"super", "--surname", "王", "--require", "abc"}, "五行条件"},
        {{"super", "--surname", "王", "--second", ""}, "五行条件"},
        {{"filter", "--surname", "王", "--second", "xyz"}, "五行条件", "王小明\n"},
        {{"filter", "--surname", "王", "--forbid", "金x"}, "五行条件", "王小明\n"},
        {{"filter", "--surname", "王", "--any-pinyin", "1!"}, "拼音", "王小明\n"},
        {{"filter", "--surname", "王", "--second-pinyin", ""}, "拼音", "王小明\n"},
        {{"filter", "--surname", "王", "--second-strokes", "10-5"}, "笔画范围", "王小明\n"},
        {{"english", "晓雪", "--style", "女", "--min", "10", "--max", "3"}, "--min"},
        // Input lines GBK cannot hold: not UTF-8 at all, or a character outside GBK.
        {{"filter", "--surname", "王"}, "不是 UTF-8", "\xE7\x8E\x8B\xFF\xE6\x98\x8E\n"},
        {{"filter", "--surname", "王"}, "超出本软件字库", "\xE7\x8E\x8B\xF0\xA0\x80\x80\n"},
        // Characters that cannot stand in a name, or no name at all.
        {{"poetry", "--surname", "赵", "--chars", "，。"}, unnameable_char_message("，")},
        {{"attrs", ""}, "姓名不可为空"},
        {{"attrs", "-1"}, unnameable_char_message("-")},
        // Generation options that would be ignored or read as something else.
        {{"generate", "--surname", "王", "--gen-char", "明"}, "--gen-pos"},
        {{"generate", "--surname", "王", "--gen-pos", "2"}, "辈份字"},
        {{"generate", "--surname", "王", "--gen-char", "明", "--gen-pos", "3", "--length", "2"},
         "三字名"},
        {{"generate", "--surname", "王", "--length", ""}, "--length"},
        {{"generate", "--surname", "王", "--mode", "classic", "--limit", "-1"}, "--limit"},
        // Unbounded work: a hundred distinct characters or more (the pairs grow with the
        // square), a surname of thousands of characters.
        {{"poetry", "--surname", "赵", "--chars", distinct_characters(1500)}, "当前字数:1500"},
        {{"super", "--surname", repeated("王", 30000)}, "姓氏长度不对"},
    };
    const auto root = native_path(data_root());
    const std::size_t before = file_count(root);
    for (const Case& c : cases) {
        std::string shown;
        for (const auto& a : c.args) shown += test::u(a.substr(0, 40)) + " ";
        const auto run = test::run_cli(c.args, c.input);
        EXPECT_EQ(run.exit_code, 2) << shown << run.err;
        EXPECT_EQ(run.out, "") << shown;
        EXPECT_NE(run.err, "") << shown;
        EXPECT_NE(run.err.find(test::u(c.message)), std::string::npos) << shown << run.err;
    }
    EXPECT_EQ(file_count(root), before);
}

// Lines that can be held are still answered around a refused one, and the good conditions
// still filter.
TEST(CliHostileInput, FilterAnswersTheLinesItCanHold) {
    const auto run = test::run_cli({"filter", "--surname", "王", "--second-pinyin", "XIAO"},
                                   "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E\n"  // 王小明
                                   "\xE7\x8E\x8B\xFF\xE6\x98\x8E\n"          // 王, a bad byte, 明
                                   "\xE7\x8E\x8B\xE5\xA4\xA7\xE6\x98\x8E\n");  // 王大明
    EXPECT_EQ(run.exit_code, 2);
    EXPECT_EQ(run.out, test::u("王小明\n"));
    EXPECT_NE(run.err.find(test::u("第 2 行")), std::string::npos) << run.err;
}

// A given name longer than two characters is scored by its first two, and that is said.
TEST(CliHostileInput, ScoreSaysWhatItLeavesOut) {
    const auto cut = test::run_cli({"score", "王", "明明明明", "--json"});
    const auto two = test::run_cli({"score", "王", "明明", "--json"});
    EXPECT_EQ(cut.exit_code, 0) << cut.err;
    EXPECT_EQ(cut.out, two.out);
    EXPECT_NE(cut.err.find(test::u("明明明明")), std::string::npos) << cut.err;
    EXPECT_EQ(two.err, "");
}

}  // namespace
}  // namespace lancheng
