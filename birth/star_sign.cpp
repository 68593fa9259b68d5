#include "birth/star_sign.h"

#include <cstdio>

namespace lancheng {
namespace {

// In order from 白羊座; each sign starts on the given day of the given month.
struct Sign {
    const char* name;
    int month, first_day;
};
constexpr Sign kSigns[] = {
    {"白羊座", 3, 21},  {"金牛座", 4, 20},  {"双子座", 5, 21}, {"巨蟹座", 6, 22},
    {"狮子座", 7, 23},  {"处女座", 8, 23},  {"天秤座", 9, 23}, {"天蝎座", 10, 24},
    {"射手座", 11, 22}, {"摩羯座", 12, 22}, {"水瓶座", 1, 20}, {"双鱼座", 2, 19},
};

// Index into kSigns of the sign that starts in month m.
int starting_in(int month) {
    return (month + 9) % 12;
}

}  // namespace

int star_sign_number(int month, int day) {
    if (month < 1 || month > 12) return 0;
    const int own = starting_in(month);
    return (day >= kSigns[own].first_day ? own : (own + 11) % 12) + 1;
}

std::string star_sign_of(int month, int day) {
    const int n = star_sign_number(month, day);
    return n == 0 ? std::string() : kSigns[n - 1].name;
}

std::string star_sign_ranges_text() {
    std::string text;
    for (int i = 0; i < 12; ++i) {
        const Sign& s = kSigns[i];
        const Sign& next = kSigns[(i + 1) % 12];
        const int end_month = next.month;
        const int end_day = next.first_day - 1;  // never 0: every sign starts after the 18th
        char range[64];
        std::snprintf(range, sizeof range, " %02d月%02d日-%02d月%02d日", s.month, s.first_day,
                      end_month, end_day);
        if (i > 0) text += "\n";
        text += s.name;
        text += range;
    }
    return text;
}

}  // namespace lancheng
