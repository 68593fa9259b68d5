/*
 * Checks that local_service_answer builds the character and surname pages from the program's own
 * tables. Page names come from dictionary_page and surname_page, and each page is requested under
 * its html3 or page3 path. Most expected cell values are computed with the same lookup functions
 * (strokes, element, pinyin, gloss, naming sense), so the page is checked against the tables
 * rather than against fixed numbers. The last test covers the index fallbacks, which answer
 * something, and page names no index lists, which answer an empty string.
 */
#include <gtest/gtest.h>

#include "base/local_service.h"
#include "chars/char_lookup.h"
#include "chars/char_meaning.h"
#include "chars/char_tables.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Substring test over GBK bytes through gbk_find. Both the page and the literals of this file are
// GBK text.
bool has(const std::string& page, std::string_view text) {
    return gbk_find(page, text) != std::string::npos;
}

TEST(LocalPages, CharacterPageFromOurTables) {
    const std::string page_name = dictionary_page("轩");
    ASSERT_FALSE(page_name.empty());
    // The html3 path with the name dictionary_page gives for 轩. An empty name would ask for the
    // directory itself, hence the ASSERT above.
    const std::string page = local_service_answer("/P20111229/html3/" + page_name);
    EXPECT_TRUE(has(page, "charset=gb2312")) << test::u(page);
    EXPECT_TRUE(has(page, "<h2>轩</h2>")) << test::u(page);
    // The traditional form, radical and common-surname flag are fixed expectations. The stroke
    // count, element and pinyin cells only need to start with the looked-up value, since their
    // closing tag is not part of the search text.
    EXPECT_TRUE(has(page, "<td>繁体</td><td>軒</td>")) << test::u(page);
    EXPECT_TRUE(has(page, "<td>康熙笔画</td><td>" + std::to_string(lookup_kangxi_strokes("轩"))))
        << test::u(page);
    EXPECT_TRUE(has(page, "<td>五行</td><td>" + lookup_element("轩"))) << test::u(page);
    EXPECT_TRUE(has(page, "<td>拼音</td><td>" + lookup_pinyin("轩"))) << test::u(page);
    EXPECT_TRUE(has(page, "<td>部首</td><td>车</td>")) << test::u(page);
    EXPECT_TRUE(has(page, "<td>常见姓氏</td><td>否</td>")) << test::u(page);
    // The score report's character tabs show this page: the gloss and the naming sense.
    EXPECT_TRUE(has(page, "<td>字义</td><td>" + meaning_gloss("轩") + "</td>")) << test::u(page);
    EXPECT_TRUE(has(page, "<td>寓意</td><td>" + naming_sense("轩") + "</td>")) << test::u(page);
}

TEST(LocalPages, SurnamePageNamesTheSurname) {
    // One single-character and one two-character surname. The heading is the surname followed by 姓
    // in both cases.
    for (const char* surname : {"王", "欧阳"}) {
        const std::string page_name = surname_page(surname);
        ASSERT_FALSE(page_name.empty()) << test::u(surname);
        const std::string page = local_service_answer("/P20111229/page3/" + page_name);
        EXPECT_TRUE(has(page, std::string("<h2>") + surname + "姓</h2>")) << test::u(page);
    }
}

TEST(LocalPages, FallbacksAndUnknownPages) {
    // A bare html2 directory and page3's index.htm both give a fallback page, not an empty answer.
    EXPECT_FALSE(local_service_answer("/P20111229/html2/").empty());
    EXPECT_FALSE(local_service_answer("/P20111229/page3/index.htm").empty());
    // A page name no index lists gives nothing, also one a listed name ends with.
    EXPECT_TRUE(local_service_answer("/P20111229/html3/99999999.html").empty());
    // A valid name with a leading "0" or a trailing "x" gives nothing, so a name must match in
    // full, not as a suffix or a prefix.
    EXPECT_TRUE(local_service_answer("/P20111229/html3/0" + dictionary_page("轩")).empty());
    EXPECT_TRUE(local_service_answer("/P20111229/html3/" + dictionary_page("轩") + "x").empty());
    EXPECT_TRUE(local_service_answer("/P20111229/page3/nothing.htm").empty());
}

}  // namespace
}  // namespace lancheng
