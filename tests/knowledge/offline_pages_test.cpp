// Every page a window links to is answered offline: by the local service and, the same, by
// lancheng-vendor-server over HTTP.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/data_directory.h"
#include "base/local_service.h"
#include "base/vendor_service.h"
#include "birth/bazi_reading.h"
#include "birth/reading_links.h"
#include "chars/char_tables.h"
#include "chars/local_pages.h"
#include "chars/surname_origin.h"
#include "knowledge/guide_pages.h"
#include "knowledge/reading_pages.h"
#include "numerology/patron_buddha.h"
#include "numerology/score_report.h"
#include "platform/codepage.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"
#include "wiring/local_routes.h"

namespace lancheng {
namespace {

// The href of the first link in an HTML fragment.
std::string first_href(const std::string& html) {
    // Returns the text between the first href=" and the next quote, or an empty string when there
    // is no href. With no closing quote, end is npos and substr takes the rest of the string.
    const std::size_t at = html.find("href=\"");
    if (at == std::string::npos) return {};
    const std::size_t end = html.find('"', at + 6);
    return html.substr(at + 6, end - at - 6);
}

// Every address the report, the Eight Characters tab, the 评分 page, the classic page and the
// menus open.
std::vector<std::string> every_link() {
    // Collects addresses from each source: every patron row's block, five reading buttons for
    // three birthdays and for an empty reading, four fortune buttons for each of twelve months,
    // one page per surname in the index, and the index and guide pages. The surname pages make up
    // most of the more than 500 links the test expects.
    std::vector<std::string> links;
    for (const PatronRow& row : patron_rows())
        links.push_back(first_href(patron_buddha_block_for(row.animal)));
    // Three birthdays, two of them in 1901 and 2099, the outer years the calendar test uses.
    for (const BirthInfo& birth : {BirthInfo{BirthKind::Birthday, "2008", "9", "10", "15"},
                                   BirthInfo{BirthKind::Birthday, "1901", "2", "19", "0"},
                                   BirthInfo{BirthKind::Birthday, "2099", "12", "31", "23"}}) {
        const auto reading = make_bazi_reading(birth);
        EXPECT_TRUE(reading);
        if (!reading) continue;
        // b walks the button enum's values 0 to 4 by cast.
        for (int b = 0; b < 5; ++b)
            links.push_back(reading_link(static_cast<ReadingLinkButton>(b), *reading).address);
    }
    // Before any reading the tab's texts are empty; the buttons still lead somewhere.
    for (int b = 0; b < 5; ++b)
        links.push_back(reading_link(static_cast<ReadingLinkButton>(b), BaziReading{}).address);
    for (int month = 1; month <= 12; ++month)
        for (int f = 0; f < 4; ++f)
            links.push_back(
                fortune_link(static_cast<FortuneButton>(f), "王", "小明", month, 25).address);
    // Index lines are split on '|'. Only lines of exactly three fields count, and the middle field
    // is the surname passed to surname_page.
    for (const std::string& line : gbk_split(surname_page_index(), "\n")) {
        const std::vector<std::string> f = gbk_split(line, "|");
        if (f.size() == 3) links.push_back("/P20111229/page3/" + surname_page(f[1]));
    }
    links.push_back(std::string(kSurnameIndexPath));
    for (std::string_view path : {kNamingGuidePath, kNewbornGuidePath, kAboutPath})
        links.emplace_back(path);
    return links;
}

// A page of ours: a whole GBK HTML page with a body, never the viewer's failure note.
void expect_page(const std::string& link, const std::string& page) {
    // The page is checked as GBK: it must decode without loss and declare gb2312, so a page built
    // in another encoding fails here.
    const std::string shown = test::u(link);
    ASSERT_FALSE(page.empty()) << shown;
    EXPECT_TRUE(gbk_to_utf8(page).lossless) << shown;
    EXPECT_NE(page.find("charset=gb2312"), std::string::npos) << shown;
    EXPECT_NE(page.find("<body>"), std::string::npos) << shown;
    EXPECT_NE(page.find("</html>"), std::string::npos) << shown;
    EXPECT_EQ(gbk_find(page, "页面暂时无法打开"), std::string::npos) << shown;
}

class OfflinePages : public ::testing::Test {
  protected:
    // The data directory and local service are set up first, and an empty server address sends
    // fetch_url_bytes to the local service instead of over HTTP.
    void SetUp() override {
        establish_data_directory();
        install_local_service();
        set_vendor_server_address("");
    }
    // Resets the server address after each test so that later tests do not reach the address this
    // test set.
    void TearDown() override { set_vendor_server_address({}, true); }
};

TEST_F(OfflinePages, EveryLinkGivesAPageLocallyAndOverHttp) {
    const std::vector<std::string> links = every_link();
    ASSERT_GT(links.size(), 500u);
    std::vector<std::string> local;
    for (const std::string& link : links) {
        ASSERT_FALSE(link.empty());
        // The report links a bare path when no server is set, so the program's view answers it.
        ASSERT_EQ(link.front(), '/') << test::u(link);
        // Local answers are kept by index so that the HTTP pass below can compare them page for
        // page.
        local.push_back(fetch_url_bytes(link));
        expect_page(link, local.back());
    }
    test::ServerProcess server;
    ASSERT_GT(server.port(), 0);
    // From here fetch_url_bytes goes over HTTP to the server process just started.
    set_vendor_server_address("127.0.0.1:" + std::to_string(server.port()));
    for (std::size_t i = 0; i < links.size(); ++i) {
        const std::string over_http = fetch_url_bytes(links[i]);
        expect_page(links[i], over_http);
        // The same page, except where it names today (the calendar marks it) or the data folder.
        if (links[i].find("/help/about") == std::string::npos) {
            EXPECT_EQ(over_http, local[i]) << test::u(links[i]);
        }
    }
    // With a server set the report's patron link is a full address on it.
    EXPECT_NE(patron_buddha_block_for("鼠").find(
                  "http://127.0.0.1:" + std::to_string(server.port()) + "/bmf/index.asp?id=1"),
              std::string::npos);
}

TEST_F(OfflinePages, RouteTableListsEveryPage) {
    // Each listed path must be among the routes; routes not listed here are allowed.
    const std::vector<std::string> routes = local_route_paths();
    for (const char* path :
         {"/P20111229/srmm/", "/P20111229/xzmm/", "/P20111229/sxmm/", "/P20111229/astro/",
          "/bmf/index.asp", "/wnl2/index.html", "/today/index.asp", "/help/page2.htm",
          "/help/yuer.htm", "/help/about.htm", "/P20111229/page3/", "/P20111229/page3/index.htm"})
        EXPECT_NE(std::find(routes.begin(), routes.end(), path), routes.end()) << path;
}

// What a request carries is shown escaped, or not at all.
TEST_F(OfflinePages, RequestTextIsNeverShownUnescaped) {
    // Percent-encoded tags in paths, queries and keys, plus a day number too large for an int in
    // the calendar query. Each answer must still be a whole page, with neither tag present
    // unescaped.
    const char* hostile[] = {
        "/today/index.asp?key=%3Cscript%3Ealert(1)%3C/script%3E",
        // UTF-8, as a browser sends it
        "/today/index.asp?key=9%E6%9C%8810%E6%97%A5%22%3E%3Cxss%3E",
        "/P20111229/xzmm/%3Cscript%3E.htm",
        "/P20111229/sxmm/%3Cscript%3E.htm",
        "/P20111229/srmm/%3Cscript%3E-1.htm?y=%3Cscript%3E",
        "/P20111229/srmm/9-10.htm?y=2008%3Cscript%3E",
        "/P20111229/astro/astro%3Cscript%3E.htm",
        "/bmf/index.asp?id=%3Cscript%3E",
        "/wnl2/index.html?y=%3Cscript%3E&m=%22%3E%3Cxss%3E&d=99999999999",
    };
    for (const char* request : hostile) {
        // local_service_answer takes the request path directly, without HTTP.
        const std::string page = local_service_answer(request);
        expect_page(request, page);
        EXPECT_EQ(page.find("<script"), std::string::npos) << request;
        EXPECT_EQ(page.find("<xss"), std::string::npos) << request;
    }
    // The history key is shown, escaped; a browser's UTF-8 key is read as well as a GBK one.
    EXPECT_NE(local_service_answer("/today/index.asp?key=%3Cb%3E").find("&lt;b&gt;"),
              std::string::npos);
    // A percent-encoded UTF-8 key is expected to yield the link to the 9-10 birthday page.
    EXPECT_NE(local_service_answer("/today/index.asp?key=9%E6%9C%8810%E6%97%A5")
                  .find("/P20111229/srmm/9-10.htm"),
              std::string::npos);
}

TEST_F(OfflinePages, ReadingPagesSayWhatTheProgramKnows) {
    // Each listed fact must appear in the birthday page for 9-10 of 2008.
    const std::string birthday = local_service_answer("/P20111229/srmm/9-10.htm?y=2008");
    for (const char* fact : {"2008年9月10日 星期三", "戊子年八月十一", "白露", "戊子", "辛酉",
                             "癸丑", "霹雳火", "处女座", "属鼠的属相密码", "千手观音菩萨"})
        EXPECT_NE(gbk_find(birthday, fact), std::string::npos) << test::u(fact);
    // A day that no year has, and one that this year lacks.
    EXPECT_NE(gbk_find(local_service_answer("/P20111229/srmm/2-30.htm?y=2008"), "不存在"),
              std::string::npos);
    // A February 29 in a year without one gets its own note, apart from the impossible 2-30 above.
    EXPECT_NE(gbk_find(local_service_answer("/P20111229/srmm/2-29.htm?y=2023"), "2023年没有这一天"),
              std::string::npos);

    // Twelve star signs and twelve animals, but eight patron pages, since animals can share a
    // patron, as id=12 shows for 狗 and 猪.
    EXPECT_EQ(star_sign_page_count(), 12);
    EXPECT_EQ(zodiac_page_count(), 12);
    EXPECT_EQ(patron_page_count(), 8);
    const std::string sign = local_service_answer("/P20111229/xzmm/摩羯座.htm");
    EXPECT_NE(gbk_find(sign, "12月22日-01月19日"), std::string::npos);
    EXPECT_NE(gbk_find(sign, "土象星座"), std::string::npos);
    const std::string zodiac = local_service_answer("/P20111229/sxmm/龙.htm");
    EXPECT_NE(gbk_find(zodiac, "2024（甲辰）"), std::string::npos);
    EXPECT_NE(gbk_find(zodiac, "普贤菩萨"), std::string::npos);
    // The two animals that share a patron both find it.
    const std::string patron = local_service_answer("/bmf/index.asp?id=12");
    EXPECT_NE(gbk_find(patron, "<h2>阿弥陀佛</h2>"), std::string::npos);
    EXPECT_NE(gbk_find(patron, "狗、猪"), std::string::npos);

    // The history page must state what it leaves out and link to the birthday page for the same
    // date.
    const std::string history = local_service_answer("/today/index.asp?key=9月10日");
    EXPECT_NE(gbk_find(history, "不附带"), std::string::npos);
    EXPECT_NE(history.find("/P20111229/srmm/9-10.htm"), std::string::npos);
    const std::string fortune = local_service_answer("/P20111229/astro/astro124.htm");
    EXPECT_NE(gbk_find(fortune, "双鱼座本月运势"), std::string::npos);
    EXPECT_NE(gbk_find(fortune, "不做运势预测"), std::string::npos);
    EXPECT_NE(fortune.find("/P20111229/xzmm/"), std::string::npos);
}

// Each three-field index line's surname must have a non-empty origin and a page with the origin
// heading, and a surname of more than one character counts as compound. The origins table must
// hold exactly as many entries as the index lists.
TEST_F(OfflinePages, EverySurnameOfTheIndexHasItsOrigin) {
    int surnames = 0, compound = 0;
    for (const std::string& line : gbk_split(surname_page_index(), "\n")) {
        const std::vector<std::string> f = gbk_split(line, "|");
        if (f.size() != 3) continue;
        ++surnames;
        if (gbk_char_count(f[1]) > 1) ++compound;
        const SurnameOrigin& o = surname_origin(f[1]);
        EXPECT_FALSE(o.empty()) << test::u(f[1]);
        const std::string page = local_service_answer("/P20111229/page3/" + surname_page(f[1]));
        EXPECT_NE(gbk_find(page, "<h3>姓氏起源</h3>"), std::string::npos) << test::u(f[1]);
    }
    EXPECT_GE(surnames, 500);
    EXPECT_GE(compound, 60);
    EXPECT_EQ(surname_origins().size(), static_cast<std::size_t>(surnames));
    const SurnameOrigin& lin = surname_origin("林");
    EXPECT_NE(gbk_find(lin.origin, "比干"), std::string::npos);
    EXPECT_NE(gbk_find(lin.seats, "西河"), std::string::npos);
    // A string that is not a surname gives an empty origin rather than a failure.
    EXPECT_TRUE(surname_origin("不是姓").empty());
}

TEST_F(OfflinePages, CommandLinePrintsPagesAndOrigins) {
    // The page command prints converted text by default, so UTF-8 is searched; --raw gives the GBK
    // bytes.
    const test::ProgramRun page = test::run_cli({"page", "/P20111229/xzmm/处女座.htm"});
    EXPECT_EQ(page.exit_code, 0);
    EXPECT_NE(page.out.find(to_utf8("处女座的星座密码")), std::string::npos);
    const test::ProgramRun raw = test::run_cli({"page", "--raw", "/help/page2.htm"});
    EXPECT_EQ(raw.exit_code, 0);
    EXPECT_NE(raw.out.find("取名知识"), std::string::npos);  // GBK bytes, as served
    // Exit 1 for an unknown page, 2 for an address without a leading slash.
    EXPECT_EQ(test::run_cli({"page", "/no/such.htm"}).exit_code, 1);
    EXPECT_EQ(test::run_cli({"page", "no-slash"}).exit_code, 2);
    const test::ProgramRun list = test::run_cli({"page", "--list"});
    // --list prints each route on its own line.
    EXPECT_NE(list.out.find("/wnl2/index.html\n"), std::string::npos);

    const test::ProgramRun text = test::run_cli({"surname", "林"});
    EXPECT_EQ(text.exit_code, 0);
    EXPECT_TRUE(text.out.starts_with(to_utf8("林姓\n起源：")));
    // --json output must carry all four keys and the surname in UTF-8, and an unknown surname
    // exits 1.
    const test::ProgramRun json = test::run_cli({"surname", "欧阳", "--json"});
    EXPECT_EQ(json.exit_code, 0);
    for (const char* key : {"\"surname\":", "\"origin\":", "\"seats\":", "\"bearers\":"})
        EXPECT_NE(json.out.find(key), std::string::npos) << key;
    EXPECT_NE(json.out.find(to_utf8("欧阳")), std::string::npos);
    EXPECT_EQ(test::run_cli({"surname", "不是姓"}).exit_code, 1);
}

}  // namespace
}  // namespace lancheng
