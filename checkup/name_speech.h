#pragma once
// What a speech voice is given to read a full name aloud: the reading of each character that
// the check-up uses (a polyphonic surname in its reading as a surname, a given-name character
// in its first reading), as pinyin with tone numbers.
#include <string>
#include <string_view>

namespace lancheng {

// "lin2 yu3 xuan1" for "林雨萱": the syllables separated by blanks ("v" for ü). The surname is
// taken as given when full_name starts with it, otherwise the name is split as the check-up
// splits it. Empty when the name has no Chinese character or one of them has no reading.
std::string name_speech_syllables(std::string_view full_name, std::string_view surname = {});

}  // namespace lancheng
