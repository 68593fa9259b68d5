/*
 * Checks the nayin page HTML filled from a reading and the web links built from a reading's texts.
 * Because write_nayin_page and current_bazi_reading read the state left by compute_bazi_reading,
 * the page can show the last good reading while links use the month and day of the latest, failed
 * birth. Link titles and addresses are checked per button, with and without a usable birth year,
 * and fortune links for a name and a birthday.
 */
#include <gtest/gtest.h>

#include "birth/nayin_page.h"
#include "birth/reading_links.h"
#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// The search resumes one byte past each hit, so overlapping occurrences are counted too.
std::size_t count_of(const std::string& text, std::string_view what) {
    std::size_t n = 0;
    for (auto pos = text.find(what); pos != std::string::npos; pos = text.find(what, pos + 1)) ++n;
    return n;
}

TEST(NayinPage, FillsEveryPlaceholderFromTheReading) {
    const auto r = make_bazi_reading({BirthKind::Birthday, "1970", "11", "20", "16"});
    ASSERT_TRUE(r);
    // Later expectations pin this year pillar's exact cells, so they depend on it.
    ASSERT_EQ(r->pillars.year, "庚戌");  // the pair spelt 钗训金
    const std::string page = nayin_page_html(*r);
    EXPECT_EQ(count_of(page, "公历："), 1u);
    EXPECT_NE(page.find("公历：1970年11月20日16时</td>"), std::string::npos);
    EXPECT_NE(page.find("农历：" + r->lunar_date_time + "</td>"), std::string::npos);
    EXPECT_NE(page.find("八字：" + r->pillars_text + "</td>"), std::string::npos);
    // The year row runs from the lunar year through the pillar, its nayin entry, the nayin name
    // and the element, each in a cell of fixed width.
    EXPECT_NE(page.find(">" + r->lunar_year +
                        "</td><td width=\"98\">庚戌</td>"
                        "<td width=\"173\">庚戌辛亥钗训金</td><td width=\"174\">钗训金</td>"
                        "<td width=\"174\">金</td>"),
              std::string::npos)
        << test::u(page);
    EXPECT_NE(page.find(">" + r->hour_branch + "</td><td width=\"98\">" + r->pillars.hour),
              std::string::npos);
    // Neither kind of placeholder marker may be left in the filled page.
    EXPECT_EQ(page.find("替换"), std::string::npos);
    EXPECT_EQ(page.find("纳音五行_"), std::string::npos);
    EXPECT_NE(page.find("charset=gb2312"), std::string::npos);

    // Before any reading the cells are empty.
    const std::string empty = nayin_page_html(BaziReading{});
    EXPECT_NE(empty.find("公历：</td>"), std::string::npos);
    EXPECT_EQ(empty.find("替换"), std::string::npos);
}

// The good birth comes first and the impossible one second, so the page shows the good reading.
TEST(NayinPage, ShowsTheLastGoodReadingWhileLinksTakeTheNewTexts) {
    compute_bazi_reading({BirthKind::Birthday, "2008", "9", "10", "15"});
    compute_bazi_reading({BirthKind::Birthday, "2008", "2", "30", "15"});
    const std::string path = write_nayin_page();
    ASSERT_FALSE(path.empty());
    std::string page;
    ASSERT_TRUE(read_file(path, page));
    EXPECT_NE(page.find("公历：2008年9月10日15时</td>"), std::string::npos);

    // The link takes the failed month and day with the good year, so it names a day that does not
    // exist.
    const WebLink link = reading_link(ReadingLinkButton::BirthdayCode, current_bazi_reading());
    EXPECT_EQ(link.title, "2月30日的生日密码");
    EXPECT_EQ(link.address, "/P20111229/srmm/2-30.htm?y=2008");
}

// Without a year, no link address carries a year query.
TEST(ReadingLinks, TitlesAndAddresses) {
    BaziReading r;
    r.month = "9";
    r.day = "10";
    r.star_sign = "处女座";
    r.zodiac = "鼠";
    struct Case {
        ReadingLinkButton button;
        const char* title;
        const char* address;
    };
    const Case cases[] = {
        {ReadingLinkButton::BirthdayCode, "9月10日的生日密码", "/P20111229/srmm/9-10.htm"},
        {ReadingLinkButton::StarSignCode, "处女座的星座密码", "/P20111229/xzmm/处女座.htm"},
        {ReadingLinkButton::ZodiacCode, "鼠的属相密码", "/P20111229/sxmm/鼠.htm"},
        {ReadingLinkButton::Calendar, "万年历", "/wnl2/index.html?m=9&d=10"},
        {ReadingLinkButton::HistoryToday, "历史上的今天9月10日", "/today/index.asp?key=9月10日"},
    };
    for (const auto& c : cases) {
        const WebLink link = reading_link(c.button, r);
        EXPECT_EQ(test::u(link.title), test::u(c.title));
        EXPECT_EQ(test::u(link.address), test::u(c.address));
    }
    // With a birth year the birthday page and the calendar know the year (and the calendar the
    // month and day); a year text that is not a number stays out of the address.
    r.year = "2008";
    EXPECT_EQ(reading_link(ReadingLinkButton::BirthdayCode, r).address,
              "/P20111229/srmm/9-10.htm?y=2008");
    EXPECT_EQ(reading_link(ReadingLinkButton::Calendar, r).address,
              "/wnl2/index.html?y=2008&m=9&d=10");
    // A year text that is not a number leaves the year out of the address, while month and day
    // stay in.
    r.year = "20&x";
    EXPECT_EQ(reading_link(ReadingLinkButton::Calendar, r).address, "/wnl2/index.html?m=9&d=10");

    // Spaces are removed from surname and given name, even inside a name, before they are joined
    // into the title. The address follows from the button and the birth month and day.
    const WebLink today = fortune_link(FortuneButton::Today, " 王 ", "小 明", 3, 21);
    EXPECT_EQ(today.title, "王小明_今日运势");
    EXPECT_EQ(today.address, "/P20111229/astro/astro11.htm");
    const WebLink month = fortune_link(FortuneButton::ThisMonth, "王", "小明", 2, 29);
    EXPECT_EQ(month.title, "王小明_本月运势");
    EXPECT_EQ(month.address, "/P20111229/astro/astro124.htm");
}

}  // namespace
}  // namespace lancheng
