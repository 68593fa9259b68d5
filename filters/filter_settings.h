#pragma once
// The conditions of one filter run ("设置筛选条件") and the row tests that apply them. The list
// filter, the classic filter and the command line all test names through these functions; the
// windows only read their controls into a FilterSettings.
#include <cstdint>
#include <string>
#include <string_view>

#include "generation/result_list.h"

namespace lancheng {

// A set of the five elements, kept as bits in the order 金, 木, 水, 火, 土.
class ElementSet {
  public:
    ElementSet() = default;
    // The elements named in a text such as "金木" (other characters are ignored).
    static ElementSet from_text(std::string_view text);

    void set(int index, bool on = true);
    bool has(int index) const { return index >= 0 && index < 5 && (bits_ >> index) & 1U; }
    // True for an element text in the set; false for "未" and anything else.
    bool has(std::string_view element) const;
    bool empty() const { return bits_ == 0; }
    int count() const;
    std::uint8_t bits() const { return bits_; }
    // The members as element characters in 金, 木, 水, 火, 土 order.
    std::string text() const;
    friend bool operator==(const ElementSet&, const ElementSet&) = default;

  private:
    std::uint8_t bits_ = 0;
};

// The element characters in display order.
inline constexpr std::string_view kElementNames[5] = {"金", "木", "水", "火", "土"};

// Which page the conditions come from; the fifth page is "按辈份取名" in the classic filter and
// "还原" in the list filter.
enum class FilterPage { Elements, Strokes, Pinyin, Text, Fifth };

enum class StrokeKind { Simplified, Kangxi };

// The stroke count of one character in the given table, as char_lookup.h counts it.
int strokes_of(std::string_view ch, StrokeKind kind);

// An inclusive range of a range box. An unchecked box tests nothing (its range reads [0, 999],
// and a character outside the simplified table, counted -1, still passes it).
struct StrokeRange {
    bool on = false;
    int from = 0, to = 999;
    bool contains(int n) const { return !on || (n >= from && n <= to); }
    friend bool operator==(const StrokeRange&, const StrokeRange&) = default;
};

struct FilterSettings {
    FilterPage page = FilterPage::Elements;

    ElementSet second_elements, third_elements, required_elements, forbidden_elements;
    // The group check boxes; only the classic filter consults them.
    bool second_elements_on = false, third_elements_on = false, required_on = false,
         forbidden_on = false;

    StrokeKind stroke_kind = StrokeKind::Simplified;
    StrokeRange second_strokes, third_strokes, total_strokes;

    // Lower-cased; empty when the check box is not checked. The classic filter also needs to
    // know a checked box with an empty text, hence the flags.
    std::string second_pinyin, third_pinyin, any_pinyin;
    bool second_pinyin_on = false, third_pinyin_on = false, any_pinyin_on = false;

    std::string required_text;
    // "寓意包含": a given character's gloss or naming sense must hold this text.
    std::string meaning_text;

    // Classic filter, page "按辈份取名": the character and its position (2 or 3; 0 for none).
    std::string generation_char;
    int generation_position = 0;
};

// ASCII letters lower-cased, other bytes kept (GBK trail bytes are never letters' leads here).
std::string lower_ascii(std::string_view text);

// The facts of one full name that the row tests compare.
struct NameFacts {
    std::string surname;                   // one or two characters
    std::string first, second;             // the given characters; second empty if absent
    std::string surname_elements, e1, e2;  // elements ("未" when unknown; e2 empty if absent)
};

// The list filter's test of one row on the settings' page: the element page reads the row's
// element string (one element per character, surname first), the stroke and pinyin pages look
// the characters up, the text page searches the full name and
// the meanings of the given characters. The fifth page keeps every row.
bool list_row_passes(const FilterSettings& s, std::string_view full_name, std::string_view given,
                     std::string_view element_string);
// The same test in the form filter_result_list takes.
RowTest list_row_test(const FilterSettings& settings);

// Surname lock: the element of the surname when it is one of the five (index in 金木水火土
// order), else -1; the element text itself ("未" when unknown).
struct SurnameLock {
    int index = -1;
    std::string element = "未";
};
SurnameLock surname_lock(std::string_view surname);
// "设置筛选条件(姓氏" + surname + "的属性为" + E + ",因此为固定选项)", or "设置筛选条件" when E is
// "未".
std::string filter_caption(std::string_view surname, const SurnameLock& lock);

inline constexpr std::string_view kFilterCaption = "设置筛选条件";
inline constexpr int kMaxRequiredElements = 3;
inline constexpr std::string_view kTooManyElementsMessage = "选择的五行属性总数不能超过3个";
inline constexpr std::string_view kErrorTitle = "错误";
inline constexpr std::string_view kRunBusyMessage = "请在全部运算后完再进行筛选!";
inline constexpr std::string_view kCompoundSurnameMessage = "筛选功能暂时只对单姓开放,不支持复姓";
inline constexpr std::string_view kOneGenerationCharMessage = "辈份只能限定一个字";
inline constexpr std::string_view kRestoreQuestion = "是否确定还原到初始状态?";
inline constexpr std::string_view kStrokeKindKey = "简体选择";

// True when more required elements are chosen than the windows allow.
inline bool required_limit_exceeded(const ElementSet& required) {
    return required.count() > kMaxRequiredElements;
}

}  // namespace lancheng
