/*
 * Checks the name score report. The tests cover how name text is cleaned, and how
 * build_score_report writes a screen page, a print copy and a text file, all from the same values.
 * They cover the text template's shape and edge cases: single characters, a grid past 81, stray
 * signs, and parts empty after cleaning. Missing scoring parameters stop the report, and the
 * default folder is the data subdirectory. Later tests cover the zodiac patron block, the online
 * switch that enables report extras, the print copy's layout, and a caller's birth note. Global
 * scoring parameters and the vendor server address are changed in places and set back in the same
 * test.
 */
#include "numerology/score_report.h"

#include <gtest/gtest.h>

#include "base/data_directory.h"
#include "base/online_configuration.h"
#include "base/vendor_service.h"
#include "numerology/name_score.h"
#include "numerology/scoring_parameters.h"
#include "platform/data_access.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Paths in the report are joined by plain concatenation, so the folder must end with a slash.
std::string folder_of(const char* name) {
    return gbk_path(test::fresh_directory(name)) + "/";
}

// Ignores read_file's result; a file that cannot be read compares as empty text.
std::string file_text(const std::string& path) {
    std::string text;
    read_file(path, text);
    return text;
}

// Uses a GBK-aware find so a match cannot start in the middle of a two-byte character.
bool contains(std::string_view text, std::string_view part) {
    return gbk_find(text, part) != std::string_view::npos;
}

// 33 dash characters and CR LF; this line frames the text report at both ends.
std::string separator_line() {
    std::string s;
    for (int i = 0; i < 33; ++i) s += "┈";
    return s + "\r\n";
}

TEST(ScoreReport, CleaningNames) {
    const struct {
        const char *input, *cleaned;
    } cases[] = {{"王 ", "王"},         {"小明1", "小明"},   {"Li王", "王"},
                 {"lI王", "王"},        {"　王　", "王"},    {"小明华", "小明"},
                 {"欧阳明华", "欧阳"},  {"(王)[x]{}", "王"}, {"王?!.;:,<>|\\/-+=", "王"},
                 {"123 abc", ""},       {"明&", "明"},       {"&王小", "王小"},
                 {"王小明\xCD", "王小"}};
    // Cleaning drops ASCII letters, digits, signs and blanks of both widths, and keeps at most two
    // two-byte characters: 欧阳明华 becomes 欧阳. A lone lead byte at the end is also dropped.
    for (const auto& c : cases) EXPECT_EQ(clean_name_text(c.input), c.cleaned) << test::u(c.input);
}

TEST(ScoreReport, WritesThreeFilesFromTheSameValues) {
    const std::string dir = folder_of("report");
    // Year, month and day of 0 mean no birth was given.
    const ScoreReport r = build_score_report("王 ", "小明1", 0, 0, 0, dir);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.surname, "王");
    EXPECT_EQ(r.given, "小明");
    ASSERT_EQ(r.page_path, dir + "NamePf.htm");
    ASSERT_EQ(r.print_path, dir + "NamePf2011.htm");
    ASSERT_EQ(r.text_path, dir + "NamePf.txt");
    EXPECT_EQ(file_text(r.page_path), r.html);

    const std::string& page = r.html;
    EXPECT_TRUE(contains(page, "charset=gb2312"));
    // Template placeholders begin with "{/", so any left over would show here.
    EXPECT_FALSE(contains(page, "{/")) << "unfilled placeholder";
    EXPECT_TRUE(contains(page, "天格-&gt; 5(土)"));
    EXPECT_TRUE(contains(page, "外格-&gt; 9(水)"));
    EXPECT_TRUE(contains(page, "外格9的解析："));
    EXPECT_TRUE(contains(page, "（<font color=red>凶</font>）"));  // outer 9
    EXPECT_TRUE(contains(page, "您的姓名三才配置为：土金木。"));
    EXPECT_TRUE(contains(page, ">91</span> 分"));
    EXPECT_TRUE(contains(page, score_comment(91)));

    const std::string text = file_text(r.text_path);
    EXPECT_FALSE(contains(text, "{/")) << "unfilled placeholder";
    EXPECT_TRUE(text.starts_with(separator_line() + "『王小明』姓名五格评分：91 分\r\n"));
    EXPECT_TRUE(
        contains(text, "\r\n天格：5(土) 人格：7(金) 地格：11(木) 外格：9(水) 总格：15(土)\r\n"));
    // The text form writes verdicts bare, where the page wraps them in font tags.
    EXPECT_TRUE(contains(text, "（凶） \r\n")) << "bare verdicts in the text form";
    for (const char* tag : {"<font", "<br", "<BR", "&nbsp;", "<p>"})
        EXPECT_FALSE(contains(text, tag)) << tag;
    EXPECT_TRUE(text.ends_with("\r\n姓名五格评分：91 分\r\n" + separator_line()));
}

TEST(ScoreReport, TextTemplateHas52Lines) {
    const std::string_view t = embedded_data("numerology/score_text.txt");
    // Splitting on CR LF gives 53 parts, because the final CR LF leaves an empty last part.
    EXPECT_EQ(gbk_split(t, "\r\n").size(), 53u);  // 52 lines, the last one ending in CR LF
    EXPECT_TRUE(t.ends_with("\r\n"));
    EXPECT_FALSE(contains(t, "\n\n"));
}

TEST(ScoreReport, SingleCharactersLeaveTheSecondPositionsEmpty) {
    const std::string dir = folder_of("single");
    // 李明's grids are 8, 15, 9, 15 and 2, and its score is 80.5, as in the name score tests.
    const ScoreReport r = build_score_report("李", "明", 0, 0, 0, dir);
    EXPECT_FALSE(contains(r.html, "{/"));
    EXPECT_TRUE(contains(r.html, "天格-&gt; 8(金)"));
    EXPECT_TRUE(contains(r.html, "外格-&gt; 2(木)"));
    EXPECT_TRUE(contains(r.html, ">80.5</span> 分"));
    const std::string text = file_text(r.text_path);
    EXPECT_TRUE(contains(text, "\r\n姓名：李明\r\n"));
    EXPECT_TRUE(contains(text, "康熙笔划：7  8  字意五行："));
}

TEST(ScoreReport, GridBeyond81IsExplainedNotLeftBlank) {
    const ScoreReport r = build_score_report("欧阳", "灏灏", 0, 0, 0, folder_of("beyond"));
    ASSERT_TRUE(contains(r.html, "总格82的解析："));
    EXPECT_TRUE(contains(
        r.html, "此数超出八十一数之外，没有对应的数理解析。　　（<font color=red>无</font>）"));
    EXPECT_FALSE(contains(r.html, "（<font color=red></font>）"));
}

TEST(ScoreReport, SignsLeftInTheNameNeverReachThePage) {
    const std::string dir = folder_of("escape");
    // Cleaning removes the quote and ampersand, so they reach neither the page nor the text file.
    const ScoreReport r = build_score_report("王", "明\"&", 0, 0, 0, dir);
    ASSERT_FALSE(r.html.empty());
    EXPECT_EQ(r.given, "明");
    EXPECT_FALSE(contains(r.html, "明\""));
    EXPECT_TRUE(contains(file_text(r.text_path), "姓名：王明\r\n"));
}

TEST(ScoreReport, NothingIsWrittenWithoutAFirstCharacterOrParameters) {
    const std::string dir = folder_of("nothing");
    // A part that cleans to nothing yields no page and no text, and is not reported as an error.
    for (const auto& [s, g] : {std::pair{"123", "小明"}, std::pair{"王", " 1a"}}) {
        const ScoreReport r = build_score_report(s, g, 2008, 8, 8, dir);
        EXPECT_EQ(r.html, "");
        EXPECT_EQ(r.error, "");
        EXPECT_EQ(build_score_text(s, g, dir), "");
    }
    // Parameters are restored right after the build, so a failing expectation below cannot leave
    // the global state empty.
    set_scoring_parameters("");
    const ScoreReport r = build_score_report("王", "小明", 0, 0, 0, dir);
    set_scoring_parameters(kShippedScoringField);
    EXPECT_EQ(r.error, kReportNotReadyMessage);
    EXPECT_EQ(r.html, "");
    for (auto name : {kReportPageName, kReportPrintName, kReportTextName})
        EXPECT_FALSE(file_exists(dir + std::string(name))) << name;
}

TEST(ScoreReport, DefaultFolderIsTheDataSubdirectory) {
    establish_data_directory();
    const ScoreReport r = build_score_report("王", "小明", 0, 0, 0);
    EXPECT_EQ(r.text_path, data_subdirectory() + "NamePf.txt");
    EXPECT_TRUE(file_exists(data_subdirectory() + "NamePf2011.htm"));
}

TEST(ScoreReport, PatronBuddhaBlock) {
    // Each zodiac animal maps to its own block and link id; an unknown animal gives empty text. A
    // zero year or month yields no block at all.
    const std::string block = patron_buddha_block_for("鼠");
    EXPECT_TRUE(contains(block, "生肖为鼠的宝宝本命佛是"));
    EXPECT_TRUE(contains(block, "千手观音菩萨"));
    EXPECT_TRUE(contains(block, "/bmf/index.asp?id=1\""));
    EXPECT_TRUE(contains(block, "查看『千手观音菩萨』的相关介绍"));
    EXPECT_FALSE(contains(block, "{/"));
    EXPECT_TRUE(contains(patron_buddha_block_for("猪"), "id=12\""));
    EXPECT_EQ(patron_buddha_block_for("猫"), "");
    EXPECT_EQ(patron_buddha_block(0, 8, 8), "");
    EXPECT_EQ(patron_buddha_block(2008, 0, 8), "");
}

TEST(ScoreReport, OnlineSwitchIsOffWithoutConfiguration) {
    // The shipped configuration turns the extras on. An address where nothing answers turns them
    // off, and the reset puts the shipped state back.
    load_online_configuration();
    EXPECT_TRUE(report_extras_enabled());  // shipped configuration
    set_vendor_server_address("127.0.0.1:1");
    load_online_configuration();
    EXPECT_FALSE(report_extras_enabled());
    set_vendor_server_address({}, true);
    load_online_configuration();
}

TEST(ScoreReport, PrintCopyNeverHasThePatronBlock) {
    const std::string dir = folder_of("patron");
    // With a birth given, the screen page gains the patron block, but the print copy must not.
    const ScoreReport r = build_score_report("王", "小明", 2008, 8, 8, dir);
    EXPECT_TRUE(contains(r.html, "生肖为鼠的宝宝本命佛是"));  // 2008-08-08 is a year of the rat
    EXPECT_FALSE(contains(r.html, "<!--{/bmf}-->"));
    const std::string print = file_text(r.print_path);
    EXPECT_FALSE(contains(print, "本命佛"));
    EXPECT_FALSE(contains(print, "<!--{/bmf}-->"));
    // On paper the name, its score and the verdict come first (and not again at the end); no
    // hidden signature, no links.
    const std::size_t body = print.find("<body>");
    const std::size_t name = print.find("王小明", body);
    const std::size_t score = print.find("姓名五格评分：", body);
    EXPECT_LT(name, print.find("繁体"));
    EXPECT_LT(score, print.find("繁体"));
    EXPECT_LT(print.find("总评：你的名字", body), print.find("繁体"));
    EXPECT_FALSE(contains(print, "class=\"sy\""));
    EXPECT_FALSE(contains(print, "<a "));
    EXPECT_FALSE(contains(print, "总评及建议"));  // stated at the top instead
    // The screen page keeps its look and carries no print head.
    EXPECT_FALSE(contains(r.html, "总评："));
    EXPECT_TRUE(contains(r.html, "class=\"sy\""));
    EXPECT_TRUE(contains(r.html, "总评及建议"));
    // Before the turn of the year (立春 2008 was on 4 February) the animal is still the pig.
    EXPECT_TRUE(contains(patron_buddha_block(2008, 1, 20), "生肖为猪"));
}

// The caller's note on the birth goes into the page and its print copy alike, once.
TEST(ScoreReport, BirthNoteIsInBothPages) {
    const std::string dir = folder_of("birth_note");
    const ScoreReport r = build_score_report("王", "小明", 2008, 8, 8, dir, "<p>喜用神：木火</p>");
    // find and rfind agree only when the note appears once.
    EXPECT_EQ(r.html.find("<p>喜用神：木火</p>"), r.html.rfind("<p>喜用神：木火</p>"));
    EXPECT_TRUE(contains(r.html, "<p>喜用神：木火</p>"));
    EXPECT_TRUE(contains(file_text(r.print_path), "<p>喜用神：木火</p>"));
    // Without a note nothing of it is left in the page.
    EXPECT_FALSE(contains(build_score_report("王", "小明", 2008, 8, 8, dir).html, "喜用神"));
}

}  // namespace
}  // namespace lancheng
