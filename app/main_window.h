#pragma once
// The naming workbench: the page control with the naming inputs, the scoring, Eight Characters
// and tools pages, the toolbar and menus, the status bar, start-up and shut-down.
#include <QDate>
#include <QMainWindow>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "birth/birth_info.h"
#include "generation/generation_parameters.h"

class QAction;
class QButtonGroup;
class QComboBox;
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

class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    enum class CaptionState { Idle, Running, Paused };
    // The generation modes of the six radio buttons on page 0, in their order.
    enum class Mode { Classic, HighScore, Poetry, Combination, Nickname, English };

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    // Replaces the fetch of the generation parameter record done by the start-up task (tests
    // hold the task with it); an empty function restores the real fetch.
    static void setStartupFetch(std::function<std::string()> fetch);

    // Shows the window in the show state restored from the settings file.
    void showRestored();

    void reset_classic_actions();
    void on_inputs_changed();
    void show_page(int index);
    void set_caption_state(CaptionState state);
    void set_status(int pane, const QString& text);
    QString status(int pane) const;

    bool startupFinished() const { return startup_finished_; }
    // Field n (1-based) of the generation parameter record in force (GBK).
    std::string parameterField(int number) const;
    // Item n (1-based) of the scoring parameters (field 5, items separated by "\").
    std::string scoringParameter(int item) const;

    // The naming inputs as the other windows read them (GBK texts).
    std::string surname() const;
    bool male() const;
    bool twoCharacters() const;
    std::string birthYear() const;
    std::string birthMonth() const;
    std::string birthDay() const;
    std::string birthHour() const;
    Mode mode() const;

    // Page 4's list area: the high-score result list goes into this container's layout.
    QWidget* resultListHost() const { return result_list_host_; }
    // The combination page reports whether its worker runs, for "模式选择".
    void setCombinationRunning(bool running) { combination_running_ = running; }
    QTabWidget* pages() const { return pages_; }
    QTabWidget* toolPages() const { return tools_pages_; }
    QProgressBar* progressBar() const { return progress_; }

  signals:
    // "生成" passed the surname check; the slot of the mode starts it.
    void modeStartRequested(lancheng::MainWindow::Mode mode);
    // The start-up task has loaded the parameter record and generation is enabled.
    void startupCompleted();
    // "模式选择" while a combination run is going: its worker stops.
    void combinationStopRequested();
    // Shut-down: every worker stops; nobody waits for it.
    void stopWorkersRequested();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    void buildPages();
    void buildNamingPage(QWidget* page);
    void buildClassicPage(QWidget* page);
    void buildBaziPage(QWidget* page);
    void buildScoringPage(QWidget* page);
    void buildHighScorePage(QWidget* page);
    void buildToolsPage(QWidget* page);
    void buildCombinationPage(QWidget* page);
    void buildCommands();
    void buildStatusBar();
    void fillBirthLists();
    void restoreSettings();
    void enrolAnchors();
    void startStartupTask();
    void finishStartup(const GenerationParameters& parameters);
    void saveSettings();
    void stopWorkers();

    void applyBirthKind();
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

    QComboBox* combo(const char* name) const;

    QTabWidget* pages_ = nullptr;
    QTabWidget* tools_pages_ = nullptr;
    QProgressBar* progress_ = nullptr;
    std::vector<QLabel*> panes_;
    QWidget* result_list_host_ = nullptr;
    QTimer* hint_timer_ = nullptr;
    QAction* high_score_hint_ = nullptr;

    // Page 0
    QLineEdit* surname_edit_ = nullptr;
    QRadioButton* boy_ = nullptr;
    QRadioButton* girl_ = nullptr;
    QRadioButton* two_chars_ = nullptr;
    QRadioButton* three_chars_ = nullptr;
    QComboBox* length_ = nullptr;
    QLabel* generation_char_label_ = nullptr;
    QComboBox* kind_ = nullptr;
    QComboBox* year_ = nullptr;
    QComboBox* month_ = nullptr;
    QComboBox* day_ = nullptr;
    QComboBox* hour_ = nullptr;
    std::vector<QRadioButton*> modes_;
    QPushButton* generate_old_ = nullptr;
    QPushButton* generate_ = nullptr;  // page 4

    // Page 2
    QRadioButton* use_naming_birthday_ = nullptr;
    QRadioButton* manual_birthday_ = nullptr;
    QLabel* naming_birthday_label_ = nullptr;
    QPlainTextEdit* bazi_text_ = nullptr;

    // Page 3
    QLineEdit* score_surname_ = nullptr;
    QLineEdit* score_given_ = nullptr;
    QPushButton* score_button_ = nullptr;
    QLineEdit* english_name_ = nullptr;
    QPushButton* english_button_ = nullptr;

    // Page 5
    QLineEdit* stroke_input_ = nullptr;
    QPushButton* stroke_button_ = nullptr;
    QPlainTextEdit* stroke_output_ = nullptr;
    class AgeCalculatorPage* age_page_ = nullptr;

    bool startup_finished_ = false;
    bool shut_down_ = false;
    bool combination_running_ = false;
    int restored_show_state_ = 0;
    // Settings of the fun-tools inputs this build does not show: carried from start to
    // shut-down unchanged so a later build finds them as the user left them.
    std::map<std::string, std::string> carried_settings_;
};

}  // namespace lancheng
