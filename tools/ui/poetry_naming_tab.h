#pragma once
// The poetry window's second tab, "诗词取名": ⑤ the characters of the taken-over poem as check
// boxes, ⑥ the button that generates every pair of the ticked ones, the scored names with their
// "体检" column, ⑦ saving the selected name, a web search for it and the export of the list.
#include <QWidget>
#include <string>
#include <vector>

#include "checkup/name_checkup.h"
#include "generation/result_list.h"
#include "tools/poetry_naming.h"
#include "widgets/scored_name_model.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QTableView;

namespace lancheng {

class LinkLabel;

class PoetryNamingTab : public QWidget {
    Q_OBJECT
  public:
    // surname: the family name of the names (GBK, without blanks); sex: for the check-up.
    PoetryNamingTab(const std::string& surname, ChildSex sex, QWidget* parent = nullptr);
    ~PoetryNamingTab() override;

    // Replaces the check boxes by the grid's; the first-step hint goes; ⑥ is enabled.
    void showGrid(const AllowedCharGrid& grid);
    // The ticked characters (GBK) in grid order, each once.
    std::vector<std::string> tickedCharacters() const;

    // A run starts: ⑥ is disabled, the list emptied, and selections mark nothing until
    // showNames.
    void startNames();
    void showNames(const ReportList& list);
    // Gives ⑥ back after a run that did not start.
    void enableGenerate();

    // The selected name and its score as listed (GBK); an empty name without a selection.
    struct Selection {
        std::string name, score;
    };
    Selection selection() const;
    void setSaveEnabled(bool enabled);

  signals:
    void firstStepRequested();
    void generateRequested();
    void saveRequested();
    // A listed name was double-clicked.
    void scoreRequested(const QString& name);

  private:
    void setAllTicked(bool ticked);
    void selectionChanged();
    void searchWeb();
    void exportNames();

    std::string surname_;
    ReportListModel* model_ = nullptr;  // the names, with their "体检" column
    bool generating_ = false;

    QWidget* grid_area_ = nullptr;  // "网格区"
    std::vector<QCheckBox*> boxes_;
    LinkLabel* first_step_hint_ = nullptr;  // "透明标签10"
    QPushButton* generate_ = nullptr;       // "按钮1"
    QTableView* names_ = nullptr;           // "超级列表框1"
    QPushButton* save_ = nullptr;           // "按钮3"
    QPushButton* web_ = nullptr;            // "按钮4"
    QPushButton* export_names_ = nullptr;   // "按钮9"
    QCheckBox* clean_only_ = nullptr;       // "无警告选择框"
};

}  // namespace lancheng
