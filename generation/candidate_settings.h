#pragma once
// What a high-score run draws from: the pool of the chosen sex, the allowed grid numbers and
// three-talent combinations, the score threshold, and the hint shown before a run that lists
// every candidate. Also the signature that tells whether the query changed during a run.
#include <string>
#include <string_view>
#include <vector>

#include "generation/generation_char.h"
#include "generation/generation_parameters.h"

namespace lancheng {

struct CandidateSettings {
    std::vector<std::string> pool;
    // The three number lists for the person, earth and total grid (always equal).
    std::string person_numbers, earth_numbers, total_numbers;
    std::string talents;
    double threshold = 0;
    std::string hint;  // empty when the run has no hint
};

inline constexpr std::string_view kTwoCharacterHint =
    "提示:二字名可能得不到高分,所以软件自动切换了模式,将显示所有名字";
inline constexpr std::string_view kGenerationCharHint =
    "提示:三字名限定一个字,可能得不到高分,所以软件自动切换了模式,将显示所有名字";
// Titles of the hint box and of the generation-character hint.
inline constexpr std::string_view kHintTitle = "提示信息";

// The settings for a name length and generation character: "二字" and a generation character
// in force list every candidate (all numbers, all 125 combinations, threshold 0); otherwise
// field 3 of the parameters and the 26 auspicious combinations with the threshold 90.
CandidateSettings candidate_settings(const GenerationParameters& parameters, bool male,
                                     bool three_characters, const GenerationCharSetting& setting);

// surname + "真"/"假" (boy) + the decimal list indices of name length, year, month, day and
// hour, without separators.
std::string query_signature(std::string_view surname, bool male, int length_index, int year_index,
                            int month_index, int day_index, int hour_index);

}  // namespace lancheng
