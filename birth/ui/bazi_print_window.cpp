/*
 * A report dialog with its own window geometry and PDF name that shows the Eight Characters page
 * file found at bazi_page_path.
 */
#include "birth/ui/bazi_print_window.h"

#include "birth/bazi_reading.h"
#include "widgets/html_view.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

BaziPrintWindow::BaziPrintWindow(QWidget* parent)
    : ReportDialog({.object_name = u"生辰八字打印窗口"_s,
                    .title = u"生辰八字打印窗口(生日信息从软件上提取)"_s,
                    .design = QSize(560, 420),
                    .page = QRect(6, 6, 548, 364),
                    .button_top = 378,
                    .pdf_name = u"生辰八字"_s},
                   parent) {
    view()->showFile(bazi_page_path());
}

}  // namespace lancheng
