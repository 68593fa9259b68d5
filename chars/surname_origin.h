#pragma once
// Where each surname of the surname index comes from: short texts of ours, shipped as
// data/chars/surname_origins.txt ("surname|origin|seats and hall names|well-known bearers").
#include <string>
#include <string_view>
#include <vector>

namespace lancheng {

struct SurnameOrigin {
    std::string surname;  // "林", "欧阳"
    std::string origin;   // where it comes from, its ancestors or source states
    std::string seats;    // 郡望 and 堂号, empty when none is known
    std::string bearers;  // two or three well-known bearers, empty when none is known

    bool empty() const { return origin.empty(); }
};

// The origin of a surname; empty (origin "") when the table has none.
const SurnameOrigin& surname_origin(std::string_view surname);

// Every surname with an origin text, in the order of the table.
const std::vector<SurnameOrigin>& surname_origins();

}  // namespace lancheng
