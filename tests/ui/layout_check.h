#pragma once
// A window's layout as the user sees it: every visible control lies wholly inside the window's
// client area and inside its visible parent, no two visible siblings overlap, and no label,
// button, check box or group title has its text cut. Each fault is one line naming the controls.
#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStringList>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>

namespace layout_check {

using namespace Qt::Literals::StringLiterals;

inline QString describe(const QWidget* w) {
    QString text;
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
    return u"%1 [%2%3]"_s.arg(w->objectName(), QString::fromLatin1(w->metaObject()->className()),
                              text.isEmpty() ? QString() : u" \""_s + text.left(24) + u"\""_s);
}

// The parts a control draws inside itself (a list's viewport, a combo box's edit, a button's
// label) are its own business and are not walked into.
inline bool walkInto(const QWidget* w) {
    return !(qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
             qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
             qobject_cast<const QLabel*>(w) || qobject_cast<const QTabBar*>(w));
}

inline QString plain(QString text) {
    text.remove(u'&');
    return text;
}

// The text of w does not fit the room w gives it.
inline bool textCut(const QWidget* w) {
    const QFontMetrics fm = w->fontMetrics();
    if (auto* l = qobject_cast<const QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull()) return false;
        const QRect room =
            l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap() || Qt::mightBeRichText(l->text())) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setDocumentMargin(0);
            if (Qt::mightBeRichText(l->text()))
                doc.setHtml(l->text());
            else
                doc.setPlainText(l->text());
            doc.setTextWidth(l->wordWrap() ? room.width() : -1);
            return doc.idealWidth() > room.width() + 1 || doc.size().height() > room.height() + 1;
        }
        return fm.horizontalAdvance(l->text()) > room.width() || fm.height() > room.height();
    }
    if (auto* b = qobject_cast<const QPushButton*>(w)) {
        const int margin = b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b);
        return fm.horizontalAdvance(plain(b->text())) > b->width() - margin;
    }
    if (qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w)) {
        const auto* b = static_cast<const QAbstractButton*>(w);
        const bool check = qobject_cast<const QCheckBox*>(w) != nullptr;
        const QStyle* s = b->style();
        const int indicator =
            s->pixelMetric(check ? QStyle::PM_IndicatorWidth : QStyle::PM_ExclusiveIndicatorWidth,
                           nullptr, b) +
            s->pixelMetric(
                check ? QStyle::PM_CheckBoxLabelSpacing : QStyle::PM_RadioButtonLabelSpacing,
                nullptr, b);
        return indicator + fm.horizontalAdvance(plain(b->text())) > b->width();
    }
    if (auto* g = qobject_cast<const QGroupBox*>(w))
        return fm.horizontalAdvance(plain(g->title())) + 16 > g->width();
    return false;
}

inline void collect(QWidget* parent, const QRect& client, QWidget* window, QStringList& faults) {
    if (auto* tabs = qobject_cast<QTabWidget*>(parent)) {
        QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (!bar->rect().contains(bar->tabRect(i)))
                faults << u"tab \"%1\" of %2 is cut"_s.arg(bar->tabText(i), describe(tabs));
    }
    QList<QWidget*> shown;
    for (QWidget* c : parent->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible() && !c->isWindow()) shown << c;
    for (QWidget* c : shown) {
        if (!parent->rect().contains(c->geometry()))
            faults << u"%1 leaves its parent %2"_s.arg(describe(c), describe(parent));
        const QRect inWindow(c->mapTo(window, QPoint(0, 0)), c->size());
        if (!client.contains(inWindow))
            faults << u"%1 leaves the window (%2,%3 %4x%5)"_s.arg(describe(c))
                          .arg(inWindow.x())
                          .arg(inWindow.y())
                          .arg(inWindow.width())
                          .arg(inWindow.height());
        if (textCut(c)) faults << u"%1 has its text cut (%2 px)"_s.arg(describe(c)).arg(c->width());
    }
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                faults << u"%1 overlaps %2"_s.arg(describe(shown[i]), describe(shown[j]));
    for (QWidget* c : shown)
        if (walkInto(c)) collect(c, client, window, faults);
}

// Every fault of window's visible controls at its present size (tab widgets show their
// current page; switch pages to see the others).
inline QStringList faults(QWidget* window) {
    QStringList found;
    collect(window, window->rect(), window, found);
    return found;
}

}  // namespace layout_check
