#include "generation/ui/generation_controller.h"

#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QThread>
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
#include "widgets/gbk_qt.h"
#include "widgets/hint_box.h"
#include "widgets/message_box.h"
#include "widgets/text_file.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kClassicTicks = 100;

int percent(long long done, long long total) {
    return total > 0 ? static_cast<int>(done * 100 / total) : 0;
}

}  // namespace

// Lives on the user-interface thread for as long as a worker may report, so that reports
// arriving after the controller is gone find nobody instead of a dangling pointer.
class RunRelay : public QObject {
  public:
    QPointer<GenerationController> controller;
};

// Collects the worker's rows and hands them to the user-interface thread in batches, in order.
class UiRunListener : public RunListener {
  public:
    UiRunListener(RunRelay* relay, quint64 run) : relay_(relay), run_(run) {}

    void listed(int, const ResultRow& row) override {
        pending_.push_back(row);
        if (pending_.size() >= 2000) flush();
    }
    void loading(int loaded, int count) override {
        flush();
        post([run = run_, loaded, count](GenerationController* c) {
            c->onLoading(run, loaded, count);
        });
    }
    void progress(int computed, int total) override {
        flush();
        post([run = run_, computed, total](GenerationController* c) {
            c->onProgress(run, computed, total);
        });
    }
    void paused() override { flush(); }
    void sorting() override {
        flush();
        post([run = run_](GenerationController* c) { c->onSorting(run); });
    }
    void finished(std::shared_ptr<RunOutcome> outcome) {
        flush();
        post([run = run_, outcome](GenerationController* c) { c->onFinished(run, outcome); });
    }

  private:
    template <typename F>
    void post(F f) {
        QMetaObject::invokeMethod(
            relay_,
            [relay = relay_, f] {
                if (GenerationController* c = relay->controller.data()) f(c);
            },
            Qt::QueuedConnection);
    }
    void flush() {
        if (pending_.empty()) return;
        auto batch = std::make_shared<std::vector<ResultRow>>(std::move(pending_));
        pending_.clear();
        post([run = run_, batch](GenerationController* c) { c->onRows(run, std::move(*batch)); });
    }

    RunRelay* relay_;
    quint64 run_;
    std::vector<ResultRow> pending_;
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

GenerationController::~GenerationController() {
    if (control_) control_->stop();
}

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
    if (control_) control_->stop();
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
    emit progressVisible(true);
    run_signature_ = query_signature(inputs);
    generate->setEnabled(false);
    QApplication::processEvents();
    setStatus(StatusPane::Message, QString());

    const bool three = !inputs.two_characters;
    RunInputs run_inputs{inputs.surname, inputs.male, three, inputs.generation_char,
                         result_store_path(inputs)};
    auto run = std::make_shared<GenerationRun>(
        run_inputs,
        candidate_settings(generation_parameters(), inputs.male, three, inputs.generation_char));
    setStatus(StatusPane::Progress, u"预处理中.."_s);
    const bool store_ok = run->prepare([this](std::size_t done, std::size_t total) {
        setProgress(percent(static_cast<long long>(done), static_cast<long long>(total)));
    });
    if (!store_ok)
        MessageBox::information(dialog_parent_, u"错误"_s, fromGbk(kStoreFailureMessage));

    const CandidateSettings& settings = run->settings();
    if (!settings.hint.empty() && hint_enabled_)
        showHint(dialog_parent_, fromGbk(kHintTitle), fromGbk(settings.hint));

    setProgress(0);
    emit progressVisible(true);
    page->model()->clear();
    page->model()->setCheckupContext(inputs.surname, inputs.male ? ChildSex::Boy : ChildSex::Girl);
    generate->setText(u"暂停"_s);
    high_score_page_->filterButton()->hide();
    high_score_page_->filterButton()->setEnabled(true);
    high_score_page_->exportButton()->hide();
    setStatus(StatusPane::Message, QString());
    emit focusSurnameRequested();

    run_ = run;
    control_ = std::make_shared<RunControl>();
    setRunState(RunState::Running);
    const quint64 id = ++run_id_;
    generate->setEnabled(true);
    auto control = control_;
    auto* relay = new RunRelay;
    relay->controller = this;
    QThread* worker = QThread::create([relay, run, control, id] {
        UiRunListener listener(relay, id);
        auto outcome = std::make_shared<RunOutcome>(run->run(*control, listener));
        listener.finished(outcome);
    });
    worker->setObjectName(u"高分模式线程"_s);
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    connect(worker, &QThread::finished, relay, &QObject::deleteLater);
    worker->start();
}

void GenerationController::pauseRun() {
    if (state_ != RunState::Running || !control_) return;
    control_->pause();
    high_score_page_->generateButton()->setText(fromGbk(generation_parameters().field(1)));
    setRunState(RunState::Paused);
    setButtonsAfterRun(true);
    emit focusSurnameRequested();
}

void GenerationController::continueRun() {
    if (state_ != RunState::Paused || !control_) return;
    QPushButton* generate = high_score_page_->generateButton();
    if (query_signature(inputs_()) == run_signature_) {
        control_->resume();
        generate->setText(u"暂停"_s);
        setRunState(RunState::Running);
        setButtonsAfterRun(false);
        emit focusSurnameRequested();
        return;
    }
    // The query changed under a paused run: end it; its store keeps what was listed.
    control_->stop();
    control_.reset();
    run_.reset();
    ++run_id_;  // reports still on their way belong to the stopped run
    generate->setText(u"生成"_s);
    high_score_page_->resultList()->model()->clear();
    setButtonsAfterRun(false);
    emit progressVisible(false);
    setRunState(RunState::Idle);
    MessageBox::information(dialog_parent_, u"提示"_s, fromGbk(kQueryChangedMessage));
    emit runEnded(false);
}

void GenerationController::setButtonsAfterRun(bool show) {
    high_score_page_->filterButton()->setVisible(show);
    high_score_page_->exportButton()->setVisible(show);
}

void GenerationController::onRows(quint64 run, std::vector<ResultRow> rows) {
    if (run != run_id_) return;
    ResultListModel* model = high_score_page_->resultList()->model();
    model->appendRows(std::move(rows));
    // All results, also while "只看无警告的名字" shows some of them.
    setStatus(StatusPane::Count, u"结果数 "_s + QString::number(model->list().rows.size()));
}

void GenerationController::onProgress(quint64 run, int computed, int total) {
    if (run != run_id_) return;
    if (loading_) {
        loading_ = false;
        high_score_page_->generateButton()->setEnabled(true);
    }
    setStatus(StatusPane::Progress, fromGbk(progress_text(computed, total)));
    setProgress(percent(computed, total));
}

void GenerationController::onLoading(quint64 run, int loaded, int count) {
    if (run != run_id_) return;
    loading_ = loaded < count;
    high_score_page_->generateButton()->setEnabled(!loading_);
    setProgress(percent(loaded, count));
    setStatus(StatusPane::Progress, u"载入历史记录.. "_s + QString::number(loaded));
    setStatus(StatusPane::Count, u"结果数 "_s + QString::number(loaded));
}

void GenerationController::onSorting(quint64 run) {
    if (run != run_id_) return;
    high_score_page_->generateButton()->setEnabled(false);
    high_score_page_->resultList()->setEnabled(false);
    setStatus(StatusPane::Message, u"正在按分数排列,稍等..."_s);
}

void GenerationController::onFinished(quint64 run, std::shared_ptr<RunOutcome> outcome) {
    if (run != run_id_) return;
    const bool everything = run_ && !run_->stored_run();
    const std::string store_notice = run_ ? std::string(run_->store_notice()) : std::string();
    run_.reset();
    control_.reset();
    if (!outcome->finished) {  // stopped at shut-down
        state_ = RunState::Idle;
        emit runEnded(false);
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
    generate->setEnabled(true);
    setStatus(StatusPane::Message, u"计算完成!"_s);
    setButtonsAfterRun(true);
    setRunState(RunState::Idle);
    // A damaged store was moved aside and the run computed afresh: say so once it is done.
    if (!store_notice.empty())
        MessageBox::information(dialog_parent_, u"提示"_s, fromGbk(store_notice));
    emit focusSurnameRequested();
    emit runEnded(true);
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
    export_result_list(page->model()->list());
    generate->setEnabled(generate_was || state_ != RunState::Running);
    for (QWidget* w : list_actions) w->setEnabled(true);
    setStatus(StatusPane::Progress, u"导出完成!"_s);
    openTextFile(dialog_parent_, name_export_path());
}

void GenerationController::filterResultList(const RowTest& test) {
    beginListFilter();
    ResultList list = high_score_page_->resultList()->model()->list();
    const std::size_t left = filter_result_list(
        list, inputs_().surname, test, [this](std::size_t done, std::size_t total) {
            if (done % 100 == 0 || done == total)
                setProgress(percent(static_cast<long long>(done), static_cast<long long>(total)));
        });
    finishListFilter(std::move(list), left);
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

void GenerationController::restoreResultList() {
    const NamingInputs inputs = inputs_();
    beginRestore();
    ResultList list =
        restore_result_list(result_store_path(inputs), run_is_stored(inputs), [this](int i, int n) {
            setProgress(percent(i, n));
            setStatus(StatusPane::Progress, u"载入历史记录.. "_s + QString::number(i));
            setStatus(StatusPane::Count, u"结果数 "_s + QString::number(i));
        });
    finishRestore(std::move(list));
}

void GenerationController::beginRestore() {
    setButtonsAfterRun(false);
    setProgress(0);
    emit progressVisible(true);
    const NamingInputs inputs = inputs_();
    ResultListModel* model = high_score_page_->resultList()->model();
    model->clear();
    model->setCheckupContext(inputs.surname, inputs.male ? ChildSex::Boy : ChildSex::Girl);
    high_score_page_->resultList()->setEnabled(false);
    setStatus(StatusPane::Message, QString());
    if (run_is_stored(inputs)) high_score_page_->generateButton()->setEnabled(false);
}

void GenerationController::finishRestore(ResultList list) {
    ResultListPage* page = high_score_page_->resultList();
    const int rows = static_cast<int>(list.rows.size());
    page->model()->setList(std::move(list));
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
    emit scoreWindowRequested(fromGbk(surname), fromGbk(given), input.year, input.month, input.day);
    ScoreWindow::open(input, dialog_parent_);
}

}  // namespace lancheng
