// The inputs the main window keeps between two starts: one table of typed settings entries,
// read by both the restore at start-up and the save at shut-down.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>

#include "app/main_window.h"
#include "birth/birth_info.h"
#include "widgets/settings_table.h"
#include "widgets/today.h"

namespace lancheng {

std::vector<SettingEntry> MainWindow::settingsEntries(const QDate& today) {
    using enum SettingType;
    // In the order a close writes them: a settings file written afresh lists its keys so.
    std::vector<SettingEntry> entries = {
        {"编辑框1.内容", Text, ""},
        {"单选框1.选中", Checked, "真"},  // boy
        {"单选框4.选中", Checked, "假"},  // two characters
        {"编辑框4.内容", Text, ""},
        {"编辑框5.内容", Text, ""},
        {"组合框1.现行选中项", Index, "0"},
        {"组合框2.现行选中项", Index, "68"},  // 1981
        {"组合框3.现行选中项", Index, "0"},
        {"组合框4.现行选中项", Index, "0"},
        // Settings of the fun-tools inputs this build does not show: carried from start to
        // shut-down unchanged, so a later build finds them as the user left them.
        {"组合框7.现行选中项", Index, "0"},
        {"组合框8.现行选中项", Index, "0"},
        {"编辑框9.内容", Text, ""},
        {"编辑框10.内容", Text, ""},
        {"编辑框11.内容", Text, ""},
        {"窗口位置", Index, "0"},  // 2 minimised, 3 maximised
    };
    const DateTime now{today.year(), today.month(), today.day()};
    for (const BirthListSetting& s : birth_list_settings(now))
        entries.push_back({std::string(s.key), Index, std::to_string(s.default_item)});
    const std::vector<SettingEntry> tail = {
        {"组合框15.现行选中项", Index, "68"},  // carried
        {"组合框16.现行选中项", Index, "0"},
        {"组合框17.现行选中项", Index, "0"},
        {"组合框19.现行选中项", Index, "0"},
        {"组合框20.现行选中项", Index, "0"},
        {"编辑框3.内容", Text, ""},
        // "非高分模式时提醒" is written when it is toggled.
        {"二字名提示模式", Checked, "假", false},
    };
    entries.insert(entries.end(), tail.begin(), tail.end());
    return entries;
}

void MainWindow::restoreSettings() {
    settings_ = std::make_unique<SettingsTable>(settingsEntries(today()));
    SettingsTable& s = *settings_;
    s.bind("编辑框1.内容", surname_edit_);
    s.bind("单选框1.选中", boy_, girl_);
    s.bind("单选框4.选中", two_chars_, three_chars_);
    {
        // The length list shows its mirrors; quiet until the start-up has placed everything.
        const QSignalBlocker quiet(length_);
        length_->setCurrentIndex(two_chars_->isChecked() ? 0 : 1);
    }
    s.bind("组合框9.现行选中项", kind_);
    s.bind("组合框10.现行选中项", year_);
    s.bind("组合框11.现行选中项", month_);
    s.bind("组合框13.现行选中项", day_);
    s.bind("组合框14.现行选中项", hour_);
    s.bind("二字名提示模式", high_score_hint_);
    // The show state itself is applied by showRestored().
    restored_show_state_ = s.index("窗口位置");
}

void MainWindow::restoreScoringSettings() {
    SettingsTable& s = *settings_;
    s.bind("编辑框4.内容", score_surname_);
    s.bind("编辑框5.内容", score_given_);
    s.bind("编辑框3.内容", english_name_);
    s.bind("组合框1.现行选中项", score_sex_);
    s.bind("组合框2.现行选中项", score_year_);
    s.bind("组合框3.现行选中项", score_month_);
    s.bind("组合框4.现行选中项", score_day_);
}

void MainWindow::restoreBaziSettings() {
    SettingsTable& s = *settings_;
    s.bind("组合框18.现行选中项", bazi_year_);
    s.bind("组合框21.现行选中项", bazi_month_);
    s.bind("组合框22.现行选中项", bazi_day_);
    s.bind("组合框23.现行选中项", bazi_hour_);
}

void MainWindow::saveSettings() {
    int show_state = 0;
    if (isMinimized())
        show_state = 2;
    else if (isMaximized())
        show_state = 3;
    settings_->setIndex("窗口位置", show_state);
    // Every key of a close in one read and one write of the settings file.
    settings_->save();
}

}  // namespace lancheng
