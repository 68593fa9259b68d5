#pragma once
// How strong the day master (日主) of an Eight Characters reading is, which elements help it
// (喜用神) and which harm it (忌神), and whether a given name's characters supply them.
//
// The method (schools differ; this is ours, and the pages say so where they show it):
// - Points: each heavenly stem gives 1.0 to its element. Each earthly branch gives its hidden
//   stems (藏干), main stem first: one stem 1.0; two 0.7 and 0.3; three 0.6, 0.3 and 0.1:
//     子 癸; 丑 己癸辛; 寅 甲丙戊; 卯 乙; 辰 戊乙癸; 巳 丙庚戊;
//     午 丁己; 未 己丁乙; 申 庚壬戊; 酉 辛; 戌 戊辛丁; 亥 壬甲.
//   The month branch (月令) counts twice. Eight characters give 9.0 points in all; a reading from
//   the date alone counts the year, month and day pillars (7.0 points), the year and month
//   pillars taken at noon, so a birth on the day of a 节 term reads as after its moment when
//   that moment falls before noon.
// - The day master is the day stem's element. Support is the points of its own element (比劫)
//   and of the element that generates it (印); the other three elements are the opposition.
//   身强 when support > opposition + 0.5, 身弱 when support < opposition - 0.5, else 中和.
// - Favourable, most helpful first: 身弱 - the generating element (用神), then the own element
//   (喜神); 身强 - the two opposing elements (what the day master generates, what it controls,
//   what controls it) with the fewest points; 中和 - the element with the fewest points, then
//   the element it generates.
//   Unfavourable: the element with the most points on the side already too strong (the support
//   side of 身强, the opposition of 身弱); for 中和 the element with the most points that is not
//   favourable.
// - Ties break in the order 金木水火土.
// - Limits: no seasonal adjustment (调候) and no special structures (从格). A parent who holds
//   another reading sets the elements by hand (ElementChoice, shown as "自定"); every place that
//   uses the elements then uses that choice.
// Points are kept in tenths, so the sums and the comparisons are exact.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "birth/birth_info.h"
#include "platform/lunar_calendar.h"

namespace lancheng {

struct BaziReading;

enum class Strength { Strong, Weak, Balanced };

// "身强", "身弱", "中和".
std::string_view strength_name(Strength strength);

// A parent's own favourable and unfavourable elements, each a text of element characters such as
// "水木" (most helpful first); both empty when the parent has set none.
struct ElementChoice {
    std::string favourable, unfavourable;

    bool empty() const { return favourable.empty() && unfavourable.empty(); }
    friend bool operator==(const ElementChoice&, const ElementChoice&) = default;
};

// The choice as one settings text, "水木|火"; and back. Characters that are not elements, an
// element named twice, or one named on both sides are dropped (the favourable side keeps it).
std::string element_choice_text(const ElementChoice& choice);
ElementChoice element_choice_from_text(std::string_view text);

// The settings key of the parent's choice, kept beside the birth lists' keys; the windows read
// it wherever they use the favourable elements.
inline constexpr std::string_view kElementChoiceKey = "自定喜用神";
ElementChoice saved_element_choice();
// False when the settings file cannot be written.
bool save_element_choice(const ElementChoice& choice);

struct ElementBalance {
    std::array<int, 5> tenths{};      // points per element in tenths, 金木水火土 order
    int day_master = -1;              // element index, 金木水火土 order
    int support = 0, opposition = 0;  // tenths
    Strength strength = Strength::Balanced;
    std::string favourable;    // element characters, most helpful first ("水金")
    std::string unfavourable;  // element characters ("火")
    bool date_only = false;    // counted from the year, month and day pillars
    bool custom = false;       // favourable and unfavourable are the parent's ("自定")

    // "金", "木" ... for the day master; empty when unknown.
    std::string day_master_element() const;
    double points(int element) const { return tenths[element] / 10.0; }
};

// The balance of four pillars; the hour pillar counts only when it is not empty. Nothing when a
// counted pillar is not one of the sixty stem-branch pairs.
std::optional<ElementBalance> element_balance(const FourPillars& pillars);
// The balance of a reading's four pillars.
std::optional<ElementBalance> element_balance(const BaziReading& reading);

// The pillars of a birth whose hour is unknown: year, month and day (the year and month as at
// noon), hour empty. Nothing when the date is not a real date.
std::optional<FourPillars> date_pillars(int year, int month, int day);

// The balance of a birth: the four pillars when the hour is known, the date's three otherwise;
// nothing when not even the date is real. A non-empty choice replaces the elements (custom set).
std::optional<ElementBalance> element_balance_of_birth(const BirthInfo& birth,
                                                       const ElementChoice& choice = {});

// Replaces the favourable and unfavourable elements by a parent's choice (nothing when it is
// empty).
void apply_element_choice(ElementBalance& balance, const ElementChoice& choice);

// What a given name's characters bring: the favourable elements they supply and the unfavourable
// ones they carry, each in the order of the balance's lists. elements holds one element character
// per given character ("未" for an unknown one).
struct ElementFit {
    std::string supplies, carries;
    bool good() const { return !supplies.empty() && carries.empty(); }
};
ElementFit element_fit(std::string_view given_elements, const ElementBalance& balance);

// The same for a given name, its characters' elements looked up.
ElementFit element_fit_of_name(std::string_view given, const ElementBalance& balance);

// What the check-up and the score report say about a given name: whether its characters supply
// a favourable element (information) and whether they carry an unfavourable one (a warning).
struct ElementFitNote {
    bool warning = false;  // carries an unfavourable element
    std::string text;      // one sentence, "名字中“林”属木，补了喜用神木"
};
std::vector<ElementFitNote> element_fit_notes(std::string_view given,
                                              const ElementBalance& balance);
// The notes as the score report's paragraph, saying what computed elements leave out (empty for
// no notes).
std::string element_fit_html(std::string_view given, const ElementBalance& balance);

// The sort key of "补喜用神": 0 supplies a favourable element and carries no unfavourable one,
// 1 supplies one and carries one, 2 neither, 3 carries an unfavourable one only.
int element_fit_rank(const ElementFit& fit);

// One line for the presets, "日主水，身强；喜用神木火，忌神金", with "（自定）" for a parent's
// choice and "（未知时辰，按年、月、日三柱）" for a balance from the date alone.
std::string favourable_elements_note(const ElementBalance& balance);
// What a preset says when the inputs hold no birth date.
inline constexpr std::string_view kNoBirthForFavourableMessage =
    "没有宝宝的出生日期，无法按喜用神设定。请先在主窗口选择生日或预产期。";

// The part "日主与喜用神" of the reading page: the day master, the points as a small bar chart,
// the verdict, the elements and the method's limits.
std::string element_balance_html(const ElementBalance& balance);

}  // namespace lancheng
