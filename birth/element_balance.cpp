/*
 * Weighs the five elements in a set of pillars, judges the day master strong, weak or balanced,
 * and derives favourable and unfavourable elements. element_balance counts tenths of points with
 * count_pillar and splits them into support (the day master's element and the one generating it)
 * and opposition. It then picks elements with extreme. A saved ElementChoice, stored as
 * "favourable|unfavourable", can replace the computed lists through apply_element_choice, which
 * sets custom. The fit functions check which of these lists a name's looked-up elements hit, and
 * render notes and tables as text or HTML.
 */
#include "birth/element_balance.h"

#include <cstdio>

#include "base/settings.h"
#include "birth/bazi_reading.h"
#include "chars/char_lookup.h"
#include "platform/date_time.h"

namespace lancheng {
namespace {

// Elements in the order 金木水火土.
constexpr std::string_view kElements[5] = {"金", "木", "水", "火", "土"};
constexpr int kMetal = 0, kWood = 1, kWater = 2, kFire = 3, kEarth = 4;
// What each element generates, and what generates it.
constexpr int kGenerates[5] = {kWater, kFire, kWood, kEarth, kMetal};
// The two tables are inverse cycles: metal generates water, so kGeneratedBy[kWater] is kMetal.
constexpr int kGeneratedBy[5] = {kEarth, kWater, kMetal, kWood, kFire};

constexpr std::string_view kStems = "甲乙丙丁戊己庚辛壬癸";
// Stems pair up by element: 甲乙 wood, 丙丁 fire, 戊己 earth, 庚辛 metal, 壬癸 water.
constexpr int kStemElement[10] = {kWood,  kWood,  kFire,  kFire,  kEarth,
                                  kEarth, kMetal, kMetal, kWater, kWater};
constexpr std::string_view kBranches = "子丑寅卯辰巳午未申酉戌亥";

// The hidden stems of each branch as (element, tenths), main stem first.
struct Hidden {
    // How many of the three slots are used; the tenths of each branch add up to 10, one point.
    int count;
    std::array<std::array<int, 2>, 3> stems;
};
constexpr Hidden kHidden[12] = {
    {1, {{{kWater, 10}}}},                           // 子 癸
    {3, {{{kEarth, 6}, {kWater, 3}, {kMetal, 1}}}},  // 丑 己癸辛
    {3, {{{kWood, 6}, {kFire, 3}, {kEarth, 1}}}},    // 寅 甲丙戊
    {1, {{{kWood, 10}}}},                            // 卯 乙
    {3, {{{kEarth, 6}, {kWood, 3}, {kWater, 1}}}},   // 辰 戊乙癸
    {3, {{{kFire, 6}, {kMetal, 3}, {kEarth, 1}}}},   // 巳 丙庚戊
    {2, {{{kFire, 7}, {kEarth, 3}}}},                // 午 丁己
    {3, {{{kEarth, 6}, {kFire, 3}, {kWood, 1}}}},    // 未 己丁乙
    {3, {{{kMetal, 6}, {kWater, 3}, {kEarth, 1}}}},  // 申 庚壬戊
    {1, {{{kMetal, 10}}}},                           // 酉 辛
    {3, {{{kEarth, 6}, {kMetal, 3}, {kFire, 1}}}},   // 戌 戊辛丁
    {2, {{{kWater, 7}, {kWood, 3}}}},                // 亥 壬甲
};

// Index of a two-byte character in a text of two-byte characters; -1 when absent.
int index_in(std::string_view chars, std::string_view c) {
    // Compares byte pairs at even offsets only, so a match never starts inside a character; c must
    // have at least two bytes.
    for (std::size_t i = 0; i + 1 < chars.size(); i += 2)
        if (chars[i] == c[0] && chars[i + 1] == c[1]) return static_cast<int>(i / 2);
    return -1;
}

int element_index(std::string_view c) {
    for (int i = 0; i < 5; ++i)
        if (kElements[i] == c) return i;
    return -1;
}

// Adds a pillar's points; false when it is not a stem followed by a branch.
bool count_pillar(std::string_view pillar, int weight, std::array<int, 5>& tenths) {
    // A stem adds one point whatever the weight; only hidden stems are multiplied. Month 辛酉 at
    // weight 2 thus gives metal 10 + 2×10 = 30 tenths.
    if (pillar.size() != 4) return false;
    const int stem = index_in(kStems, pillar.substr(0, 2));
    const int branch = index_in(kBranches, pillar.substr(2, 2));
    if (stem < 0 || branch < 0) return false;
    tenths[kStemElement[stem]] += 10;
    const Hidden& h = kHidden[branch];
    for (int i = 0; i < h.count; ++i) tenths[h.stems[i][0]] += h.stems[i][1] * weight;
    return true;
}

// The element of the candidates with the fewest (or most) points; ties to the earlier in
// 金木水火土 order. -1 when no element is a candidate.
template <typename Pick>
int extreme(const std::array<int, 5>& tenths, bool fewest, Pick candidate) {
    int best = -1;
    for (int e = 0; e < 5; ++e) {
        if (!candidate(e)) continue;
        // The strict comparison keeps the earlier element on ties, so wood wins over fire when
        // both have 0.
        if (best < 0 || (fewest ? tenths[e] < tenths[best] : tenths[e] > tenths[best])) best = e;
    }
    return best;
}

std::string element_text(std::initializer_list<int> elements) {
    std::string out;
    for (int e : elements)
        if (e >= 0) out += kElements[e];
    return out;
}

// The element characters of a text in their first order, each once, skipping those in except.
std::string distinct_elements(std::string_view text, std::string_view except = {}) {
    std::string out;
    // Steps one byte for single-byte characters and two after a lead byte of 0x81 or more, so "|"
    // or spaces are skipped without splitting a character.
    for (std::size_t i = 0; i + 1 < text.size();) {
        const std::string_view c = text.substr(i, 2);
        const bool lead = static_cast<unsigned char>(text[i]) >= 0x81;
        i += lead ? 2 : 1;
        if (!lead || element_index(c) < 0) continue;
        // An element already taken, or one listed in except, is dropped.
        if (index_in(out, c) < 0 && index_in(except, c) < 0) out += c;
    }
    return out;
}

std::string points_text(int tenths) {
    char buf[16];
    // Tenths print as points with one decimal: 47 gives "4.7".
    std::snprintf(buf, sizeof buf, "%d.%d", tenths / 10, tenths % 10);
    return buf;
}

}  // namespace

std::string_view strength_name(Strength strength) {
    switch (strength) {
        case Strength::Strong:
            return "身强";
        case Strength::Weak:
            return "身弱";
        case Strength::Balanced:
            // Balanced, and any other value, falls through to "中和".
            break;
    }
    return "中和";
}

std::string element_choice_text(const ElementChoice& choice) {
    return choice.favourable + "|" + choice.unfavourable;
}

ElementChoice element_choice_from_text(std::string_view text) {
    const std::size_t bar = text.find('|');
    ElementChoice c;
    // Without a bar the whole text is favourable. The unfavourable list drops any element already
    // favourable, so "木火|火金" gives 木火 and 金.
    c.favourable = distinct_elements(text.substr(0, bar));
    if (bar != std::string_view::npos)
        c.unfavourable = distinct_elements(text.substr(bar + 1), c.favourable);
    return c;
}

ElementChoice saved_element_choice() {
    return element_choice_from_text(settings_read(kElementChoiceKey));
}

bool save_element_choice(const ElementChoice& choice) {
    // An empty choice is stored as an empty value rather than as a lone "|".
    return settings_write(kElementChoiceKey, choice.empty() ? "" : element_choice_text(choice));
}

std::string ElementBalance::day_master_element() const {
    // Empty text while no day master is set or the index is out of range.
    return day_master >= 0 && day_master < 5 ? std::string(kElements[day_master]) : std::string();
}

std::optional<ElementBalance> element_balance(const FourPillars& pillars) {
    ElementBalance b;
    std::array<int, 5>& t = b.tenths;
    // Year and day weigh 1 and the month 2; any malformed pillar makes the whole balance
    // unavailable.
    if (!count_pillar(pillars.year, 1, t) || !count_pillar(pillars.month, 2, t) ||
        !count_pillar(pillars.day, 1, t))
        return std::nullopt;
    // An empty hour pillar marks the balance date-only and adds nothing; a non-empty hour pillar
    // must be valid.
    b.date_only = pillars.hour.empty();
    if (!b.date_only && !count_pillar(pillars.hour, 1, t)) return std::nullopt;

    // The day pillar passed count_pillar above, so this stem index is 0 or more.
    const int me = kStemElement[index_in(kStems, pillars.day.substr(0, 2))];
    const int mother = kGeneratedBy[me];
    b.day_master = me;
    auto supporting = [&](int e) { return e == me || e == mother; };
    // Example 戊子 辛酉 癸丑 庚申 gives metal 47, water 26, earth 17, wood 0 and fire 0 tenths. The day
    // master 癸 is water and its mother is metal, so support is 73 and opposition 17.
    for (int e = 0; e < 5; ++e) (supporting(e) ? b.support : b.opposition) += t[e];

    // Strong needs support more than 5 tenths above opposition. In the example 73 > 22, so
    // favourable is the two weakest others, 木火 (wood first on the tie), and unfavourable is the
    // strongest supporter, 金.
    if (b.support > b.opposition + 5) {
        b.strength = Strength::Strong;
        const int first = extreme(t, true, [&](int e) { return !supporting(e); });
        const int second = extreme(t, true, [&](int e) { return !supporting(e) && e != first; });
        b.favourable = element_text({first, second});
        b.unfavourable = element_text({extreme(t, false, supporting)});
    } else if (b.support < b.opposition - 5) {
        b.strength = Strength::Weak;
        // A weak day master takes its mother first, then its own element; the strongest opposing
        // element is unfavourable.
        b.favourable = element_text({mother, me});
        b.unfavourable = element_text({extreme(t, false, [&](int e) { return !supporting(e); })});
    } else {
        b.strength = Strength::Balanced;
        // Balanced: the weakest element overall and the one it generates are favourable; the
        // strongest of the other three is unfavourable.
        const int least = extreme(t, true, [](int) { return true; });
        const int next = kGenerates[least];
        b.favourable = element_text({least, next});
        b.unfavourable =
            element_text({extreme(t, false, [&](int e) { return e != least && e != next; })});
    }
    return b;
}

std::optional<ElementBalance> element_balance(const BaziReading& reading) {
    return element_balance(reading.pillars);
}

std::optional<FourPillars> date_pillars(int year, int month, int day) {
    // Noon gives a valid date-time for any date. The hour pillar is then cleared, which
    // element_balance reads as date-only.
    FourPillars p = four_pillars(DateTime{year, month, day, 12});
    if (p.empty()) return std::nullopt;
    p.hour.clear();
    return p;
}

void apply_element_choice(ElementBalance& balance, const ElementChoice& choice) {
    // An empty choice keeps the computed lists and leaves custom unset.
    if (choice.empty()) return;
    balance.favourable = choice.favourable;
    balance.unfavourable = choice.unfavourable;
    balance.custom = true;
}

std::optional<ElementBalance> element_balance_of_birth(const BirthInfo& birth,
                                                       const ElementChoice& choice) {
    std::optional<ElementBalance> b;
    if (const auto t = birth_date_time_of(birth)) {
        b = element_balance(four_pillars(*t));
    } else {
        // When the full date-time fails, for example with hour "未知", hour "12" is used only to
        // check and parse the date. The balance then comes from the three date pillars, and an
        // invalid date gives nothing.
        BirthInfo noon = birth;
        noon.hour = "12";
        if (const auto d = birth_date_time_of(noon))
            if (const auto p = date_pillars(d->year, d->month, d->day)) b = element_balance(*p);
    }
    if (b) apply_element_choice(*b, choice);
    return b;
}

ElementFit element_fit(std::string_view given_elements, const ElementBalance& balance) {
    ElementFit fit;
    auto given_has = [&](std::string_view e) { return index_in(given_elements, e) >= 0; };
    // Both lists are walked in the balance's own order, so supplies follows the favourable order,
    // not the name's.
    for (std::size_t i = 0; i + 1 < balance.favourable.size(); i += 2)
        if (given_has(balance.favourable.substr(i, 2)))
            fit.supplies += balance.favourable.substr(i, 2);
    for (std::size_t i = 0; i + 1 < balance.unfavourable.size(); i += 2)
        if (given_has(balance.unfavourable.substr(i, 2)))
            fit.carries += balance.unfavourable.substr(i, 2);
    return fit;
}

ElementFit element_fit_of_name(std::string_view given, const ElementBalance& balance) {
    std::string elements;
    for (std::size_t i = 0; i + 1 < given.size(); i += 2)
        elements += lookup_element(given.substr(i, 2));
    return element_fit(elements, balance);
}

std::vector<ElementFitNote> element_fit_notes(std::string_view given,
                                              const ElementBalance& balance) {
    // The characters of the given name holding an element of list, "「林」属木，「森」属木".
    auto holders = [&](std::string_view list) {
        std::string out;
        for (std::size_t i = 0; i + 1 < given.size(); i += 2) {
            const std::string_view ch = given.substr(i, 2);
            const std::string e = lookup_element(ch);
            // Characters whose looked-up element is not one two-byte element are left out.
            if (e.size() != 2 || index_in(list, e) < 0) continue;
            out += (out.empty() ? "「" : "，「") + std::string(ch) + "」属" + e;
        }
        return out;
    };
    const std::string whose = balance.custom ? "自定的" : "八字的";
    const ElementFit fit = element_fit_of_name(given, balance);
    std::vector<ElementFitNote> notes;
    // Each name gets a supplies note or, when favourable elements exist, a not-supplied note. A
    // name carrying an unfavourable element gets a second, warning note.
    if (!fit.supplies.empty())
        notes.push_back(
            {false, "名字中" + holders(fit.supplies) + "，补了" + whose + "喜用神" + fit.supplies});
    else if (!balance.favourable.empty())
        notes.push_back({false, "名字没有补上" + whose + "喜用神" + balance.favourable});
    if (!fit.carries.empty())
        notes.push_back({true, "名字中" + holders(fit.carries) + "，是" + whose + "忌神"});
    return notes;
}

std::string element_fit_html(std::string_view given, const ElementBalance& balance) {
    const std::vector<ElementFitNote> notes = element_fit_notes(given, balance);
    // No notes means no favourable element and nothing carried, so nothing is shown.
    if (notes.empty()) return {};
    std::string out = "<p><b>喜用神：</b>日主" + balance.day_master_element() +
                      std::string(strength_name(balance.strength)) + "，喜" + balance.favourable +
                      (balance.unfavourable.empty() ? "" : "，忌") + balance.unfavourable +
                      (balance.custom ? "（自定）" : "") +
                      (balance.date_only ? "（未知时辰，按年、月、日三柱）" : "") + "。";
    // The method note is left out for a custom choice, whose lists were not computed by
    // element_balance.
    if (!balance.custom) out += "按日主强弱计算，未作调候，不论从格。";
    for (const ElementFitNote& n : notes)
        out += (n.warning ? "<font color=\"#c00000\">" : "") + n.text + "。" +
               (n.warning ? "</font>" : "");
    return out + "</p>\r\n";
}

int element_fit_rank(const ElementFit& fit) {
    // 0 supplies without carrying, 1 both, 2 neither, 3 carries only.
    if (!fit.supplies.empty()) return fit.carries.empty() ? 0 : 1;
    return fit.carries.empty() ? 2 : 3;
}

std::string favourable_elements_note(const ElementBalance& b) {
    auto listed = [](const std::string& e) { return e.empty() ? std::string("无") : e; };
    return "日主" + b.day_master_element() + "，" + std::string(strength_name(b.strength)) +
           "；喜用神" + listed(b.favourable) + "，忌神" + listed(b.unfavourable) +
           (b.custom ? "（自定）" : "") + (b.date_only ? "（未知时辰，按年、月、日三柱）" : "");
}

std::string element_balance_html(const ElementBalance& b) {
    std::string out = "<p><b>日主与喜用神</b></p>\r\n<p>日主：" + b.day_master_element();
    if (b.date_only) out += "（未知时辰，只计年、月、日三柱）";
    out += "</p>\r\n<table cellspacing=\"2\">\r\n";
    for (int e = 0; e < 5; ++e) {
        // Bars of 20 pixels a point: the most any element can hold, 9 points, stays inside a page.
        const int width = b.tenths[e] * 2;
        out += "<tr><td>" + std::string(kElements[e]) + "</td><td>";
        // Zero tenths leave the cell empty instead of drawing a zero-width bar; 47 tenths draws 94
        // pixels beside "4.7".
        if (width > 0)
            out +=
                "<table cellspacing=\"0\" cellpadding=\"0\"><tr><td bgcolor=\"#4a7ebb\" width=\"" +
                std::to_string(width) + "\" height=\"10\"></td></tr></table>";
        out += "</td><td>" + points_text(b.tenths[e]) + "</td></tr>\r\n";
    }
    out += "</table>\r\n<p>生扶 " + points_text(b.support) + "，克泄耗 " +
           points_text(b.opposition) + "，" + std::string(strength_name(b.strength)) + "</p>\r\n";
    out += "<p>喜用神：" + (b.favourable.empty() ? std::string("无") : b.favourable) + "　忌神：" +
           (b.unfavourable.empty() ? std::string("无") : b.unfavourable) +
           (b.custom ? "（自定）" : "") + "</p>\r\n";
    out += "<p>按日主强弱计算，未作调候，不论从格。</p>\r\n";
    return out;
}

}  // namespace lancheng
