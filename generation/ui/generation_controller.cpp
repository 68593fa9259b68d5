#include "generation/ui/generation_controller.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QThread>
#include <QTimer>
#include <map>
#include <mutex>

#include "base/working_files.h"
#include "generation/candidate_settings.h"
#include "generation/generation_char.h"
#include "generation/generation_mode.h"
#include "generation/generation_run.h"
#include "generation/result_store.h"
#include "generation/ui/generation_char_window.h"
#include "generation/ui/result_list_page.h"
#include "numerology/ui/score_window.h"
#include "platform/gbk_text.h"
#include "platform/launch.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

QPointer<GenerationController> g_instance;

constexpr int kClassicTicks = 100;

std::map<MainWindow::Mode, std::function<void(MainWindow*)>>& mode_handlers() {
    static std::map<MainWindow::Mode, std::function<void(MainWindow*)>> handlers;
    return handlers;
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

GenerationController::GenerationController(MainWindow* window) : QObject(window), window_(window) {
    setObjectName(u"名字生成"_s);
    g_instance = this;
    page_ = new ResultListPage(window->resultListHost());
    if (QLayout* layout = window->resultListHost()->layout()) layout->addWidget(page_);

    classic_timer_ = new QTimer(this);
    classic_timer_->setObjectName(u"时钟1"_s);
    classic_timer_->setInterval(10);
    connect(classic_timer_, &QTimer::timeout, this, &GenerationController::classicTick);

    connect(window, &MainWindow::modeStartRequested, this, &GenerationController::onModeStart);
    connect(window, &MainWindow::startupCompleted, this,
            &GenerationController::refreshGenerationMarker);
    connect(window, &MainWindow::stopWorkersRequested, this, [this] {
        if (control_) control_->stop();
    });
    if (QPushButton* b = button("生成按钮"))
        connect(b, &QPushButton::clicked, this, &GenerationController::generateClicked);
    if (QPushButton* b = button("导出按钮")) {
        connect(b, &QPushButton::clicked, this, &GenerationController::exportList);
        b->hide();
    }
    if (QPushButton* b = button("筛选按钮")) b->hide();
    if (QWidget* box = widget("编辑框2")) box->installEventFilter(this);
    if (QWidget* marker = widget("透明标签68")) {
        marker->installEventFilter(this);
        marker->setCursor(Qt::PointingHandCursor);
    }
    if (auto* length = qobject_cast<QComboBox*>(widget("组合框个数")))
        connect(length, &QComboBox::currentIndexChanged, this,
                &GenerationController::refreshGenerationMarker);

    connect(page_, &ResultListPage::rowDoubleClicked, this,
            [this](const QString& name) { openScore(name, false); });
    connect(page_, &ResultListPage::scoreRequested, this,
            [this](const QString& name) { openScore(name, true); });
    connect(page_, &ResultListPage::addFavouriteRequested, this,
            &GenerationController::addFavouriteRequested);
    connect(page_, &ResultListPage::showFavouritesRequested, this,
            &GenerationController::showFavouritesRequested);
}

GenerationController::~GenerationController() {
    if (control_) control_->stop();
}

GenerationController* GenerationController::instance() {
    return g_instance;
}

void GenerationController::setModeHandler(MainWindow::Mode mode,
                                          std::function<void(MainWindow*)> handler) {
    mode_handlers()[mode] = std::move(handler);
}

QPushButton* GenerationController::button(const char* name) const {
    return window_->findChild<QPushButton*>(fromGbk(name));
}

QWidget* GenerationController::widget(const char* name) const {
    return window_->findChild<QWidget*>(fromGbk(name));
}

GenerationParameters GenerationController::parameters() const {
    return generation_parameters();
}

std::string GenerationController::querySignature() const {
    auto index = [this](const char* name) {
        auto* box = qobject_cast<QComboBox*>(widget(name));
        return box ? box->currentIndex() : -1;
    };
    return query_signature(window_->surname(), window_->male(), index("组合框个数"),
                           index("组合框_年"), index("组合框_月"), index("组合框_日"),
                           index("组合框_时"));
}

std::string GenerationController::currentStorePath() const {
    return result_store_path(window_->surname(), window_->male(), window_->twoCharacters(),
                             window_->birthYear(), window_->birthMonth(), window_->birthDay());
}

bool GenerationController::currentRunIsStored() const {
    return generation_char_position(generation_char_setting(), !window_->twoCharacters()) == 0 &&
           !window_->twoCharacters();
}

// ------------------------------------------------------------------ modes

void GenerationController::onModeStart(MainWindow::Mode mode) {
    if (mode == MainWindow::Mode::Classic) {
        startClassic();
    } else if (mode == MainWindow::Mode::HighScore) {
        if (!parameters().loaded()) {
            MessageBox::information(window_, u"提示"_s, fromGbk(kParametersMissingMessage));
            return;
        }
        window_->show_page(4);
        if (QPushButton* b = button("生成按钮"); b && b->isEnabled()) b->click();
    } else if (const auto it = mode_handlers().find(mode);
               it != mode_handlers().end() && it->second) {
        it->second(window_);
    } else {
        MessageBox::information(window_, u"提示信息"_s,
                                u"此模式的窗口尚未提供,请先使用经典模式或高分模式"_s);
    }
}

void GenerationController::startClassic() {
    for (QAction* action : window_->findChildren<QAction*>())
        if (action->text() == u"打印名字列表"_s) action->setEnabled(true);
    if (QPushButton* b = button("按钮20")) b->setText(fromGbk(window_->surname() + "的姓氏起源"));
    if (QPushButton* b = button("生成按钮OLD")) b->setEnabled(false);
    window_->progressBar()->setValue(0);
    window_->progressBar()->show();
    classic_ticks_ = 0;
    classic_timer_->start();
}

void GenerationController::classicTick() {
    ++classic_ticks_;
    window_->progressBar()->setValue(classic_ticks_);
    if (classic_ticks_ < kClassicTicks) return;
    classic_timer_->stop();
    window_->progressBar()->hide();
    auto* box = qobject_cast<QPlainTextEdit*>(widget("编辑框2"));
    if (box) box->show();
    classic_ticks_ = 0;

    const ClassicQuery query{window_->surname(),   window_->male(),       window_->twoCharacters(),
                             window_->birthYear(), window_->birthMonth(), window_->birthDay(),
                             window_->birthHour()};
    const ClassicListResult result = produce_classic_list(query);
    if (result.failed)
        MessageBox::information(window_, fromGbk(kClassicFailureTitle),
                                fromGbk(kClassicFailureMessage));
    if (box) box->setPlainText(fromGbk(result.text));
    classic_.set_classic_names_text(box ? toGbk(box->toPlainText()) : result.text);
    show_classic_list();

    if (QPushButton* b = button("生成按钮OLD")) {
        b->setEnabled(true);
        b->hide();
    }
    for (const char* name : {"按钮5", "按钮8", "按钮20", "按钮22"})
        if (QPushButton* b = button(name)) b->show();
    window_->show_page(1);
}

void GenerationController::show_classic_list() {
    if (wrapping_) return;
    wrapping_ = true;
    auto* box = qobject_cast<QPlainTextEdit*>(widget("编辑框2"));
    const int width = box ? box->width() : 693;
    const std::string& shown =
        classic_.show_classic_list(generation_char_setting(), !window_->twoCharacters(), width);
    if (box) box->setPlainText(fromGbk(shown));
    wrapping_ = false;
}

bool GenerationController::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize && watched == widget("编辑框2") &&
        !classic_.classic_names_text().empty()) {
        show_classic_list();
    } else if (event->type() == QEvent::MouseButtonRelease && watched == widget("透明标签68")) {
        editGenerationChar();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// ------------------------------------------------------------------ generation character

void GenerationController::editGenerationChar() {
    GenerationCharWindow dialog(window_);
    if (dialog.exec() != QDialog::Accepted) return;
    set_generation_char_setting(dialog.setting());
    refreshGenerationMarker();
    window_->reset_classic_actions();
    if (QWidget* edit = widget("姓式编辑框")) edit->setFocus();
}

void GenerationController::refreshGenerationMarker() {
    QWidget* marker = widget("透明标签68");
    if (!marker) return;
    const int bgr = generation_marker_colour(generation_char_setting(), !window_->twoCharacters());
    const QColor colour(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    marker->setStyleSheet(u"color: %1;"_s.arg(colour.name()));
}

// ------------------------------------------------------------------ high-score run

void GenerationController::generateClicked() {
    QPushButton* b = button("生成按钮");
    if (!b || !b->isEnabled()) return;
    const QString caption = b->text();
    if (caption == u"生成"_s)
        startRun();
    else if (caption == u"暂停"_s)
        pauseRun();
    else if (caption == fromGbk(parameters().field(1)))
        continueRun();
}

void GenerationController::startRun() {
    QPushButton* generate = button("生成按钮");
    QProgressBar* progress = window_->progressBar();
    progress->show();
    run_signature_ = querySignature();
    generate->setEnabled(false);
    QApplication::processEvents();
    window_->set_status(1, QString());

    const bool three = !window_->twoCharacters();
    const GenerationCharSetting setting = generation_char_setting();
    RunInputs inputs{window_->surname(), window_->male(), three, setting, currentStorePath()};
    auto run = std::make_shared<GenerationRun>(
        inputs, candidate_settings(parameters(), inputs.male, three, setting));
    window_->set_status(2, u"预处理中.."_s);
    const bool store_ok = run->prepare([progress](std::size_t done, std::size_t total) {
        progress->setValue(static_cast<int>(done * 100 / (total ? total : 1)));
    });
    if (!store_ok) MessageBox::information(window_, u"错误"_s, fromGbk(kStoreFailureMessage));

    const CandidateSettings& settings = run->settings();
    QAction* hint = nullptr;
    for (QAction* action : window_->findChildren<QAction*>())
        if (action->text() == u"非高分模式时提醒"_s) hint = action;
    if (!settings.hint.empty() && hint && hint->isChecked())
        MessageBox::information(window_, fromGbk(kHintTitle), fromGbk(settings.hint));

    progress->setValue(0);
    progress->show();
    page_->model()->clear();
    generate->setText(u"暂停"_s);
    window_->set_caption_state(MainWindow::CaptionState::Running);
    if (QPushButton* f = button("筛选按钮")) {
        f->hide();
        f->setEnabled(true);
    }
    if (QPushButton* e = button("导出按钮")) e->hide();
    window_->set_status(1, QString());
    if (QWidget* edit = widget("姓式编辑框")) edit->setFocus();

    run_ = run;
    control_ = std::make_shared<RunControl>();
    state_ = RunState::Running;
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
    state_ = RunState::Paused;
    if (QPushButton* b = button("生成按钮")) b->setText(fromGbk(parameters().field(1)));
    window_->set_caption_state(MainWindow::CaptionState::Paused);
    setButtonsAfterRun(true);
    if (QWidget* edit = widget("姓式编辑框")) edit->setFocus();
}

void GenerationController::continueRun() {
    if (state_ != RunState::Paused || !control_) return;
    if (querySignature() == run_signature_) {
        control_->resume();
        state_ = RunState::Running;
        if (QPushButton* b = button("生成按钮")) b->setText(u"暂停"_s);
        window_->set_caption_state(MainWindow::CaptionState::Running);
        setButtonsAfterRun(false);
        if (QWidget* edit = widget("姓式编辑框")) edit->setFocus();
        return;
    }
    // The query changed under a paused run: end it; its store keeps what was listed.
    control_->stop();
    control_.reset();
    run_.reset();
    ++run_id_;  // reports still on their way belong to the stopped run
    state_ = RunState::Idle;
    if (QPushButton* b = button("生成按钮")) b->setText(u"生成"_s);
    page_->model()->clear();
    setButtonsAfterRun(false);
    window_->progressBar()->hide();
    window_->set_caption_state(MainWindow::CaptionState::Idle);
    MessageBox::information(window_, u"提示"_s, fromGbk(kQueryChangedMessage));
    emit runEnded(false);
}

void GenerationController::setButtonsAfterRun(bool show) {
    for (const char* name : {"筛选按钮", "导出按钮"})
        if (QPushButton* b = button(name)) b->setVisible(show);
}

void GenerationController::onRows(quint64 run, std::vector<ResultRow> rows) {
    if (run != run_id_) return;
    page_->model()->appendRows(std::move(rows));
    window_->set_status(3, u"结果数 "_s + QString::number(page_->model()->rowCount()));
}

void GenerationController::onProgress(quint64 run, int computed, int total) {
    if (run != run_id_) return;
    if (loading_) {
        loading_ = false;
        if (QPushButton* b = button("生成按钮")) b->setEnabled(true);
    }
    window_->set_status(2, fromGbk(progress_text(computed, total)));
    window_->progressBar()->setValue(total > 0 ? static_cast<int>(computed * 100LL / total) : 0);
}

void GenerationController::onLoading(quint64 run, int loaded, int count) {
    if (run != run_id_) return;
    QPushButton* b = button("生成按钮");
    if (loaded < count) {
        loading_ = true;
        if (b) b->setEnabled(false);
    } else {
        loading_ = false;
        if (b) b->setEnabled(true);
    }
    window_->progressBar()->setValue(count > 0 ? static_cast<int>(loaded * 100LL / count) : 0);
    window_->set_status(2, u"载入历史记录.. "_s + QString::number(loaded));
    window_->set_status(3, u"结果数 "_s + QString::number(loaded));
}

void GenerationController::onSorting(quint64 run) {
    if (run != run_id_) return;
    if (QPushButton* b = button("生成按钮")) b->setEnabled(false);
    page_->setEnabled(false);
    window_->set_status(1, u"正在按分数排列,稍等..."_s);
}

void GenerationController::onFinished(quint64 run, std::shared_ptr<RunOutcome> outcome) {
    if (run != run_id_) return;
    const bool everything = run_ && !run_->stored_run();
    run_.reset();
    control_.reset();
    state_ = RunState::Idle;
    if (!outcome->finished) {  // stopped at shut-down
        emit runEnded(false);
        return;
    }
    window_->progressBar()->hide();
    QPushButton* generate = button("生成按钮");
    if (generate) generate->setText(u"生成"_s);
    window_->set_status(2, fromGbk(finished_text(outcome->computed, outcome->total)));
    if (everything) {
        page_->model()->setList(std::move(outcome->list));
        window_->set_status(1, QString());
        page_->setEnabled(true);
    }
    if (generate) generate->setEnabled(true);
    window_->set_status(1, u"计算完成!"_s);
    setButtonsAfterRun(true);
    window_->set_caption_state(MainWindow::CaptionState::Idle);
    if (QWidget* edit = widget("姓式编辑框")) edit->setFocus();
    emit runEnded(true);
}

// ------------------------------------------------------------------ list actions

void GenerationController::exportList() {
    QPushButton* generate = button("生成按钮");
    QPushButton* filter = button("筛选按钮");
    QPushButton* exporter = button("导出按钮");
    window_->set_status(2, u"导出中,稍等..."_s);
    const bool generate_was = generate && generate->isEnabled();
    for (QWidget* w : {static_cast<QWidget*>(generate), static_cast<QWidget*>(filter),
                       static_cast<QWidget*>(exporter), static_cast<QWidget*>(page_)})
        if (w) w->setEnabled(false);
    export_result_list(page_->model()->list());
    const std::string problem = open_text_file(name_export_path());
    if (generate) generate->setEnabled(generate_was || state_ != RunState::Running);
    for (QWidget* w : {static_cast<QWidget*>(filter), static_cast<QWidget*>(exporter),
                       static_cast<QWidget*>(page_)})
        if (w) w->setEnabled(true);
    window_->set_status(2, u"导出完成!"_s);
    if (!problem.empty()) MessageBox::information(window_, u"提示"_s, fromGbk(problem));
}

void GenerationController::filterResultList(const RowTest& test) {
    QProgressBar* progress = window_->progressBar();
    progress->setValue(0);
    progress->show();
    window_->set_status(1, QString());
    window_->set_status(2, u"筛选中,稍等..."_s);
    page_->setEnabled(false);
    ResultList list = page_->model()->list();
    const std::size_t left = filter_result_list(
        list, window_->surname(), test, [progress](std::size_t done, std::size_t total) {
            if (done % 100 == 0 || done == total)
                progress->setValue(static_cast<int>(done * 100 / (total ? total : 1)));
        });
    page_->model()->setList(std::move(list));
    page_->setEnabled(true);
    window_->set_status(2, u"筛选完成!"_s);
    window_->set_status(3, u"剩余结果数 "_s + QString::number(left));
    progress->hide();
    window_->set_status(1, u"提示:点从结果里筛选->还原->确定,可以恢复到筛选前状态"_s);
}

void GenerationController::restoreResultList() {
    QProgressBar* progress = window_->progressBar();
    setButtonsAfterRun(false);
    progress->setValue(0);
    progress->show();
    page_->model()->clear();
    window_->set_status(1, QString());
    QPushButton* generate = button("生成按钮");
    const bool stored = currentRunIsStored();
    if (stored && generate) generate->setEnabled(false);
    ResultList list =
        restore_result_list(currentStorePath(), stored, [this, progress](int i, int n) {
            progress->setValue(n > 0 ? i * 100 / n : 0);
            window_->set_status(2, u"载入历史记录.. "_s + QString::number(i));
            window_->set_status(3, u"结果数 "_s + QString::number(i));
        });
    page_->model()->setList(std::move(list));
    if (generate) generate->setEnabled(true);
    window_->set_status(1, u"还原完成!"_s);
    setButtonsAfterRun(true);
    progress->hide();
}

void GenerationController::openScore(const QString& name, bool from_menu) {
    QPushButton* generate = button("生成按钮");
    if (generate && !generate->isEnabled()) return;
    const std::string full = toGbk(name);
    const std::string surname = window_->surname();
    if (surname.empty() || !(surname.size() == 2 || surname.size() == 4) ||
        !full.starts_with(surname))
        return;
    const std::string given = full.substr(surname.size());
    if (state_ == RunState::Running) {
        if (from_menu) {
            pauseRun();
            if (QPushButton* e = button("导出按钮")) e->show();
        }
        if (QWidget* edit = widget("姓式编辑框")) edit->setFocus();
    }
    const ScoringInput input{surname, given,
                             static_cast<int>(read_leading_number(window_->birthYear())),
                             static_cast<int>(read_leading_number(window_->birthMonth())),
                             static_cast<int>(read_leading_number(window_->birthDay()))};
    emit scoreWindowRequested(fromGbk(surname), fromGbk(given), input.year, input.month, input.day);
    ScoreWindow::open(input, window_);
}

}  // namespace lancheng
