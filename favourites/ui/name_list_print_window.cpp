#include "favourites/ui/name_list_print_window.h"

#include <QLabel>
#include <QPushButton>

#include "favourites/print_page.h"
#include "widgets/anchoring.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"
#include "widgets/placement.h"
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
    auto* note = new QLabel(u"未经过筛选就打印,大概需要3张A4纸"_s, this);
    note->setGeometry(10, 482, 360, 22);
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
    connect(print, &QPushButton::clicked, view_, &HtmlView::printWithDialog);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    if (!write_print_page(names_text) || !view_->showFile(print_page_path())) {
        view_->showGbkHtml(print_page_html(names_text));
    }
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
