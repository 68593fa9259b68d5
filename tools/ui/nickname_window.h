#pragma once
// The window "宝宝起小名": nicknames of one pattern for the family's surname, each judged by the
// 81-number table, and the test of any nickname the parent types.
#include <QDialog>
#include <memory>
#include <string>

#include "generation/naming_inputs.h"
#include "generation/result_list.h"
#include "tools/nickname.h"
#include "widgets/scored_name_model.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QTableView;

namespace lancheng {

class BackgroundJob;

// The nickname list "超级列表框1" shows a warning icon on a row whose value is below 3.
bool nicknameWarned(const ReportList& list, int row);

class NicknameWindow : public QDialog {
    Q_OBJECT
  public:
    NicknameWindow(const NamingInputs& inputs, QWidget* parent = nullptr);
    ~NicknameWindow() override;

    ReportListModel* model() const { return model_; }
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
    ReportListModel* model_ = nullptr;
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
