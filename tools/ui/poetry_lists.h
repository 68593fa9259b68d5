#pragma once
// The report lists of the poetry window's tabs: flat rows, one selected at a time, every
// column in view.
#include <QHeaderView>
#include <QStringList>
#include <QStyle>
#include <QTableView>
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

// A list of scored names over model, looking as the other lists of the window do.
inline QTableView* poetryTable(const QString& name, QAbstractItemModel* model) {
    auto* view = new QTableView;
    view->setObjectName(name);
    view->setModel(model);
    view->setShowGrid(false);
    view->setWordWrap(false);
    view->setAlternatingRowColors(false);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(view->fontMetrics().height() + 6);
    view->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    view->horizontalHeader()->setHighlightSections(false);
    return view;
}

// Sets each column as wide as its title or the widest cell it is meant for, whichever is wider
// (an empty sample leaves a column as it is), and keeps the list wide enough for them all.
inline void fitColumns(QAbstractItemView* list, QHeaderView* header, const QStringList& widest) {
    const QFontMetrics titles = header->fontMetrics();
    const QFontMetrics cells = list->fontMetrics();
    const int room = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin) + 10;
    for (int c = 0; c < widest.size() && c < header->count(); ++c)
        if (!widest[c].isEmpty()) {
            const QString title = header->model()->headerData(c, Qt::Horizontal).toString();
            header->resizeSection(
                c, std::max(titles.horizontalAdvance(title), cells.horizontalAdvance(widest[c])) +
                       room);
        }
    keepColumnsInView(list, header);
}
inline void fitColumns(QTreeWidget* list, const QStringList& widest) {
    fitColumns(list, list->header(), widest);
}

}  // namespace lancheng
