#include "widgets/favourite_notice.h"

#include <QTimer>

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

FavouriteNotice::FavouriteNotice(QWidget* parent) : QLabel(parent) {
    setObjectName(u"自选提示"_s);
    setStyleSheet(u"color: #FF6600;"_s);
    setFocusPolicy(Qt::NoFocus);
    setTextInteractionFlags(Qt::NoTextInteraction);
    // A compound surname and a two-character given name are the longest names added.
    const QMargins m = contentsMargins();
    setMinimumWidth(fontMetrics().horizontalAdvance(textFor(false, u"欧阳望月"_s)) + m.left() +
                    m.right() + 2 * margin() + 4);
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
    setText(textFor(added, name));
    show();
    timer_->start();
}

}  // namespace lancheng
