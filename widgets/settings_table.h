#pragma once
// Settings kept as one table of typed entries. The table reads every entry from the settings
// file once; a control bound to an entry shows its value at once and is read back when the
// table is saved. An entry whose control was never bound (a page not built yet, a setting this
// build does not show) is written back as it was read, so nothing the user left is lost.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QAbstractButton;
class QAction;
class QComboBox;
class QLineEdit;

namespace lancheng {

enum class SettingType {
    Text,     // GBK text
    Checked,  // "真" or "假"; only the exact text "真" reads as checked
    Index,    // a list selection: the 0-based index in decimal, "-1" for none
};

struct SettingEntry {
    std::string key;
    SettingType type;
    std::string def;    // the stored form an absent key reads as
    bool saved = true;  // false: written where it changes, never by save()
};

class SettingsTable {
  public:
    // Reads every entry from the settings file.
    explicit SettingsTable(std::vector<SettingEntry> entries);

    const std::vector<SettingEntry>& entries() const { return entries_; }

    // The stored form of an entry: its value when read, or what set() or a save put there.
    const std::string& value(std::string_view key) const;
    // The value read as the settings functions read it: an index that is not a number is 0.
    bool checked(std::string_view key) const;
    int index(std::string_view key) const;
    void set(std::string_view key, std::string value);
    void setIndex(std::string_view key, int index) { set(key, std::to_string(index)); }

    // The control shows the entry now and is read when the table is saved. A list selects the
    // index when the list holds it and nothing otherwise; a checked pair of radio buttons
    // checks `on` or `off`, never unchecks either. Lists are set with their signals blocked.
    void bind(std::string_view key, QLineEdit* edit);
    void bind(std::string_view key, QComboBox* list);
    void bind(std::string_view key, QAbstractButton* on, QAbstractButton* off);
    void bind(std::string_view key, QAction* action);

    // Writes every saved entry in the table's order with one read and one write of the file;
    // false when it cannot be written.
    bool save();

  private:
    struct Row {
        std::string value;
        // Reads the bound control; empty while unbound, nothing once the control is gone.
        std::function<std::optional<std::string>()> read;
    };
    std::size_t at(std::string_view key, SettingType type) const;

    std::vector<SettingEntry> entries_;
    std::vector<Row> rows_;
};

}  // namespace lancheng
