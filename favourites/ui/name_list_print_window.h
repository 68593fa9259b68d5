#pragma once
// The print window of the classic name list: the list written into "tmp.htm" in the data root,
// shown, and printed through the print dialog.
#include <QDialog>
#include <string>

namespace lancheng {

class HtmlView;

class NameListPrintWindow : public QDialog {
    Q_OBJECT
  public:
    // Writes and shows the page of names_text (the classic names, separated by blanks).
    explicit NameListPrintWindow(std::string names_text, QWidget* parent = nullptr);
    HtmlView* view() const { return view_; }

    // The menu entry "打印名字列表": the window for a non-empty list (shown, modeless), else the
    // message "没有可打印的内容,请生成名字后再打印" and no window.
    static NameListPrintWindow* open(const std::string& names_text, QWidget* parent);

  private:
    HtmlView* view_ = nullptr;
};

}  // namespace lancheng
