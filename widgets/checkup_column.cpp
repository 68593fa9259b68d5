/*
 * Counts the check-up warnings of names and turns each count into table cells. CheckupColumn
 * caches counts by full name; CheckupRows keeps one byte per row of a model's whole list and
 * builds the clean-only filter from those bytes. For the filter, up to kSlice rows are counted at
 * once and the rest in zero-delay timer steps; a generation number drops steps left over from a
 * reset or a lifted filter. The shown rows are whole-list indices in ascending order, which
 * shownRow's binary search relies on.
 */
#include "widgets/checkup_column.h"

#include <QColor>
#include <QTimer>
#include <algorithm>

#include "checkup/checkup_page.h"
#include "widgets/gbk_qt.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

QString CheckupColumn::title() {
    return u"体检"_s;
}

QString CheckupColumn::cleanOnlyCaption() {
    return u"只看无警告的名字"_s;
}

// Counts depend on surname and sex, so the cache is cleared; otherwise a name counted under the
// old context would keep a stale count.
void CheckupColumn::setContext(const std::string& surname, ChildSex sex) {
    surname_ = surname;
    sex_ = sex;
    counts_.clear();
}

NameCheckup CheckupColumn::check(const std::string& full_name) const {
    CheckupOptions options;
    options.sex = sex_;
    // A name of the list starts with the list's surname; any other is split by itself.
    if (!surname_.empty() && full_name.size() > surname_.size() && full_name.starts_with(surname_))
        return check_name(surname_, std::string_view(full_name).substr(surname_.size()), options);
    // A name no longer than the surname, or one that does not start with it, or any name when the
    // surname is empty, is split by check_full_name.
    return check_full_name(full_name, options);
}

CheckupColumn::Counted CheckupColumn::measure(const std::string& full_name) const {
    const NameCheckup c = check(full_name);
    // bad comes from the findings themselves: it is set when any finding has Severity::Bad.
    return {c.warnings(), std::any_of(c.findings.begin(), c.findings.end(), [](const Finding& f) {
                return f.severity == Severity::Bad;
            })};
}

const CheckupColumn::Counted& CheckupColumn::counted(const std::string& full_name) const {
    auto it = counts_.find(full_name);
    if (it != counts_.end()) return it->second;
    // On a miss the measured count is stored; the returned reference stays valid across rehashing
    // until setContext clears the map.
    return counts_.emplace(full_name, measure(full_name)).first->second;
}

int CheckupColumn::warnings(const std::string& full_name) const {
    return counted(full_name).warnings;
}

QVariant CheckupColumn::cell(Counted counted, int role) {
    switch (role) {
        case Qt::DisplayRole:
            return QString::number(counted.warnings);
        case Qt::EditRole:
            return counted.warnings;
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::ForegroundRole: {
            // The worst state wins: a bad finding gives Bad even alongside other warnings, a
            // nonzero count gives Warn, and zero gives Info.
            const Severity s = counted.bad        ? Severity::Bad
                               : counted.warnings ? Severity::Warn
                                                  : Severity::Info;
            return QColor(QString::fromLatin1(severity_colour(s)));
        }
        default:
            return {};
    }
}

QVariant CheckupColumn::data(const std::string& full_name, int role) const {
    // Only the tool tip needs the findings, so it checks the name again each time; the three
    // counted roles use the cached count, and other roles get an empty count that cell does not
    // read.
    if (role != Qt::ToolTipRole) {
        switch (role) {
            case Qt::DisplayRole:
            case Qt::EditRole:
            case Qt::ForegroundRole:
                return cell(counted(full_name), role);
            default:
                return cell({}, role);
        }
    }
    const NameCheckup c = check(full_name);
    if (c.findings.empty()) return u"名字体检没有发现问题"_s;
    QStringList lines;
    for (const Finding& f : c.findings)
        lines << fromGbk(severity_words(f.severity)) + u"："_s + fromGbk(f.text);
    return lines.join(u'\n');
}

// ------------------------------------------------------------------ rows of a list model

namespace {

// One byte per row keeps a million-row list at about a megabyte of marks.
constexpr std::uint8_t kUncounted = 0xFF;
constexpr std::uint8_t kBadBit = 0x80;

std::uint8_t mark_of(CheckupColumn::Counted c) {
    // Counts above 127 are clipped so the top bit stays free for bad; three warnings with a bad
    // one give 0x83. Only 0, meaning no warnings and nothing bad, passes the filter.
    return static_cast<std::uint8_t>(std::min(c.warnings, 0x7F) | (c.bad ? kBadBit : 0));
}

CheckupColumn::Counted counted_of(std::uint8_t mark) {
    return {mark & 0x7F, (mark & kBadBit) != 0};
}

}  // namespace

CheckupRows::CheckupRows(std::function<std::string(std::size_t)> name, ModelCalls calls,
                         QObject* parent)
    : QObject(parent), name_(std::move(name)), calls_(std::move(calls)) {}

void CheckupRows::setContext(const std::string& surname, ChildSex sex) {
    column_.setContext(surname, sex);
    // Drops every row's count under the old context; with the filter wanted, this also starts
    // counting again.
    reset(marks_.size());
}

void CheckupRows::reset(std::size_t rows) {
    // The new generation makes any timer step already queued return without touching the new rows.
    ++generation_;
    slicing_ = false;
    marks_.assign(rows, kUncounted);
    shown_.clear();
    next_ = 0;
    // The signal fires only on change: a filter in force over 50000 new rows goes out of force
    // here until the slices finish.
    const bool was = applied_;
    applied_ = false;
    if (wanted_) {
        // Inside the caller's reset: a short list is filtered at once, a long one in slices.
        if (rows <= kSlice) {
            countSome(rows);
            applyNow();
        } else {
            countSlice();
        }
    }
    if (was != applied_) emit filterChanged(applied_);
}

std::uint8_t CheckupRows::mark(std::size_t row) const {
    // marks_ is mutable so a const read can count a row lazily and keep the result.
    std::uint8_t& m = marks_[row];
    if (m == kUncounted) m = mark_of(column_.measure(name_(row)));
    return m;
}

int CheckupRows::warnings(std::size_t row) const {
    return counted_of(mark(row)).warnings;
}

QVariant CheckupRows::data(std::size_t row, int role) const {
    if (row >= marks_.size()) return {};
    if (role == Qt::ToolTipRole) return column_.data(name_(row), role);
    if (role == Qt::DisplayRole || role == Qt::EditRole || role == Qt::ForegroundRole)
        return CheckupColumn::cell(counted_of(mark(row)), role);
    return CheckupColumn::cell({}, role);
}

std::vector<std::uint32_t> CheckupRows::append(std::size_t count) {
    const std::size_t first = marks_.size();
    marks_.resize(first + count, kUncounted);
    std::vector<std::uint32_t> shown;
    if (!applied_) return shown;  // pending slices go on to the new rows
    // With the filter in force every new row is counted now, so next_ can move to the end.
    for (std::size_t i = first; i < marks_.size(); ++i)
        if (mark(i) == 0) shown.push_back(static_cast<std::uint32_t>(i));
    next_ = marks_.size();
    return shown;
}

void CheckupRows::appendRows(std::size_t count, const std::function<void()>& store) {
    if (count == 0) return;
    // The view's row count before the store, which is where the new shown rows appear in either
    // mode.
    const int first = static_cast<int>(shownCount(marks_.size()));
    const bool filtered = applied_;
    // Without the filter every new row shows, so the insertion is announced before store(); with
    // it, the shown rows are known only after counting, so the announcement comes afterwards.
    if (!filtered) calls_.begin_insert(first, first + static_cast<int>(count) - 1);
    store();
    const std::vector<std::uint32_t> shown = append(count);
    if (!filtered) {
        calls_.end_insert();
    } else if (!shown.empty()) {
        calls_.begin_insert(first, first + static_cast<int>(shown.size()) - 1);
        show(shown);
        calls_.end_insert();
    }
}

void CheckupRows::permute(const std::vector<std::size_t>& order) {
    std::vector<std::uint8_t> marks(order.size());
    for (std::size_t i = 0; i < order.size(); ++i) marks[i] = marks_[order[i]];
    marks_ = std::move(marks);
    // The counted rows are no longer a prefix; counting starts over and skips counted rows.
    if (next_ < marks_.size()) next_ = 0;
    if (applied_) {
        // Every row is counted while the filter is in force.
        shown_.clear();
        for (std::size_t i = 0; i < marks_.size(); ++i)
            if (mark(i) == 0) shown_.push_back(static_cast<std::uint32_t>(i));
    }
}

void CheckupRows::show(const std::vector<std::uint32_t>& rows) {
    shown_.insert(shown_.end(), rows.begin(), rows.end());
}

int CheckupRows::shownRow(std::size_t whole_row) const {
    // With shown_ {2,5,9}, whole row 5 maps to 1 and whole row 6 to -1.
    if (!applied_) return whole_row < marks_.size() ? static_cast<int>(whole_row) : -1;
    const auto it = std::lower_bound(shown_.begin(), shown_.end(), whole_row);
    return it != shown_.end() && *it == whole_row ? static_cast<int>(it - shown_.begin()) : -1;
}

void CheckupRows::setCleanOnly(bool on) {
    if (on == wanted_) return;
    wanted_ = on;
    if (!on) {
        // Stops any pending slice; a filter still counting never changed the view, so only one in
        // force needs a model reset.
        ++generation_;
        slicing_ = false;
        if (applied_) {
            calls_.begin_reset();
            applied_ = false;
            shown_.clear();
            calls_.end_reset();
            emit filterChanged(false);
        }
        return;
    }
    // When at most a slice of rows from next_ on is still uncounted (15000 of 100000, say),
    // counting finishes at once inside a model reset.
    if (marks_.size() - next_ <= kSlice) {
        countSome(marks_.size());
        calls_.begin_reset();
        applyNow();
        calls_.end_reset();
        emit filterChanged(true);
    } else {
        countSlice();
    }
}

bool CheckupRows::countSome(std::size_t budget) {
    // Also steps over rows already counted, as after permute; mark measures only uncounted ones.
    for (; next_ < marks_.size() && budget > 0; ++next_, --budget) mark(next_);
    return next_ == marks_.size();
}

void CheckupRows::countSlice() {
    // Called with more than a slice left: count one now, the rest between events.
    countSome(kSlice);
    emit counting(static_cast<qint64>(next_), static_cast<qint64>(marks_.size()));
    if (slicing_) return;  // a step of this list is already on its way
    slicing_ = true;
    const quint64 generation = generation_;
    // The zero-delay timer runs the next step after pending events, so the window keeps answering
    // between slices.
    QTimer::singleShot(0, this, [this, generation] { sliceStep(generation); });
}

void CheckupRows::sliceStep(quint64 generation) {
    if (generation != generation_ || !slicing_) return;  // reset or lifted meanwhile
    if (!countSome(kSlice)) {
        emit counting(static_cast<qint64>(next_), static_cast<qint64>(marks_.size()));
        QTimer::singleShot(0, this, [this, generation] { sliceStep(generation); });
        return;
    }
    // Every row is counted; the shown rows change all at once, so they are swapped inside a model
    // reset.
    slicing_ = false;
    calls_.begin_reset();
    applyNow();
    calls_.end_reset();
    emit filterChanged(true);
}

void CheckupRows::applyNow() {
    shown_.clear();
    for (std::size_t i = 0; i < marks_.size(); ++i)
        if (mark(i) == 0) shown_.push_back(static_cast<std::uint32_t>(i));
    applied_ = true;
    // Reports done equal to total so a progress display ends at full.
    emit counting(static_cast<qint64>(marks_.size()), static_cast<qint64>(marks_.size()));
}

}  // namespace lancheng
