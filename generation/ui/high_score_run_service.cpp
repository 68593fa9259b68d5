/*
 * Owns the high-score run and its result model, and keeps a State that pages follow through
 * stateChanged. start launches a GenerationRun on run_job_. Its reports come back through
 * ServiceReporter as posted callbacks that append rows, move the state between Running, Loading
 * and Sorting, and update progress and status panes; onFinished closes the run. filter and restore
 * replace the list on list_job_, remembering in after_list_job_ the state to return to. generate()
 * is the single entry that starts, pauses or continues, depending on the state.
 */
#include "generation/ui/high_score_run_service.h"

#include "base/working_files.h"
#include "generation/candidate_settings.h"
#include "generation/favourable_elements.h"
#include "generation/generation_run.h"
#include "generation/ui/result_list_page.h"
#include "widgets/background_job.h"
#include "widgets/export_box.h"
#include "widgets/gbk_qt.h"
#include "widgets/hint_box.h"
#include "widgets/message_box.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

// A total of zero gives 0 instead of dividing by zero; 37 of 200 gives 18. long long keeps done *
// 100 from overflowing.
int percent(long long done, long long total) {
    return total > 0 ? static_cast<int>(done * 100 / total) : 0;
}

}  // namespace

// Carries the run's reports through the job to the service, on the user-interface thread.
class ServiceReporter : public GenerationReporter {
  public:
    ServiceReporter(BackgroundJob::Reporter& job, HighScoreRunService* service)
        : job_(job), service_(service) {}

    // The phase is remembered so that progress can tell loading from computing; only the switch to
    // Sorting is posted.
    void phase(RunPhase now) override {
        phase_ = now;
        if (now == RunPhase::Sorting) job_.post([s = service_] { s->onSorting(); });
    }
    void progress(std::int64_t done, std::int64_t total, std::int64_t) override {
        // Narrowed to int; the third count is not used.
        const int d = static_cast<int>(done), t = static_cast<int>(total);
        if (phase_ == RunPhase::Loading)
            job_.post([s = service_, d, t] { s->onLoading(d, t); });
        else
            job_.post([s = service_, d, t] { s->onProgress(d, t); });
    }
    void rows(std::vector<ResultRow> batch) override {
        // The batch is moved into a shared_ptr, so the posted callback carries the rows without
        // copying them.
        auto rows = std::make_shared<std::vector<ResultRow>>(std::move(batch));
        job_.post([s = service_, rows] { s->onRows(std::move(*rows)); });
    }

  private:
    // Refers to the job's reporter, which outlives this object only while the worker lambda that
    // creates it runs.
    BackgroundJob::Reporter& job_;
    HighScoreRunService* service_;
    // Starts as Running, so progress before any phase report counts as computing.
    RunPhase phase_ = RunPhase::Running;
};

HighScoreRunService::HighScoreRunService(std::function<NamingInputs()> inputs,
                                         QWidget* dialog_parent, QObject* parent)
    : QObject(parent),
      inputs_(std::move(inputs)),
      dialog_parent_(dialog_parent),
      model_(new ResultListModel(this)),
      run_job_(new BackgroundJob(this, u"高分模式线程"_s)),
      list_job_(new BackgroundJob(this, u"列表筛选"_s)) {
    setObjectName(u"高分模式"_s);
    // The list jobs report done against a total of 100, so done is already a percent.
    connect(list_job_, &BackgroundJob::progress, this,
            [this](qint64 done, qint64) { setProgress(static_cast<int>(done)); });
}

HighScoreRunService::~HighScoreRunService() = default;

// Paused counts as busy because the run still holds its worker.
bool HighScoreRunService::runBusy() const {
    return state_ == State::Running || state_ == State::Loading || state_ == State::Paused ||
           state_ == State::Sorting;
}

void HighScoreRunService::setState(State state) {
    state_ = state;
    emit stateChanged(state);
}

void HighScoreRunService::setReady() {
    // Only Waiting moves to Idle; later calls do nothing.
    if (state_ == State::Waiting) setState(State::Idle);
}

void HighScoreRunService::resetList(const NamingInputs& inputs) {
    model_->clear();
    model_->setCheckupContext(inputs.surname, inputs.male ? ChildSex::Boy : ChildSex::Girl);
    // Column -1 clears the sort indicator.
    setListOrder(-1, false);  // rows come in the order they are found
}

void HighScoreRunService::setListOrder(int column, bool descending) {
    list_order_ = std::pair(column, descending);
    emit listOrderChanged(column, descending);
}

void HighScoreRunService::showBestFirst(bool sorted_already) {
    // With sorted_already set, only the indicator is updated.
    if (!sorted_already) model_->sort(kScoreColumn, Qt::DescendingOrder);
    setListOrder(kScoreColumn, true);
}

// ------------------------------------------------------------------ the run

void HighScoreRunService::generate() {
    // Waiting, Loading, Sorting, Filtering and Restoring ignore the request.
    switch (state_) {
        case State::Idle:
        case State::Finished:
            start();
            break;
        case State::Running:
            pause();
            break;
        case State::Paused:
            continueRun();
            break;
        default:
            break;
    }
}

bool HighScoreRunService::start() {
    // Returns false unless the state is Idle or Finished.
    if (state_ != State::Idle && state_ != State::Finished) return false;
    const NamingInputs inputs = inputs_();
    // Kept so that continueRun can tell whether the query changed while paused.
    run_signature_ = query_signature(inputs);
    setStatus(StatusPane::Message, QString());

    const bool three = !inputs.two_characters;
    RunInputs run_inputs{inputs.surname, inputs.male, three, inputs.generation_char,
                         result_store_path(inputs)};
    auto run = std::make_shared<GenerationRun>(
        run_inputs,
        candidate_settings(generation_parameters(), inputs.male, three, inputs.generation_char));
    const CandidateSettings& settings = run->settings();
    // The hint is shown only when there is text and hints are enabled.
    if (!settings.hint.empty() && hint_enabled_)
        showHint(dialog_parent_, fromGbk(kHintTitle), fromGbk(settings.hint));

    setProgress(0);
    emit progressVisible(true);
    setStatus(StatusPane::Progress, u"预处理中.."_s);
    // The model is cleared and given its check-up context before any row arrives.
    resetList(inputs);
    emit focusSurnameRequested();

    // run_ and the worker lambda share the run, so it lives as long as either holds it.
    run_ = run;
    setState(State::Running);
    // The stroke cache and the store are prepared on the worker too; a pause asked for in the
    // meantime holds the run before its first candidate.
    run_job_->start([run, s = this](BackgroundJob::Reporter& job) {
        // Preparation progress is posted as percent. A failed store is reported, and the run still
        // goes on.
        const bool store_ok = run->prepare([&job, s](std::size_t done, std::size_t total) {
            const int p = percent(static_cast<long long>(done), static_cast<long long>(total));
            job.post([s, p] { s->setProgress(p); });
        });
        if (!store_ok) job.post([s] { s->onStoreFailed(); });
        ServiceReporter reporter(job, s);
        // The outcome goes into a shared_ptr so the posted callback can hand it to onFinished.
        auto outcome = std::make_shared<RunOutcome>(run->run(job.control(), reporter));
        job.post([s, outcome] { s->onFinished(outcome); });
    });
    return true;
}

void HighScoreRunService::pause() {
    // Loading can be paused too, but only through this call; generate() does not reach it in
    // Loading.
    if (state_ != State::Running && state_ != State::Loading) return;
    run_job_->pause();
    setState(State::Paused);
    emit focusSurnameRequested();
}

void HighScoreRunService::continueRun() {
    if (state_ != State::Paused) return;
    // An unchanged query resumes the same run. A changed one cancels it below.
    if (query_signature(inputs_()) == run_signature_) {
        run_job_->resume();
        setState(State::Running);
        emit focusSurnameRequested();
        return;
    }
    // The query changed under a paused run: end it; its store keeps what was listed. Reports
    // still on their way belong to the stopped run and are dropped.
    run_job_->cancel();
    // Leaving Idle with run_ cleared lets the next start begin at once.
    run_.reset();
    model_->clear();
    emit progressVisible(false);
    setState(State::Idle);
    MessageBox::information(dialog_parent_, u"提示"_s, fromGbk(kQueryChangedMessage));
}

void HighScoreRunService::stop() {
    run_job_->stop();
}

void HighScoreRunService::onStoreFailed() {
    MessageBox::information(dialog_parent_, u"错误"_s, fromGbk(kStoreFailureMessage));
}

void HighScoreRunService::onRows(std::vector<ResultRow> rows) {
    // The count covers the whole list, not only the visible rows.
    model_->appendRows(std::move(rows));
    // All results, also while "只看无警告的名字" shows some of them.
    setStatus(StatusPane::Count, u"结果数 "_s + QString::number(model_->list().rows.size()));
}

void HighScoreRunService::onProgress(int computed, int total) {
    // The first computing report after history loading returns the state to Running.
    if (state_ == State::Loading) setState(State::Running);
    setStatus(StatusPane::Progress, fromGbk(progress_text(computed, total)));
    setProgress(percent(computed, total));
}

void HighScoreRunService::onLoading(int loaded, int count) {
    // Loading holds only while loaded < count: 50 of 120 gives Loading, and 120 of 120 gives
    // Running again. Paused is never touched here.
    if (state_ == State::Running && loaded < count)
        setState(State::Loading);
    else if (state_ == State::Loading && loaded >= count)
        setState(State::Running);
    setProgress(percent(loaded, count));
    sayLoaded(loaded);
}

void HighScoreRunService::sayLoaded(int loaded) {
    // Both panes show the number loaded so far.
    setStatus(StatusPane::Progress, u"载入历史记录.. "_s + QString::number(loaded));
    setStatus(StatusPane::Count, u"结果数 "_s + QString::number(loaded));
}

void HighScoreRunService::onSorting() {
    setState(State::Sorting);
    setStatus(StatusPane::Message, u"正在按分数排列,稍等..."_s);
}

void HighScoreRunService::onFinished(std::shared_ptr<RunOutcome> outcome) {
    // Read before run_ is reset. everything means the run covered every candidate without a stored
    // run.
    const bool everything = run_ && !run_->stored_run();
    const std::string store_notice = run_ ? std::string(run_->store_notice()) : std::string();
    run_.reset();
    emit progressVisible(false);
    // A stopped run ends Idle, with the progress bar hidden and the rows found so far kept.
    if (!outcome->finished) {  // stopped: the rows found so far stay
        setState(State::Idle);
        return;
    }
    setStatus(StatusPane::Progress, fromGbk(finished_text(outcome->computed, outcome->total)));
    if (everything) {
        // The run's complete list replaces the rows appended during the run.
        model_->setList(std::move(outcome->list));
        setStatus(StatusPane::Message, QString());
    }
    // Otherwise the appended rows are sorted here by score, best first.
    showBestFirst(everything);  // a run over every candidate sorted its list already
    setStatus(StatusPane::Message, u"计算完成!"_s);
    setState(State::Finished);
    // A damaged store was moved aside and the run computed afresh: say so once it is done.
    if (!store_notice.empty())
        MessageBox::information(dialog_parent_, u"提示"_s, fromGbk(store_notice));
    emit focusSurnameRequested();
}

// ------------------------------------------------------------------ list actions

bool HighScoreRunService::filter(const RowTest& test) {
    // Refused while the run is busy, while waiting, or while another list job runs.
    if (runBusy() || state_ == State::Waiting || state_ == State::Filtering ||
        state_ == State::Restoring)
        return false;
    // The state to return to: filtering from Paused ends Paused again.
    after_list_job_ = state_;
    setProgress(0);
    emit progressVisible(true);
    setStatus(StatusPane::Message, QString());
    setStatus(StatusPane::Progress, u"筛选中,稍等..."_s);
    setState(State::Filtering);
    // The job works on a copy, so the model stays as it is until onFiltered.
    auto work = std::make_shared<ResultList>(model_->list());
    list_job_->start(
        [s = this, work, surname = inputs_().surname, test](BackgroundJob::Reporter& job) {
            int last = -1;
            const std::size_t left = filter_result_list(
                *work, surname, test, [&job, &last](std::size_t done, std::size_t total) {
                    // A total of zero counts as 1. Progress is sent only when the whole percent
                    // changes, so at most about 101 reports go out.
                    const int p = static_cast<int>(done * 100 / (total ? total : 1));
                    if (p == last) return;
                    last = p;
                    job.progress(p, 100);
                });
            // left is the number of rows kept.
            job.post([s, work, left] { s->onFiltered(std::move(*work), left); });
        });
    return true;
}

void HighScoreRunService::onFiltered(ResultList list, std::size_t left) {
    model_->setList(std::move(list));
    setStatus(StatusPane::Progress, u"筛选完成!"_s);
    setStatus(StatusPane::Count, u"剩余结果数 "_s + QString::number(left));
    emit progressVisible(false);
    setStatus(StatusPane::Message, u"提示:点从结果里筛选->还原->确定,可以恢复到筛选前状态"_s);
    // Returns to the state saved before filtering.
    setState(after_list_job_);
}

bool HighScoreRunService::restore() {
    // A paused run may restore; any other busy state and the list jobs are refused.
    if ((runBusy() && state_ != State::Paused) || state_ == State::Waiting ||
        state_ == State::Filtering || state_ == State::Restoring)
        return false;
    // Idle and Finished both end as Finished; Paused stays Paused.
    after_list_job_ = state_ == State::Paused ? State::Paused : State::Finished;
    setProgress(0);
    emit progressVisible(true);
    const NamingInputs inputs = inputs_();
    // The list is emptied before the stored results are read back.
    resetList(inputs);
    setStatus(StatusPane::Message, QString());
    setState(State::Restoring);
    list_job_->start([s = this, inputs](BackgroundJob::Reporter& job) {
        // Each step reports a percent for the progress bar and posts the loaded count for the
        // panes.
        auto list = std::make_shared<ResultList>(restore_query_results(inputs, [&](int i, int n) {
            job.progress(n > 0 ? i * 100 / n : 0, 100);
            job.post([s, i] { s->sayLoaded(i); });
        }));
        job.post([s, list] { s->onRestored(std::move(*list)); });
    });
    return true;
}

void HighScoreRunService::onRestored(ResultList list) {
    const int rows = static_cast<int>(list.rows.size());
    model_->setList(std::move(list));
    // Restored rows come back sorted by score, best first.
    showBestFirst(false);  // the store holds the rows in the order they were found
    setStatus(StatusPane::Count, u"结果数 "_s + QString::number(rows));
    setStatus(StatusPane::Message, u"还原完成!"_s);
    emit progressVisible(false);
    setState(after_list_job_);
}

void HighScoreRunService::exportList() {
    setStatus(StatusPane::Progress, u"导出中,稍等..."_s);
    // A failed write is said, never shown as an export.
    if (!export_result_list(model_->list())) {
        setStatus(StatusPane::Progress, u"导出失败!"_s);
        MessageBox::information(dialog_parent_, u"错误"_s,
                                u"写出文件失败:"_s + fromPath(name_export_path()));
        return;
    }
    setStatus(StatusPane::Progress, u"导出完成!"_s);
    ExportBox::show(dialog_parent_, name_export_path());
}

void HighScoreRunService::sortFavourableFirst() {
    const NamingInputs inputs = inputs_();
    const auto balance = naming_element_balance(inputs);
    // Without an element balance, a message is shown and the list is left untouched.
    if (!balance) {
        MessageBox::information(dialog_parent_, u"提示"_s, fromGbk(kNoBirthForFavourableMessage));
        return;
    }
    const ResultList& list = model_->list();
    // order holds indexes into the current rows; the rows are copied in that order into a new list
    // that replaces the model's.
    const std::vector<std::size_t> order = favourable_sort_order(list, inputs.surname, *balance);
    ResultList sorted;
    sorted.rows.reserve(order.size());
    for (std::size_t i : order) sorted.rows.push_back(list.rows[i]);
    model_->setList(std::move(sorted));
    setStatus(StatusPane::Message, fromGbk(favourable_elements_note(*balance)));
}

}  // namespace lancheng
