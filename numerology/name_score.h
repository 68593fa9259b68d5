#pragma once
// The name score: 100 minus nine deductions (five grid verdicts, three three-talent verdicts,
// one relation verdict), rounded to one decimal; always between 47 and 100 with the shipped
// parameters.
#include <array>
#include <string>
#include <string_view>

#include "numerology/five_grids.h"
#include "numerology/talent_table.h"

namespace lancheng {

struct NameScore {
    double score = 0;
    FiveGrids grids;
    std::string talents;                 // three-talent text, e.g. "土金木"
    std::string relation_verdict;        // "吉", "平", "凶" (empty when the table has no line)
    std::array<double, 9> deductions{};  // D1..D5 heaven, person, earth, total, outer; D6..D9
};

enum class GridKind { heaven = 1, person = 2, earth = 3, total = 4, outer = 5 };

// Deduction of a grid number of the given kind by its 81-number verdict; 0 outside 1..81.
double grid_penalty(int number, GridKind kind);
// kind 1 heaven, 2 person, 3 earth, 4 total, 5 outer; any other kind deducts 0.
inline double grid_penalty(int number, int kind) {
    return kind >= 1 && kind <= 5 ? grid_penalty(number, static_cast<GridKind>(kind)) : 0;
}

// Deductions of a three-talent text and a relation verdict: three-talent, base luck, success
// luck, relation. All 0 for an empty text; a verdict the tables do not know deducts 0.
std::array<double, 4> talent_penalties(std::string_view talents, std::string_view relation_verdict);

// Score of a GBK name, with the values it used.
NameScore score_name(std::string_view surname, std::string_view given);
// The same from grids already computed.
NameScore score_grids(const FiveGrids& grids);

// The score alone, from pre-indexed tables: no allocation, no search. Always equal to
// score_grids(grids).score.
double score_of_grids(const FiveGrids& grids);

// "91", "80.5": at most one decimal, no trailing zeros.
std::string format_score(double score);

// The comment of the score report for a score (bands at 60, 70, 80 and 90; a score within
// 1e-7 below a bound counts as reaching it).
std::string_view score_comment(double score);

}  // namespace lancheng
