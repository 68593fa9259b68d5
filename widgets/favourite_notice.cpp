#include "widgets/favourite_notice.h"

#include <QColor>
#include <QPalette>
#include <QTimer>

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

FavouriteNotice::FavouriteNotice(QWidget* parent) : QLabel(parent) {
    setObjectName(u"自选提示"_s);
    // Its colour by the palette: a style sheet would bring the style-sheet machinery into every
    // window that holds a notice, before its first frame.
    QPalette orange = palette();
    orange.setColor(QPalette::WindowText, QColor(0xFF, 0x66, 0x00));
    setPalette(orange);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);
    hide();
    timer_ = new QTimer(this);
    timer_->setSingleShot(true);
    timer_->setInterval(kShownMs);
    connect(timer_, &QTimer::timeout, this, &QLabel::hide);
}

QString FavouriteNotice::textFor(bool added, const QString& name) {
    return (added ? u"已加入自选："_s : u"已在自选中："_s) + name;
}

void FavouriteNotice::say(bool added, const QString& name) {
    if (minimumWidth() == 0) {
        // Wide enough for the longest names added, a compound surname and a two-character
        // given name; measured when first said, since a hidden notice takes no room.
        const QMargins m = contentsMargins();
        setMinimumWidth(fontMetrics().horizontalAdvance(textFor(false, u"欧阳望月"_s)) + m.left() +
                        m.right() + 2 * margin() + 4);
    }
    setText(textFor(added, name));
    show();
    timer_->start();
}

}  // namespace lancheng
