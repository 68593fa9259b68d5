#pragma once
// The birth data as the user chose it in the birth lists, and the date-time it stands for.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/date_time.h"

namespace lancheng {

// Item numbers of the kind list "组合框9".
enum class BirthKind { Birthday = 0, DueDate = 1, Unknown = 2 };

// The texts of the birth lists exactly as shown ("1970"-"2030", "1"-"12", "1"-"31", "0"-"23"
// or "未知"); kind is only meaningful for the main window's set.
struct BirthInfo {
    BirthKind kind = BirthKind::Birthday;
    std::string year, month, day, hour;

    friend bool operator==(const BirthInfo&, const BirthInfo&) = default;
};

// The two sets of birth lists: the main window's group "宝宝生日" and the manual lists of
// the "八字" tab.
enum class BirthSource { MainWindow, BaziTab };

// The current texts of one set of birth lists, as a window reads them from its combo boxes.
struct BirthListTexts {
    int kind_index = 0;  // item number of "组合框9"; ignored for the "八字" tab
    std::string year, month, day, hour;
};

// The record of the chosen set. The "八字" tab's set has no kind; it reads as a birthday.
// A kind index outside 0-2 reads as a birthday too.
BirthInfo read_birth_info(BirthSource source, const BirthListTexts& main_window,
                          const BirthListTexts& bazi_tab);

// A reading uses the manual lists exactly when "手工输入生日" is checked.
inline BirthSource reading_source(bool manual_checked) {
    return manual_checked ? BirthSource::BaziTab : BirthSource::MainWindow;
}

// year + "年" + month + "月" + day + "日" + hour + "时", as the label "透明标签53" and the
// reading's solar line show it.
std::string birth_text(const BirthInfo& info);

// The date-time of the birth text: year (1-4 digits) "年" month (1-2) "月" day (1-2) "日"
// hour (1-2) "时" and nothing after, a real date and an hour 0-23. Nothing otherwise, for
// example for hour "未知" or 29 February of a common year.
std::optional<DateTime> birth_date_time_of(const BirthInfo& info);

// Why a birth typed as texts (a command line, a script) cannot be answered; empty when it can:
// year 1-4 digits (1-9999), month 1-12, day a real day of that month, hour 0-23 or, when
// hour_may_be_unknown, "未知". The message names the field and repeats what was given.
std::string birth_fields_problem(const BirthInfo& info, bool hour_may_be_unknown);

// Which birth inputs are enabled for a kind: due dates have no hour, an unknown birth has no
// date; the manual lists of the "八字" tab follow "手工输入生日". Values are kept either way.
struct BirthInputStates {
    bool year = true, month = true, day = true, hour = true;
    bool manual_lists = false;
};
BirthInputStates birth_input_states(BirthKind kind, bool manual_checked);

// Items of the birth lists: "1970"-"2030", "1"-"12", "1"-"31", "0"-"23" (and "未知" last for
// the main window's hour list).
std::vector<std::string> birth_year_items();
std::vector<std::string> birth_month_items();
std::vector<std::string> birth_day_items();
std::vector<std::string> birth_hour_items(bool with_unknown);
// How many items the day list offers for the chosen year and month texts: the days of that
// month (29 in February of a leap year only); 31 while either list shows no number.
int birth_days_in_month(std::string_view year, std::string_view month);
inline constexpr int kFirstBirthYear = 1970;
inline constexpr int kLastBirthYear = 2030;

// The settings keys of the nine birth lists, and the item each selects when its key is
// missing (today's year, month or day; hour 0; kind "生日"). A current year outside the list
// gives an item number outside it, which selects nothing.
struct BirthListSetting {
    std::string_view key;
    int default_item;
};
std::vector<BirthListSetting> birth_list_settings(const DateTime& today);

}  // namespace lancheng
