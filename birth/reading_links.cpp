/*
 * Builds the title and server path of each web button of a reading and of each star-sign fortune
 * button. Every text is joined piece by piece through link_text. The birthday and calendar
 * addresses end in a query from birth_query, which takes a birth field only when it is a short
 * digit string.
 */
#include "birth/reading_links.h"

#include <initializer_list>

#include "birth/star_sign.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {
// Prefix shared by the birthday, star-sign, zodiac and fortune paths; the calendar and history
// paths start without it.
constexpr std::string_view kPages = "/P20111229";

// The pieces one after another. (Built by appending: GCC 12 warns falsely on long chains of
// literal + string under some inlining, and this file's chains triggered it.)
std::string link_text(std::initializer_list<std::string_view> pieces) {
    std::string text;
    for (std::string_view piece : pieces) text += piece;
    return text;
}

// The birth text as a query value: digits only, anything else is left out.
bool is_number_text(std::string_view s) {
    // One to four digits pass: "2008" and "9" do, while "", "12345" and "9月" do not.
    return !s.empty() && s.size() <= 4 && s.find_first_not_of("0123456789") == std::string::npos;
}

// "?y=2008", "?y=2008&m=9&d=10": the parts of the birth that are numbers.
std::string birth_query(const BaziReading& r, bool whole_date) {
    std::string q;
    // The first accepted field opens the query with "?", later ones with "&": year "2008", month
    // "9", day "10" give "?y=2008&m=9&d=10"; with the year rejected the result is "?m=9&d=10".
    auto add = [&](std::string_view key, std::string_view value) {
        if (!is_number_text(value)) return;
        q += link_text({q.empty() ? "?" : "&", key, "=", value});
    };
    add("y", r.year);
    if (whole_date) {
        add("m", r.month);
        add("d", r.day);
    }
    return q;
}

}  // namespace

WebLink reading_link(ReadingLinkButton button, const BaziReading& r) {
    switch (button) {
        case ReadingLinkButton::BirthdayCode:
            return {
                link_text({r.month, "月", r.day, "日的生日密码"}),
                link_text({kPages, "/srmm/", r.month, "-", r.day, ".htm", birth_query(r, false)})};
        case ReadingLinkButton::StarSignCode:
            return {link_text({r.star_sign, "的星座密码"}),
                    link_text({kPages, "/xzmm/", r.star_sign, ".htm"})};
        case ReadingLinkButton::ZodiacCode:
            return {link_text({r.zodiac, "的属相密码"}),
                    link_text({kPages, "/sxmm/", r.zodiac, ".htm"})};
        case ReadingLinkButton::Calendar:
            return {"万年历", link_text({"/wnl2/index.html", birth_query(r, true)})};
        case ReadingLinkButton::HistoryToday:
            return {link_text({"历史上的今天", r.month, "月", r.day, "日"}),
                    link_text({"/today/index.asp?key=", r.month, "月", r.day, "日"})};
    }
    // Reached only by a value outside the enum; both title and address are empty.
    return {};
}

WebLink fortune_link(FortuneButton button, std::string_view surname, std::string_view name,
                     int month, int day) {
    // Indexed by the button's enum value, each row being the page file suffix and then the title
    // suffix: Today (0) gives "1.htm" and "_今日运势".
    static constexpr std::string_view kSuffixes[][2] = {{"1.htm", "_今日运势"},
                                                        {"2.htm", "_明日运势"},
                                                        {"3.htm", "_本周运势"},
                                                        {"4.htm", "_本月运势"}};
    const auto& suffix = kSuffixes[static_cast<int>(button)];
    // Spaces are removed after joining, so "张 " and "三" give "张三".
    const std::string who = gbk_replace_all(link_text({surname, name}), " ", "");
    return {link_text({who, suffix[1]}),
            link_text(
                {kPages, "/astro/astro", std::to_string(star_sign_number(month, day)), suffix[0]})};
}

}  // namespace lancheng
