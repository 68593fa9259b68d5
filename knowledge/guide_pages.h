#pragma once
// The reading pages of the menu: the naming guide (取名知识), the newborn's name facts
// (育儿知识天天读) and the about page.
#include <string>
#include <string_view>

namespace lancheng {

inline constexpr std::string_view kNamingGuidePath = "/help/page2.htm";
inline constexpr std::string_view kNewbornGuidePath = "/help/yuer.htm";
inline constexpr std::string_view kAboutPath = "/help/about.htm";

std::string naming_guide_page();
std::string newborn_guide_page();
// Version, data folders, where the shipped data comes from and under which licences.
std::string about_page();

}  // namespace lancheng
