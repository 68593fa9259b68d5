/*
 * Starts name generation for the chosen mode and carries out the classic run. A classic run starts
 * a 10 ms timer that counts 100 progress ticks while a BackgroundJob builds the list.
 * finishClassic is reached from both ends and goes on only once the timer has stopped and the
 * result is in, so whichever finishes last shows the list. The high-score mode first checks that
 * the parameters are loaded and then hands over to the run service. Other modes call registered
 * handlers. The classic page is fetched through a callback on every use, and its listResized
 * signal re-wraps the shown list.
 */
#include "generation/ui/generation_controller.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <memory>

#include "generation/generation_char.h"
#include "generation/generation_mode.h"
#include "generation/generation_parameters.h"
#include "generation/ui/classic_page.h"
#include "generation/ui/generation_char_window.h"
#include "generation/ui/high_score_run_service.h"
#include "platform/gbk_text.h"
#include "widgets/background_job.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

// At the 10 ms interval, 100 ticks make each classic run last at least about one second, with
// progress stepping from 1 to 100 percent.
constexpr int kClassicTicks = 100;

}  // namespace

GenerationController::GenerationController(std::function<ClassicPage*()> classic,
                                           HighScoreRunService* high_score,
                                           std::function<NamingInputs()> inputs,
                                           QWidget* dialog_parent)
    : QObject(dialog_parent),
      classic_source_(std::move(classic)),
      high_score_(high_score),
      inputs_(std::move(inputs)),
      dialog_parent_(dialog_parent) {
    setObjectName(u"名字生成"_s);
    // A child of the controller, so it is deleted with it.
    classic_timer_ = new QTimer(this);
    classic_timer_->setObjectName(u"时钟1"_s);
    classic_timer_->setInterval(10);
    connect(classic_timer_, &QTimer::timeout, this, &GenerationController::classicTick);
}

// The callback may return a different page over time. Comparing with the last page seen connects
// each new page once, and a repeated page is not connected twice.
ClassicPage* GenerationController::classicPage() {
    ClassicPage* page = classic_source_();
    if (page != classic_page_) {
        classic_page_ = page;
        connect(page, &ClassicPage::listResized, this, [this] {
            // Re-wraps only when there are names to show.
            if (!classic_.classic_names_text().empty()) showClassicList();
        });
    }
    return page;
}

GenerationController::~GenerationController() = default;

void GenerationController::setModeHandler(GenerationMode mode, std::function<void()> handler) {
    // A later registration for the same mode replaces the earlier one.
    mode_handlers_[mode] = std::move(handler);
}

// ------------------------------------------------------------------ modes

void GenerationController::startMode(GenerationMode mode) {
    // Classic and HighScore are handled here and never looked up in mode_handlers_.
    if (mode == GenerationMode::Classic) {
        startClassic();
    } else if (mode == GenerationMode::HighScore) {
        // With the parameters missing, the run is refused before the page is switched.
        if (!generation_parameters().loaded()) {
            MessageBox::information(dialog_parent_, u"提示"_s, fromGbk(kParametersMissingMessage));
            return;
        }
        emit highScorePageRequested();
        high_score_->generate();
    } else if (const auto it = mode_handlers_.find(mode);
               it != mode_handlers_.end() && it->second) {
        // An entry holding an empty function counts as missing and gets the hint below.
        it->second();
    } else {
        MessageBox::information(dialog_parent_, u"提示信息"_s,
                                u"此模式的窗口尚未提供,请先使用经典模式或高分模式"_s);
    }
}

void GenerationController::startClassic() {
    // The inputs are read once; the query below is built from this copy, so later edits do not
    // reach this run.
    const NamingInputs inputs = inputs_();
    classicPage()->originButton()->setText(fromGbk(inputs.surname + "的姓氏起源"));
    emit classicRunning(true);
    setProgress(0);
    emit progressVisible(true);
    // Clears the ticks and any old result, so leftovers from a previous run cannot end this one
    // early.
    classic_ticks_ = 0;
    classic_result_.reset();
    classic_timer_->start();
    // The list page may come from a server: it is fetched while the progress bar runs.
    if (!classic_job_) classic_job_ = new BackgroundJob(this, u"经典名单"_s);
    // The query is captured by value for the worker. The finished list travels in a shared_ptr
    // into the posted callback, which stores it and tries to finish.
    classic_job_->start([this, query = classic_query(inputs)](BackgroundJob::Reporter& r) {
        auto result = std::make_shared<ClassicListResult>(produce_classic_list(query));
        r.post([this, result] {
            classic_result_ = std::move(*result);
            finishClassic();
        });
    });
}

// Each timeout adds one percent; at 100 the timer stops.
void GenerationController::classicTick() {
    ++classic_ticks_;
    setProgress(classic_ticks_);
    if (classic_ticks_ < kClassicTicks) return;
    classic_timer_->stop();
    // Returns at once if the list has not arrived; the posted result then completes the run.
    finishClassic();
}

void GenerationController::finishClassic() {
    // Both the progress bar and the list must be done.
    if (classic_timer_->isActive() || !classic_result_) return;
    // Moved out and reset, so a further call finds no result and cannot show the list twice.
    const ClassicListResult result = std::move(*classic_result_);
    classic_result_.reset();
    emit progressVisible(false);
    QPlainTextEdit* box = classicPage()->list();
    box->show();
    classic_ticks_ = 0;

    if (result.failed)
        MessageBox::information(dialog_parent_, fromGbk(kClassicFailureTitle),
                                fromGbk(kClassicFailureMessage));
    box->setPlainText(fromGbk(result.text));
    // Stores the text as read back from the box, in GBK.
    classic_.set_classic_names_text(toGbk(box->toPlainText()));
    // Replaces the raw text with the shown version, wrapped to the box width.
    showClassicList();
    emit classicListShown();

    emit classicRunning(false);
    classicPage()->setActionsVisible(true);
    emit classicPageRequested();
}

void GenerationController::showClassicList() {
    // Guards against re-entry while the box is being refilled, for example through the listResized
    // connection.
    if (wrapping_) return;
    wrapping_ = true;
    QPlainTextEdit* box = classicPage()->list();
    const NamingInputs inputs = inputs_();
    // Uses the current generation character, the three-character flag and the box width in pixels.
    const std::string& shown =
        classic_.show_classic_list(inputs.generation_char, !inputs.two_characters, box->width());
    box->setPlainText(fromGbk(shown));
    wrapping_ = false;
}

// ------------------------------------------------------------------ generation character

void GenerationController::editGenerationChar() {
    GenerationCharWindow dialog(dialog_parent_);
    placeBeside(&dialog, dialog_parent_);
    // The setting changes only on accept; cancel leaves it as it was.
    if (dialog.exec() != QDialog::Accepted) return;
    set_generation_char_setting(dialog.setting());
    emit generationCharChanged();
}

}  // namespace lancheng
