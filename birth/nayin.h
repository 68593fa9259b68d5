#pragma once
// The Nayin (纳音) of the sixty stem-branch pairs.
#include <string>
#include <string_view>

namespace lancheng {

// The thirty entries, each two pillars and the three-character Nayin name, separated by
// "，" with a line break after every second entry.
extern const std::string_view kNayinTable;

struct Nayin {
    std::string entry;    // e.g. "甲子乙丑海中金"
    std::string name;     // its last three characters, "海中金"
    std::string element;  // its last character, "金"

    friend bool operator==(const Nayin&, const Nayin&) = default;
};

// The first entry containing the pillar as a two-character sequence; all empty when none
// does (anything but one of the sixty pillars).
Nayin nayin_of(std::string_view pillar);

}  // namespace lancheng
