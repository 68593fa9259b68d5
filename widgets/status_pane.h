#pragma once
// The panes of the main window's status bar, left to right. Windows that report into the
// status bar name the pane; the main window owns the bar.
namespace lancheng {

enum class StatusPane {
    Spare = 0,     // narrow, left empty
    Message = 1,   // hints and what just happened ("计算完成!")
    Progress = 2,  // what a long task is doing and how far it is
    Count = 3,     // how many rows a list holds
};

}  // namespace lancheng
