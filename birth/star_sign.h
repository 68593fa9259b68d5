#pragma once
// Western star signs of a birthday.
#include <string>

namespace lancheng {

// The sign of a month and day, e.g. "摩羯座" for 19 January and "水瓶座" for 20 January;
// empty for a month outside 1-12.
std::string star_sign_of(int month, int day);

// The sign's number in the order 白羊座 (1) ... 双鱼座 (12); 0 when month is out of range.
int star_sign_number(int month, int day);

// The twelve signs with their date ranges, 白羊座 first, one per line ("\n" between them):
// "白羊座 03月21日-04月19日" ... "双鱼座 02月19日-03月20日".
std::string star_sign_ranges_text();

}  // namespace lancheng
