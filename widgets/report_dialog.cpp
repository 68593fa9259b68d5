/*
 * Builds a report window from a Shape. It sets the design size, then lays the buttons from the
 * right edge leftward at button_top, each anchored bottom-right, and places the HTML view at
 * shape.page with anchor style 1. "打印" opens the view's print dialog, and "导出为PDF…" exports the
 * view's document under pdf_name, or the window title when pdf_name is empty.
 */
#include "widgets/report_dialog.h"

#include <QPushButton>

#include "widgets/anchoring.h"
#include "widgets/html_view.h"
#include "widgets/placement.h"
#include "widgets/print_output.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kMargin = 6;
constexpr int kGap = 8;
constexpr int kButtonHeight = 32;
constexpr int kPdfButtonWidth = 92;

}  // namespace

ReportDialog::ReportDialog(const Shape& shape, QWidget* parent) : QDialog(parent) {
    setObjectName(shape.object_name);
    setWindowTitle(shape.title);
    setAttribute(Qt::WA_DeleteOnClose);
    setDesignSize(this, shape.design.width(), shape.design.height());
    const int top = shape.button_top;

    // The buttons from the right: "关闭", "打印", "导出为PDF…".
    int right = shape.design.width() - kMargin;
    // Each call places one button ending at right, then moves right past it plus kGap. For
    // example, with design width 600 and button width 88: 关闭 at 506, 打印 at 410, and the PDF button
    // at 310.
    auto place_right = [&](const QString& name, const QString& caption, int button_width) {
        auto* button = placeButton(this, name, caption,
                                   QRect(right - button_width, top, button_width, kButtonHeight));
        enrol_anchor(button, 3);
        right -= button_width + kGap;
        return button;
    };
    // Without a close button, "打印" takes the rightmost slot.
    if (shape.close_button) {
        auto* close = place_right(u"关闭"_s, u"关闭"_s, shape.button_width);
        connect(close, &QPushButton::clicked, this, &QDialog::close);
    }
    auto* print = place_right(u"打印"_s, u"打印"_s, shape.button_width);
    view_ = new HtmlView(this);
    view_->setObjectName(u"超文本浏览框1"_s);
    view_->setGeometry(shape.page);
    enrol_anchor(view_, 1);
    connect(print, &QPushButton::clicked, view_, &HtmlView::printWithDialog);
    addPdfButton(
        this, QRect(right - kPdfButtonWidth, top, kPdfButtonWidth, kButtonHeight),
        [this] { return view_->document(); },
        [this, name = shape.pdf_name] { return name.isEmpty() ? windowTitle() : name; });
    // Remembered for subclasses that put a note to the left of the buttons.
    button_row_left_ = right - kPdfButtonWidth;
}

}  // namespace lancheng
