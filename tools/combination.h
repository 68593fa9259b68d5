#pragma once
// Combination naming: the distinct Chinese characters of a free text, and every two-character
// given name formed from them after the surname, scored and listed best first.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "generation/result_list.h"
#include "generation/run_control.h"

namespace lancheng {

// The input box's text when no archive is there yet.
inline constexpr std::string_view kCombinationDefaultText =
    "圣诚杰泽鹤轩辉皓君玮豪博鼎楷国益佑天南泰宇";
// The archive of the last accepted characters, in the data subdirectory.
inline constexpr std::string_view kCombinationArchiveName = "组词模式存档.txt";
// An input of this many distinct characters or more is refused.
inline constexpr std::size_t kCombinationCharLimit = 100;
inline constexpr std::string_view kCombinationLimitMessage =
    "为保证正常运行,请不要输入超过100个汉字.当前字数:";

// Full-width ASCII (the GBK row A3) becomes its ASCII letter, the full-width blank a blank.
std::string to_half_width(std::string_view gbk_text);

// The input as the box shows it after "确定": half-width, without digits, Latin letters, ASCII
// punctuation, line ends, blanks and the common Chinese marks.
std::string clean_combination_text(std::string_view gbk_text);

// The double-byte characters of a text in order of first appearance; single bytes are skipped.
std::vector<std::string> extract_combination_chars(std::string_view gbk_text);

// data subdirectory + "组词模式存档.txt".
std::string combination_archive_path();
// The archive's text; empty when there is none.
std::string read_combination_archive();
// False when the archive cannot be written.
bool write_combination_archive(const std::vector<std::string>& chars);

// The row of surname + first + second.
ResultRow combination_row(std::string_view surname, std::string_view first,
                          std::string_view second);

// Progress of a generation: names formed so far and the number to form.
using CombinationProgress = std::function<void(std::size_t done, std::size_t total)>;

// Every name surname + g + k for g and k running over chars in order (g == k included),
// sorted by score, highest first. A stop asked of control ends the enumeration early and returns
// the rows formed so far, unsorted. progress is called every `every` names and at the end.
ResultList generate_combinations(std::string_view surname, const std::vector<std::string>& chars,
                                 const CombinationProgress& progress = {},
                                 const RunControl* control = nullptr, std::size_t every = 100);

// The given name of a listed name when it starts with the surname (the part after it); empty
// when it does not.
std::string listed_given_name(std::string_view name, std::string_view surname);

// Sorts a combination list by score, highest first (numerically).
void sort_combinations(ResultList& list);

}  // namespace lancheng
