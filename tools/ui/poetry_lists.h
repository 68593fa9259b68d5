#pragma once
// The report lists of the poetry window's tabs: flat rows, one selected at a time.
#include <QStringList>
#include <QTreeWidget>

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

}  // namespace lancheng
