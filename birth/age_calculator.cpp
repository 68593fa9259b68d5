/*
 * Keeps a birthday book: a file of lines of the form name|2008年8月8日, each ended by CRLF.
 * birthday_line builds such a line from the fields, and birthday_fields parses one back.
 * age_row_of turns a line into its age texts against today's date. add_birthday, modify_birthday
 * and remove_birthday each read the whole book, change one line and write all of it back. They
 * return an empty string on success, or otherwise a message to show.
 */
#include "birth/age_calculator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/file_io.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

constexpr std::string_view kWriteFailure = "无法保存生日记录";

// Strips '|', CR and LF so that no field can add a second separator or split the line when the
// book is read back.
std::string clean(std::string_view text) {
    std::string s = gbk_replace_all(text, "|", "");
    s = gbk_replace_all(s, "\r", "");
    return gbk_replace_all(s, "\n", "");
}

// Reads at most four digits from pos, then requires word right after them. On success pos is moved
// past word. For "2008年8月" it reads 2008, then 年. A fifth digit stops the loop and then fails the
// word check.
std::optional<int> read_number_before(std::string_view text, std::size_t& pos,
                                      std::string_view word) {
    const std::size_t start = pos;
    int value = 0;
    while (pos < text.size() && pos - start < 4 && text[pos] >= '0' && text[pos] <= '9')
        value = value * 10 + (text[pos++] - '0');
    if (pos == start || text.substr(pos, word.size()) != word) return std::nullopt;
    pos += word.size();
    return value;
}

// Every line, the last included, ends in CRLF; read_birthday_book drops the CR again.
bool write_book(std::string_view path, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const auto& line : lines) bytes += line + "\r\n";
    return write_file(path, bytes);
}

}  // namespace

std::string birthday_line(const BirthdayFields& f) {
    return clean(f.name) + "|" + clean(f.year) + "年" + clean(f.month) + "月" + clean(f.day) + "日";
}

// The date must be exactly number年number月number日 with nothing after it. The numbers are
// re-rendered by to_string, so "08" comes back as "8".
std::optional<BirthdayFields> birthday_fields(std::string_view line) {
    const auto parts = gbk_split(line, "|");
    if (parts.size() != 2) return std::nullopt;
    const std::string& date = parts[1];
    std::size_t pos = 0;
    const auto y = read_number_before(date, pos, "年");
    const auto m = y ? read_number_before(date, pos, "月") : std::nullopt;
    const auto d = m ? read_number_before(date, pos, "日") : std::nullopt;
    if (!d || pos != date.size()) return std::nullopt;
    return BirthdayFields{parts[0], std::to_string(*y), std::to_string(*m), std::to_string(*d)};
}

// Rounds to one decimal and falls back to three when that gives zero, then trims trailing zeros
// and the point. 400/365 gives "1.1", 365/365 gives "1", 10/365 gives "0.027", and 0 gives "0".
std::string age_number_text(long days, int divisor) {
    const double value = static_cast<double>(days) / divisor;
    double rounded = std::round(value * 10) / 10;
    int decimals = 1;
    if (rounded == 0) {
        rounded = std::round(value * 1000) / 1000;
        decimals = 3;
    }
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, rounded);
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    return s == "-0" ? "0" : s;
}

// A line without exactly one '|' gives no row. A line with an unreadable or impossible date still
// gives a row with the name and the raw date, but no age texts are set.
std::optional<AgeRow> age_row_of(std::string_view line, std::size_t index, const DateTime& today) {
    const auto parts = gbk_split(line, "|");
    if (parts.size() != 2) return std::nullopt;
    AgeRow row;
    row.line = index;
    row.name = parts[0];
    row.birthday = parts[1];
    const auto f = birthday_fields(line);
    if (!f) return row;
    const int y = std::stoi(f->year), m = std::stoi(f->month), d = std::stoi(f->day);
    if (!is_valid_date(y, m, d)) return row;
    const long days = day_number(today.year, today.month, today.day) - day_number(y, m, d);
    // A negative difference means the date lies after today.
    if (days < 0) {
        // A due date: how long until the birth, never a negative age.
        row.years = kDueDateText;
        row.months = "还有" + age_number_text(-days, 30) + "个月";
        row.days = "距出生还有" + std::to_string(-days) + "天";
    } else {
        row.years = age_number_text(days, 365) + "周岁";
        row.months = age_number_text(days, 30) + "个月";
        row.days = std::to_string(days) + "天";
    }
    return row;
}

// A missing or unreadable file gives an empty book. A final line break adds no empty line, but
// blank lines in the middle are kept.
std::vector<std::string> read_birthday_book(std::string_view path) {
    std::string bytes;
    if (!read_file(path, bytes)) return {};
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        if (end == std::string::npos) end = bytes.size();
        std::string line = bytes.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.pop_back();
        lines.push_back(std::move(line));
        start = end + 1;
    }
    return lines;
}

// line holds the position in the book, not in rows, because skipped lines leave gaps;
// modify_birthday and remove_birthday take that position.
std::vector<AgeRow> age_rows(const std::vector<std::string>& lines, const DateTime& today) {
    std::vector<AgeRow> rows;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (auto row = age_row_of(lines[i], i, today)) rows.push_back(std::move(*row));
    return rows;
}

// Checks the line as it would be saved, so cleaning and parsing apply, and it also requires a year
// of at least 1. The message quotes the text after the '|'.
std::string birthday_date_problem(const BirthdayFields& fields) {
    const std::string line = birthday_line(fields);
    if (const auto f = birthday_fields(line)) {
        const int y = std::stoi(f->year), m = std::stoi(f->month), d = std::stoi(f->day);
        if (y >= 1 && is_valid_date(y, m, d)) return {};
    }
    return "“" + line.substr(line.find('|') + 1) + "”不是有效的日期，请检查年、月、日";
}

// A duplicate is an identical line, meaning the same name and the same date.
std::string add_birthday(std::string_view path, const BirthdayFields& fields) {
    if (std::string problem = birthday_date_problem(fields); !problem.empty()) return problem;
    auto lines = read_birthday_book(path);
    const std::string line = birthday_line(fields);
    if (std::find(lines.begin(), lines.end(), line) != lines.end())
        return std::string(kDuplicateBirthdayMessage);
    lines.push_back(line);
    return write_book(path, lines) ? std::string() : std::string(kWriteFailure);
}

// An index past the end returns an empty string and writes nothing. The duplicate check runs over
// every line, the one at index included.
std::string modify_birthday(std::string_view path, std::size_t index,
                            const BirthdayFields& fields) {
    auto lines = read_birthday_book(path);
    if (index >= lines.size()) return {};
    if (std::string problem = birthday_date_problem(fields); !problem.empty()) return problem;
    const std::string line = birthday_line(fields);
    if (std::find(lines.begin(), lines.end(), line) != lines.end())
        return std::string(kDuplicateBirthdayMessage);
    lines[index] = line;
    return write_book(path, lines) ? std::string() : std::string(kWriteFailure);
}

std::string remove_birthday(std::string_view path, std::size_t index) {
    auto lines = read_birthday_book(path);
    if (index >= lines.size()) return {};
    lines.erase(lines.begin() + static_cast<long>(index));
    return write_book(path, lines) ? std::string() : std::string(kWriteFailure);
}

}  // namespace lancheng
