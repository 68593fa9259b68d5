#include "favourites/ui/name_list_print_window.h"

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
    : ReportDialog({.object_name = u"名字筛选结果"_s,
                    .title = u"名字筛选结果(打印出来全家一起慢慢选,比在软件上选方便得多)"_s,
                    .design = QSize(760, 520),
                    .page = QRect(6, 6, 748, 460),
                    .button_top = 476,
                    .pdf_name = u"名字列表"_s},
                   parent) {
    auto* note = placeLabel(this, {}, QRect(10, 482, buttonRowLeft() - 20, 22), u"页数"_s);
    enrol_anchor(note, 3);
    // The list file stays as it always was; the view shows the list as it prints, a name to a
    // cell, so the page count below is the count of the sheets that come out.
    write_print_page(names_text);
    view()->showGbkHtml(name_list_print_html(names_text), data_root());
    const int names = static_cast<int>(split_names_text(names_text).size());
    note->setText(u"共%1个名字，打印出来大概需要%2张A4纸"_s.arg(names).arg(
        printedPageCount(*view()->document())));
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
