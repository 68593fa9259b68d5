#pragma once
// Clicking a column header of a result list sorts the list by that column, with the program's
// one sort (sort_report_list): numbers as numbers, texts as texts. The first click on a column
// sorts ascending, the next click on it reverses.
#include <QString>
#include <string>
#include <vector>

class QTableView;
class QTreeWidget;

namespace lancheng {

// The view's model sorts itself (QAbstractItemModel::sort); the header only shows the arrow
// and tells the model which column and which way.
void sortOnHeaderClick(QTableView* view);
// Shows the arrow on a column the model was sorted by without a click (section -1: none); the
// next click on that column reverses it.
void showSortedBy(QTableView* view, int section, bool descending);
// A list of widget items: the rows are sorted by their texts and put back in that order;
// a column is sorted as numbers when every cell of it is one.
void sortOnHeaderClick(QTreeWidget* list);

// The order (indices into keys, GBK texts) that sort_report_list gives to rows with these keys.
std::vector<std::size_t> sortedRowOrder(std::vector<std::string> keys, bool descending,
                                        bool numeric);

}  // namespace lancheng
