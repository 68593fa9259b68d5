#pragma once
// The program's report window: a page in an HTML view above a row of buttons on the bottom
// right, "导出为PDF…", "打印" and, where the window has one, "关闭". The Eight Characters
// printout, the name-list printout and the "评分结果" window are each one of these; they set
// the page and anything of their own (a note, a frame, what closing does).
#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

class QPushButton;

namespace lancheng {

class HtmlView;

class ReportDialog : public QDialog {
    Q_OBJECT
  public:
    struct Shape {
        QString object_name;
        QString title;
        // The window's size at design coordinates, which is also its smallest.
        QSize design;
        // Where the page sits, and the top of the button row (at design coordinates).
        QRect page;
        int button_top = 0;
        // The width of "打印" and "关闭"; "导出为PDF…" is a little wider.
        int button_width = 88;
        bool close_button = true;
        // The file name "导出为PDF…" suggests, without ".pdf"; the window's title when empty.
        QString pdf_name;
    };

    explicit ReportDialog(const Shape& shape, QWidget* parent = nullptr);

    HtmlView* view() const { return view_; }

  protected:
    // The left end of the button row, for a note beside the buttons.
    int buttonRowLeft() const { return button_row_left_; }

  private:
    HtmlView* view_ = nullptr;
    int button_row_left_ = 0;
};

}  // namespace lancheng
