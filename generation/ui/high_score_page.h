#pragma once
// Page 4 of the main window: the high-score result list with its filter, export and
// generate buttons.
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;

namespace lancheng {

class ResultListPage;

class HighScorePage : public QWidget {
    Q_OBJECT
  public:
    explicit HighScorePage(QWidget* parent = nullptr);

    QWidget* listHost() const { return host_; }  // "高分结果区"
    ResultListPage* resultList() const { return list_; }
    QLabel* note() const { return note_; }                     // "透明标签48"
    QPushButton* filterButton() const { return filter_; }      // "筛选按钮"
    QPushButton* exportButton() const { return export_; }      // "导出按钮"
    QPushButton* generateButton() const { return generate_; }  // "生成按钮"
    QCheckBox* cleanOnlyBox() const { return clean_only_; }    // "无警告选择框"

  private:
    QWidget* host_ = nullptr;
    ResultListPage* list_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* filter_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* generate_ = nullptr;
    QCheckBox* clean_only_ = nullptr;
};

}  // namespace lancheng
