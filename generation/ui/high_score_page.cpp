/*
 * Lays out the high-score page over the run service's model and mirrors the service's state on its
 * buttons and list. Widgets sit at fixed geometries. Button clicks go straight to the service, or
 * leave the page as signals. The list's double-click and its score request open the score window.
 * The constructor applies the service's current state and list order once, because the connected
 * signals report only later changes.
 */
#include "generation/ui/high_score_page.h"

#include <QCheckBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "generation/generation_mode.h"
#include "generation/generation_parameters.h"
#include "generation/ui/result_list_page.h"
#include "numerology/ui/score_window.h"
#include "widgets/gbk_qt.h"
#include "widgets/header_sort.h"
#include "widgets/placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

HighScorePage::HighScorePage(HighScoreRunService* run, QWidget* parent)
    : QWidget(parent), run_(run) {
    // The list sits in a host widget with a zero-margin layout, so it fills the host's rectangle.
    host_ = placeChild<QWidget>(this, u"高分结果区"_s, QRect(8, 8, 701, 364));
    auto* layout = new QVBoxLayout(host_);
    layout->setContentsMargins(0, 0, 0, 0);
    list_ = new ResultListPage(run_->model(), host_);
    layout->addWidget(list_);
    note_ = placeLabel(this, u"高分模式只生成评分高的名字,分数低的自动过滤不显示"_s,
                       QRect(8, 380, 400, 20), u"透明标签48"_s);
    filter_ = placeButton(this, u"筛选按钮"_s, u"从结果里筛选"_s, QRect(420, 388, 96, 36));
    export_ = placeButton(this, u"导出按钮"_s, u"导出名字"_s, QRect(522, 388, 90, 36));
    generate_ = placeButton(this, u"生成按钮"_s, u"生成"_s, QRect(618, 388, 91, 36));
    // Keeps only the names whose check-up has no warning; unticked, the whole list is back.
    clean_only_ = makeCleanOnlyBox(this, list_->model());
    clean_only_->setGeometry(8, 402, 200, 20);
    favourable_ = placeButton(this, u"补喜用神"_s, u"补喜用神排序"_s, QRect(214, 401, 110, 23));
    favourable_->setToolTip(u"补上喜用神、不带忌神的名字排在前面"_s);

    // One button does three things: generate() starts, pauses or continues the run depending on
    // the state.
    connect(generate_, &QPushButton::clicked, run_, &HighScoreRunService::generate);
    connect(export_, &QPushButton::clicked, run_, &HighScoreRunService::exportList);
    connect(filter_, &QPushButton::clicked, this, &HighScorePage::listFilterRequested);
    connect(favourable_, &QPushButton::clicked, run_, &HighScoreRunService::sortFavourableFirst);
    // A double-click opens the score without pausing; the menu's scoreRequested also pauses a
    // running run.
    connect(list_, &ResultListPage::rowDoubleClicked, this,
            [this](const QString& name) { openScore(name, false); });
    connect(list_, &ResultListPage::scoreRequested, this,
            [this](const QString& name) { openScore(name, true); });
    connect(run_, &HighScoreRunService::stateChanged, this, &HighScorePage::showState);
    connect(
        run_, &HighScoreRunService::listOrderChanged, this,
        [this](int column, bool descending) { showSortedBy(list_->view(), column, descending); });
    // The signals report only changes, so the current state and sort order are applied once here.
    showState(run_->state());
    if (const auto order = run_->listOrder())
        showSortedBy(list_->view(), order->first, order->second);
}

void HighScorePage::showState(HighScoreRunService::State state) {
    using State = HighScoreRunService::State;
    switch (state) {
        case State::Waiting:
        case State::Idle:
        case State::Finished:
            generate_->setText(u"生成"_s);
            break;
        case State::Running:
        case State::Loading:
        case State::Sorting:
            generate_->setText(u"暂停"_s);
            break;
        case State::Paused:
            // While paused, the caption is taken from field 1 of the generation parameters.
            generate_->setText(fromGbk(generation_parameters().field(1)));
            break;
        case State::Filtering:
        case State::Restoring:
            break;  // the caption stays what the run left
    }
    // Enabled exactly in the states where generate() acts. In Waiting, Loading, Sorting, Filtering
    // and Restoring the button is disabled.
    generate_->setEnabled(state == State::Idle || state == State::Running ||
                          state == State::Paused || state == State::Finished);
    // The list actions once the run is paused or done; not while the list is being replaced.
    const bool list_actions =
        state == State::Paused || state == State::Finished || state == State::Filtering;
    // During Filtering the buttons stay visible but disabled, so they do not vanish while the
    // filter runs.
    for (QPushButton* b : {filter_, export_}) {
        b->setVisible(list_actions);
        b->setEnabled(state != State::Filtering);
    }
    // The list cannot be used while it is being sorted or replaced.
    list_->setEnabled(state != State::Sorting && state != State::Filtering &&
                      state != State::Restoring);
}

void HighScorePage::openScore(const QString& name, bool from_menu) {
    // A disabled generate button marks a state that accepts no new action, so opening is refused.
    if (!generate_->isEnabled()) return;
    const NamingInputs inputs = run_->namingInputs();
    // Strips the surname from the row's name; an empty given part opens nothing.
    const std::string given = given_name_of(toGbk(name), inputs.surname);
    if (given.empty()) return;
    // Only a running run is affected: the menu path pauses it, and the double-click lets it go on.
    // Both ask for the surname focus.
    if (run_->state() == HighScoreRunService::State::Running) {
        if (from_menu) run_->pause();
        emit focusSurnameRequested();
    }
    // The score window opens over the page's top-level window.
    ScoreWindow::open(scoring_input(inputs, inputs.surname, given), window());
}

}  // namespace lancheng
