#pragma once
// Page 4 of the main window: the high-score result list with its filter, export and generate
// buttons. The page owns its widgets and sets them from the state of the run service it shows;
// the service owns the run and the list.
#include <QWidget>

#include "generation/ui/high_score_run_service.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace lancheng {

class ResultListPage;

class HighScorePage : public QWidget {
    Q_OBJECT
  public:
    explicit HighScorePage(HighScoreRunService* run, QWidget* parent = nullptr);

    QWidget* listHost() const { return host_; }  // "高分结果区"
    ResultListPage* resultList() const { return list_; }
    QLabel* note() const { return note_; }                         // "透明标签48"
    QPushButton* filterButton() const { return filter_; }          // "筛选按钮"
    QPushButton* exportButton() const { return export_; }          // "导出按钮"
    QPushButton* generateButton() const { return generate_; }      // "生成按钮"
    QPushButton* favourableButton() const { return favourable_; }  // "补喜用神"
    QCheckBox* cleanOnlyBox() const { return clean_only_; }        // "无警告选择框"

  signals:
    // "从结果里筛选": the list filter window is wanted.
    void listFilterRequested();
    // A name of the list was opened for scoring while the run was running.
    void focusSurnameRequested();

  private:
    void showState(HighScoreRunService::State state);
    void openScore(const QString& name, bool from_menu);

    HighScoreRunService* run_;
    QWidget* host_ = nullptr;
    ResultListPage* list_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* filter_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* generate_ = nullptr;
    QPushButton* favourable_ = nullptr;
    QCheckBox* clean_only_ = nullptr;
};

}  // namespace lancheng
