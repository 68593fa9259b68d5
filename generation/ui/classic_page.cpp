/*
 * Lays out the classic page at fixed positions: a framed, read-only list box with four action
 * buttons below it, hidden until shown after a run. The page watches the list box's events and
 * turns its resizes into the listResized signal.
 */
#include "generation/ui/classic_page.h"

#include <QEvent>
#include <QFrame>
#include <QPlainTextEdit>

#include "widgets/placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

ClassicPage::ClassicPage(QWidget* parent) : QWidget(parent) {
    frame_ = placeChild<QFrame>(this, u"外形框7"_s, QRect(8, 8, 701, 370));
    frame_->setFrameShape(QFrame::StyledPanel);
    list_ = placeChild<QPlainTextEdit>(frame_, u"编辑框2"_s, QRect(4, 4, 693, 362));
    list_->setReadOnly(true);
    // The page filters the list box's events so it can report resizes.
    list_->installEventFilter(this);
    more_ = placeButton(this, u"按钮22"_s, u"没有选到满意的名字？再给你100万个选择！"_s,
                        QRect(8, 388, 330, 36));
    filter_ = placeButton(this, u"按钮5"_s, u"从结果里筛选"_s, QRect(346, 388, 110, 36));
    attributes_ = placeButton(this, u"按钮8"_s, u"查看各名字属性"_s, QRect(462, 388, 120, 36));
    origin_ = placeButton(this, u"按钮20"_s, u"的姓氏起源"_s, QRect(588, 388, 121, 36));
    setActionsVisible(false);
}

void ClassicPage::setActionsVisible(bool visible) {
    for (QPushButton* b : {more_, filter_, attributes_, origin_}) b->setVisible(visible);
}

bool ClassicPage::eventFilter(QObject* watched, QEvent* event) {
    // Only resizes of the list box are reported; the event is still passed on, never consumed.
    if (watched == list_ && event->type() == QEvent::Resize) emit listResized();
    return QWidget::eventFilter(watched, event);
}

}  // namespace lancheng
