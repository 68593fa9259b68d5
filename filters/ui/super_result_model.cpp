/*
 * Supplies the super-auspicious result list to the shared scored-list model: nine columns, with
 * column 0 holding the tick box and column 1 the name that the check-up reads. scored_cell gives
 * each cell's text, and scored_sort reorders the rows in place.
 */
#include "filters/ui/super_result_model.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

// The columns flagged true are the number and the five grids.
ScoredColumns superColumns() {
    ScoredColumns set;
    set.columns = {{u"编号"_s, true}, {u"名字"_s},       {u"五行"_s},
                   {u"天格"_s, true}, {u"人格"_s, true}, {u"地格"_s, true},
                   {u"外格"_s, true}, {u"总格"_s, true}, {u"三才"_s}};
    set.name_column = 1;
    set.checkup = true;
    set.tick_column = 0;
    return set;
}

}  // namespace

std::string scored_cell(const SuperList& list, std::size_t row, int column) {
    // A row or column past the end yields an empty cell rather than failing.
    if (row >= list.rows.size()) return {};
    const SuperRow& r = list.rows[row];
    switch (column) {
        case 0:
            return std::to_string(r.no);
        case 1:
            return r.name;
        case 2:
            return r.elements;
        case 3:
            return std::to_string(r.grids.heaven);
        case 4:
            return std::to_string(r.grids.person);
        case 5:
            return std::to_string(r.grids.earth);
        case 6:
            return std::to_string(r.grids.outer);
        case 7:
            return std::to_string(r.grids.total);
        case 8:
            return r.talents;
    }
    return {};
}

void scored_sort(SuperList& list, int column, bool descending, bool numeric,
                 std::vector<std::size_t>& order) {
    const std::size_t n = list.rows.size();
    // Columns 0 and 3–7 sort on numbers. A grid column maps through column − 3, so column 5 picks
    // grids[2], the earth grid.
    if (column != 1 && column != 2 && column != 8) {
        std::vector<double> values(n);
        for (std::size_t i = 0; i < n; ++i) {
            const SuperRow& r = list.rows[i];
            const int grids[] = {r.grids.heaven, r.grids.person, r.grids.earth, r.grids.outer,
                                 r.grids.total};
            values[i] = column == 0 ? static_cast<double>(r.no) : grids[column - 3];
        }
        order = report_sort_order(values, descending);
    } else {
        std::vector<std::string_view> keys(n);
        for (std::size_t i = 0; i < n; ++i) {
            const SuperRow& r = list.rows[i];
            keys[i] = column == 1 ? r.name : column == 2 ? r.elements : r.talents;
        }
        // For the text columns, the numeric flag chooses between kSortNumeric and kSortText
        // ordering.
        order = report_sort_order(keys, descending, false, numeric ? kSortNumeric : kSortText);
    }
    // The rows are permuted to match order, and order stays filled for the caller.
    apply_row_order(list.rows, order);
}

SuperResultModel::SuperResultModel(QObject* parent) : ScoredListModel(superColumns(), {}, parent) {}

}  // namespace lancheng
