#include "birth/ui/bazi_print_window.h"

#include <QPushButton>

#include "birth/bazi_reading.h"
#include "widgets/anchoring.h"
#include "widgets/html_view.h"
#include "widgets/placement.h"
#include "widgets/print_output.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

BaziPrintWindow::BaziPrintWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(u"生辰八字打印窗口"_s);
    setWindowTitle(u"生辰八字打印窗口(生日信息从软件上提取)"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setDesignSize(this, 560, 420);
    view_ = new HtmlView(this);
    view_->setObjectName(u"超文本浏览框1"_s);
    view_->setGeometry(6, 6, 548, 364);
    auto* print = new QPushButton(u"打印"_s, this);
    print->setObjectName(u"打印"_s);
    print->setGeometry(370, 378, 88, 32);
    auto* close = new QPushButton(u"关闭"_s, this);
    close->setObjectName(u"关闭"_s);
    close->setGeometry(466, 378, 88, 32);
    enrol_anchor(view_, 1);
    enrol_anchor(print, 3);
    enrol_anchor(close, 3);
    addPdfButton(
        this, QRect(270, 378, 92, 32), [this] { return view_->document(); },
        [] { return u"生辰八字"_s; });
    connect(print, &QPushButton::clicked, this, &BaziPrintWindow::print);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    view_->showFile(bazi_page_path());
}

void BaziPrintWindow::print() {
    view_->printWithDialog();
}

}  // namespace lancheng
