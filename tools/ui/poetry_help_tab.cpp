/*
 * Shows the help page file in an HtmlView and, when the tutorial link is clicked, opens the same
 * file in the external browser, showing any failure text in a message box.
 */
#include "tools/ui/poetry_help_tab.h"

#include <QVBoxLayout>

#include "platform/launch.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/link_label.h"
#include "widgets/message_box.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

PoetryHelpTab::PoetryHelpTab(const std::string& help_page, QWidget* parent) : QWidget(parent) {
    auto* view = new HtmlView;
    view->setObjectName(u"超文本浏览框2"_s);
    view->showFile(help_page);
    auto* tutorial = new LinkLabel(u"透明标签77"_s, u"【诗词模式】详细取名教程>> "_s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(view, 1);
    layout->addWidget(tutorial, 0, Qt::AlignLeft);
    // help_page is captured by copy because the constructor's reference does not outlive it.
    connect(tutorial, &LinkLabel::clicked, this, [this, help_page] {
        if (const std::string failure = open_in_browser(help_page); !failure.empty())
            MessageBox::information(this, u"错误"_s, fromGbk(failure));
    });
}

}  // namespace lancheng
