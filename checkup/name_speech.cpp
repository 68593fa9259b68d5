/*
 * Joins the check-up's reading of each character with blanks, splitting at the given surname only
 * when the name starts with it and runs past it.
 */
#include "checkup/name_speech.h"

#include "checkup/name_checkup.h"

namespace lancheng {

std::string name_speech_syllables(std::string_view full_name, std::string_view surname) {
    const NameCheckup c =
        !surname.empty() && full_name.size() > surname.size() && full_name.starts_with(surname)
            ? check_name(surname, full_name.substr(surname.size()))
            : check_full_name(full_name);
    std::string out;
    for (const std::string& r : c.readings) {
        // One unknown reading empties the whole answer.
        if (r.empty()) return {};
        if (!out.empty()) out += ' ';
        out += r;
    }
    return out;
}

}  // namespace lancheng
