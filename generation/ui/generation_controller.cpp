#include "generation/ui/generation_controller.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

#include "base/working_files.h"
#include "generation/candidate_settings.h"
#include "generation/generation_char.h"
#include "generation/generation_mode.h"
#include "generation/generation_run.h"
#include "generation/result_store.h"
#include "generation/ui/classic_page.h"
#include "generation/ui/generation_char_window.h"
#include "generation/ui/high_score_page.h"
#include "generation/ui/result_list_page.h"
#include "numerology/ui/score_window.h"
#include "platform/gbk_text.h"
#include "widgets/background_job.h"
#include "widgets/export_box.h"
#include "widgets/gbk_qt.h"
#include "widgets/header_sort.h"
#include "widgets/hint_box.h"
#include "widgets/message_box.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kClassicTicks = 100;

int percent(long long done, long long total) {
    return total > 0 ? static_cast<int>(done * 100 / total) : 0;
}

}  // namespace

// Carries the run's reports through the job to the controller, on the user-interface thread.
class ControllerReporter : public GenerationReporter {
  public:
    ControllerReporter(BackgroundJob::Reporter& job, GenerationController* controller)
        : job_(job), controller_(controller) {}

    void phase(RunPhase now) override {
        phase_ = now;
        if (now == RunPhase::Sorting) job_.post([c = controller_] { c->onSorting(); });
    }
    void progress(std::int64_t done, std::int64_t total, std::int64_t) override {
        const int d = static_cast<int>(done), t = static_cast<int>(total);
        if (phase_ == RunPhase::Loading)
            job_.post([c = controller_, d, t] { c->onLoading(d, t); });
        else
            job_.post([c = controller_, d, t] { c->onProgress(d, t); });
    }
    void rows(std::vector<ResultRow> batch) override {
        auto rows = std::make_shared<std::vector<ResultRow>>(std::move(batch));
        job_.post([c = controller_, rows] { c->onRows(std::move(*rows)); });
    }

  private:
    BackgroundJob::Reporter& job_;
    GenerationController* controller_;
    RunPhase phase_ = RunPhase::Running;
};

GenerationController::GenerationController(ClassicPage* classic, HighScorePage* high_score,
                                           std::function<NamingInputs()> inputs,
                                           QWidget* dialog_parent)
    : QObject(dialog_parent),
      classic_page_(classic),
      high_score_page_(high_score),
      inputs_(std::move(inputs)),
      dialog_parent_(dialog_parent) {
    setObjectName(u"名字生成"_s);
    job_ = new BackgroundJob(this, u"高分模式线程"_s);

    classic_timer_ = new QTimer(this);
    classic_timer_->setObjectName(u"时钟1"_s);
    classic_timer_->setInterval(10);
    connect(classic_timer_, &QTimer::timeout, this, &GenerationController::classicTick);
    connect(classic_page_, &ClassicPage::listResized, this, [this] {
        if (!classic_.classic_names_text().empty()) showClassicList();
    });

    connect(high_score_page_->generateButton(), &QPushButton::clicked, this,
            &GenerationController::generateClicked);
    connect(high_score_page_->exportButton(), &QPushButton::clicked, this,
            &GenerationController::exportList);

    ResultListPage* page = high_score_page_->resultList();
    connect(page, &ResultListPage::rowDoubleClicked, this,
            [this](const QString& name) { openScore(name, false); });
    connect(page, &ResultListPage::scoreRequested, this,
            [this](const QString& name) { openScore(name, true); });
    connect(page, &ResultListPage::addFavouriteRequested, this,
            &GenerationController::addFavouriteRequested);
    connect(page, &ResultListPage::showFavouritesRequested, this,
            &GenerationController::showFavouritesRequested);
}

GenerationController::~GenerationController() = default;

ResultListPage* GenerationController::resultListPage() const {
    return high_score_page_->resultList();
}

void GenerationController::setModeHandler(GenerationMode mode, std::function<void()> handler) {
    mode_handlers_[mode] = std::move(handler);
}

void GenerationController::setRunState(RunState state) {
    state_ = state;
    emit runStateChanged(state);
}

void GenerationController::stopRun() {
    job_->stop();
}

// ------------------------------------------------------------------ modes

void GenerationController::startMode(GenerationMode mode) {
    if (mode == GenerationMode::Classic) {
        startClassic();
    } else if (mode == GenerationMode::HighScore) {
        if (!generation_parameters().loaded()) {
            MessageBox::information(dialog_parent_, u"提示"_s, fromGbk(kParametersMissingMessage));
            return;
        }
        emit highScorePageRequested();
        if (high_score_page_->generateButton()->isEnabled()) generateClicked();
    } else if (const auto it = mode_handlers_.find(mode);
               it != mode_handlers_.end() && it->second) {
        it->second();
    } else {
        MessageBox::information(dialog_parent_, u"提示信息"_s,
                                u"此模式的窗口尚未提供,请先使用经典模式或高分模式"_s);
    }
}

void GenerationController::startClassic() {
    classic_page_->originButton()->setText(fromGbk(inputs_().surname + "的姓氏起源"));
    emit classicRunning(true);
    setProgress(0);
    emit progressVisible(true);
    classic_ticks_ = 0;
    classic_timer_->start();
}

void GenerationController::classicTick() {
    ++classic_ticks_;
    setProgress(classic_ticks_);
    if (classic_ticks_ < kClassicTicks) return;
    classic_timer_->stop();
    emit progressVisible(false);
    QPlainTextEdit* box = classic_page_->list();
    box->show();
    classic_ticks_ = 0;

    const ClassicListResult result = produce_classic_list(classic_query(inputs_()));
    if (result.failed)
        MessageBox::information(dialog_parent_, fromGbk(kClassicFailureTitle),
                                fromGbk(kClassicFailureMessage));
    box->setPlainText(fromGbk(result.text));
    classic_.set_classic_names_text(toGbk(box->toPlainText()));
    showClassicList();
    emit classicListShown();

    emit classicRunning(false);
    classic_page_->setActionsVisible(true);
    emit classicPageRequested();
}

void GenerationController::showClassicList() {
    if (wrapping_) return;
    wrapping_ = true;
    QPlainTextEdit* box = classic_page_->list();
    const NamingInputs inputs = inputs_();
    const std::string& shown =
        classic_.show_classic_list(inputs.generation_char, !inputs.two_characters, box->width());
    box->setPlainText(fromGbk(shown));
    wrapping_ = false;
}

// ------------------------------------------------------------------ generation character

void GenerationController::editGenerationChar() {
    GenerationCharWindow dialog(dialog_parent_);
    placeBeside(&dialog, dialog_parent_);
    if (dialog.exec() != QDialog::Accepted) return;
    set_generation_char_setting(dialog.setting());
    emit generationCharChanged();
}

// ------------------------------------------------------------------ high-score run

void GenerationController::generateClicked() {
    if (!high_score_page_->generateButton()->isEnabled()) return;
    switch (state_) {
        case RunState::Idle:
            startRun();
            break;
        case RunState::Running:
            pauseRun();
            break;
        case RunState::Paused:
            continueRun();
            break;
    }
}

void GenerationController::startRun() {
    QPushButton* generate = high_score_page_->generateButton();
    ResultListPage* page = high_score_page_->resultList();
    const NamingInputs inputs = inputs_();
    run_signature_ = query_signature(inputs);
    setStatus(StatusPane::Message, QString());

    const bool three = !inputs.two_characters;
    RunInputs run_inputs{inputs.surname, inputs.male, three, inputs.generation_char,
                         result_store_path(inputs)};
    auto run = std::make_shared<GenerationRun>(
        run_inputs,
        candidate_settings(generation_parameters(), inputs.male, three, inputs.generation_char));
    const CandidateSettings& settings = run->settings();
    if (!settings.hint.empty() && hint_enabled_)
        showHint(dialog_parent_, fromGbk(kHintTitle), fromGbk(settings.hint));

    setProgress(0);
    emit progressVisible(true);
    setStatus(StatusPane::Progress, u"预处理中.."_s);
    page->model()->clear();
    page->model()->setCheckupContext(inputs.surname, inputs.male ? ChildSex::Boy : ChildSex::Girl);
    showSortedBy(page->view(), -1, false);  // rows come in the order they are found
    generate->setText(u"暂停"_s);
    high_score_page_->filterButton()->hide();
    high_score_page_->filterButton()->setEnabled(true);
    high_score_page_->exportButton()->hide();
    emit focusSurnameRequested();

    run_ = run;
    setRunState(RunState::Running);
    generate->setEnabled(true);
    // The stroke cache and the store are prepared on the worker too; a pause asked for in the
    // meantime holds the run before its first candidate.
    job_->start([run, c = this](BackgroundJob::Reporter& job) {
        const bool store_ok = run->prepare([&job, c](std::size_t done, std::size_t total) {
            const int p = percent(static_cast<long long>(done), static_cast<long long>(total));
            job.post([c, p] { c->setProgress(p); });
        });
        if (!store_ok) job.post([c] { c->onStoreFailed(); });
        ControllerReporter reporter(job, c);
        auto outcome = std::make_shared<RunOutcome>(run->run(job.control(), reporter));
        job.post([c, outcome] { c->onFinished(outcome); });
    });
}

void GenerationController::pauseRun() {
    if (state_ != RunState::Running) return;
    job_->pause();
    high_score_page_->generateButton()->setText(fromGbk(generation_parameters().field(1)));
    setRunState(RunState::Paused);
    setButtonsAfterRun(true);
    emit focusSurnameRequested();
}

void GenerationController::continueRun() {
    if (state_ != RunState::Paused) return;
    QPushButton* generate = high_score_page_->generateButton();
    if (query_signature(inputs_()) == run_signature_) {
        job_->resume();
        generate->setText(u"暂停"_s);
        setRunState(RunState::Running);
        setButtonsAfterRun(false);
        emit focusSurnameRequested();
        return;
    }
    // The query changed under a paused run: end it; its store keeps what was listed. Reports
    // still on their way belong to the stopped run and are dropped.
    job_->cancel();
    run_.reset();
    generate->setText(u"生成"_s);
    high_score_page_->resultList()->model()->clear();
    setButtonsAfterRun(false);
    emit progressVisible(false);
    setRunState(RunState::Idle);
    MessageBox::information(dialog_parent_, u"提示"_s, fromGbk(kQueryChangedMessage));
}

void GenerationController::onStoreFailed() {
    MessageBox::information(dialog_parent_, u"错误"_s, fromGbk(kStoreFailureMessage));
}

void GenerationController::showBestFirst(bool sorted_already) {
    ResultListPage* page = high_score_page_->resultList();
    if (!sorted_already) page->model()->sort(kScoreColumn, Qt::DescendingOrder);
    showSortedBy(page->view(), kScoreColumn, true);
}

void GenerationController::setButtonsAfterRun(bool show) {
    high_score_page_->filterButton()->setVisible(show);
    high_score_page_->exportButton()->setVisible(show);
}

void GenerationController::onRows(std::vector<ResultRow> rows) {
    ResultListModel* model = high_score_page_->resultList()->model();
    model->appendRows(std::move(rows));
    // All results, also while "只看无警告的名字" shows some of them.
    setStatus(StatusPane::Count, u"结果数 "_s + QString::number(model->list().rows.size()));
}

void GenerationController::onProgress(int computed, int total) {
    if (loading_) {
        loading_ = false;
        high_score_page_->generateButton()->setEnabled(true);
    }
    setStatus(StatusPane::Progress, fromGbk(progress_text(computed, total)));
    setProgress(percent(computed, total));
}

void GenerationController::onLoading(int loaded, int count) {
    loading_ = loaded < count;
    high_score_page_->generateButton()->setEnabled(!loading_);
    setProgress(percent(loaded, count));
    setStatus(StatusPane::Progress, u"载入历史记录.. "_s + QString::number(loaded));
    setStatus(StatusPane::Count, u"结果数 "_s + QString::number(loaded));
}

void GenerationController::onSorting() {
    high_score_page_->generateButton()->setEnabled(false);
    high_score_page_->resultList()->setEnabled(false);
    setStatus(StatusPane::Message, u"正在按分数排列,稍等..."_s);
}

void GenerationController::onFinished(std::shared_ptr<RunOutcome> outcome) {
    const bool everything = run_ && !run_->stored_run();
    const std::string store_notice = run_ ? std::string(run_->store_notice()) : std::string();
    run_.reset();
    if (!outcome->finished) {  // stopped at shut-down
        state_ = RunState::Idle;
        return;
    }
    emit progressVisible(false);
    QPushButton* generate = high_score_page_->generateButton();
    generate->setText(u"生成"_s);
    setStatus(StatusPane::Progress, fromGbk(finished_text(outcome->computed, outcome->total)));
    if (everything) {
        high_score_page_->resultList()->model()->setList(std::move(outcome->list));
        setStatus(StatusPane::Message, QString());
        high_score_page_->resultList()->setEnabled(true);
    }
    showBestFirst(everything);  // a run over every candidate sorted its list already
    generate->setEnabled(true);
    setStatus(StatusPane::Message, u"计算完成!"_s);
    setButtonsAfterRun(true);
    setRunState(RunState::Idle);
    // A damaged store was moved aside and the run computed afresh: say so once it is done.
    if (!store_notice.empty())
        MessageBox::information(dialog_parent_, u"提示"_s, fromGbk(store_notice));
    emit focusSurnameRequested();
}

// ------------------------------------------------------------------ list actions

void GenerationController::exportList() {
    QPushButton* generate = high_score_page_->generateButton();
    ResultListPage* page = high_score_page_->resultList();
    const QList<QWidget*> list_actions = {high_score_page_->filterButton(),
                                          high_score_page_->exportButton(), page};
    setStatus(StatusPane::Progress, u"导出中,稍等..."_s);
    const bool generate_was = generate->isEnabled();
    generate->setEnabled(false);
    for (QWidget* w : list_actions) w->setEnabled(false);
    const bool written = export_result_list(page->model()->list());
    generate->setEnabled(generate_was || state_ != RunState::Running);
    for (QWidget* w : list_actions) w->setEnabled(true);
    // A failed write is said, never shown as an export.
    if (!written) {
        setStatus(StatusPane::Progress, u"导出失败!"_s);
        MessageBox::information(dialog_parent_, u"错误"_s,
                                u"写出文件失败:"_s + fromPath(name_export_path()));
        return;
    }
    setStatus(StatusPane::Progress, u"导出完成!"_s);
    ExportBox::show(dialog_parent_, name_export_path());
}

void GenerationController::beginListFilter() {
    setProgress(0);
    emit progressVisible(true);
    setStatus(StatusPane::Message, QString());
    setStatus(StatusPane::Progress, u"筛选中,稍等..."_s);
    high_score_page_->resultList()->setEnabled(false);
}

void GenerationController::finishListFilter(ResultList list, std::size_t left) {
    ResultListPage* page = high_score_page_->resultList();
    page->model()->setList(std::move(list));
    page->setEnabled(true);
    setStatus(StatusPane::Progress, u"筛选完成!"_s);
    setStatus(StatusPane::Count, u"剩余结果数 "_s + QString::number(left));
    emit progressVisible(false);
    setStatus(StatusPane::Message, u"提示:点从结果里筛选->还原->确定,可以恢复到筛选前状态"_s);
}

void GenerationController::beginRestore() {
    setButtonsAfterRun(false);
    setProgress(0);
    emit progressVisible(true);
    const NamingInputs inputs = inputs_();
    ResultListModel* model = high_score_page_->resultList()->model();
    model->clear();
    model->setCheckupContext(inputs.surname, inputs.male ? ChildSex::Boy : ChildSex::Girl);
    showSortedBy(high_score_page_->resultList()->view(), -1, false);
    high_score_page_->resultList()->setEnabled(false);
    setStatus(StatusPane::Message, QString());
    if (run_is_stored(inputs)) high_score_page_->generateButton()->setEnabled(false);
}

void GenerationController::finishRestore(ResultList list) {
    ResultListPage* page = high_score_page_->resultList();
    const int rows = static_cast<int>(list.rows.size());
    page->model()->setList(std::move(list));
    showBestFirst(false);  // the store holds the rows in the order they were found
    page->setEnabled(true);
    setStatus(StatusPane::Count, u"结果数 "_s + QString::number(rows));
    high_score_page_->generateButton()->setEnabled(true);
    setStatus(StatusPane::Message, u"还原完成!"_s);
    setButtonsAfterRun(true);
    emit progressVisible(false);
}

void GenerationController::showListProgress(int percent_done) {
    setProgress(percent_done);
}

void GenerationController::openScore(const QString& name, bool from_menu) {
    if (!high_score_page_->generateButton()->isEnabled()) return;
    const NamingInputs inputs = inputs_();
    const std::string& surname = inputs.surname;
    const std::string given = given_name_of(toGbk(name), surname);
    if (given.empty()) return;
    if (state_ == RunState::Running) {
        if (from_menu) {
            pauseRun();
            high_score_page_->exportButton()->show();
        }
        emit focusSurnameRequested();
    }
    const ScoringInput input = scoring_input(inputs, surname, given);
    ScoreWindow::open(input, dialog_parent_);
}

}  // namespace lancheng
