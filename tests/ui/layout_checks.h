#pragma once
// Checks of a shown window as a user sees it: every visible control lies wholly inside its
// window and its parent, no two visible siblings overlap, no text is cut and every column of a
// list shows without scrolling sideways. Each finding is one line naming the controls.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QToolBar>
#include <functional>

namespace layout_checks {

inline QString describe(const QWidget* w) {
    QString name = w->objectName();
    if (name.isEmpty()) {
        if (auto* l = qobject_cast<const QLabel*>(w))
            name = l->text().left(16);
        else if (auto* b = qobject_cast<const QAbstractButton*>(w))
            name = b->text();
        else if (auto* g = qobject_cast<const QGroupBox*>(w))
            name = g->title();
    }
    return QStringLiteral("%1 [%2]").arg(name, QString::fromLatin1(w->metaObject()->className()));
}

inline QString rectText(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// Widgets drawn as one piece: their inner parts (a scroll area's viewport and bars, a combo
// box's edit, a spin box's edit) are the widget's own business.
inline bool isLeaf(const QWidget* w) {
    return qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
           qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
           qobject_cast<const QLabel*>(w) || qobject_cast<const QTabBar*>(w) ||
           qobject_cast<const QToolBar*>(w) ||
           QString::fromLatin1(w->metaObject()->className()).contains(QLatin1String("SpinBox")) ||
           QString::fromLatin1(w->metaObject()->className()).contains(QLatin1String("DateEdit"));
}

// The widest line of text in font metrics fm.
inline int widestLine(const QFontMetrics& fm, const QString& text) {
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest;
}

inline QString withoutMnemonic(QString text) {
    text.replace(QLatin1String("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

// The text of w, when w is a control whose text does not fit it; empty otherwise.
inline QString cutText(QWidget* w) {
    if (auto* l = qobject_cast<QLabel*>(w)) {
        if (l->text().isEmpty() || !l->pixmap().isNull()) return {};
        const QRect room =
            l->contentsRect().adjusted(l->margin(), l->margin(), -l->margin(), -l->margin());
        if (l->wordWrap() || Qt::mightBeRichText(l->text()) || l->textFormat() == Qt::RichText) {
            QTextDocument doc;
            doc.setDefaultFont(l->font());
            doc.setDocumentMargin(0);
            if (Qt::mightBeRichText(l->text()) && l->textFormat() != Qt::PlainText)
                doc.setHtml(l->text());
            else
                doc.setPlainText(l->text());
            if (l->wordWrap()) {
                doc.setTextWidth(room.width());
                // A word wider than the room makes the document wider than its text width.
                if (doc.idealWidth() > room.width() + 1 || doc.size().height() > room.height() + 1)
                    return l->text();
            } else if (doc.idealWidth() > room.width() + 1 ||
                       doc.size().height() > room.height() + 1) {
                return l->text();
            }
            return {};
        }
        const QFontMetrics fm = l->fontMetrics();
        const int lines = static_cast<int>(l->text().count(QLatin1Char('\n'))) + 1;
        if (widestLine(fm, l->text()) > room.width() ||
            (lines - 1) * fm.lineSpacing() + fm.height() > room.height() + 2)
            return l->text();
        return {};
    }
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        if (b->text().isEmpty()) return {};
        QStyleOptionButton opt;
        opt.initFrom(b);
        opt.features = b->isFlat() ? QStyleOptionButton::Flat : QStyleOptionButton::None;
        opt.text = b->text();
        const QRect room = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
        int need = widestLine(b->fontMetrics(), withoutMnemonic(b->text()));
        if (!b->icon().isNull()) need += b->iconSize().width() + 4;
        const int lines = static_cast<int>(b->text().count(QLatin1Char('\n'))) + 1;
        if (need > room.width() || lines * b->fontMetrics().height() > room.height() + 2)
            return b->text();
        return {};
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        auto* b = static_cast<QAbstractButton*>(w);
        if (b->text().isEmpty()) return {};
        const QSize need = b->sizeHint();
        if (need.width() > b->width() || b->fontMetrics().height() > b->height()) return b->text();
        return {};
    }
    if (auto* g = qobject_cast<QGroupBox*>(w)) {
        if (g->title().isEmpty()) return {};
        // The title, its indent and the frame on both sides.
        const int need = g->fontMetrics().horizontalAdvance(withoutMnemonic(g->title())) + 16;
        if (need > g->width()) return g->title();
        return {};
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox opt;
        opt.initFrom(c);
        opt.editable = c->isEditable();
        const QRect room =
            c->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, c);
        for (int i = 0; i < c->count(); ++i)
            if (c->fontMetrics().horizontalAdvance(c->itemText(i)) > room.width())
                return c->itemText(i);
        return {};
    }
    return {};
}

// A list whose columns do not all show at once, or whose column titles are cut: the names of
// the columns past the right edge (counting the room a vertical scroll bar takes once rows
// fill the list) and of the titles wider than their columns.
inline QString hiddenColumns(QWidget* w) {
    auto* view = qobject_cast<QAbstractItemView*>(w);
    if (!view) return {};
    QHeaderView* header = nullptr;
    for (QHeaderView* h : view->findChildren<QHeaderView*>())
        if (h->orientation() == Qt::Horizontal && h->parentWidget() == view) header = h;
    if (!header || header->isHidden() || header->count() == 0) return {};
    int room = view->viewport()->width();
    if (auto* area = qobject_cast<QAbstractScrollArea*>(view);
        area && !area->verticalScrollBar()->isVisible() &&
        area->verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff)
        room -= view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
    const int margin = view->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    // The header stretches its last shown column (a hidden column after it does not count).
    int lastShown = header->count() - 1;
    while (lastShown > 0 && header->isSectionHidden(header->logicalIndex(lastShown))) --lastShown;
    QStringList hidden;
    for (int i = 0; i < header->count(); ++i) {
        const int logical = header->logicalIndex(i);
        if (header->isSectionHidden(logical)) continue;
        const QString title = view->model()->headerData(logical, Qt::Horizontal).toString();
        const int right = header->sectionViewportPosition(logical) + header->offset() +
                          header->sectionSize(logical);
        const bool stretched = header->stretchLastSection() && i == lastShown;
        if (right > room + 1 && !stretched)
            hidden << title;
        else if (header->fontMetrics().horizontalAdvance(title) + 2 * margin >
                 header->sectionSize(logical))
            hidden << title + QStringLiteral(" (title cut)");
    }
    return hidden.join(QLatin1Char(','));
}

inline void collect(QWidget* window, QWidget* root, QStringList& found) {
    const QRect client = window->rect();
    if (auto* tabs = qobject_cast<QTabWidget*>(root); tabs && tabs->tabBar()->isVisible()) {
        const QTabBar* bar = tabs->tabBar();
        for (int i = 0; i < bar->count(); ++i)
            if (!bar->rect().contains(bar->tabRect(i)))
                found << QStringLiteral("tab \"%1\" of %2 is cut")
                             .arg(bar->tabText(i), describe(tabs));
    }
    QList<QWidget*> shown;
    for (QWidget* c : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible() && !c->isWindow() && c->width() > 0 && c->height() > 0) shown << c;
    for (QWidget* c : shown) {
        if (!root->rect().contains(c->geometry()))
            found << QStringLiteral("%1 %2 lies outside its parent %3 %4")
                         .arg(describe(c), rectText(c->geometry()), describe(root),
                              rectText(root->rect()));
        const QRect inWindow(c->mapTo(window, QPoint(0, 0)), c->size());
        if (!client.contains(inWindow) && root != window)
            found << QStringLiteral("%1 %2 lies outside the window %3")
                         .arg(describe(c), rectText(inWindow), rectText(client));
        if (const QString t = cutText(c); !t.isEmpty())
            found << QStringLiteral("%1 cuts its text \"%2\" at %3")
                         .arg(describe(c), t, rectText(c->geometry()));
        if (const QString h = hiddenColumns(c); !h.isEmpty())
            found << QStringLiteral("%1 hides columns %2 past its right edge").arg(describe(c), h);
    }
    // A tab widget's bar and page stack are placed by the widget itself.
    if (!qobject_cast<QTabWidget*>(root))
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j)
                if (shown[i]->geometry().intersects(shown[j]->geometry()))
                    found << QStringLiteral("%1 %2 and %3 %4 overlap in %5")
                                 .arg(describe(shown[i]), rectText(shown[i]->geometry()),
                                      describe(shown[j]), rectText(shown[j]->geometry()),
                                      describe(root));
    for (QWidget* c : shown)
        if (!isLeaf(c)) collect(window, c, found);
}

// What is wrong with window as it is shown now.
inline QStringList layoutFaults(QWidget* window) {
    QCoreApplication::processEvents();
    QStringList found;
    collect(window, window, found);
    found.removeDuplicates();
    return found;
}

// Calls check once with the window as it is, then once for every page of every tab widget of
// the window, with the pages that hold that tab widget current.
inline void forEveryPage(QWidget* window, const std::function<void(const QString& page)>& check) {
    check(QString());
    // Pages built when first shown may bring tab controls of their own: those are walked too.
    QList<QTabWidget*> walked;
    for (;;) {
        QTabWidget* tabs = nullptr;
        for (QTabWidget* t : window->findChildren<QTabWidget*>())
            if (!walked.contains(t)) {
                tabs = t;
                break;
            }
        if (!tabs) break;
        walked << tabs;
        for (QWidget* w = tabs; w && w != window; w = w->parentWidget()) {
            // Make every page on the way up current.
            QWidget* parent = w->parentWidget();
            if (parent && parent->parentWidget())
                if (auto* outer = qobject_cast<QTabWidget*>(parent->parentWidget()))
                    outer->setCurrentWidget(w);
        }
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QCoreApplication::processEvents();
            check(QStringLiteral("%1 page %2 \"%3\"")
                      .arg(tabs->objectName())
                      .arg(i)
                      .arg(tabs->tabText(i)));
        }
    }
}

}  // namespace layout_checks
