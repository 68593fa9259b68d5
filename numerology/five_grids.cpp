/*
 * Computes the five grids of a name from Kangxi stroke counts and maps grid numbers to elements
 * for the three-talent text. compute_five_grids looks up the strokes and hands them to
 * five_grids_from_strokes, which also serves callers whose counts are already cached.
 */
#include "numerology/five_grids.h"

#include <array>
#include <vector>

#include "chars/char_lookup.h"

namespace lancheng {

FiveGrids five_grids_from_strokes(std::span<const int> surname, std::span<const int> given) {
    int heaven = 0, last = 0, surname_sum = 0, single_surname = 0;
    if (surname.size() == 1) {
        // A single-character surname adds 1 to heaven and sets its flag, which later adds 1 to
        // outer. For example, a surname of 7 strokes with a given name of 4 and 9 strokes gives
        // heaven 8, person 11, earth 13, total 20 and outer 20 - 11 + 1 + 0 = 10.
        heaven = surname[0] + 1;
        last = surname_sum = surname[0];
        single_surname = 1;
    } else if (surname.size() == 2) {
        heaven = surname_sum = surname[0] + surname[1];
        last = surname[1];
    }
    int earth = 0, first = 0, given_sum = 0, single_given = 0;
    if (given.size() == 1) {
        first = given_sum = given[0];
        earth = given[0] + 1;
        single_given = 1;
    } else if (given.size() == 2) {
        first = given[0];
        earth = given_sum = given[0] + given[1];
    }
    FiveGrids g;
    g.heaven = heaven;
    g.person = last + first;
    g.earth = earth;
    g.total = surname_sum + given_sum;
    g.outer = g.total - g.person + single_surname + single_given;
    return g;
}

namespace {

// Kangxi counts of a name part that takes part in the grids: exactly one or two characters of
// two bytes each. Anything else yields no counts, so it contributes nothing.
std::vector<int> part_strokes(std::string_view part) {
    std::vector<int> strokes;
    // The check is on byte length: 2 or 4 bytes means one or two double-byte characters.
    if (part.size() != 2 && part.size() != 4) return strokes;
    for (std::size_t i = 0; i < part.size(); i += 2)
        strokes.push_back(lookup_kangxi_strokes(part.substr(i, 2)));
    return strokes;
}

}  // namespace

FiveGrids compute_five_grids(std::string_view surname, std::string_view given) {
    return five_grids_from_strokes(part_strokes(surname), part_strokes(given));
}

std::string_view element_of_number(int n) {
    static constexpr std::array<std::string_view, 10> kByDigit = {"水", "木", "木", "火", "火",
                                                                  "土", "土", "金", "金", "水"};
    // In C++, n % 10 is negative for a negative n, so negative numbers are answered before the
    // array is indexed.
    if (n < 0) return "未";
    return kByDigit[n % 10];
}

std::string three_talents_of(const FiveGrids& g) {
    std::string out;
    out.reserve(6);
    out += element_of_number(g.heaven);
    out += element_of_number(g.person);
    out += element_of_number(g.earth);
    return out;
}

}  // namespace lancheng
