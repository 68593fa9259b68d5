#pragma once
// The report lists of the poetry window's tabs: flat rows, one selected at a time, every
// column in view.
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QTreeWidget>
#include <algorithm>

#include "widgets/list_columns.h"

namespace lancheng {

inline QTreeWidget* poetryList(const QString& name, const QStringList& columns) {
    auto* list = new QTreeWidget;
    list->setObjectName(name);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setHeaderLabels(columns);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// Sets each column as wide as its title or the widest cell it is meant for, whichever is wider
// (an empty sample leaves a column as it is), and keeps the list wide enough for them all.
inline void fitColumns(QTreeWidget* list, const QStringList& widest) {
    const QFontMetrics titles = list->header()->fontMetrics();
    const QFontMetrics cells = list->fontMetrics();
    const int room = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin) + 10;
    for (int c = 0; c < widest.size() && c < list->columnCount(); ++c)
        if (!widest[c].isEmpty())
            list->setColumnWidth(c, std::max(titles.horizontalAdvance(list->headerItem()->text(c)),
                                             cells.horizontalAdvance(widest[c])) +
                                        room);
    keepColumnsInView(list, list->header());
}

}  // namespace lancheng
