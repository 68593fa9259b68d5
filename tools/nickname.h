#pragma once
// Nickname naming: the nicknames of one pattern from the shipped list (and from the formal
// name's characters), each judged by the 81-number table for the nickname's and the surname's
// Kangxi strokes.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generation/result_list.h"
#include "generation/run_control.h"

namespace lancheng {

enum class NicknameType { doubled, xiao, er };  // 【AA】型, 【小A】型, 【A儿】型

// "【AA】型", "【小A】型", "【A儿】型".
std::string_view nickname_type_caption(NicknameType type);

// Columns of the nickname list.
enum NicknameColumn {
    kNickNumberColumn = 0,  // 编号
    kNickNameColumn,        // 小名
    kNickReadingsColumn,    // 读音: first reading of each character, tone-marked, each + blank
    kNickElementsColumn,    // 五行
    kNickStrokesColumn,     // 康熙笔画: "8+8=16"
    kNickEvaluationColumn,  // 评价 (双击复制)
    kNickVerdictColumn,     // 吉凶
    kNickValueColumn,       // 数值: 大凶 1 ... 大吉 6, else 0
    kNicknameColumnCount
};

inline constexpr std::string_view kNicknameBanner =
    "小名，又称“乳名”，主要侧重好听、易记、叫起来顺口，但是也要注重数理评价。"
    "同一小名，不同人使用，数理评价不同。";
// Shown for a number beyond the 81-number table, with the verdict "无" and the value 0.
inline constexpr std::string_view kBeyondTableText = "此数超出八十一数之外";

// The shipped nickname list and exclusion text (GBK).
std::string_view nickname_list_text();
std::string_view nickname_exclusion_text();

// 大凶 1, 凶 2, 平 3, 半吉 4, 吉 5, 大吉 6, anything else 0.
int verdict_value(std::string_view verdict);

// The Kangxi strokes the number adds for the surname: a compound surname counts both
// characters.
int surname_nickname_strokes(std::string_view surname);

// One row (the running number left empty); nothing when a character has no reading (a Latin
// letter, a digit, an odd byte) or the nickname is empty.
std::optional<std::vector<std::string>> score_nickname(std::string_view nickname,
                                                       int surname_strokes);

// The formal name as the window takes it: blanks removed, a leading surname removed.
std::string formal_given_name(std::string_view formal, std::string_view surname);

// The candidate lines: the list, then the two nicknames made of the formal name's first and
// last character for the pattern.
std::vector<std::string> nickname_candidates(NicknameType type, std::string_view formal_given);

bool matches_nickname_type(std::string_view nickname, NicknameType type);
// True when the nickname occurs anywhere in the exclusion text.
bool excluded_nickname(std::string_view nickname);

// Every candidate of the pattern that is not excluded, once each, scored and sorted by value,
// highest first, and numbered. progress gets the candidate index (1-based) and the count.
ReportList generate_nicknames(std::string_view surname, NicknameType type, std::string_view formal,
                              const std::function<void(std::size_t, std::size_t)>& progress = {},
                              const RunControl* control = nullptr);

// The list with the single custom nickname (blanks removed); empty when it gives no row.
ReportList custom_nickname_list(std::string_view surname, std::string_view nickname);

// Sorts by value, highest first, and renumbers from 1.
void sort_nicknames(ReportList& list);

// The window's closing message after a generation.
std::string nickname_done_message(std::string_view surname);
// The two texts of "自定义测算": the explanation and the input box prompt.
std::string nickname_custom_hint(std::string_view surname);
std::string nickname_custom_prompt(std::string_view surname);

}  // namespace lancheng
