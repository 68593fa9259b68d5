#pragma once
// The main window of the naming workbench: the page control with the naming inputs, the scoring,
// Eight Characters and tools pages, the toolbar and menus, the status bar, restoring and saving
// the inputs. The program's set-up is the Workbench's (app/workbench.h).
#include <QDate>
#include <QMainWindow>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "birth/birth_info.h"
#include "generation/generation_mode.h"
#include "generation/naming_inputs.h"
#include "widgets/settings_table.h"
#include "widgets/status_pane.h"

class QAction;
class QButtonGroup;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTimer;
class QWidget;

namespace lancheng {

class ElementBalanceView;
class FavouriteNotice;
class GenerationController;
class HighScorePage;
class HighScoreRunService;
class Workbench;

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    enum class CaptionState { Idle, Running, Paused };
    // The pages of the page control "高级选择夹1" (page 6 is not used).
    enum class Page {
        Naming = 0,
        Classic = 1,
        Bazi = 2,
        Scoring = 3,
        HighScore = 4,
        Tools = 5,
        Combination = 7
    };

    // The window of the workbench's program; without one it sets up a workbench of its own.
    explicit MainWindow(QWidget* parent = nullptr);
    explicit MainWindow(Workbench* workbench, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Workbench::setStartupFetch, for the tests that hold the start-up task.
    static void setStartupFetch(std::function<std::string()> fetch);

    // Shows the window in the show state restored from the settings file.
    void showRestored();

    void showPage(Page page);
    // The page, built when it is first shown or asked for (the naming page is built at once).
    // The classic, high-score and combination pages are a page class filling this page.
    QWidget* page(Page which);
    Page currentPage() const;
    void setCaptionState(CaptionState state);
    void setStatus(StatusPane pane, const QString& text);
    QString status(StatusPane pane) const;

    bool startupFinished() const { return startup_finished_; }

    // The naming inputs as every generator, scorer and tool window reads them when it starts.
    NamingInputs namingInputs() const;
    GenerationMode mode() const;

    GenerationController* generationController() const { return generation_; }
    HighScoreRunService* highScoreRun() const { return high_score_run_; }
    QTabWidget* pages() const { return pages_; }
    QProgressBar* progressBar() const { return progress_; }

  signals:
    // "生成" passed the surname check; the controller starts the mode.
    void modeStartRequested(lancheng::GenerationMode mode);
    // A naming input changed (surname, sex, length, birth kind or lists).
    void namingInputsChanged();
    // The start-up task has loaded the parameter record and generation is enabled.
    void startupCompleted();
    // Shut-down: every worker stops; nobody waits for it.
    void stopWorkersRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void buildPages();
    void buildNamingPage(QWidget* page);
    void buildBaziPage(QWidget* page);
    void buildScoringPage(QWidget* page);
    void buildToolsPage(QWidget* page);
    void buildClassicPage(QWidget* page);
    void buildHighScorePage(QWidget* page);
    void buildCombinationPage(QWidget* page);
    void buildCommands();
    void connectGeneration();
    void connectToolWindows();
    void openFavourites();
    void openDictionary();
    void openSuperFilter();
    void printClassicList();
    void buildStatusBar();
    // Restores the inputs of the naming page and the menus; a page built later restores its
    // own when it is built.
    void restoreSettings();
    void restoreScoringSettings();
    void restoreBaziSettings();
    static std::vector<SettingEntry> settingsEntries(const QDate& today);
    void enrolAnchors();
    void waitForStartup();
    void finishStartup();
    void saveSettings();
    void stopWorkers();

    void applyBirthKind();
    // The day lists offer the days of the chosen month only, so no impossible date is chosen.
    void connectDayLists(QComboBox* year, QComboBox* month, QComboBox* day);
    static void fitDayList(QComboBox* year, QComboBox* month, QComboBox* day);
    void refreshNamingBirthdayLabel();
    BirthInfo birthInfoForReading() const;
    void computeBaziReading();
    void chooseMode();
    void startSelectedMode();
    void toggleHighScoreHint(bool checked);
    void askRepair();
    void showRepairWindow();
    void scoreName();
    void readEnglishName();
    void openFortune(QPushButton* button, int which);
    void runStrokeQuery();
    void showNayinPage();
    void openReadingLink(int which);
    void openBaziPrintWindow();
    void showStarSignTable();
    void showAgeCalculator();

    // Inputs changed: the classic actions go, the marker follows the length.
    void resetClassicActions();
    void onInputsChanged();
    void refreshGenerationMarker();

    Workbench* workbench_;
    QTabWidget* pages_ = nullptr;
    QTabWidget* tools_pages_ = nullptr;
    QProgressBar* progress_ = nullptr;
    std::vector<QLabel*> panes_;
    FavouriteNotice* favourite_notice_ = nullptr;  // beside the panes
    class ClassicPage* classic_page_ = nullptr;
    HighScorePage* high_score_page_ = nullptr;
    HighScoreRunService* high_score_run_ = nullptr;  // the run, its list, filter and restore
    GenerationController* generation_ = nullptr;
    QTimer* hint_timer_ = nullptr;
    QAction* high_score_hint_ = nullptr;
    QAction* print_names_ = nullptr;  // "打印名字列表"

    // Page 0
    QLineEdit* surname_edit_ = nullptr;
    QRadioButton* boy_ = nullptr;
    QRadioButton* girl_ = nullptr;
    QRadioButton* two_chars_ = nullptr;
    QRadioButton* three_chars_ = nullptr;
    QComboBox* length_ = nullptr;
    QLabel* generation_char_label_ = nullptr;  // "透明标签68", the generation-character marker
    QFrame* intro_frame_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* year_ = nullptr;
    QComboBox* month_ = nullptr;
    QComboBox* day_ = nullptr;
    QComboBox* hour_ = nullptr;
    std::vector<QRadioButton*> modes_;
    QPushButton* generate_old_ = nullptr;

    // Page 2
    QComboBox* bazi_year_ = nullptr;   // "组合框18"
    QComboBox* bazi_month_ = nullptr;  // "组合框21"
    QComboBox* bazi_day_ = nullptr;    // "组合框22"
    QComboBox* bazi_hour_ = nullptr;   // "组合框23"
    QRadioButton* use_naming_birthday_ = nullptr;
    QRadioButton* manual_birthday_ = nullptr;
    QLabel* naming_birthday_label_ = nullptr;
    QPlainTextEdit* bazi_text_ = nullptr;
    ElementBalanceView* balance_view_ = nullptr;  // "日主与喜用神"

    // Page 3
    QLineEdit* score_surname_ = nullptr;
    QLineEdit* score_given_ = nullptr;
    QComboBox* score_sex_ = nullptr;    // "组合框1"
    QComboBox* score_year_ = nullptr;   // "组合框2"
    QComboBox* score_month_ = nullptr;  // "组合框3"
    QComboBox* score_day_ = nullptr;    // "组合框4"
    QPushButton* score_button_ = nullptr;
    QLineEdit* english_name_ = nullptr;
    QPushButton* english_button_ = nullptr;

    // Page 5
    QLineEdit* stroke_input_ = nullptr;
    QPushButton* stroke_button_ = nullptr;
    QPlainTextEdit* stroke_output_ = nullptr;
    class AgeCalculatorPage* age_page_ = nullptr;

    class CombinationPage* combination_page_ = nullptr;  // page 7

    std::set<Page> built_pages_;
    bool counting_panes_measured_ = false;  // the progress and count panes' widest texts
    bool startup_finished_ = false;
    bool shut_down_ = false;
    int restored_show_state_ = 0;
    // The inputs kept between two starts (app/main_window_settings.cpp).
    std::unique_ptr<SettingsTable> settings_;
};

}  // namespace lancheng
