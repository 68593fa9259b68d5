/*
 * Draws a label as an underlined blue link with a hand cursor, and emits clicked on a left-button
 * release.
 */
#include "widgets/link_label.h"

#include <QMouseEvent>

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

LinkLabel::LinkLabel(const QString& name, const QString& text, QWidget* parent)
    : QLabel(text, parent) {
    setObjectName(name);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(u"color: #0000FF; text-decoration: underline;"_s);
}

void LinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    QLabel::mouseReleaseEvent(event);
    // A release outside the label drops the press.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}

}  // namespace lancheng
