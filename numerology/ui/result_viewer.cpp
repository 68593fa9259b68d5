#include "numerology/ui/result_viewer.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

#include "widgets/anchoring.h"
#include "widgets/html_view.h"
#include "widgets/placement.h"
#include "widgets/print_output.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

ResultViewer::ResultViewer(QWidget* parent) : QDialog(parent) {
    setObjectName(u"评分结果"_s);
    setWindowTitle(u"评分结果"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    setDesignSize(this, 380, 271);
    auto* frame = new QLabel(this);
    frame->setObjectName(u"透明标签1"_s);
    frame->setGeometry(4, 4, 372, 221);
    // The page sits in the frame, two pixels in from its edges.
    view_ = new HtmlView(frame);
    view_->setObjectName(u"超文本浏览框1"_s);
    view_->setGeometry(2, 2, 368, 217);
    auto* print = new QPushButton(u"打印"_s, this);
    print->setObjectName(u"打印"_s);
    print->setGeometry(296, 231, 78, 32);
    connect(print, &QPushButton::clicked, this, &ResultViewer::print);
    addPdfButton(
        this, QRect(196, 231, 92, 32), [this] { return view_->document(); },
        [this] { return windowTitle(); });
    enrol_anchor(view_, 1);
    enrol_anchor(frame, 1);
    enrol_anchor(print, 3);
}

ResultViewer* ResultViewer::forWorkingPage(const std::string& folder,
                                           std::function<void()> on_close, QWidget* parent) {
    auto* viewer = new ResultViewer(parent);
    viewer->on_close_ = std::move(on_close);
    viewer->view_->showFile(folder + "tmp.htm");
    placeBeside(viewer, parent);
    viewer->showMaximized();
    return viewer;
}

ResultViewer* ResultViewer::forAddress(const QString& caption, const std::string& address,
                                       QWidget* parent) {
    auto* viewer = new ResultViewer(parent);
    if (!caption.isEmpty()) viewer->setWindowTitle(caption);
    viewer->view_->showVendorPage(address);
    placeBeside(viewer, parent);
    viewer->showMaximized();
    return viewer;
}

void ResultViewer::closeEvent(QCloseEvent* event) {
    if (on_close_) {
        auto done = std::move(on_close_);
        on_close_ = nullptr;
        done();
    }
    QDialog::closeEvent(event);
}

void ResultViewer::print() {
    view_->printWithDialog();
}

}  // namespace lancheng
