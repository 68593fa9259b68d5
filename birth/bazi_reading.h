#pragma once
// The Eight Characters reading of a birth: solar and lunar date, Spring Festival, the four
// pillars with their Nayin and elements, the lacking elements, zodiac animal and star sign,
// and the day master's strength with the favourable elements (birth/element_balance.h).
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "birth/birth_info.h"
#include "birth/element_balance.h"
#include "birth/nayin.h"
#include "platform/lunar_calendar.h"

namespace lancheng {

inline constexpr std::string_view kNoSuchTimeMessage = "所选时间不存在";
inline constexpr std::string_view kBaziPageName = "生辰八字.htm";

struct BaziReading {
    // The birth texts the reading was asked for.
    std::string year, month, day, hour;

    std::string star_sign;        // "处女座"
    std::string zodiac;           // "鼠"
    std::string lunar_date_time;  // "戊子年八月十一日申时"
    std::string lunar_year;       // "戊子年"
    std::string lunar_month;      // "八月"
    std::string lunar_day;        // "十一日"
    std::string hour_branch;      // "申时"
    std::string solar_date_time;  // "2008年9月10日15时"
    std::string pillars_text;     // "戊子 辛酉 癸丑 庚申"
    FourPillars pillars;
    std::array<Nayin, 4> nayin;  // of the year, month, day and hour pillar

    std::string weekday;          // "星期三"
    std::string spring_festival;  // "2月7日"
    std::string elements;         // "土水 金金 水土 金金"
    std::string lacking;          // "木火", or empty when all five occur
    std::string text;             // the reading as the text box shows it (CR LF lines)
    ElementBalance balance;       // "日主与喜用神", with the parent's choice when one is set
};

// The reading of a birth without storing it; nothing when the birth text is not a real
// date-time (hour "未知", 30 February ...). Without with_text the reading box text stays empty
// (a batch that prints the fields needs no text).
std::optional<BaziReading> make_bazi_reading(const BirthInfo& info, bool with_text = true);

// Makes the reading of info the current one, writes the page "生辰八字.htm" into the data
// root and answers the text for the reading box. When the birth is not a real date-time only
// the four birth texts of the current reading change, the page stays as it was, and the
// answer is "所选时间不存在". A page that cannot be written is not reported. A parent's choice of
// favourable elements replaces the computed ones.
std::string compute_bazi_reading(const BirthInfo& info, const ElementChoice& choice = {});

// The last reading stored by compute_bazi_reading (all empty before the first). Readings are
// made and read on the user-interface thread only.
const BaziReading& current_bazi_reading();

// The reading turned into the page shown by the print window, with the part "日主与喜用神".
std::string bazi_page_html(const BaziReading& reading);
std::string bazi_page_path();

// Element of the stem followed by element of the branch, e.g. "土水" for "戊子"; "未" for a
// character that is neither.
std::string elements_of_pillar(std::string_view pillar);

// The branch of an hour 0-23 ("子" for 23 and 0, "丑" for 1 and 2 ...); "未知" otherwise.
std::string hour_branch_of(int hour);

}  // namespace lancheng
