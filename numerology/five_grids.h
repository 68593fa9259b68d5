#pragma once
// The five grids of a name, the element of a grid number and the three-talent text.
#include <span>
#include <string>
#include <string_view>

namespace lancheng {

// Heaven, person, earth, total and outer grid, always in this order.
struct FiveGrids {
    int heaven = 0, person = 0, earth = 0, total = 0, outer = 0;
    friend bool operator==(const FiveGrids&, const FiveGrids&) = default;
};

// Grids of a GBK surname and given name from the Kangxi stroke counts of their characters.
// A surname or given name of one or two characters (2 or 4 bytes) takes part; any other length
// (empty, longer, an odd byte count) contributes 0 everywhere and sets no single-character flag.
FiveGrids compute_five_grids(std::string_view surname, std::string_view given);

// The same from stroke counts already looked up (the generator's cache): the spans hold the
// counts of the surname's and the given name's characters; lengths other than 1 or 2
// contribute 0, as above.
FiveGrids five_grids_from_strokes(std::span<const int> surname_strokes,
                                  std::span<const int> given_strokes);

// Element of a grid number by its last decimal digit (1,2 木; 3,4 火; 5,6 土; 7,8 金; 9,0 水);
// "未" for a negative number.
std::string_view element_of_number(int n);

// Element of heaven + element of person + element of earth, e.g. "土金木".
std::string three_talents_of(const FiveGrids& grids);

}  // namespace lancheng
