#include "birth/reading_links.h"

#include "birth/star_sign.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {
constexpr std::string_view kPages = "/P20111229";
}

WebLink reading_link(ReadingLinkButton button, const BaziReading& r) {
    const std::string pages(kPages);
    switch (button) {
        case ReadingLinkButton::BirthdayCode:
            return {r.month + "月" + r.day + "日的生日密码",
                    pages + "/srmm/" + r.month + "-" + r.day + ".htm"};
        case ReadingLinkButton::StarSignCode:
            return {r.star_sign + "的星座密码", pages + "/xzmm/" + r.star_sign + ".htm"};
        case ReadingLinkButton::ZodiacCode:
            return {r.zodiac + "的属相密码", pages + "/sxmm/" + r.zodiac + ".htm"};
        case ReadingLinkButton::Calendar:
            return {"万年历", "/wnl2/index.html"};
        case ReadingLinkButton::HistoryToday:
            return {"历史上的今天" + r.month + "月" + r.day + "日",
                    "/today/index.asp?key=" + r.month + "月" + r.day + "日"};
    }
    return {};
}

WebLink fortune_link(FortuneButton button, std::string_view surname, std::string_view name,
                     int month, int day) {
    static constexpr std::string_view kSuffixes[][2] = {{"1.htm", "_今日运势"},
                                                        {"2.htm", "_明日运势"},
                                                        {"3.htm", "_本周运势"},
                                                        {"4.htm", "_本月运势"}};
    const auto& suffix = kSuffixes[static_cast<int>(button)];
    const std::string who = gbk_replace_all(std::string(surname) + std::string(name), " ", "");
    return {who + std::string(suffix[1]), std::string(kPages) + "/astro/astro" +
                                              std::to_string(star_sign_number(month, day)) +
                                              std::string(suffix[0])};
}

}  // namespace lancheng
