#pragma once
// "五行、五格、三才超吉筛选": every surname + c1 + c2 over a per-sex pool whose elements, grid
// numbers and three talents meet the chosen lists. Opened by the menu entry "超吉筛选" and the
// button "按钮22"; it minimises the main window while it is open and gives it back as it was.
#include <QAbstractTableModel>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>

#include "birth/element_balance.h"
#include "checkup/name_checkup.h"
#include "filters/super_filter.h"
#include "filters/ui/super_result_model.h"
#include "generation/naming_inputs.h"

class QCheckBox;
class QComboBox;
class QAction;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableView;

namespace lancheng {

class BackgroundJob;

class CheckupRows;
class FavouriteNotice;

class SuperFilterWindow : public QWidget {
    Q_OBJECT
  public:
    // main_window is minimised now and given back in the state it had (normal, maximised, ...)
    // when this window closes (may be null).
    explicit SuperFilterWindow(const NamingInputs& inputs, QWidget* main_window = nullptr);
    ~SuperFilterWindow() override;

    // The window's caption when it opened.
    static QString designCaption();
    SuperResultModel* model() const { return model_; }
    // Whether the element container has arrived (fetched in the background on creation).
    bool elementTableHeld() const { return !container_.empty(); }
    // Export of "导出已勾选的名字" / "导出所有名字"; the path written, empty on failure.
    QString exportNames(bool checked_only);
    // "加入自选" of the context menu: the selected name into the favourites of the run's
    // surname and sex, said by the notice beside the list.
    void addSelectedToFavourites();

  signals:
    // A run ended: all candidates done.
    void runFinished();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Idle until 生成, Running and Paused by turns, Done when every candidate was tried. The
    // inputs are locked while a run is Running or Paused; Idle and Done take changed inputs
    // and 生成 (重新生成 after a run) starts a new run over them.
    enum class RunState { Idle, Running, Paused, Done };

    void buildControls();
    void groupToggled(int group);
    void surnameLockChanged();
    void applyFavourable();
    void pickList(int which);
    void generateClicked();
    void startRun();
    void setRunState(RunState state);
    void setInputsLocked(bool locked);
    void showCount();
    QString selectedName() const;
    // The run's reports, on the window's thread.
    friend class PostToWindow;
    void rowsArrived(std::vector<SuperRow> rows);
    void progressArrived(std::int64_t tried, std::int64_t total, std::int64_t found);
    void showMenu(const QPoint& pos);
    void openScore(const QModelIndex& index);

    QPointer<QWidget> main_;
    Qt::WindowStates main_state_;  // the main window's state when this window opened
    QString caption_;
    std::string container_;
    std::string run_surname_;
    ChildSex run_sex_ = ChildSex::Unknown;
    std::optional<ElementBalance> balance_;  // of the inputs the window opened with

    QLineEdit* surname_ = nullptr;
    QComboBox* sex_ = nullptr;
    std::array<QCheckBox*, 4> groups_{};
    std::array<std::array<QCheckBox*, 5>, 4> elements_{};
    QLabel* hint_ = nullptr;
    QGroupBox* elementGroup_ = nullptr;
    std::array<QLineEdit*, 6> lists_{};  // 编辑框2 .. 编辑框7
    std::array<QPushButton*, 6> listButtons_{};
    QPushButton* progress_ = nullptr;  // 按钮9
    QPushButton* generate_ = nullptr;  // 按钮1
    QPushButton* favourable_ = nullptr;
    QLabel* count_ = nullptr;  // "结果数标签": the names listed so far
    FavouriteNotice* notice_ = nullptr;
    QAction* add_favourite_ = nullptr;
    QTableView* view_ = nullptr;
    SuperResultModel* model_ = nullptr;
    QCheckBox* clean_only_ = nullptr;  // "无警告选择框"
    QMenu* menu_ = nullptr;

    RunState state_ = RunState::Idle;
    BackgroundJob* job_ = nullptr;  // the run
};

}  // namespace lancheng
