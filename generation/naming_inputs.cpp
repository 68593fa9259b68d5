/*
 * Derives what each consumer needs from one NamingInputs record: the birth list texts read as
 * numbers, the signature and store path of a high-score query, the classic query and the
 * generation-character position. Each function reads only the record it is given and keeps no
 * state, so the calls can come in any order.
 */
#include "generation/naming_inputs.h"

#include <charconv>

#include "base/working_files.h"
#include "generation/candidate_settings.h"

namespace lancheng {
namespace {

// Reads only the leading digits, so any text after them is ignored ("12时" gives 12). Empty text,
// or text that does not start with a digit such as "未知", gives 0.
int number_of(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() ? value : 0;
}

}  // namespace

int NamingInputs::year() const {
    return number_of(birth.year);
}
int NamingInputs::month() const {
    return number_of(birth.month);
}
int NamingInputs::day() const {
    return number_of(birth.day);
}
int NamingInputs::hour() const {
    return number_of(birth.hour);
}

// Stricter than hour(): the whole text must be the number, so "7" gives 7, but "7时" and "24" give
// -1.
int NamingInputs::known_hour() const {
    if (birth.kind != BirthKind::Birthday) return -1;
    int value = -1;
    const std::string& text = birth.hour;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || value < 0 || value > 23) return -1;
    return value;
}

std::string query_signature(const NamingInputs& inputs) {
    // The item numbers of the lists, as the signature has always been made of them.
    auto item = [](const std::string& text, int first) {
        // Gives -1 for an empty list, otherwise the position counted from the list's first item;
        // for example, month "3" with first 1 gives 2.
        return text.empty() ? -1 : number_of(text) - first;
    };
    // "未知" is placed after the hours 0-23 as item 24.
    const int hour = inputs.birth.hour == "未知" ? 24 : item(inputs.birth.hour, 0);
    return query_signature(inputs.surname, inputs.male, inputs.two_characters ? 0 : 1,
                           item(inputs.birth.year, kFirstBirthYear), item(inputs.birth.month, 1),
                           item(inputs.birth.day, 1), hour);
}

std::string result_store_path(const NamingInputs& inputs) {
    return result_store_path(inputs.surname, inputs.male, inputs.two_characters, inputs.birth.year,
                             inputs.birth.month, inputs.birth.day);
}

ClassicQuery classic_query(const NamingInputs& inputs) {
    return {inputs.surname,     inputs.male,      inputs.two_characters, inputs.birth.year,
            inputs.birth.month, inputs.birth.day, inputs.birth.hour};
}

int generation_char_position(const NamingInputs& inputs) {
    return generation_char_position(inputs.generation_char, !inputs.two_characters);
}

bool run_is_stored(const NamingInputs& inputs) {
    return !inputs.two_characters && generation_char_position(inputs) == 0;
}

}  // namespace lancheng
