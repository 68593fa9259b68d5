#pragma once
// The print window of the classic name list: the list written into "tmp.htm" in the data root,
// and shown as it prints (a name to a cell, the head row on every page) with the number of A4
// sheets it takes; printed through the print dialog or saved as a PDF.
#include <string>

#include "widgets/report_dialog.h"

namespace lancheng {

class NameListPrintWindow : public ReportDialog {
    Q_OBJECT
  public:
    // Writes the page of names_text (the classic names, separated by blanks) and shows the
    // list as it prints.
    explicit NameListPrintWindow(std::string names_text, QWidget* parent = nullptr);

    // The menu entry "打印名字列表": the window for a non-empty list (shown, modeless), else the
    // message "没有可打印的内容,请生成名字后再打印" and no window.
    static NameListPrintWindow* open(const std::string& names_text, QWidget* parent);
};

}  // namespace lancheng
