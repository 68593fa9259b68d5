#pragma once
// The panes of the main window's status bar, left to right. Windows that report into the
// status bar name the pane; the main window owns the bar.
#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace lancheng {

enum class StatusPane {
    Spare = 0,     // narrow, left empty
    Message = 1,   // hints and what just happened ("计算完成!"); takes the width left over
    Progress = 2,  // what a long task is doing and how far it is
    Count = 3,     // how many rows a list holds
};

// The largest count a run or a list reaches: a high-score run over every pair of the largest
// pool stays below ten million.
inline constexpr int kLargestStatusCount = 9'999'999;

// The widest texts a pane shows, with every count at its largest: the progress of a run with
// its percentage, the loading and counting notes of the tool pages, the row counts.
QStringList status_pane_samples(StatusPane pane);

// The text width a pane needs in metrics to show every one of its texts whole (0 for the
// panes that take what is left).
int status_pane_text_width(StatusPane pane, const QFontMetrics& metrics);

// The width of "tried/total" with both at their largest, for progress shown on a button.
int largest_fraction_width(const QFontMetrics& metrics);

}  // namespace lancheng
