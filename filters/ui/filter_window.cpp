/*
 * A filter dialog of five tabs in two kinds. Classic filters a given text of names synchronously
 * behind a progress bar and has a generation-character page. List emits a row test for the list
 * and has a restore page and a meaning field. The constructor builds every page first, then
 * disables what two-character names lack and applies the surname lock, because both steps use
 * widgets the pages create. readSettings collects every widget into one FilterSettings. confirm
 * checks the kind-specific conditions, closes the dialog and emits the result. done saves the
 * stroke kind on every close.
 */
#include "filters/ui/filter_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "base/settings.h"
#include "filters/classic_filter.h"
#include "filters/favourable_preset.h"
#include "filters/ui/element_boxes.h"
#include "generation/favourable_elements.h"
#include "platform/gbk_text.h"
#include "widgets/gbk_input.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace element_boxes;

// For example, 8 gives "选择框8".
QString boxName(int n) {
    return u"选择框"_s + QString::number(n);
}

QCheckBox* checkBox(QWidget* parent, int number, const QString& text) {
    auto* box = new QCheckBox(text, parent);
    box->setObjectName(boxName(number));
    return box;
}

// Every label made here wraps its text.
QLabel* label(QWidget* parent, const QString& name, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setWordWrap(true);
    return l;
}

}  // namespace

// When refuseOutsideGbk refuses the text, the function returns false and out keeps its previous
// value.
bool gbkFromEdit(QWidget* parent, const QString& text, std::string& out) {
    if (refuseOutsideGbk(parent, text)) return false;
    out = toGbk(text);
    return true;
}

// classic_text_ is set after construction and read only by confirm.
FilterWindow* FilterWindow::classic(const NamingInputs& inputs, const std::string& classic_text,
                                    QWidget* parent) {
    auto* w = new FilterWindow(Kind::Classic, inputs, parent);
    w->classic_text_ = classic_text;
    return w;
}

// setRunBusy runs after construction because restore_ exists only once the pages are built.
FilterWindow* FilterWindow::list(const NamingInputs& inputs, bool run_busy, QWidget* parent) {
    auto* w = new FilterWindow(Kind::List, inputs, parent);
    w->setRunBusy(run_busy);
    return w;
}

FilterWindow::FilterWindow(Kind kind, const NamingInputs& inputs, QWidget* parent)
    : QDialog(parent), kind_(kind), inputs_(inputs) {
    setObjectName(kind == Kind::Classic ? u"经典筛选"_s : u"列表筛选"_s);
    // The dialog deletes itself when closed, so a pointer from the factories must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Smaller, the wrapped notes of the pages would need more lines than they get.
    resize(520, 360);
    setMinimumSize(520, 360);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(u"选择夹1"_s);
    tabs_->addTab(buildElementPage(), u"根据五行筛选"_s);
    tabs_->addTab(buildStrokePage(), u"根据笔画数筛选"_s);
    tabs_->addTab(buildPinyinPage(), u"根据拼音筛选"_s);
    tabs_->addTab(buildTextPage(), u"根据文字筛选"_s);
    // The fifth tab depends on the kind. readSettings and confirm refer to it as
    // FilterPage::Fifth.
    if (kind == Kind::Classic)
        tabs_->addTab(buildGenerationPage(), u"按辈份取名"_s);
    else
        tabs_->addTab(buildRestorePage(), u"还原"_s);

    ok_ = new QPushButton(u"确定"_s, this);
    ok_->setObjectName(u"按钮1"_s);
    auto* cancel = new QPushButton(u"取消"_s, this);
    cancel->setObjectName(u"按钮2"_s);
    connect(ok_, &QPushButton::clicked, this, &FilterWindow::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    auto* bottom = new QHBoxLayout;
    if (kind == Kind::Classic) {
        progress_ = new QProgressBar(this);
        progress_->setObjectName(u"进度条1"_s);
        progress_->setRange(0, 100);
        progress_->setValue(0);
        bottom->addWidget(progress_, 1);
    } else {
        bottom->addStretch(1);
    }
    bottom->addWidget(ok_);
    bottom->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_);
    layout->addLayout(bottom);

    // Two-character names have no second given character.
    if (inputs_.two_characters) {
        // "选择框3", "选择框7", "选择框5" and "选择框18".
        for (QCheckBox* box : {rangeBoxes_[1], pinyinBoxes_[1], groups_[1], pinyinBoxes_[2]})
            box->setEnabled(false);
    }

    // Surname lock: the surname's own element is always present.
    lock_ = surname_lock(inputs_.surname);
    // The lock's index is -1 when the surname has no locked element. Otherwise that element's box
    // is ticked in the required group and unticked in the forbidden group. Both boxes are
    // disabled, and applyGroup keeps them disabled whenever their group is switched on.
    if (lock_.index >= 0) {
        QCheckBox* required = elements_[kRequiredGroup][lock_.index];
        QCheckBox* forbidden = elements_[kForbiddenGroup][lock_.index];
        required->setChecked(true);
        required->setEnabled(false);
        forbidden->setChecked(false);
        forbidden->setEnabled(false);
    }
    // pageChanged later switches between this caption and the plain filter caption.
    setWindowTitle(fromGbk(filter_caption(inputs_.surname, lock_)));
    connect(tabs_, &QTabWidget::currentChanged, this, &FilterWindow::pageChanged);

    // The stroke kind is stored as "真" for simplified and defaults to simplified. done writes it
    // back.
    const bool simplified = settings_read(kStrokeKindKey, "真") == "真";
    simplified_->setChecked(simplified);
    kangxi_->setChecked(!simplified);
    ok_->setDefault(true);
    ok_->setFocus();
    // Runs last, once every line edit exists.
    guardGbkInputs(this);
}

QWidget* FilterWindow::buildElementPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    const QString captions[4] = {u"第二个字五行限定"_s, u"第三个字五行限定"_s,
                                 u"所有的字必须带五行(含姓)"_s, u"所有的字不能带五行(含姓)"_s};
    // Element boxes start disabled. Ticking a group enables them through applyGroup. Group g's
    // boxes are numbered kFirstElementBox[g] to kFirstElementBox[g] + 4, for example 20 to 24 for
    // the required group.
    for (int g = 0; g < 4; ++g) {
        groups_[g] = checkBox(page, kGroupNumbers[g], captions[g]);
        grid->addWidget(groups_[g], g, 0);
        for (int e = 0; e < 5; ++e) {
            QCheckBox* box = checkBox(page, kFirstElementBox[g] + e, fromGbk(kElementNames[e]));
            box->setEnabled(false);
            elements_[g][e] = box;
            grid->addWidget(box, g, e + 1);
            // Only the required group checks the limit on the number of elements.
            if (g == kRequiredGroup)
                connect(box, &QCheckBox::clicked, this, [this, box] { requiredClicked(box); });
        }
        connect(groups_[g], &QCheckBox::toggled, this, [this, g] { applyGroup(g); });
    }
    // "按喜用神": the day master's favourable elements for the given characters, the unfavourable
    // ones forbidden; the ticks stay the user's to change.
    auto* favourable = new QPushButton(u"按喜用神"_s, page);
    favourable->setObjectName(u"按喜用神"_s);
    favourableNote_ = label(page, u"喜用神说明"_s, QString());
    grid->addWidget(favourable, 5, 0);
    grid->addWidget(favourableNote_, 5, 1, 1, 5);
    connect(favourable, &QPushButton::clicked, this, &FilterWindow::applyFavourable);
    // The tip takes row 4, which stays empty in the classic kind.
    if (kind_ == Kind::List) {
        grid->addWidget(label(page, u"透明标签5"_s,
                              u"提示:如果名字缺少某种五行,可以用第三项\"所有的字必须带五行(含姓)\""
                              u"来补充所缺的五行"_s),
                        4, 0, 1, 6);
    }
    grid->setRowStretch(6, 1);
    return page;
}

// Without an element balance, the user is told and no box changes.
void FilterWindow::applyFavourable() {
    const auto balance = naming_element_balance(inputs_);
    if (!balance) {
        MessageBox::information(this, u"提示"_s, fromGbk(kNoBirthForFavourableMessage));
        return;
    }
    tickFavourableElements(groups_, elements_, *balance, lock_, inputs_.two_characters);
    favourableNote_->setText(fromGbk(favourable_elements_note(*balance)));
}

// Copies the current ticks into a FilterSettings, lets apply_favourable_elements change them, and
// writes them back. The result thus merges with what the user had already ticked.
void tickFavourableElements(const std::array<QCheckBox*, 4>& groups,
                            const std::array<std::array<QCheckBox*, 5>, 4>& elements,
                            const ElementBalance& balance, const SurnameLock& lock,
                            bool two_characters) {
    FilterSettings s;
    ElementSet* sets[4] = {&s.second_elements, &s.third_elements, &s.required_elements,
                           &s.forbidden_elements};
    bool* ons[4] = {&s.second_elements_on, &s.third_elements_on, &s.required_on, &s.forbidden_on};
    for (int g = 0; g < 4; ++g) {
        *ons[g] = groups[g]->isChecked();
        for (int e = 0; e < 5; ++e) sets[g]->set(e, elements[g][e]->isChecked());
    }
    apply_favourable_elements(s, balance, lock, two_characters);
    for (int g = 0; g < 4; ++g) {
        // A disabled group, such as the second-character group of a two-character name, is left
        // untouched.
        if (!groups[g]->isEnabled()) continue;
        // Checking a group enables its boxes first; a locked box stays as the lock keeps it.
        groups[g]->setChecked(*ons[g]);
        for (int e = 0; e < 5; ++e)
            if (elements[g][e]->isEnabled()) elements[g][e]->setChecked(sets[g]->has(e));
    }
}

QWidget* FilterWindow::buildStrokePage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    simplified_ = new QRadioButton(u"简体笔画"_s, page);
    simplified_->setObjectName(u"单选框1"_s);
    kangxi_ = new QRadioButton(u"康熙笔画"_s, page);
    kangxi_->setObjectName(u"单选框2"_s);
    grid->addWidget(simplified_, 0, 0);
    grid->addWidget(kangxi_, 0, 1);
    // For each row: the range box number, its caption, the object numbers of the "from" and "to"
    // combos, the largest count, and the default selections for each kind. For example, the first
    // row makes "组合框4" and "组合框3" with items 1..30, and the classic kind preselects 5 and 15.
    struct Row {
        int box;
        QString caption;
        int from, to, max, classic_from, classic_to, list_from, list_to;
    } rows[3] = {{2, u"第二个字笔画数范围"_s, 4, 3, 30, 5, 15, 5, 25},
                 {3, u"第三个字笔画数范围"_s, 6, 5, 30, 5, 15, 5, 25},
                 {1, u"名字总笔画数范围(含姓)"_s, 2, 1, 60, 10, 25, 10, 45}};
    for (int r = 0; r < 3; ++r) {
        const Row& row = rows[r];
        rangeBoxes_[r] = checkBox(page, row.box, row.caption);
        auto combo = [page](int number, int max, int selected) {
            auto* c = new QComboBox(page);
            c->setObjectName(u"组合框"_s + QString::number(number));
            for (int i = 1; i <= max; ++i) c->addItem(QString::number(i));
            // Item i sits at index i - 1.
            c->setCurrentIndex(selected - 1);
            c->setEnabled(false);
            return c;
        };
        const bool classic = kind_ == Kind::Classic;
        fromBoxes_[r] = combo(row.from, row.max, classic ? row.classic_from : row.list_from);
        toBoxes_[r] = combo(row.to, row.max, classic ? row.classic_to : row.list_to);
        grid->addWidget(rangeBoxes_[r], r + 1, 0);
        grid->addWidget(fromBoxes_[r], r + 1, 1);
        grid->addWidget(new QLabel(u"到"_s, page), r + 1, 2);
        grid->addWidget(toBoxes_[r], r + 1, 3);
        grid->addWidget(new QLabel(u"之间"_s, page), r + 1, 4);
        // The two combos follow the range box, and focus moves to the "from" combo.
        connect(rangeBoxes_[r], &QCheckBox::toggled, this, [this, r](bool on) {
            fromBoxes_[r]->setEnabled(on);
            toBoxes_[r]->setEnabled(on);
            fromBoxes_[r]->setFocus();
        });
    }
    grid->setRowStretch(4, 1);
    return page;
}

QWidget* FilterWindow::buildPinyinPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    // Box numbers by row. The edits are "编辑框2" to "编辑框4" and the labels "透明标签10" to "透明标签12".
    const int boxes[3] = {6, 7, 18};
    const QString captions[3] = {u"第二个字拼音限定"_s, u"第三个字拼音限定"_s,
                                 u"所有的字含拼音(不含姓)"_s};
    for (int r = 0; r < 3; ++r) {
        pinyinBoxes_[r] = checkBox(page, boxes[r], captions[r]);
        pinyinEdits_[r] = new QLineEdit(page);
        pinyinEdits_[r]->setObjectName(u"编辑框"_s + QString::number(r + 2));
        pinyinLabels_[r] = label(page, u"透明标签"_s + QString::number(r + 10), u"请输入拼音"_s);
        pinyinEdits_[r]->hide();
        pinyinLabels_[r]->hide();
        grid->addWidget(pinyinBoxes_[r], r, 0);
        grid->addWidget(pinyinEdits_[r], r, 1);
        grid->addWidget(pinyinLabels_[r], r, 2);
        connect(pinyinBoxes_[r], &QCheckBox::toggled, this, [this, r](bool on) {
            pinyinEdits_[r]->setVisible(on);
            pinyinLabels_[r]->setVisible(on);
            // Only the list kind moves focus into the edit.
            if (on && kind_ == Kind::List) pinyinEdits_[r]->setFocus();
        });
    }
    grid->setRowStretch(3, 1);
    return page;
}

QWidget* FilterWindow::buildTextPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    textEdit_ = new QLineEdit(page);
    textEdit_->setObjectName(u"编辑框1"_s);
    grid->addWidget(label(page, u"透明标签1"_s, u"名字里必须含某个字"_s), 0, 0);
    grid->addWidget(textEdit_, 0, 1);
    grid->addWidget(label(page, u"透明标签2"_s, u"请输入指定的字"_s), 0, 2);
    // meaningEdit_ stays null in the classic kind, so readSettings checks it before use.
    if (kind_ == Kind::List) {
        meaningEdit_ = new QLineEdit(page);
        meaningEdit_->setObjectName(u"寓意编辑框"_s);
        grid->addWidget(label(page, u"寓意标签1"_s, u"寓意包含"_s), 1, 0);
        grid->addWidget(meaningEdit_, 1, 1);
        grid->addWidget(label(page, u"寓意标签2"_s, u"如“玉”“智慧”"_s), 1, 2);
    }
    grid->setRowStretch(2, 1);
    return page;
}

QWidget* FilterWindow::buildGenerationPage() {
    auto* page = new QWidget;
    auto* grid = new QGridLayout(page);
    grid->addWidget(label(page, u"透明标签20"_s,
                          u"按辈份取名:在结果里的每个名字中放入辈份字,第二个字或第三个字只能"
                          u"限定一个"_s),
                    0, 0, 1, 2);
    gen2_ = checkBox(page, 31, u"第二个字辈份限定"_s);
    gen3_ = checkBox(page, 32, u"第三个字辈份限定"_s);
    gen2Edit_ = new QLineEdit(page);
    gen2Edit_->setObjectName(u"编辑框5"_s);
    gen3Edit_ = new QLineEdit(page);
    gen3Edit_->setObjectName(u"编辑框6"_s);
    gen2Edit_->hide();
    gen3Edit_->hide();
    grid->addWidget(gen2_, 1, 0);
    grid->addWidget(gen2Edit_, 1, 1);
    grid->addWidget(gen3_, 2, 0);
    grid->addWidget(gen3Edit_, 2, 1);
    grid->setRowStretch(3, 1);
    // Both boxes share one handler, which looks at both boxes and ignores its argument.
    connect(gen2_, &QCheckBox::toggled, this, [this] { generationBoxToggled(gen2_); });
    connect(gen3_, &QCheckBox::toggled, this, [this] { generationBoxToggled(gen3_); });
    return page;
}

QWidget* FilterWindow::buildRestorePage() {
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(
        label(page, u"透明标签21"_s, u"将名字恢复到筛选前的数量与状态,免去重新生成的麻烦"_s));
    layout->addWidget(label(page, u"透明标签22"_s,
                            u"提示:还原后列表恢复到本次生成的全部结果,之前的筛选都将取消"_s));
    restore_ = new QPushButton(u"确定"_s, page);
    restore_->setObjectName(u"按钮3"_s);
    layout->addWidget(restore_, 0, Qt::AlignLeft);
    layout->addStretch(1);
    connect(restore_, &QPushButton::clicked, this, &FilterWindow::restore);
    return page;
}

// restore_ is null in the classic kind, so only the flag is stored there.
void FilterWindow::setRunBusy(bool busy) {
    run_busy_ = busy;
    if (restore_) restore_->setEnabled(!busy);
}

void FilterWindow::applyGroup(int g) {
    const bool on = groups_[g]->isChecked();
    for (int e = 0; e < 5; ++e) {
        // For example, with the lock on index 3 (火), that box of the required and forbidden groups
        // stays disabled even while its group is on.
        const bool locked = lock_.index == e && (g == kRequiredGroup || g == kForbiddenGroup);
        elements_[g][e]->setEnabled(on && !locked);
    }
}

// In the list kind the box that exceeded the limit is unticked again. In the classic kind it keeps
// its tick after the message.
void FilterWindow::requiredClicked(QCheckBox* box) {
    ElementSet required;
    for (int e = 0; e < 5; ++e) required.set(e, elements_[kRequiredGroup][e]->isChecked());
    if (!required_limit_exceeded(required)) return;
    MessageBox::information(this, fromGbk(kErrorTitle), fromGbk(kTooManyElementsMessage));
    if (kind_ == Kind::List) box->setChecked(false);
}

// When both boxes end up ticked, the user is told and both are unticked. Signals are blocked so
// the handler does not run again, so the edits must also be hidden here by hand.
void FilterWindow::generationBoxToggled(QCheckBox*) {
    gen2Edit_->setVisible(gen2_->isChecked());
    gen3Edit_->setVisible(gen3_->isChecked());
    if (gen2_->isChecked() && gen3_->isChecked()) {
        MessageBox::information(this, fromGbk(kErrorTitle), fromGbk(kOneGenerationCharMessage));
        const QSignalBlocker b2(gen2_), b3(gen3_);
        gen2_->setChecked(false);
        gen3_->setChecked(false);
        gen2Edit_->hide();
        gen3Edit_->hide();
    }
}

// Only the element page, at index 0, shows the surname's caption.
void FilterWindow::pageChanged(int index) {
    setWindowTitle(index == 0 ? fromGbk(filter_caption(inputs_.surname, lock_))
                              : fromGbk(kFilterCaption));
}

// The page comes straight from the tab index, so FilterPage's order must follow the tab order.
// Element ticks are read even when their group is off. A stroke range is set only when its box is
// ticked. Any refused text returns false and leaves s partly filled.
bool FilterWindow::readSettings(FilterSettings& s) {
    s = FilterSettings{};
    s.page = static_cast<FilterPage>(tabs_->currentIndex());
    // Element boxes count when checked; the list filter ignores the group boxes.
    ElementSet* sets[4] = {&s.second_elements, &s.third_elements, &s.required_elements,
                           &s.forbidden_elements};
    bool* ons[4] = {&s.second_elements_on, &s.third_elements_on, &s.required_on, &s.forbidden_on};
    for (int g = 0; g < 4; ++g) {
        *ons[g] = groups_[g]->isChecked();
        for (int e = 0; e < 5; ++e) sets[g]->set(e, elements_[g][e]->isChecked());
    }
    s.stroke_kind = simplified_->isChecked() ? StrokeKind::Simplified : StrokeKind::Kangxi;
    StrokeRange* ranges[3] = {&s.second_strokes, &s.third_strokes, &s.total_strokes};
    for (int r = 0; r < 3; ++r) {
        if (!rangeBoxes_[r]->isChecked()) continue;
        *ranges[r] = StrokeRange{true, fromBoxes_[r]->currentText().toInt(),
                                 toBoxes_[r]->currentText().toInt()};
    }
    std::string* texts[3] = {&s.second_pinyin, &s.third_pinyin, &s.any_pinyin};
    bool* pinyin_on[3] = {&s.second_pinyin_on, &s.third_pinyin_on, &s.any_pinyin_on};
    for (int r = 0; r < 3; ++r) {
        *pinyin_on[r] = pinyinBoxes_[r]->isChecked();
        if (!*pinyin_on[r]) continue;
        std::string text;
        if (!gbkFromEdit(this, pinyinEdits_[r]->text(), text)) return false;
        *texts[r] = lower_ascii(text);
    }
    // The required text is read on the text page and on the fifth page. The list kind never
    // reaches this with the fifth page, because confirm returns before.
    if ((s.page == FilterPage::Text || s.page == FilterPage::Fifth) &&
        !gbkFromEdit(this, textEdit_->text(), s.required_text))
        return false;
    if (s.page == FilterPage::Text && meaningEdit_ &&
        !gbkFromEdit(this, meaningEdit_->text().trimmed(), s.meaning_text))
        return false;
    // gen2_ is null in the list kind. generationBoxToggled keeps both boxes from staying ticked,
    // so at most one position applies.
    if (gen2_ && (gen2_->isChecked() || gen3_->isChecked())) {
        s.generation_position = gen3_->isChecked() ? 3 : 2;
        if (!gbkFromEdit(this, (gen3_->isChecked() ? gen3Edit_ : gen2Edit_)->text(),
                         s.generation_char))
            return false;
    }
    return true;
}

// In the list kind, OK on the restore page does nothing, because that page has its own button. The
// dialog is accepted before the signals are emitted.
void FilterWindow::confirm() {
    if (kind_ == Kind::List) {
        if (run_busy_) {
            MessageBox::information(this, u"提示"_s, fromGbk(kRunBusyMessage));
            reject();
            return;
        }
        if (tabs_->currentIndex() == static_cast<int>(FilterPage::Fifth)) return;
        FilterSettings s;
        if (!readSettings(s)) return;
        accept();
        emit settingsChosen(s);
        emit filterRequested(list_row_test(s));
        return;
    }
    // The classic kind refuses a surname of more than one character and closes the dialog.
    if (gbk_char_count(inputs_.surname) > 1) {
        MessageBox::information(this, u"提示"_s, fromGbk(kCompoundSurnameMessage));
        reject();
        return;
    }
    FilterSettings s;
    if (!readSettings(s)) return;
    // The filter runs synchronously in this call, and the dialog closes right after it.
    ok_->setEnabled(false);
    const ClassicFilterResult r =
        apply_classic_filter(s, classic_text_, inputs_.surname, inputs_.two_characters,
                             [this](std::size_t i, std::size_t n) {
                                 // For example, i = 3 and n = 4 give 75. An n of 0 gives 0 rather
                                 // than dividing by zero.
                                 progress_->setValue(n ? static_cast<int>(i * 100 / n) : 0);
                             });
    accept();
    emit settingsChosen(s);
    emit classicFiltered(fromGbk(r.text));
}

void FilterWindow::restore() {
    // Answering no leaves the dialog open.
    if (!MessageBox::question(this, u"询问"_s, fromGbk(kRestoreQuestion))) return;
    accept();
    emit restoreRequested();
}

// Every close path, including cancel and reject, passes through done, so the stroke kind is saved
// each time.
void FilterWindow::done(int result) {
    settings_write_checked(kStrokeKindKey, simplified_->isChecked());
    QDialog::done(result);
}

}  // namespace lancheng
