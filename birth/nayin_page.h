#pragma once
// The Nayin page "jzny.htm": the four pillars of the current reading with their Nayin.
#include <string>
#include <string_view>

#include "birth/bazi_reading.h"

namespace lancheng {

inline constexpr std::string_view kNayinPageName = "jzny.htm";
inline constexpr std::string_view kNayinPageTitle = "甲子纳音";

// The page for a reading (GBK, charset gb2312); a reading never made gives empty cells.
std::string nayin_page_html(const BaziReading& reading);

// Writes the page of the current reading into the data root, replacing an older one, and
// answers its path; empty when it cannot be written. No new reading is made.
std::string write_nayin_page();

}  // namespace lancheng
