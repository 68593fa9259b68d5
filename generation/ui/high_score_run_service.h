#pragma once
// The high-score run as a service: the run on its worker, the store it keeps, the result model
// the high-score page shows, the list filter and the restore from the store, the export. It owns
// no widget. Where it stands is one state, said by stateChanged(); the page sets its buttons from
// it and the main window its caption. Status texts, progress and the focus go out as signals;
// message boxes open over the dialog parent it was given (none: over no window).
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "generation/naming_inputs.h"
#include "generation/result_list.h"
#include "widgets/status_pane.h"

class QWidget;

namespace lancheng {

class BackgroundJob;
class GenerationRun;
class ResultListModel;
struct RunOutcome;

class HighScoreRunService : public QObject {
    Q_OBJECT
  public:
    enum class State {
        Waiting,    // what a run needs (the parameter record) is not loaded yet
        Idle,       // no run and no list to act on
        Running,    // the run works through the candidates (or prepares)
        Loading,    // the run reads back the rows its store holds
        Paused,     // the run waits for a continue
        Sorting,    // the run puts its whole list in order of score
        Finished,   // no run; a list is shown that can be filtered and exported
        Filtering,  // the list filter thins the list
        Restoring,  // the list is read back from the query's store
    };
    Q_ENUM(State)

    // inputs is asked for the naming inputs whenever a run, a filter or a restore starts.
    HighScoreRunService(std::function<NamingInputs()> inputs, QWidget* dialog_parent,
                        QObject* parent = nullptr);
    ~HighScoreRunService() override;  // stops the work and waits for it

    State state() const { return state_; }
    // A run is under way, paused ones included: the list filter waits for its end.
    bool runBusy() const;
    ResultListModel* model() const { return model_; }
    // The order listOrderChanged() last said, nothing before it first says one: the column
    // (-1: the order of finding) and whether it descends. A page built later shows it so.
    std::optional<std::pair<int, bool>> listOrder() const { return list_order_; }
    NamingInputs namingInputs() const { return inputs_(); }

    // The parameter record is loaded: runs may start.
    void setReady();
    // "非高分模式时提醒": whether a run whose settings carry a hint shows it first.
    void setHintEnabled(bool enabled) { hint_enabled_ = enabled; }

    // What the Generate button does: start when idle or finished, pause when running, continue
    // when paused; nothing in the other states.
    void generate();
    // Starts a run for the naming inputs; false when a run or a list job is under way.
    bool start();
    // Holds a running (or loading) run between two candidates.
    void pause();
    // Continues a paused run. When the query changed meanwhile, the run is ended instead (its
    // store keeps what it found), the list emptied and the user told.
    void continueRun();
    // Asks the run to stop; it ends in Idle with the rows found so far (shut-down).
    void stop();
    // Thins the list with test on a worker; false (nothing started) while a run or another list
    // job is under way.
    bool filter(const RowTest& test);
    // Reads the list back from the store of the query; false while a run works or another list
    // job is under way. A paused run stays paused; the list is shown best first.
    bool restore();
    // Writes the list to the export file and says where it went (a failed write is said too).
    void exportList();
    // "补喜用神": the names whose given characters supply a favourable element of the birth first.
    void sortFavourableFirst();

  signals:
    void stateChanged(lancheng::HighScoreRunService::State state);
    void statusChanged(lancheng::StatusPane pane, const QString& text);
    void progressChanged(int percent);
    void progressVisible(bool visible);
    // The rows are in the order of this column now (-1: in the order they were found).
    void listOrderChanged(int column, bool descending);
    // Where the user goes on typing after an action.
    void focusSurnameRequested();

  private:
    friend class ServiceReporter;
    void setState(State state);
    void setStatus(StatusPane pane, const QString& text) { emit statusChanged(pane, text); }
    void setProgress(int percent) { emit progressChanged(percent); }
    void resetList(const NamingInputs& inputs);
    void setListOrder(int column, bool descending);
    // "载入历史记录.. N" and the count while rows of the store are read back.
    void sayLoaded(int loaded);
    void showBestFirst(bool sorted_already);

    // Reports of the run and of the list jobs, delivered on the user-interface thread.
    void onStoreFailed();
    void onRows(std::vector<ResultRow> rows);
    void onProgress(int computed, int total);
    void onLoading(int loaded, int count);
    void onSorting();
    void onFinished(std::shared_ptr<RunOutcome> outcome);
    void onFiltered(ResultList list, std::size_t left);
    void onRestored(ResultList list);

    std::function<NamingInputs()> inputs_;
    QWidget* dialog_parent_;
    ResultListModel* model_;
    BackgroundJob* run_job_;   // the run, its preparation included
    BackgroundJob* list_job_;  // the list filter and the restore, one at a time
    std::shared_ptr<GenerationRun> run_;
    std::string run_signature_;
    std::optional<std::pair<int, bool>> list_order_;
    State state_ = State::Waiting;
    State after_list_job_ = State::Finished;
    bool hint_enabled_ = false;
};

}  // namespace lancheng
