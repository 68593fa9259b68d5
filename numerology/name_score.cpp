/*
 * Scores a name by taking away from 100 the deductions for the grid verdicts, the three-talent
 * verdicts and the relation verdict. Parameters parsed from the shipped field, or set through
 * set_scoring_parameters, decide how much the verdicts weigh. score_grids reads each verdict from
 * the tables and keeps every deduction. score_of_grids reads the same deductions from ScoreIndex,
 * which is filled once from those tables. Changing the parameters through set_scoring_parameters
 * rebuilds the index, which keeps both paths in step.
 */
#include "numerology/name_score.h"

#include <cmath>
#include <cstdio>

#include "numerology/number_table.h"
#include "numerology/relation_table.h"
#include "numerology/scoring_parameters.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

ScoringParameters& parameters_in_force() {
    // Built once from the shipped field; set_scoring_parameters overwrites it in place.
    static ScoringParameters p = parse_scoring_parameters(kShippedScoringField);
    return p;
}

// Deduction of an 81-number verdict by grid kind, columns 大吉, 吉, 半吉, 凶, 大凶.
constexpr double kGridDeductions[5][5] = {
    {0, 0, 0, 1, 1}, {0, 0, 5, 15, 15}, {0, 0, 1, 10, 10}, {0, 0, 5, 15, 15}, {0, 0, 1, 2, 2}};

double grid_deduction(std::string_view verdict, int kind) {
    static constexpr std::string_view kVerdicts[5] = {"大吉", "吉", "半吉", "凶", "大凶"};
    for (int i = 0; i < 5; ++i)
        if (verdict == kVerdicts[i]) return kGridDeductions[kind - 1][i];
    return 0;
}

// Deduction of a 吉/凶/平 verdict given the deductions for 凶 and 平.
double verdict_deduction(std::string_view verdict, double bad, double fair) {
    if (verdict == "凶") return bad;
    if (verdict == "平") return fair;
    return 0;
}

double talent_deduction(std::string_view v, const ScoringParameters& p) {
    return verdict_deduction(v, p.p5, p.p2);
}
double luck_deduction(std::string_view v, const ScoringParameters& p) {
    // A luck verdict of 平 always deducts 0.5, whatever the parameters are.
    return verdict_deduction(v, p.p3, 0.5);
}
double relation_deduction(std::string_view v, const ScoringParameters& p) {
    return verdict_deduction(v, p.p2, 0.5);
}

// Element index (0..4) of a last digit; the three-talent slot is h * 25 + p * 5 + e.
constexpr int kDigitElement[10] = {2, 1, 1, 3, 3, 4, 4, 0, 0, 2};  // 金木水火土

int element_index(std::string_view element) {
    static constexpr std::string_view kElements[5] = {"金", "木", "水", "火", "土"};
    for (int i = 0; i < 5; ++i)
        if (element == kElements[i]) return i;
    return -1;
}

// The verdict tables turned into deductions, read line by line once (not by key search), so
// the scoring loop only indexes arrays.
struct ScoreIndex {
    double grid[5][82] = {};
    double talents[125] = {};
    double relation[10][10] = {};

    void build(const ScoringParameters& p) {
        *this = ScoreIndex{};
        const auto items = gbk_split(number_verdict_list(), "|");
        // The items alternate number and verdict from index 1 on, so each pair is (items[i],
        // items[i+1]).
        for (std::size_t i = 1; i + 1 < items.size(); i += 2) {
            const long long n = read_leading_number(items[i]);
            if (n < 1 || n > 81) continue;
            for (int kind = 1; kind <= 5; ++kind)
                grid[kind - 1][n] = grid_deduction(items[i + 1], kind);
        }
        for (const auto& line : gbk_split(talent_verdict_table(), "\r\n")) {
            const auto f = gbk_split(line, "|");
            // Six bytes means three two-byte element characters. For example, "土金木" goes to slot
            // 4*25 + 0*5 + 1 = 101.
            if (f.size() < 5 || f[1].size() != 6) continue;
            const int h = element_index(f[1].substr(0, 2)), pe = element_index(f[1].substr(2, 2)),
                      e = element_index(f[1].substr(4, 2));
            if (h < 0 || pe < 0 || e < 0) continue;
            talents[h * 25 + pe * 5 + e] =
                talent_deduction(f[2], p) + luck_deduction(f[3], p) + luck_deduction(f[4], p);
        }
        for (const auto& line : gbk_split(relation_verdict_table(), "\r\n")) {
            const auto f = gbk_split(line, "|");
            // Each relation line holds two single-digit last digits and a verdict.
            if (f.size() < 4 || f[1].size() != 1 || f[2].size() != 1) continue;
            const int a = f[1][0] - '0', b = f[2][0] - '0';
            if (a < 0 || a > 9 || b < 0 || b > 9) continue;
            relation[a][b] = relation_deduction(f[3], p);
        }
    }
};

ScoreIndex& score_index() {
    static ScoreIndex index = [] {
        ScoreIndex x;
        x.build(parameters_in_force());
        return x;
    }();
    return index;
}

double round_one_decimal(double x) {
    // std::round rounds halves away from zero, so 83.25 becomes 832.5, then 833, then 83.3.
    return std::round(x * 10.0) / 10.0;
}

}  // namespace

ScoringParameters parse_scoring_parameters(std::string_view field5) {
    // The items are separated by a backslash. A missing item reads as empty text, or as 0 for a
    // number.
    const auto items = gbk_split(field5, "\\");
    auto item = [&](std::size_t i) { return i < items.size() ? items[i] : std::string(); };
    ScoringParameters p;
    p.key_separator = item(0);
    p.p2 = static_cast<int>(read_leading_number(item(1)));
    p.p3 = static_cast<int>(read_leading_number(item(2)));
    p.item4 = static_cast<int>(read_leading_number(item(3)));
    p.p5 = static_cast<int>(read_leading_number(item(4)));
    p.grid_suffix = item(5);
    return p;
}

const ScoringParameters& scoring_parameters() {
    return parameters_in_force();
}

void set_scoring_parameters(std::string_view field5) {
    parameters_in_force() = parse_scoring_parameters(field5);
    score_index().build(parameters_in_force());
}

double grid_penalty(int number, GridKind kind) {
    if (number <= 0 || number > 81) return 0;
    return grid_deduction(read_number_verdict(number), static_cast<int>(kind));
}

std::array<double, 4> talent_penalties(std::string_view talents,
                                       std::string_view relation_verdict) {
    if (talents.empty()) return {0, 0, 0, 0};
    const ScoringParameters& p = scoring_parameters();
    const TalentVerdicts v = read_talent_verdicts(talents);
    return {talent_deduction(v.talent, p), luck_deduction(v.base, p), luck_deduction(v.success, p),
            relation_deduction(relation_verdict, p)};
}

NameScore score_grids(const FiveGrids& g) {
    NameScore s;
    s.grids = g;
    const int numbers[5] = {g.heaven, g.person, g.earth, g.total, g.outer};
    // The deductions are stored by their position in numbers[], which follows the order of
    // GridKind from heaven (1) to outer (5).
    for (int k = 0; k < 5; ++k) s.deductions[k] = grid_penalty(numbers[k], GridKind(k + 1));
    s.talents = three_talents_of(g);
    // The relation verdict is looked up from the last digits of the person and outer grids.
    s.relation_verdict = read_relation_verdict(last_digit(g.person), last_digit(g.outer));
    const auto t = talent_penalties(s.talents, s.relation_verdict);
    for (int k = 0; k < 4; ++k) s.deductions[5 + k] = t[k];
    double sum = 0;
    for (double d : s.deductions) sum += d;
    // For example, deductions that add up to 12.5 give a score of 87.5.
    s.score = round_one_decimal(100.0 - sum);
    return s;
}

NameScore score_name(std::string_view surname, std::string_view given) {
    return score_grids(compute_five_grids(surname, given));
}

double score_of_grids(const FiveGrids& g) {
    // A negative grid takes the lookup path, because n % 10 would be negative and could not index
    // the arrays.
    if ((g.heaven | g.person | g.earth | g.total | g.outer) < 0) return score_grids(g).score;
    const ScoreIndex& x = score_index();
    // Numbers above 81 are mapped to slot 0, which is never filled and so deducts 0, the same as
    // grid_penalty outside 1..81.
    auto slot = [](int n) { return static_cast<unsigned>(n) <= 81u ? n : 0; };
    const double d = x.grid[0][slot(g.heaven)] + x.grid[1][slot(g.person)] +
                     x.grid[2][slot(g.earth)] + x.grid[3][slot(g.total)] +
                     x.grid[4][slot(g.outer)] +
                     x.talents[kDigitElement[g.heaven % 10] * 25 +
                               kDigitElement[g.person % 10] * 5 + kDigitElement[g.earth % 10]] +
                     x.relation[g.person % 10][g.outer % 10];
    return round_one_decimal(100.0 - d);
}

std::string format_score(double score) {
    const double r = round_one_decimal(score);
    char buf[32];
    // A whole number is printed without decimals. For example, 91.0 gives "91" and 80.46 rounds to
    // 80.5, which gives "80.5".
    if (r == std::floor(r))
        std::snprintf(buf, sizeof buf, "%.0f", r);
    else
        std::snprintf(buf, sizeof buf, "%.1f", r);
    return buf;
}

std::string_view score_comment(double s) {
    // With this slack, 59.99999995 already counts as reaching 60.
    constexpr double kSlack = 0.0000001;
    if (s < 60 - kSlack)
        return "你的名字可能不是很好。强烈建议你换个名字试试，也许人生会因此而改变的。";
    if (s < 70 - kSlack)
        return "你的名字可能不太好，如果可能的话，不妨尝试改变一下，也许会有事半功倍之效。";
    if (s < 80 - kSlack)
        return "你的名字可能不太理想，要想赢得成功，必须比别人付出更多的艰辛和汗水。如果有条件，改"
               "个"
               "名字也未尝不可。";
    if (s < 90 - kSlack)
        return "你的名字取得不错，如果与命理搭配得当，相信它会助你一生顺利的，祝你好运！";
    return "你的名字取得非常棒，成功与惊喜将会伴随你的一生。但千万注意不要失去上进心。";
}

}  // namespace lancheng
