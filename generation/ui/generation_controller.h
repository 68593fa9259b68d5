#pragma once
// Name generation in the main window: the classic run with its progress timer, the high-score
// run on its worker, the result list page, the export, and the generation-character marker.
// The window owns the widgets; this object drives them through their object names.
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <string>

#include "app/main_window.h"
#include "generation/classic_list.h"
#include "generation/generation_parameters.h"
#include "generation/result_list.h"

class QPushButton;
class QTimer;
class QThread;

namespace lancheng {

class GenerationRun;
class RunControl;
class ResultListPage;
struct RunOutcome;

class GenerationController : public QObject {
    Q_OBJECT
  public:
    explicit GenerationController(MainWindow* window);
    ~GenerationController() override;

    // The controller of the main window (the last one made), for the windows that read the
    // classic list or the result list.
    static GenerationController* instance();

    // The windows of the poetry, combination, nickname and English-name modes register what
    // "生成" does for their mode; a mode without a handler is refused with a hint.
    static void setModeHandler(MainWindow::Mode mode, std::function<void(MainWindow*)> handler);

    ResultListPage* resultListPage() const { return page_; }

    // Classic list: the names, their display in "编辑框2", and what it shows.
    const std::string& classic_names_text() const { return classic_.classic_names_text(); }
    void set_classic_names_text(std::string names) {
        classic_.set_classic_names_text(std::move(names));
    }
    void show_classic_list();
    std::string classic_list_text() const { return classic_.classic_list_text(); }

    enum class RunState { Idle, Running, Paused };
    RunState runState() const { return state_; }
    // The result store path of the current inputs.
    std::string currentStorePath() const;
    // True for "三字" without a generation character: the runs whose rows the store keeps.
    bool currentRunIsStored() const;

    // The "生成按钮" handler: start, pause or continue by its caption.
    void generateClicked();
    // Pauses a running run as "暂停" does ("模式选择", the context menu).
    void pauseRun();
    void exportList();
    // The list filter of the filter window: removes the rows failing the test, with progress
    // and the count of what remains.
    void filterResultList(const RowTest& test);
    // Rebuilds the list from the store of the current inputs (stored runs only).
    void restoreResultList();
    // Opens "设置辈份字" and applies its result.
    void editGenerationChar();
    void refreshGenerationMarker();

  signals:
    // Double-click or "名字评分" on a row of the current surname (the scoring window opens).
    void scoreWindowRequested(const QString& surname, const QString& given, int year, int month,
                              int day);
    void addFavouriteRequested(const QString& name);
    void showFavouritesRequested();
    // A high-score run ended (finished or stopped).
    void runEnded(bool finished);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void onModeStart(MainWindow::Mode mode);
    void startClassic();
    void classicTick();
    void startRun();
    void continueRun();
    void openScore(const QString& name, bool from_menu);

    // Worker reports, delivered on the user-interface thread.
    friend class UiRunListener;
    void onRows(quint64 run, std::vector<ResultRow> rows);
    void onProgress(quint64 run, int computed, int total);
    void onLoading(quint64 run, int loaded, int count);
    void onSorting(quint64 run);
    void onFinished(quint64 run, std::shared_ptr<RunOutcome> outcome);

    GenerationParameters parameters() const;
    std::string querySignature() const;
    QPushButton* button(const char* name) const;
    QWidget* widget(const char* name) const;
    void setButtonsAfterRun(bool show);

    MainWindow* window_;
    ResultListPage* page_ = nullptr;
    ClassicListState classic_;
    QTimer* classic_timer_ = nullptr;
    int classic_ticks_ = 0;
    bool wrapping_ = false;

    RunState state_ = RunState::Idle;
    quint64 run_id_ = 0;
    std::string run_signature_;
    std::shared_ptr<GenerationRun> run_;
    std::shared_ptr<RunControl> control_;
    bool loading_ = false;
};

}  // namespace lancheng
