/*
 * Turns the texts of the birth lists into birth records, checks them, and prepares the lists'
 * items and default selections. birth_text joins the four texts with their unit words, and
 * birth_date_time_of parses that joined text back with read_field. Any text that is not plain
 * digits, such as hour "未知", therefore yields no date-time. birth_fields_problem uses plain_number
 * to name the wrong field.
 */
#include "birth/birth_info.h"

namespace lancheng {

BirthInfo read_birth_info(BirthSource source, const BirthListTexts& main_window,
                          const BirthListTexts& bazi_tab) {
    const BirthListTexts& t = source == BirthSource::MainWindow ? main_window : bazi_tab;
    BirthInfo info;
    // Only the main window's kind is read, and only for an index of 0-2; otherwise info keeps its
    // default Birthday.
    if (source == BirthSource::MainWindow && t.kind_index >= 0 && t.kind_index <= 2)
        info.kind = static_cast<BirthKind>(t.kind_index);
    info.year = t.year;
    info.month = t.month;
    info.day = t.day;
    info.hour = t.hour;
    return info;
}

std::string birth_text(const BirthInfo& info) {
    return info.year + "年" + info.month + "月" + info.day + "日" + info.hour + "时";
}

namespace {

// Reads 1 to max_digits decimal digits followed by the word; advances pos past both.
bool read_field(std::string_view text, std::size_t& pos, int max_digits, std::string_view word,
                int& value) {
    const std::size_t start = pos;
    value = 0;
    // At most max_digits digits are taken, so "20081年" reads 2008 and then fails on "1" where "年"
    // is expected.
    while (pos < text.size() && pos - start < static_cast<std::size_t>(max_digits) &&
           text[pos] >= '0' && text[pos] <= '9')
        value = value * 10 + (text[pos++] - '0');
    if (pos == start || text.substr(pos, word.size()) != word) return false;
    pos += word.size();
    return true;
}

}  // namespace

std::optional<DateTime> birth_date_time_of(const BirthInfo& info) {
    const std::string text = birth_text(info);
    std::size_t pos = 0;
    DateTime t;
    // "2008年9月10日15时" parses to 2008-9-10 15:00. Hour "未知" fails at the hour field, and trailing
    // text fails the position check.
    if (!read_field(text, pos, 4, "年", t.year) || !read_field(text, pos, 2, "月", t.month) ||
        !read_field(text, pos, 2, "日", t.day) || !read_field(text, pos, 2, "时", t.hour) ||
        pos != text.size() || !is_valid_date_time(t))
        return std::nullopt;
    return t;
}

namespace {
// A plain decimal number of 1 to max_digits digits and nothing else; -1 otherwise.
int plain_number(std::string_view text, std::size_t max_digits) {
    // Empty, over-long or non-digit text gives -1; four digits at most cannot overflow an int.
    if (text.empty() || text.size() > max_digits) return -1;
    int n = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return -1;
        n = n * 10 + (c - '0');
    }
    return n;
}
}  // namespace

std::string birth_fields_problem(const BirthInfo& info, bool hour_may_be_unknown) {
    const int year = plain_number(info.year, 4);
    // year < 1 rejects both -1 (not a number) and 0.
    if (year < 1) return "出生年份应为1到9999的数字：" + info.year;
    const int month = plain_number(info.month, 2);
    if (month < 1 || month > 12) return "出生月份应为1到12的数字：" + info.month;
    const int day = plain_number(info.day, 2);
    // The day is checked against the parsed year and month: 2023/2/29 is refused, while 2024/2/29
    // passes.
    if (day < 1 || !is_valid_date(year, month, day))
        return "出生日期不存在：" + info.year + "年" + info.month + "月" + info.day + "日";
    // "未知" passes only when allowed and skips the hour check.
    if (hour_may_be_unknown && info.hour == "未知") return {};
    const int hour = plain_number(info.hour, 2);
    if (hour < 0 || hour > 23)
        return std::string(hour_may_be_unknown ? "出生时辰应为0到23的数字或“未知”："
                                               : "出生时辰应为0到23的数字：") +
               info.hour;
    return {};
}

BirthInputStates birth_input_states(BirthKind kind, bool manual_checked) {
    BirthInputStates s;
    // A due date disables only the hour; an unknown birth disables all four date inputs.
    if (kind == BirthKind::DueDate) s.hour = false;
    if (kind == BirthKind::Unknown) s.year = s.month = s.day = s.hour = false;
    s.manual_lists = manual_checked;
    return s;
}

namespace {
std::vector<std::string> number_items(int first, int last) {
    std::vector<std::string> items;
    for (int i = first; i <= last; ++i) items.push_back(std::to_string(i));
    return items;
}
}  // namespace

std::vector<std::string> birth_year_items() {
    return number_items(kFirstBirthYear, kLastBirthYear);
}
std::vector<std::string> birth_month_items() {
    return number_items(1, 12);
}
std::vector<std::string> birth_day_items() {
    return number_items(1, 31);
}
int birth_days_in_month(std::string_view year, std::string_view month) {
    const int y = plain_number(year, 4), m = plain_number(month, 2);
    // Falls back to 31 when either text is not a plain number in range, such as an empty month.
    return y >= 1 && m >= 1 && m <= 12 ? days_in_month(y, m) : 31;
}
std::vector<std::string> birth_hour_items(bool with_unknown) {
    auto items = number_items(0, 23);
    if (with_unknown) items.push_back("未知");
    return items;
}

std::vector<BirthListSetting> birth_list_settings(const DateTime& today) {
    // Defaults are offsets into the item lists. On 2024-03-05 they are year item 54 (2024 − 1970),
    // month item 2 and day item 4, and each offset is reused for both sets of lists.
    const int year = today.year - kFirstBirthYear;
    const int month = today.month - 1;
    const int day = today.day - 1;
    return {
        {"组合框9.现行选中项", 0},      {"组合框10.现行选中项", year},
        {"组合框11.现行选中项", month}, {"组合框13.现行选中项", day},
        {"组合框14.现行选中项", 0},     {"组合框18.现行选中项", year},
        {"组合框21.现行选中项", month}, {"组合框22.现行选中项", day},
        {"组合框23.现行选中项", 0},
    };
}

}  // namespace lancheng
