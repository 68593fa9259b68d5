// Poetry naming without the corpus: cleaning, the grid, generation, excerpt, pages and exports.
#include "tools/poetry_naming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "generation/result_list.h"
#include "numerology/name_score.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

using test::u;

// Three distinct characters give 3 × 2 = 6 ordered pairs, so six rows, each of six columns,
// numbered from 1 and ordered by score from best down.
TEST(PoetryGeneration, OrderedPairsOfDistinctCharactersBestFirst) {
    const ReportList list = generate_poetry_names("赵", {"星", "语", "月"});
    ASSERT_EQ(list.rows.size(), 6u);
    std::set<std::string> names;
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        const auto& r = list.rows[i];
        ASSERT_EQ(r.size(), 6u);
        EXPECT_EQ(r[kPoetryNo], std::to_string(i + 1));
        names.insert(r[kPoetryName]);
        // Names are GBK, two bytes per character: bytes 2–3 are the first given character and
        // bytes 4–5 the second, so a name such as 赵星星 would fail this check.
        EXPECT_NE(r[kPoetryName].substr(2, 2), r[kPoetryName].substr(4, 2)) << u(r[kPoetryName]);
        // The row's own values agree with the numerology core.
        const NameScore s = score_name("赵", r[kPoetryName].substr(2));
        // The score column must equal whole_score_text of the core score, so it shows the cut
        // value, not a rounded one.
        EXPECT_EQ(r[kPoetryScore], whole_score_text(s.score));
        EXPECT_EQ(r[kPoetryTalents], s.talents);
        // One element per character of the three-character name.
        EXPECT_EQ(gbk_char_count(r[kPoetryElements]), 3u);
        if (i) {
            // std::stoi is enough because scores are whole numbers; a row may tie with the one
            // above it but never rise above it.
            EXPECT_GE(std::stoi(list.rows[i - 1][kPoetryScore]), std::stoi(r[kPoetryScore]));
        }
    }
    // Set comparison ignores order; the order itself is checked by score above.
    EXPECT_EQ(names,
              (std::set<std::string>{"赵星语", "赵星月", "赵语星", "赵语月", "赵月星", "赵月语"}));
}

// The repeated 星 collapses, leaving two characters and 2 ordered pairs; a single character makes
// no pair.
TEST(PoetryGeneration, RepeatedCharacterCountsOnceAndStopEndsEarly) {
    EXPECT_EQ(generate_poetry_names("赵", {"星", "月", "星"}).rows.size(), 2u);
    EXPECT_TRUE(generate_poetry_names("赵", {"星"}).rows.empty());
    RunControl stopped;
    stopped.stop();
    // A RunControl already stopped before the call yields no rows at all.
    EXPECT_TRUE(generate_poetry_names("赵", {"星", "月"}, {}, &stopped).rows.empty());
    std::size_t calls = 0, total = 0;
    // The callback gets (done, total); only the values from its last call are kept.
    generate_poetry_names("赵", {"星", "语", "月"}, [&](std::size_t c, std::size_t n) {
        calls = c;
        total = n;
    });
    // Progress runs to 9 = 3 × 3 steps for three characters, though only six rows come out.
    EXPECT_EQ(calls, 9u);
    EXPECT_EQ(total, 9u);
}

// 98.7 and 47.5 lose their fraction instead of rounding, yet 97.99999999 still reads 98, so a
// value a hair below a whole number counts as that number.
TEST(PoetryGeneration, ScoreIsCutToWholeNumber) {
    const struct {
        double score;
        const char* text;
    } cases[] = {{98.7, "98"}, {98.0, "98"}, {97.99999999, "98"}, {100, "100"}, {47.5, "47"}};
    for (const auto& c : cases) EXPECT_EQ(whole_score_text(c.score), c.text) << c.score;
}

// Sentence marks become CR LF, <br> tags, bracketed notes and blanks vanish, and full-width
// letters turn half-width; a CR LF already in the body stays, hence the doubled break in the first
// case.
TEST(PoetryCleaning, MarksBracketsNumbersAndBlanks) {
    const struct {
        const char* body;
        const char* cleaned;
    } cases[] = {
        {"床前明月光，疑是地上霜。<br>\r\n", "床前明月光\r\n疑是地上霜\r\n\r\n"},
        // Full-width marks and digits turn half-width first, so they are handled like ASCII.
        {"举头望明月！低头思故乡？", "举头望明月\r\n低头思故乡\r\n"},
        {"春眠［１］不觉晓，处处闻啼鸟［２］．", "春眠不觉晓\r\n处处闻啼鸟\r\n"},
        {"白日 依山尽 [10]", "白日依山尽"},
        // Lone CR and LF bytes vanish, CR LF pairs stay.
        {"山\n一程\r水一程\r\n", "山一程水一程\r\n"},
        {"ＡＢ　ｃ,d.e", "ABc\r\nd\r\ne"},
    };
    for (const auto& c : cases) EXPECT_EQ(clean_poem_text(c.body), c.cleaned) << u(c.body);
}

// The two-character line is dropped, the twelve-character line is cut to its first nine, and
// "ab;cd" gives no row; a cell is ticked when its character is in the naming text.
TEST(PoetryGrid, LinesBelowThreeCharactersAndBeyondNineOrTwenty) {
    const std::string naming = "明月光星";
    const auto grid =
        build_allowed_grid("明月\r\n一二三四五六七八九十百千\r\n床前明月光\r\nab;cd", naming);
    ASSERT_EQ(grid.size(), 2u);
    EXPECT_EQ(grid[0].size(), 9u);
    EXPECT_EQ(grid[0][8].ch, "九");
    EXPECT_EQ(grid[1].size(), 5u);
    EXPECT_FALSE(grid[1][0].ticked);  // 床
    EXPECT_TRUE(grid[1][2].ticked);   // 明

    std::string many;
    for (int i = 0; i < 25; ++i) many += "明月星光\r\n";
    // Twenty-five qualifying lines are capped at twenty rows.
    EXPECT_EQ(build_allowed_grid(many, naming).size(), 20u);
}

TEST(PoetryGrid, CharacterTickedInTwoLinesCountsOnce) {
    // 星 and 月 are ticked in both lines; 明 and 辰 are not in the naming text.
    const auto grid = build_allowed_grid("星月明\r\n月星辰\r\n", "星月");
    // Each ticked character is listed once, in the order first met.
    EXPECT_EQ(ticked_characters(grid), (std::vector<std::string>{"星", "月"}));
    EXPECT_EQ(generate_poetry_names("赵", ticked_characters(grid)).rows.size(), 2u);
}

TEST(PoetryNamingText, StartsWithOurOpeningCharacters) {
    EXPECT_TRUE(naming_characters().starts_with("彬忆晓弘国威勋安启欧宇杰拓俊佑永轩庭渊帆毅"));
    EXPECT_GT(gbk_char_count(naming_characters()), 1500u);
}

// Each given character picks the first line holding it; distinct lines join with a space in the
// given order. 望月 gives 举头望明月 then 床前明月光, 明月 finds one line for both, an absent character adds
// nothing, and none found gives "".
TEST(PoetryExcerpt, FirstLineOfEachCharacter) {
    const std::string jingyesi =
        clean_poem_text("床前明月光，疑是地上霜。举头望明月，低头思故乡。");
    const struct {
        const char* given;
        const char* excerpt;
    } cases[] = {{"望月", "举头望明月 床前明月光"},
                 {"明月", "床前明月光"},
                 {"思乡", "低头思故乡"},
                 {"霜雪", "疑是地上霜"},
                 {"雪霜", "疑是地上霜"},
                 {"雪雨", ""}};
    for (const auto& c : cases)
        EXPECT_EQ(poetry_excerpt(c.given, jingyesi), c.excerpt) << u(c.given);
}

// A title runs up to the "/" and the id follows it; lines with no slash and empty lines are
// skipped, and <br> is taken out of a title.
TEST(PoetryPoemList, ParsesTitleAndIdAndSkipsLinesWithoutSlash) {
    const auto entries = parse_poem_list(
        "李白: 静夜思 /105\r\n这行没有斜线\r\n李白: 将进酒<br> /7\r\n\r\n李白: 无题 /x");
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (PoemListEntry{"李白: 静夜思 ", "105"}));
    EXPECT_EQ(entries[1], (PoemListEntry{"李白: 将进酒 ", "7"}));
    EXPECT_EQ(poem_list_id(entries[0]), 105);
    // A non-numeric id or a negative one reads as 0.
    EXPECT_EQ(poem_list_id(entries[2]), 0);
    EXPECT_EQ(poem_list_id({"", "-3"}), 0);
    // A "/" in a title does not cut the line short.
    const auto line = poem_list_line({42, "关汉卿", "仙吕/点绛唇"});
    EXPECT_EQ(line, "关汉卿: 仙吕／点绛唇 /42");
    EXPECT_EQ(poem_list_id(parse_poem_list(line).at(0)), 42);
    // A stray lead byte before the "/" (found by fuzzing) does not swallow it.
    const auto stray = parse_poem_list("\xF8/2071\r\n");
    ASSERT_EQ(stray.size(), 1u);
    EXPECT_EQ(stray[0], (PoemListEntry{"\xF8", "2071"}));
}

// <BODY> and </body> match despite differing case; a page with no body gives "". The source title
// wraps the part after "poet:" in 《 》.
TEST(PoetryPoemPage, TitleSourceBodyAndView) {
    const std::string page =
        "<html><head><title>李白: 静夜思 </title></head><BODY>床前明月光，<br>\r\n</body></html>";
    EXPECT_EQ(poem_page_title(page), "李白: 静夜思 ");
    EXPECT_EQ(poem_source_title(poem_page_title(page)), "李白《 静夜思 》");
    EXPECT_EQ(poem_page_body(page), "床前明月光，<br>\r\n");
    EXPECT_NE(poem_view_page(page).find(
                  "<body  background='backpic.gif'><br><b>李白: 静夜思 </b><br><br>床前"),
              std::string::npos);
    EXPECT_EQ(poem_page_body("no body here"), "");
    // The poet's name travels percent-encoded.
    EXPECT_EQ(poem_list_request("李 白&"), "/stitlelist2.asp?sname=%C0%EE%20%B0%D7%26");
    EXPECT_EQ(poem_page_request("105"), "/sword.asp?id=105&v=8.0&k=1");
}

// Each character of the given name is marked red and bold where it occurs in the excerpt; a CR LF
// becomes <br><br>, the leading break and blank go, and < > are escaped.
TEST(PoetrySourcePage, HighlightsTheGivenNameAndEscapes) {
    const std::string page =
        poetry_source_page("孙望月", "望月", "李白《 静夜思 》", "\r\n 举头望明月\r\n低头<思>故乡");
    EXPECT_NE(page.find("<title>孙望月的诗词来源</title>"), std::string::npos);
    EXPECT_NE(page.find("[孙望月]的诗词来源"), std::string::npos);
    EXPECT_NE(page.find("<b>李白《 静夜思 》</b>"), std::string::npos);
    EXPECT_NE(page.find("<p>举头<font color=red ><b>望</b></font>明<font color=red "
                        "><b>月</b></font><br><br>低头&lt;思&gt;故乡</p>"),
              std::string::npos)
        << u(page);
}

// The number column is left out and the others are padded to fixed widths, each line ending in CR
// LF.
TEST(PoetryExports, PaddedColumnsAndCrLf) {
    ReportList list;
    list.column_count = 6;
    list.rows = {{"1", "赵星语", "火金木", "15,19,23,37,19", "土水火", "98"}};
    EXPECT_EQ(poetry_names_export_text(list),
              "名字/五行/五格/三才/评分\r\n赵星语    火金木    15,19,23,37,19      土水火    98    "
              "    \r\n");
    const std::vector<PoetryFavouriteLine> favs = {
        {"自选 1", "赵星语", "99", "李白《 夜宿山寺 》", "手可摘星辰 不敢高声语"},
        {"", "", "", "", ""}};
    // With full columns an empty entry still yields a padded line; names only gives just the name,
    // or an empty line.
    EXPECT_EQ(
        poetry_favourites_export_text(favs, true),
        "名字/评分/来源诗词格/摘录\r\n赵星语    99   李白《 夜宿山寺 》  手可摘星辰 不敢高声语\r\n"
        "                 \r\n");
    EXPECT_EQ(poetry_favourites_export_text(favs, false), "赵星语\r\n\r\n");
}

}  // namespace
}  // namespace lancheng
