// Attribute tables, their pages, the export text, the print page and the dictionary page.
#include "favourites/name_attributes.h"

#include <gtest/gtest.h>

#include "chars/char_meaning.h"
#include "chars/dictionary_page.h"
#include "favourites/print_page.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Builds n names as 王 plus two characters from the fourteen in the string, the second cycling
// fastest: i = 50 gives index 50 / 14 % 14 = 3 and 50 % 14 = 8, so 王四九. The names stay distinct up
// to 196, which is more than any case here asks for.
std::vector<std::string> numbered_names(int n) {
    std::vector<std::string> names;
    const std::vector<std::string_view> given = gbk_chars("一二三四五六七八九十百千万亿");
    for (int i = 0; i < n; ++i) {
        names.push_back("王" + std::string(given[static_cast<std::size_t>(i / 14 % 14)]) +
                        std::string(given[static_cast<std::size_t>(i % 14)]));
    }
    return names;
}

// Each row carries exactly one ok.htm?name= link, so counting that marker counts the rows. The
// search restarts one byte past each hit.
int rows_in(const std::string& html) {
    int rows = 0;
    for (std::size_t pos = html.find("ok.htm?name="); pos != std::string::npos;
         pos = html.find("ok.htm?name=", pos + 1)) {
        ++rows;
    }
    return rows;
}

// Pages hold 25 names, so count is the ceiling of names / 25: 51 names make 3 pages and the third
// shows one row. A page past the end (9 of 3) shows the last page. No names gives no pages, no
// rows and neither button.
TEST(AttributePages, PagesOfTwentyFiveWithTheirButtons) {
    struct Case {
        int names, page;
        int count, rows;
        bool previous, next;
    };
    const Case cases[] = {
        {50, 1, 2, 25, false, true}, {50, 2, 2, 25, true, false}, {51, 1, 3, 25, false, true},
        {51, 2, 3, 25, true, true},  {51, 3, 3, 1, true, false},  {25, 1, 1, 25, false, false},
        {1, 1, 1, 1, false, false},  {0, 1, 0, 0, false, false},  {51, 9, 3, 1, true, false},
    };
    for (const Case& c : cases) {
        const AttributePage p = build_attribute_page(numbered_names(c.names), c.page);
        // Labels each failed expectation with the case it came from.
        SCOPED_TRACE(std::to_string(c.names) + " names, page " + std::to_string(c.page));
        EXPECT_EQ(p.count, c.count);
        EXPECT_EQ(rows_in(p.html), c.rows);
        EXPECT_EQ(p.previous_enabled, c.previous);
        EXPECT_EQ(p.next_enabled, c.next);
    }
    EXPECT_EQ(build_attribute_page(numbered_names(51), 3).caption,
              "查看各名字属性 (当前页 3 / 总页数 3) ");
    // The last page holds the 51st name.
    EXPECT_NE(build_attribute_page(numbered_names(51), 3).html.find(numbered_names(51).back()),
              std::string::npos);
}

// Each column gives every character followed by its value in brackets; the totals add the
// per-character counts (7 + 8 = 15).
TEST(AttributePages, RowsCarryAnEntryPerCharacter) {
    const NameAttributes two = describe_name("李明");
    EXPECT_EQ(two.pinyin_column(), "李(li)明(ming)");
    EXPECT_EQ(two.simplified_column(), "李(7)明(8)");
    EXPECT_EQ(two.kangxi_column(), "李(7)明(8)");
    EXPECT_EQ(two.element_column(), "李(木)明(火)");
    EXPECT_EQ(two.simplified_total, 15);
    // The add row links each character to zidian.htm and the whole name to ok.htm behind the arrow
    // image.
    const std::string row = attribute_row(two, AttributeLink::add);
    EXPECT_NE(row.find("<a href='zidian.htm?word=李'>"), std::string::npos);
    EXPECT_NE(row.find("<a href='ok.htm?name=李明'><img src=\"arrow_200.gif\""), std::string::npos);
    EXPECT_NE(row.find("李(7)明(8)<font color=\"#C0C0C0\">总:15</font>"), std::string::npos);
    // The last cell tells what the given name means; the surname is not explained.
    EXPECT_EQ(two.sense_column(), "明：" + naming_sense("明"));
    EXPECT_NE(row.find("<td>明：" + html_escaped(naming_sense("明")) + "</td></tr>"),
              std::string::npos);
    EXPECT_NE(attribute_page(row, AttributeLink::add).find("寓意"), std::string::npos);
    // The list shows the same reading with its tone; the export keeps it plain.
    EXPECT_NE(row.find("<td>李(lǐ)明(míng)</td>"), std::string::npos);

    // The four-character name has a compound surname; the element column writes the traditional
    // forms 歐 and 陽.
    const NameAttributes four = describe_name("欧阳明月");
    ASSERT_EQ(four.chars.size(), 4u);
    EXPECT_EQ(four.pinyin_column(), "欧(ou)阳(yang)明(ming)月(yue)");
    EXPECT_EQ(four.marked_pinyin_column(), "欧(ōu)阳(yáng)明(míng)月(yuè)");
    EXPECT_EQ(four.element_column(), "歐(土)陽(火)明(火)月(土)");
    // The remove row uses the button_prvs.gif image and still links all four characters, one by
    // one.
    const std::string removal = attribute_row(four, AttributeLink::remove);
    EXPECT_NE(removal.find("button_prvs.gif"), std::string::npos);
    int links = 0;
    for (std::size_t p = removal.find("zidian.htm?word="); p != std::string::npos;
         p = removal.find("zidian.htm?word=", p + 1)) {
        ++links;
    }
    EXPECT_EQ(links, 4);
    EXPECT_NE(favourites_page({"欧阳明月"}).find("删除自选"), std::string::npos);

    // Markup in a name is text, not markup.
    EXPECT_NE(attribute_row(describe_name("王<b>'"), AttributeLink::add)
                  .find("ok.htm?name=王&lt;b&gt;&#39;'"),
              std::string::npos);
}

// Without attributes the export holds only the names, each ended by CR LF. The comparisons count
// GBK bytes, two per character.
TEST(AttributeExport, PadsColumnsByTheFirstName) {
    EXPECT_EQ(attribute_export({"李明", "李明月"}, false), "李明\r\n李明月\r\n");
    const std::string pinyin = "李(li)明(ming)", strokes = "李(7)明(8)", elements = "李(木)明(火)";
    // The name is padded to 10 bytes, the pinyin to w + 4 and the other columns to w. For w = 20,
    // 李(li)明(ming) is 14 bytes and gets 10 spaces, filling 24.
    auto line = [&](std::size_t w) {
        return "李明      " + pinyin + std::string(w + 4 - pinyin.size(), ' ') + strokes +
               std::string(w - strokes.size(), ' ') + strokes +
               std::string(w - strokes.size(), ' ') + elements +
               std::string(w - elements.size(), ' ') + "明：" + naming_sense("明") + "\r\n";
    };
    EXPECT_EQ(attribute_export({"李明"}, true), line(20));
    // A four-character first favourite widens every attribute column to 26 (pinyin 30).
    const std::string text = attribute_export({"欧阳明月", "李明"}, true);
    // The first line is cut off so the second can be checked alone; its widths are still set by
    // the first name.
    const std::string first = text.substr(0, text.find("\r\n") + 2);
    EXPECT_EQ(text.substr(first.size()), line(26));
    EXPECT_EQ(first.substr(0, 10), "欧阳明月  ");
    // The 29-byte pinyin plus one space fills the 30-byte pinyin column.
    EXPECT_EQ(first.substr(10, 30), "欧(ou)阳(yang)明(ming)月(yue) ");  // 29 bytes
    // Longer texts are kept whole.
    const std::string long_first = attribute_export({"欧阳明月"}, true);
    EXPECT_NE(long_first.find("歐(土)陽(火)明(火)月(土)"), std::string::npos);
    // The naming senses of the given characters close the line; the compound surname has none.
    EXPECT_NE(long_first.find("明：" + naming_sense("明") + "；月：" + naming_sense("月") + "\r\n"),
              std::string::npos);
}

// Only ok.htm?name= and zidian.htm?word= addresses yield a target, even behind a directory or in
// upper case. A bare ok.htm, a relative path and another page name give none with empty text.
TEST(AttributeLinks, TakeOnlyTheNameOrCharacter) {
    struct Case {
        std::string address;
        AttributeLinkTarget::Kind kind;
        std::string text;
    };
    const Case cases[] = {
        {"ok.htm?name=李明", AttributeLinkTarget::name, "李明"},
        {"file:///home/x/OK.HTM?name=欧阳明月", AttributeLinkTarget::name, "欧阳明月"},
        {"zidian.htm?word=明", AttributeLinkTarget::character, "明"},
        {"ok.htm", AttributeLinkTarget::none, ""},
        {"../../etc/passwd", AttributeLinkTarget::none, ""},
        {"http://example.com/a.htm?name=x", AttributeLinkTarget::none, ""},
    };
    for (const Case& c : cases) {
        const AttributeLinkTarget t = attribute_link_target(c.address);
        EXPECT_EQ(t.kind, c.kind) << test::u(c.address);
        EXPECT_EQ(t.text, c.text) << test::u(c.address);
    }
}

TEST(AttributePages, NamesTextAndCaptions) {
    // Runs of spaces and line breaks all separate names, and empty pieces are dropped.
    EXPECT_EQ(split_names_text("王一  王二 \r\n王三\r\n  王四  "),
              (std::vector<std::string>{"王一", "王二", "王三", "王四"}));
    EXPECT_EQ(favourites_caption(3, true), "自选列表 (个数 3)");
    EXPECT_EQ(favourites_caption(0, false), "自选列表 (个数 0)");
    // The second argument picks the hint text for an empty list; without it, zero shows as a plain
    // count.
    EXPECT_EQ(favourites_caption(0, true),
              "自选列表 (生成名字后，可选择加入自选列表;目前您的自选列表为空)");
}

// The subdirectory does not exist beforehand, so the write must create it. Only the pages'
// presence and their first bytes are checked.
TEST(AttributePages, PageFilesAreWritten) {
    const std::string dir = gbk_path(test::fresh_directory("pages"));
    ASSERT_TRUE(write_attribute_page_files(dir + "/sub"));
    std::string bytes;
    ASSERT_TRUE(read_file(dir + "/sub/arrow_200.gif", bytes));
    EXPECT_TRUE(bytes.starts_with("GIF89a"));
    ASSERT_TRUE(read_file(dir + "/sub/zidian.htm", bytes));
    EXPECT_NE(bytes.find("<title>查找字典中</title>"), std::string::npos);
    EXPECT_TRUE(file_exists(dir + "/sub/ok.htm"));
    EXPECT_TRUE(file_exists(dir + "/sub/button_prvs.gif"));
}

// Angle brackets in the list are escaped in both the title and the paragraph.
TEST(PrintPage, TheListIsTitleAndParagraph) {
    const std::string html = print_page_html("王一 王二 <王三>");
    EXPECT_NE(html.find("<title>王一 王二 &lt;王三&gt;</title>"), std::string::npos);
    EXPECT_NE(html.find("<p><font size=\"2\">王一 王二 &lt;王三&gt;</font></p>"),
              std::string::npos);
    EXPECT_NE(html.find("charset=gb2312"), std::string::npos);
    // Written anew each time.
    ASSERT_TRUE(write_print_page("王一"));
    // The second write replaces the first, so only 李二 is left in the file.
    ASSERT_TRUE(write_print_page("李二"));
    std::string bytes;
    ASSERT_TRUE(read_file(print_page_path(), bytes));
    EXPECT_NE(bytes.find("李二"), std::string::npos);
    EXPECT_EQ(bytes.find("王一"), std::string::npos);
}

// 张 shows the entry's fields. Its Kangxi count (11) differs from its simplified count (7), and its
// radical is 弓.
TEST(DictionaryPage, DescribesACharacterFromOurTables) {
    const DictionaryEntry e = dictionary_entry("张");
    ASSERT_TRUE(e.known);
    EXPECT_EQ(e.traditional, "張");
    EXPECT_EQ(e.readings, "zhāng");
    EXPECT_EQ(e.simplified_strokes, 7);
    EXPECT_EQ(e.kangxi_strokes, 11);
    EXPECT_EQ(e.radical, "弓");
    EXPECT_TRUE(e.common_surname);
    EXPECT_FALSE(dictionary_entry("的").common_surname);
    // Several readings are joined with commas.
    EXPECT_NE(dictionary_entry("长").readings.find(","), std::string::npos);  // several readings
    EXPECT_EQ(lookup_radical("说"), "讠");
    const std::string html = dictionary_page_html(e);
    EXPECT_NE(html.find("康熙笔画"), std::string::npos);
    EXPECT_NE(html.find("弓"), std::string::npos);
    // The gloss and the naming sense where the meaning table has them.
    EXPECT_EQ(e.gloss, meaning_gloss("张"));
    EXPECT_NE(html.find("字义</font>"), std::string::npos);
    // A 寓意 section appears only for characters that have a naming sense; 琳 has one and its text is
    // escaped into the page.
    EXPECT_EQ(html.find("寓意</font>"), std::string::npos);  // 张 is no pool character
    const std::string jade = dictionary_page_html(dictionary_entry("琳"));
    EXPECT_NE(jade.find(html_escaped(naming_sense("琳"))), std::string::npos);

    // A Latin letter and the empty string are unknown, and markup falls back to the not-recorded
    // page.
    EXPECT_FALSE(dictionary_entry("A").known);
    EXPECT_FALSE(dictionary_entry("").known);
    EXPECT_NE(dictionary_page_html(dictionary_entry("<")).find("没有收录这个字"),
              std::string::npos);
    // Every character the stroke tables count, GBK extension included (玥), as the other lookups.
    EXPECT_TRUE(dictionary_entry("玥").known);
    // The count and the caption's number must agree at 7297.
    EXPECT_EQ(dictionary_character_count(), 7297);
    EXPECT_EQ(dictionary_caption(), "新华字典(收录7297个汉字)");
}

}  // namespace
}  // namespace lancheng
