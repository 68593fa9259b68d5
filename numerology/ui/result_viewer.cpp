/*
 * Shows one HTML page in a maximizable report dialog, either a working folder's tmp.htm or a
 * vendor page, placed beside its parent. Each factory builds it on the heap, loads the page,
 * places the dialog and maximizes it. closeEvent runs the stored callback once, then lets the base
 * dialog handle the close.
 */
#include "numerology/ui/result_viewer.h"

#include <QCloseEvent>

#include "widgets/anchoring.h"
#include "widgets/html_view.h"
#include "widgets/placement.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

// The frame label at (4,4) 372×221 is two pixels larger on every side than the page rect (6,6)
// 368×217. So the view, moved into the frame at (2,2), covers the same place the page was designed
// for.
ResultViewer::ResultViewer(QWidget* parent)
    : ReportDialog({.object_name = u"评分结果"_s,
                    .title = u"评分结果"_s,
                    .design = QSize(380, 271),
                    .page = QRect(6, 6, 368, 217),
                    .button_top = 231,
                    .button_width = 78,
                    .close_button = false,
                    .pdf_name = {}},
                   parent) {
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    // The page sits in a frame, two pixels in from its edges.
    auto* frame = placeLabel(this, {}, QRect(4, 4, 372, 221), u"透明标签1"_s);
    // Reparenting hides a widget even if it was visible, so the view must be shown again after it
    // is moved into the frame.
    view()->setParent(frame);
    view()->setGeometry(2, 2, 368, 217);
    view()->show();
    enrol_anchor(view(), 1);
    enrol_anchor(frame, 1);
}

ResultViewer* ResultViewer::forWorkingPage(const std::string& folder,
                                           std::function<void()> on_close, QWidget* parent) {
    auto* viewer = new ResultViewer(parent);
    viewer->on_close_ = std::move(on_close);
    // The folder is joined directly to the file name, so it must already end in "/".
    viewer->view()->showFile(folder + "tmp.htm");
    placeBeside(viewer, parent);
    viewer->showMaximized();
    return viewer;
}

ResultViewer* ResultViewer::forAddress(const QString& caption, const std::string& address,
                                       QWidget* parent) {
    auto* viewer = new ResultViewer(parent);
    if (!caption.isEmpty()) viewer->setWindowTitle(caption);
    viewer->view()->showVendorPage(address);
    placeBeside(viewer, parent);
    viewer->showMaximized();
    return viewer;
}

void ResultViewer::closeEvent(QCloseEvent* event) {
    if (on_close_) {
        // The callback is moved out and cleared before it runs. A second close event, or one
        // raised from inside the callback, then finds nothing to run.
        auto done = std::move(on_close_);
        on_close_ = nullptr;
        done();
    }
    QDialog::closeEvent(event);
}

}  // namespace lancheng
