#pragma once
// The window "宝宝起小名": nicknames of one pattern for the family's surname, each judged by the
// 81-number table, and the test of any nickname the parent types.
#include <QAbstractTableModel>
#include <QDialog>
#include <QIcon>
#include <memory>
#include <string>

#include "generation/naming_inputs.h"
#include "generation/result_list.h"
#include "tools/nickname.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableView;

namespace lancheng {

class BackgroundJob;

// The nickname list "超级列表框1": a warning icon on rows whose value is below 3.
class NicknameListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit NicknameListModel(QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Sorts with sort_report_list; the number and the value as numbers.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    const ReportList& list() const { return list_; }
    void setList(ReportList list);
    // True when the row shows the warning icon.
    bool warned(int row) const;

  private:
    ReportList list_;
    QIcon normal_, warning_;
};

class NicknameWindow : public QDialog {
    Q_OBJECT
  public:
    NicknameWindow(const NamingInputs& inputs, QWidget* parent = nullptr);
    ~NicknameWindow() override;

    NicknameListModel* model() const { return model_; }
    bool isRunning() const { return running_; }

  public slots:
    void done(int result) override;

  signals:
    void generationFinished();

  private:
    void generate();
    void customTest();
    void copyRow(const QModelIndex& index);
    NicknameType selectedType() const;

    std::string surname_;
    NicknameListModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QRadioButton* types_[3] = {};
    QCheckBox* formal_check_ = nullptr;
    QLineEdit* formal_edit_ = nullptr;
    QPushButton* generate_ = nullptr;
    QStatusBar* status_ = nullptr;
    bool running_ = false;
    BackgroundJob* job_ = nullptr;  // the generation
};

}  // namespace lancheng
