#include "widgets/web_viewer.h"

#include <QStatusBar>
#include <QToolBar>

#include "platform/file_io.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/print_output.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

WebViewer::WebViewer(QWidget* parent) : QMainWindow(parent) {
    setObjectName(u"历史上的今天"_s);
    setWindowTitle(u"历史上的今天"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    // A top-level window of its own that stays over the main window.
    setWindowFlag(Qt::Window);
    resize(760, 560);
    view_ = new HtmlView(this);
    view_->setObjectName(u"超文本浏览框1"_s);
    setCentralWidget(view_);
    auto* tools = addToolBar(u"工具条1"_s);
    tools->setObjectName(u"工具条1"_s);
    tools->setMovable(false);
    tools->addAction(u"打印"_s, this, &WebViewer::print);
    tools->addAction(u"导出为PDF…"_s, this, [this] {
        exportPdfWithDialog(
            this, [this] { return view_->document(); }, windowTitle());
    });
    tools->addAction(u"关闭"_s, this, &QWidget::close);
    statusBar()->setObjectName(u"状态条1"_s);
}

WebViewer* WebViewer::open(const QString& title, const std::string& address, QWidget* parent) {
    auto* viewer = new WebViewer(parent);
    if (!title.isEmpty()) viewer->setWindowTitle(title);
    // A file of ours is read from disk; anything else is asked of the vendor service.
    if (address.starts_with('/') && file_exists(address))
        viewer->view_->showFile(address);
    else
        viewer->view_->showVendorPage(address);
    // The status bar names the page, not the request path behind it.
    viewer->statusBar()->showMessage(viewer->windowTitle());
    placeBeside(viewer, parent);
    viewer->showMaximized();
    return viewer;
}

void WebViewer::print() {
    view_->printWithDialog();
}

}  // namespace lancheng
