#pragma once
// The pages about a birthday that the Eight Characters tab, the report and the 评分 page link
// to: the birthday page, the twelve star signs, the twelve zodiac animals, the eight patron
// Buddhas, and the honest answers for history and fortunes, which the offline edition does not
// have. Every text that arrives in a request is escaped before it is shown.
#include <string>
#include <string_view>

#include "platform/date_time.h"

namespace lancheng {

// "/P20111229/srmm/9-10.htm?y=2008": what the program knows of that day in that year (the
// current year when y is missing); a day that exists in no year gets a page that says so.
std::string birthday_page(int month, int day, int year);
// "/P20111229/xzmm/处女座.htm"; an unknown sign gets the list of all twelve.
std::string star_sign_page(std::string_view sign);
// "/P20111229/sxmm/鼠.htm"; an unknown animal gets the list of all twelve.
std::string zodiac_page(std::string_view animal);
// "/bmf/index.asp?id=1" (1 鼠 ... 12 猪); any other id gets the list of the twelve animals.
std::string patron_page(int id);
// "/today/index.asp?key=9月10日": no history calendar offline; links to what there is.
std::string history_today_page(std::string_view key);
// "/P20111229/astro/astro" + sign (1-12) + kind (1-4) + ".htm": no fortunes offline.
std::string fortune_page(int sign_number, int kind);

// Star signs, zodiac animals and patrons that have a page of their own.
int star_sign_page_count();
int zodiac_page_count();
int patron_page_count();

}  // namespace lancheng
