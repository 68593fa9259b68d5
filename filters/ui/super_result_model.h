#pragma once
// The rows of the super-auspicious run as its window lists them.
#include <string>
#include <vector>

#include "filters/super_filter.h"
#include "widgets/scored_name_model.h"

namespace lancheng {

// The rows the run found, in the order shown.
struct SuperList {
    std::vector<SuperRow> rows;
};

std::string scored_cell(const SuperList& list, std::size_t row, int column);
// The number and the grids sort on the numbers of the rows, the other columns on their texts
// without a copy.
void scored_sort(SuperList& list, int column, bool descending, bool numeric,
                 std::vector<std::size_t>& order);

// The result list "超级列表框1": rows arrive in batches; a tick box per row; after the nine
// columns of the list the check-up warnings of each name ("体检"). The number and the grids
// sort as numbers.
class SuperResultModel : public ScoredListModel<SuperList> {
  public:
    static constexpr int kCheckupColumn = 9;

    explicit SuperResultModel(QObject* parent = nullptr);
};

}  // namespace lancheng
