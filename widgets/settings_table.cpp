/*
 * Holds one stored value per entry in rows_, which runs parallel to entries_ by position. The
 * constructor fills rows_ from one settings_read_all call and uses an entry's def where a slot is
 * empty. Each bind shows the row's value in a Qt control and keeps a reader for it. save() first
 * pulls every live reader into its row, then queues the saved entries in a SettingsBatch and
 * commits once. Lookups by key are linear; at() also checks the type, and a wrong key or type
 * throws logic_error.
 */
#include "widgets/settings_table.h"

#include <QAbstractButton>
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <charconv>
#include <optional>
#include <stdexcept>

#include "base/settings.h"
#include "widgets/gbk_qt.h"

namespace lancheng {

namespace {

constexpr std::string_view kChecked = "真";
constexpr std::string_view kUnchecked = "假";

std::string checked_text(bool checked) {
    return std::string(checked ? kChecked : kUnchecked);
}

// Reads a control while it exists; once it is gone the last value read stands.
template <typename Control, typename Read>
std::function<std::optional<std::string>()> reader(Control* control, Read read) {
    // The QPointer turns null when the control is destroyed, so the reader yields nullopt and
    // save() keeps the row's last value.
    return [control = QPointer<Control>(control), read]() -> std::optional<std::string> {
        if (!control) return std::nullopt;
        return read(control.data());
    };
}

}  // namespace

SettingsTable::SettingsTable(std::vector<SettingEntry> entries) : entries_(std::move(entries)) {
    std::vector<std::string> keys;
    keys.reserve(entries_.size());
    for (const SettingEntry& e : entries_) keys.push_back(e.key);
    // One read of the settings file for every entry.
    std::vector<std::optional<std::string>> stored = settings_read_all(keys);
    rows_.reserve(entries_.size());
    // stored is indexed by entry position, so this relies on settings_read_all returning one slot
    // per key, in key order.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        rows_.push_back({std::move(stored[i]).value_or(entries_[i].def), {}});
}

std::size_t SettingsTable::at(std::string_view key, SettingType type) const {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].key == key) {
            // Binding or reading an entry as the wrong type is a programming error, so it throws
            // instead of converting.
            if (entries_[i].type != type)
                throw std::logic_error("setting bound as another type: " + std::string(key));
            return i;
        }
    throw std::logic_error("no such setting: " + std::string(key));
}

const std::string& SettingsTable::value(std::string_view key) const {
    // Unlike at(), this accepts any type and returns the stored text unparsed.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].key == key) return rows_[i].value;
    throw std::logic_error("no such setting: " + std::string(key));
}

bool SettingsTable::checked(std::string_view key) const {
    // Only an exact match counts as checked; any other text, including a stray default, reads as
    // unchecked.
    return rows_[at(key, SettingType::Checked)].value == kChecked;
}

int SettingsTable::index(std::string_view key) const {
    const std::string& v = rows_[at(key, SettingType::Index)].value;
    int index = 0;
    // The whole string must parse: "12" gives 12 and "-1" gives -1, but "12a" stops early and ""
    // or an out-of-range number sets ec, so each of those gives 0.
    const auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), index);
    return ec == std::errc{} && ptr == v.data() + v.size() ? index : 0;
}

void SettingsTable::set(std::string_view key, std::string value) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].key == key) {
            // Clearing read also unbinds the control, so a later save() keeps this value instead
            // of overwriting it from the control.
            rows_[i] = {std::move(value), {}};
            return;
        }
    throw std::logic_error("no such setting: " + std::string(key));
}

void SettingsTable::bind(std::string_view key, QLineEdit* edit) {
    Row& row = rows_[at(key, SettingType::Text)];
    edit->setText(fromGbk(row.value));
    row.read = reader(edit, [](QLineEdit* e) { return toGbk(e->text()); });
}

void SettingsTable::bind(std::string_view key, QComboBox* list) {
    const int index = this->index(key);
    Row& row = rows_[at(key, SettingType::Index)];
    {
        const QSignalBlocker quiet(list);
        // A stored -1 or an index past the list's end selects nothing. The blocker keeps this
        // change from firing the list's change signals.
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    }
    row.read = reader(list, [](QComboBox* l) { return std::to_string(l->currentIndex()); });
}

void SettingsTable::bind(std::string_view key, QAbstractButton* on, QAbstractButton* off) {
    // Only one button is set; `off` is never unchecked here, so the pair must be exclusive for the
    // other to clear.
    const bool checked = this->checked(key);
    (checked ? on : off)->setChecked(true);
    // Only `on` is read back; the state of `off` is taken as its opposite.
    rows_[at(key, SettingType::Checked)].read =
        reader(on, [](QAbstractButton* b) { return checked_text(b->isChecked()); });
}

void SettingsTable::bind(std::string_view key, QAction* action) {
    action->setChecked(checked(key));
    rows_[at(key, SettingType::Checked)].read =
        reader(action, [](QAction* a) { return checked_text(a->isChecked()); });
}

bool SettingsTable::save() {
    SettingsBatch batch;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Row& row = rows_[i];
        // An unbound row has an empty read and keeps its value; a destroyed control yields nullopt
        // and also keeps it.
        if (row.read)
            if (std::optional<std::string> now = row.read()) row.value = std::move(*now);
        // Unsaved entries still take the control's value into the row, so value() reflects it, but
        // they are not written.
        if (entries_[i].saved) batch.write(entries_[i].key, row.value);
    }
    return batch.commit();
}

}  // namespace lancheng
