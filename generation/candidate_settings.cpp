/*
 * Chooses the pool, number lists, talent list, threshold and hint a high-score run draws from, and
 * builds the text signature of a query.
 */
#include "generation/candidate_settings.h"

#include "generation/allowed_lists.h"

namespace lancheng {

CandidateSettings candidate_settings(const GenerationParameters& parameters, bool male,
                                     bool three_characters, const GenerationCharSetting& setting) {
    CandidateSettings settings;
    settings.pool = pool_for_sex(parameters, male);
    // A two-character name, or a three-character one with a generation character in force, lists
    // every candidate.
    const bool everything = !three_characters || generation_char_position(setting, true) != 0;
    const std::string numbers(everything ? all_numbers_list() : parameters.field(3));
    // All three grid-number lists get the same text.
    settings.person_numbers = settings.earth_numbers = settings.total_numbers = numbers;
    settings.talents = everything ? all_talents_list() : auspicious_talents_list();
    settings.threshold = everything ? 0 : 90;
    // A three-character run without a generation character leaves hint empty.
    if (!three_characters)
        settings.hint = kTwoCharacterHint;
    else if (everything)
        settings.hint = kGenerationCharHint;
    return settings;
}

std::string query_signature(std::string_view surname, bool male, int length_index, int year_index,
                            int month_index, int day_index, int hour_index) {
    // Example: surname 王, a boy and indices 1, 2, 3, 4, 5 give "王真12345".
    std::string s(surname);
    s += male ? "真" : "假";
    for (int index : {length_index, year_index, month_index, day_index, hour_index})
        s += std::to_string(index);
    return s;
}

}  // namespace lancheng
