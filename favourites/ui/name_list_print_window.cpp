#include "favourites/ui/name_list_print_window.h"

#include <QLabel>
#include <QPushButton>

#include "base/data_directory.h"
#include "favourites/name_attributes.h"
#include "favourites/print_page.h"
#include "widgets/anchoring.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"
#include "widgets/placement.h"
#include "widgets/print_output.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

NameListPrintWindow::NameListPrintWindow(std::string names_text, QWidget* parent)
    : QDialog(parent) {
    setObjectName(u"名字筛选结果"_s);
    setWindowTitle(u"名字筛选结果(打印出来全家一起慢慢选,比在软件上选方便得多)"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setDesignSize(this, 760, 520);
    view_ = new HtmlView(this);
    view_->setObjectName(u"超文本浏览框1"_s);
    view_->setGeometry(6, 6, 748, 460);
    auto* note = new QLabel(this);
    note->setObjectName(u"页数"_s);
    note->setGeometry(10, 482, 440, 22);
    auto* print = new QPushButton(u"打印"_s, this);
    print->setObjectName(u"打印"_s);
    print->setGeometry(570, 476, 88, 32);
    auto* close = new QPushButton(u"关闭"_s, this);
    close->setObjectName(u"关闭"_s);
    close->setGeometry(666, 476, 88, 32);
    enrol_anchor(view_, 1);
    enrol_anchor(note, 3);
    enrol_anchor(print, 3);
    enrol_anchor(close, 3);
    addPdfButton(
        this, QRect(470, 476, 92, 32), [this] { return view_->document(); },
        [] { return u"名字列表"_s; });
    connect(print, &QPushButton::clicked, view_, &HtmlView::printWithDialog);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    // The list file stays as it always was; the view shows the list as it prints, a name to a
    // cell, so the page count below is the count of the sheets that come out.
    write_print_page(names_text);
    view_->showGbkHtml(name_list_print_html(names_text), data_root());
    const int names = static_cast<int>(split_names_text(names_text).size());
    note->setText(u"共%1个名字，打印出来大概需要%2张A4纸"_s.arg(names).arg(
        printedPageCount(*view_->document())));
}

NameListPrintWindow* NameListPrintWindow::open(const std::string& names_text, QWidget* parent) {
    if (names_text.find_first_not_of(" \r\n") == std::string::npos) {
        MessageBox::information(parent, u"提示"_s, fromGbk(kNothingToPrint));
        return nullptr;
    }
    auto* window = new NameListPrintWindow(names_text, parent);
    placeBeside(window, parent);
    window->show();
    return window;
}

}  // namespace lancheng
