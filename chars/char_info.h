#pragma once
// The attributes of one character in one record, and the cache of the surname's characters that
// the generation run fills before it describes its candidates.
#include <string>
#include <string_view>

namespace lancheng {

struct CharInfo {
    int simplified_strokes = -1;  // -1 when not available
    int kangxi_strokes = 0;       // 0 when not available
    std::string pinyin;           // first reading, untoned
    std::string element = "未";
    std::string traditional;
};

// Which fields describe_char computes.
struct CharFields {
    bool simplified = false;
    bool kangxi = false;
    bool pinyin = false;
    bool element = false;
    bool traditional = false;
};
inline constexpr CharFields kAllCharFields{true, true, true, true, true};

// The wanted fields of ch; fields not wanted keep their defaults. A character held in the
// surname cache gives all five fields from the cache.
CharInfo describe_char(std::string_view ch, CharFields wanted = kAllCharFields);
// The same, writing the wanted fields into info and leaving the others as they were.
void describe_char(std::string_view ch, CharFields wanted, CharInfo& info);

// Fills the two surname slots from a surname of one or two characters (slot 2 stays empty for a
// single-character surname; an empty surname empties both). A slot never matches an empty text.
void fill_surname_cache(std::string_view surname);

}  // namespace lancheng
