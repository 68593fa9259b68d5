#pragma once
// The character pages the local service builds from our tables: the dictionary page of one
// character and the surname page with the surname's origin.
#include <string_view>

namespace lancheng {

// The list of every surname with an origin page.
inline constexpr std::string_view kSurnameIndexPath = "/P20111229/page3/index.htm";

// Registers "/P20111229/html3/", "/P20111229/html2/" and the surname pages "/P20111229/page3/".
void register_char_pages();

}  // namespace lancheng
