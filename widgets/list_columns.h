#pragma once
// A list that shows every column whole: the narrowest width of the view that leaves no column
// past its right edge, once rows fill it and its vertical scroll bar shows.
#include <QAbstractItemView>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

namespace lancheng {

// The width header's columns take at their set widths; a stretched last column counts as wide
// as its title.
inline int columnsWidth(const QHeaderView* header) {
    int width = 0;
    // The header stretches its last shown column (a hidden column after it does not count).
    int last = header->count() - 1;
    while (last > 0 && header->isSectionHidden(header->logicalIndex(last))) --last;
    for (int i = 0; i <= last; ++i) {
        const int logical = header->logicalIndex(i);
        if (header->isSectionHidden(logical)) continue;
        if (i == last && header->stretchLastSection()) {
            const QString title = header->model()->headerData(logical, Qt::Horizontal).toString();
            const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin);
            width += header->fontMetrics().horizontalAdvance(title) + 4 * margin;
        } else {
            width += header->sectionSize(logical);
        }
    }
    return width;
}

// Keeps view at least as wide as its columns, its frame and a vertical scroll bar; call it
// after the column widths are set.
inline void keepColumnsInView(QAbstractItemView* view, const QHeaderView* header) {
    view->setMinimumWidth(columnsWidth(header) + 2 * view->frameWidth() +
                          view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view));
}

}  // namespace lancheng
