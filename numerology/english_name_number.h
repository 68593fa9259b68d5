#pragma once
// The number reading of an English name: the letters' places in the alphabet summed and read
// from the 81-number table.
#include <optional>
#include <string>
#include <string_view>

#include "numerology/number_table.h"

namespace lancheng {

struct EnglishNameReading {
    std::string letters;  // the Latin letters of the input, in order
    int number = 0;       // the number whose entry is shown (1..81)
    NumberEntry entry;
};

// Nothing when the text holds no Latin letter. The sum of the letters (a/A 1 ... z/Z 26) is taken
// modulo 81 (0 reads 81). An unlucky number ending in an even digit moves on to the next number
// while the verdict stays unlucky, at most 20 times.
std::optional<EnglishNameReading> read_english_name(std::string_view text);

// The message text: short text in list form + " （" + verdict + "）", an empty line, and the hint
// with every "<br>" (any letter case) as a line end. CR LF line ends.
std::string english_name_message(const EnglishNameReading& reading);
// "您用英文名" + letters + "测得结果如下"
std::string english_name_title(const EnglishNameReading& reading);

}  // namespace lancheng
