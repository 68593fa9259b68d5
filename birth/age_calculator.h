#pragma once
// The baby age calculator: a book of named birthdays in "Birthday.txt" (one
// name + "|" + year + "年" + month + "月" + day + "日" per CR LF line) and the ages they give.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"

namespace lancheng {

inline constexpr std::string_view kDuplicateBirthdayMessage = "已存在相同记录";
inline constexpr std::string_view kDueDateText = "预产期";

// One row of the list "超级列表框_年龄".
struct AgeRow {
    std::size_t line = 0;  // index of the line in the book
    std::string name, birthday, blank;
    std::string years;   // "1.5周岁", "0.027周岁", or "预产期" for a birthday still to come
    std::string months;  // "18.3个月"; "还有5.6个月" before the birth
    std::string days;    // "549天"; "距出生还有169天" before the birth

    friend bool operator==(const AgeRow&, const AgeRow&) = default;
};

// The edit boxes' texts of one record.
struct BirthdayFields {
    std::string name, year, month, day;

    friend bool operator==(const BirthdayFields&, const BirthdayFields&) = default;
};

// The book line of a record. "|" and line breaks are taken out of the texts, so a record
// always stays one line of two fields.
std::string birthday_line(const BirthdayFields& fields);
// The record of a line; nothing when the line is not name "|" year "年" month "月" day "日".
std::optional<BirthdayFields> birthday_fields(std::string_view line);

// Age text: days / divisor rounded to one decimal, or to three when one decimal gives 0;
// trailing zeros dropped ("2", "1.5", "0.027").
std::string age_number_text(long days, int divisor);

// The row of a line as of today; nothing for a line without exactly two fields. A line whose
// date cannot be read shows its texts with empty ages.
std::optional<AgeRow> age_row_of(std::string_view line, std::size_t index, const DateTime& today);

// The lines of a book file (none when it does not exist) and the rows they give.
std::vector<std::string> read_birthday_book(std::string_view path);
std::vector<AgeRow> age_rows(const std::vector<std::string>& lines, const DateTime& today);

// "" when year, month and day are numbers naming a day of the calendar; else the message that
// refuses them ("“2023年4月31日”不是有效的日期，请检查年、月、日").
std::string birthday_date_problem(const BirthdayFields& fields);

// Book changes; each answers "" when done, or the message to show: the date problem, "已存在相同
// 记录" when the edited line is in the book already, or a failure to write the file. modify and
// remove address the line by its index; an index outside the book changes nothing.
std::string add_birthday(std::string_view path, const BirthdayFields& fields);
std::string modify_birthday(std::string_view path, std::size_t line, const BirthdayFields& fields);
std::string remove_birthday(std::string_view path, std::size_t line);

}  // namespace lancheng
