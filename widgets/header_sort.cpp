/*
 * Hooks a header so each change of its sort arrow becomes one call. A table view hands the column
 * and direction to its model; a tree widget has its top-level items taken out, ordered by
 * sortedRowOrder on their GBK texts, and put back. hookHeader remembers the last sorted section so
 * that a first click on any column sorts ascending.
 */
#include "widgets/header_sort.h"

#include <QHeaderView>
#include <QSignalBlocker>
#include <QTableView>
#include <QTreeWidget>
#include <memory>

#include "generation/result_list.h"
#include "widgets/gbk_qt.h"

namespace lancheng {
namespace {

// Clickable header with the sort arrow; sort(section, descending) runs on every change of the
// arrow. A click on a column not sorted before starts ascending.
template <typename Sort>
void hookHeader(QHeaderView* header, Sort sort) {
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // No arrow at first; this is set before the connect, so it sorts nothing.
    header->setSortIndicator(-1, Qt::AscendingOrder);
    auto last = std::make_shared<int>(-1);
    QObject::connect(header, &QHeaderView::sortIndicatorChanged, header,
                     [header, last, sort](int section, Qt::SortOrder order) {
                         // Section -1 means the arrow was cleared, so there is no column to sort
                         // by.
                         if (section < 0) return;
                         // A new column arriving descending is turned ascending. That
                         // setSortIndicator emits this signal again with section equal to last,
                         // which sorts once, so returning here avoids a second sort.
                         if (section != *last && order != Qt::AscendingOrder) {
                             *last = section;
                             header->setSortIndicator(section, Qt::AscendingOrder);
                             return;  // the call above sorts
                         }
                         *last = section;
                         sort(section, order == Qt::DescendingOrder);
                     });
}

bool isNumber(const QString& text) {
    bool ok = false;
    text.trimmed().toDouble(&ok);
    return ok;
}

void sortItems(QTreeWidget* list, int column, bool descending) {
    QTreeWidgetItem* current = list->currentItem();
    // takeChildren empties the list and drops its current item, so the item is kept beforehand and
    // set again after the rows return.
    QList<QTreeWidgetItem*> items = list->invisibleRootItem()->takeChildren();
    std::vector<std::string> keys;
    keys.reserve(static_cast<std::size_t>(items.size()));
    bool numeric = true;
    for (QTreeWidgetItem* item : items) {
        const QString text = item->text(column);
        // Blank cells do not stop a numeric sort: "3", "", "12" sort as numbers, while "3", "abc"
        // sort as texts.
        if (!text.trimmed().isEmpty() && !isNumber(text)) numeric = false;
        keys.push_back(toGbk(text));
    }
    QList<QTreeWidgetItem*> sorted;
    sorted.reserve(items.size());
    for (std::size_t i : sortedRowOrder(std::move(keys), descending, numeric))
        sorted.append(items[static_cast<qsizetype>(i)]);
    list->addTopLevelItems(sorted);
    if (current) {
        list->setCurrentItem(current);
        list->scrollToItem(current);
    }
}

}  // namespace

void sortOnHeaderClick(QTableView* view) {
    hookHeader(view->horizontalHeader(), [view](int section, bool descending) {
        if (view->model())
            view->model()->sort(section, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    });
}

void showSortedBy(QTableView* view, int section, bool descending) {
    QHeaderView* header = view->horizontalHeader();
    const QSignalBlocker quiet(header);  // the rows are in that order already
    header->setSortIndicator(section, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
    header->viewport()->update();
}

void sortOnHeaderClick(QTreeWidget* list) {
    list->setSortingEnabled(false);  // Qt's own item sort compares texts only
    hookHeader(list->header(),
               [list](int section, bool descending) { sortItems(list, section, descending); });
}

std::vector<std::size_t> sortedRowOrder(std::vector<std::string> keys, bool descending,
                                        bool numeric) {
    const std::vector<std::string_view> views(keys.begin(), keys.end());
    return report_sort_order(views, descending, false, numeric ? kSortNumeric : kSortText);
}

}  // namespace lancheng
