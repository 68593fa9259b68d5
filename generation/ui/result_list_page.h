#pragma once
// The high-score result list "超级列表框1": a table over the core ResultList, built for lists of
// a hundred thousand rows (rows arrive in batches as compact records; the text of a cell is
// made from its record only when the cell is shown).
#include <QAbstractTableModel>
#include <QIcon>
#include <QWidget>

#include "generation/result_list.h"
#include "widgets/checkup_column.h"

class QCheckBox;
class QTableView;
class QMenu;

namespace lancheng {

class ResultListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    // After the columns of the result list: the check-up warnings of each name ("体检").
    static constexpr int kCheckupColumn = kResultColumnCount;

    explicit ResultListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Sorts the rows with sort_report_list: the counts and the score as numbers, the other
    // columns as texts; the check-up column by its count.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The whole list; with "只看无警告的名字" in force the model's rows are some of its rows.
    const ResultList& list() const { return list_; }
    // The row of the whole list that a row of the model shows.
    std::size_t sourceRow(int row) const { return checkup_->source(row); }
    void appendRows(std::vector<ResultRow> rows);
    // Replaces the whole list (after a sort, a filter or a restore).
    void setList(ResultList list);
    void clear();
    // Whose names the list holds, for the check-up column and the meaning tip of the names.
    void setCheckupContext(const std::string& surname, ChildSex sex);
    // "只看无警告的名字": only the rows whose name has no check-up warning. A long list is
    // counted in slices first; the rows change once checkup()->filterChanged() says so.
    void setCleanOnly(bool on) { checkup_->setCleanOnly(on); }
    CheckupRows* checkup() const { return checkup_; }

  private:
    ResultList list_;
    CheckupRows* checkup_ = nullptr;
    QIcon icon_;
    std::string surname_;
};

// A table over a result list as every generated list shows it: whole rows selected, fixed row
// heights, the columns at their widths.
QTableView* makeResultTable(QWidget* parent, ResultListModel* model, const QString& name);
// The check box "只看无警告的名字" ("无警告选择框") that switches the model's filter.
QCheckBox* makeCleanOnlyBox(QWidget* parent, ResultListModel* model);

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
