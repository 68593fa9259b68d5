#pragma once
// The scoring parameters: the fifth field of the generation parameter record, six items
// separated by "\" (shipped: "|\1\2\3\5\格").
#include <string>
#include <string_view>

namespace lancheng {

inline constexpr std::string_view kShippedScoringField = "|\\1\\2\\3\\5\\格";

struct ScoringParameters {
    std::string key_separator;  // item 1: key separator of the 81-number table rows
    int p2 = 0;                 // item 2: deduction for a fair talent / bad relation verdict
    int p3 = 0;                 // item 3: deduction for bad base/success luck; bytes per char
    int item4 = 0;              // item 4: carried, not used
    int p5 = 0;                 // item 5: deduction for a bad three-talent verdict; delay factor
    std::string grid_suffix;    // item 6: completes the "{/天", "{/人", "{/地" placeholders
};

// Items read from a field; numeric items by their leading digits, missing items empty or 0.
ScoringParameters parse_scoring_parameters(std::string_view field5);

// The parameters in force; the shipped values until set_scoring_parameters is called.
const ScoringParameters& scoring_parameters();

// Replaces the parameters in force and rebuilds the scoring tables. Call it before scoring
// starts on other threads (the start-up task does, before generation is enabled).
void set_scoring_parameters(std::string_view field5);

}  // namespace lancheng
