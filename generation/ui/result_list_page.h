#pragma once
// The high-score result list "超级列表框1": a table over the core ResultList, built for lists of
// a hundred thousand rows (rows arrive in batches as compact records; the text of a cell is
// made from its record only when the cell is shown).
#include <QWidget>

#include "generation/result_list.h"
#include "widgets/scored_name_model.h"

class QCheckBox;
class QTableView;
class QMenu;

namespace lancheng {

// A row's text is made from its compact record when a cell is shown; the running number is the
// row's place in the list.
std::string scored_cell(const ResultList& list, std::size_t row, int column);
// The counts and the score sort on the numbers of the records, without making their texts.
void scored_sort(ResultList& list, int column, bool descending, bool numeric,
                 std::vector<std::size_t>& order);

// The columns of a result list (an icon before the running number), then the check-up
// warnings of each name ("体检"): the scored-name model of every generated list.
class ResultListModel : public ScoredListModel<ResultList> {
  public:
    static constexpr int kCheckupColumn = kResultColumnCount;

    explicit ResultListModel(QObject* parent = nullptr);
};

// A table over a result list as every generated list shows it: whole rows selected, fixed row
// heights, the columns at their widths.
QTableView* makeResultTable(QWidget* parent, ResultListModel* model, const QString& name);

class ResultListPage : public QWidget {
    Q_OBJECT
  public:
    // A view of model, which its owner keeps (the high-score run service).
    explicit ResultListPage(ResultListModel* model, QWidget* parent = nullptr);

    ResultListModel* model() const { return model_; }
    QTableView* view() const { return view_; }
    // The full name of the selected row; empty when none is selected.
    QString selectedName() const;

  signals:
    // Double-click on a row, and "名字评分" of the context menu.
    void rowDoubleClicked(const QString& name);
    void scoreRequested(const QString& name);
    void addFavouriteRequested(const QString& name);
    void showFavouritesRequested();

  private:
    void showMenu(const QPoint& pos);

    ResultListModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QMenu* menu_ = nullptr;
};

}  // namespace lancheng
