#pragma once
// Web pages about a birth on the vendor's server: the reading links of the "八字" tab and
// the star-sign fortunes of the "评分" page. Addresses are request paths on that server.
#include <string>
#include <string_view>

#include "birth/bazi_reading.h"

namespace lancheng {

struct WebLink {
    std::string title;    // caption of the viewer window
    std::string address;  // path on the vendor server
};

enum class ReadingLinkButton { BirthdayCode, StarSignCode, ZodiacCode, Calendar, HistoryToday };

// Title and address for one of the five web buttons, from the reading's month and day texts,
// star sign and zodiac animal. The birthday page carries the birth year ("?y=2008") and the
// calendar opens on the birth month ("?y=2008&m=9&d=10").
WebLink reading_link(ReadingLinkButton button, const BaziReading& reading);

enum class FortuneButton { Today, Tomorrow, ThisWeek, ThisMonth };

// The fortune page of the star sign of month and day, titled with surname and name (their
// spaces removed) and the button's suffix; "/P20111229/astro/astro" + sign number (白羊座 1
// ... 双鱼座 12) + "1.htm" ... "4.htm".
WebLink fortune_link(FortuneButton button, std::string_view surname, std::string_view name,
                     int month, int day);

}  // namespace lancheng
