#pragma once
// Name generation in the main window: the classic run with its progress timer, the high-score
// run on its worker, the result list, the export and the generation-character window. It owns
// no widgets of the main window: it drives the two pages it is given and reports everything
// else (status texts, progress, the page to show, the caption) by signals the window connects.
#include <QObject>
#include <QPointer>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "generation/classic_list.h"
#include "generation/generation_mode.h"
#include "generation/generation_parameters.h"
#include "generation/naming_inputs.h"
#include "generation/result_list.h"
#include "widgets/status_pane.h"

class QTimer;

namespace lancheng {

class BackgroundJob;
class ClassicPage;
class GenerationRun;
class HighScorePage;
class ResultListPage;
struct RunOutcome;

class GenerationController : public QObject {
    Q_OBJECT
  public:
    // The state of the high-score run; the Generate button's caption follows it.
    enum class RunState { Idle, Running, Paused };

    // inputs is asked for the naming inputs whenever a run starts or a row is scored; dialogs
    // open over dialogParent.
    GenerationController(ClassicPage* classic, HighScorePage* high_score,
                         std::function<NamingInputs()> inputs, QWidget* dialog_parent);
    ~GenerationController() override;

    // The poetry, combination, nickname and English-name windows register what "生成" does for
    // their mode; a mode without a handler is refused with a hint.
    void setModeHandler(GenerationMode mode, std::function<void()> handler);
    // "非高分模式时提醒": whether a run whose settings carry a hint shows it first.
    void setHintEnabled(bool enabled) { hint_enabled_ = enabled; }
    // "生成" passed the surname check: starts the chosen mode.
    void startMode(GenerationMode mode);

    ResultListPage* resultListPage() const;
    RunState runState() const { return state_; }

    // Classic list: the names as shown (generation character in place), their display in
    // "编辑框2", and what it shows.
    const std::string& classicNamesText() const { return classic_.shown_names(); }
    void setClassicNamesText(std::string names) {
        classic_.set_classic_names_text(std::move(names));
    }
    void showClassicList();
    std::string classicListText() const { return classic_.classic_list_text(); }

    // The Generate button: start, pause or continue, by the run state.
    void generateClicked();
    // Pauses a running run as "暂停" does ("模式选择", the context menu).
    void pauseRun();
    // Asks a run to stop (shut-down); the controller's end waits for it.
    void stopRun();
    void exportList();
    // The list filter and the restore in two halves, for a worker that does the work in between:
    // the list is disabled and the progress shown until the finishing half hands the rows over.
    void beginListFilter();
    void finishListFilter(ResultList list, std::size_t left);
    void beginRestore();
    void finishRestore(ResultList list);
    void showListProgress(int percent_done);
    // Opens "设置辈份字"; emits generationCharChanged() when it was accepted.
    void editGenerationChar();

  signals:
    void statusChanged(lancheng::StatusPane pane, const QString& text);
    void progressChanged(int percent);
    void progressVisible(bool visible);
    void classicPageRequested();
    void highScorePageRequested();
    // The caption of the main window follows the run: running, paused or idle.
    void runStateChanged(lancheng::GenerationController::RunState state);
    // A classic run is under way (the naming page's Generate button waits) or has ended.
    void classicRunning(bool running);
    // The classic list is shown: printing it makes sense now.
    void classicListShown();
    void generationCharChanged();
    // Where the user goes on typing after an action.
    void focusSurnameRequested();
    void addFavouriteRequested(const QString& name);
    void showFavouritesRequested();

  private:
    void startClassic();
    void classicTick();
    void startRun();
    void continueRun();
    void openScore(const QString& name, bool from_menu);
    void setRunState(RunState state);
    void setStatus(StatusPane pane, const QString& text) { emit statusChanged(pane, text); }
    void setProgress(int percent) { emit progressChanged(percent); }

    // Worker reports, delivered on the user-interface thread.
    friend class ControllerReporter;
    void onStoreFailed();
    void onRows(std::vector<ResultRow> rows);
    void onProgress(int computed, int total);
    void onLoading(int loaded, int count);
    void onSorting();
    void onFinished(std::shared_ptr<RunOutcome> outcome);

    void setButtonsAfterRun(bool show);
    // The list best first: by score, highest first, as a click on the score header sorts it
    // (only the arrow when the rows are in that order already). The store keeps the order the
    // rows were found in.
    void showBestFirst(bool sorted_already);

    ClassicPage* classic_page_;
    HighScorePage* high_score_page_;
    std::function<NamingInputs()> inputs_;
    QWidget* dialog_parent_;
    std::map<GenerationMode, std::function<void()>> mode_handlers_;

    ClassicListState classic_;
    QTimer* classic_timer_ = nullptr;
    int classic_ticks_ = 0;
    bool wrapping_ = false;

    RunState state_ = RunState::Idle;
    std::string run_signature_;
    std::shared_ptr<GenerationRun> run_;
    BackgroundJob* job_ = nullptr;  // the high-score run, preparation included
    bool loading_ = false;
    bool hint_enabled_ = false;
};

}  // namespace lancheng
