/*
 * Lets the user type characters, combines them into names on a background job and shows the scored
 * list. CombinationInputWindow starts from the archived characters, or a default text when the
 * archive is empty. On confirm it cleans the text, extracts and archives the characters, and
 * closes only when there are fewer than the limit. CombinationPage runs that window modally, then
 * startGeneration clears the model and hands the surname and characters to a BackgroundJob. The
 * job's progress and finished signals update the button text, the status panes and the model, and
 * running_ blocks a second start meanwhile. Double-clicking a row opens the scoring window for
 * that row's given name, and the export button writes the list to a file.
 */
#include "tools/ui/combination_page.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "base/working_files.h"
#include "generation/result_list.h"
#include "generation/ui/result_list_page.h"
#include "numerology/ui/score_window.h"
#include "platform/codepage.h"
#include "platform/gbk_text.h"
#include "tools/combination.h"
#include "widgets/background_job.h"
#include "widgets/export_box.h"
#include "widgets/gbk_input.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

CombinationInputWindow::CombinationInputWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(u"组合模式输入"_s);
    setWindowTitle(u"组合模式 (将您自行输入的字进行组合产生名字)"_s);
    auto* label = new QLabel(u"请输入要用于取名的汉字。格式随意，软件会智能提取汉字。"_s, this);
    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(u"编辑框1"_s);
    const std::string archive = read_combination_archive();
    editor_->setPlainText(fromGbk(archive.empty() ? kCombinationDefaultText : archive));
    guardGbkInput(editor_);
    auto* ok = new QPushButton(u"确定(&O)"_s, this);
    ok->setObjectName(u"确定按钮"_s);
    ok->setDefault(true);
    auto* cancel = new QPushButton(u"取消(&E)"_s, this);
    cancel->setObjectName(u"取消按钮"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(editor_);
    layout->addLayout(buttons);
    resize(460, 260);
    connect(ok, &QPushButton::clicked, this, &CombinationInputWindow::confirm);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    editor_->setFocus();
}

void CombinationInputWindow::confirm() {
    const QString typed = editor_->toPlainText();
    if (refuseOutsideGbk(this, typed)) return;
    // The cleaned text is put back into the editor, so the user sees exactly which characters were
    // taken.
    const std::string cleaned = clean_combination_text(toGbk(typed));
    editor_->setPlainText(fromGbk(cleaned));
    chars_ = extract_combination_chars(cleaned);
    // The archive is written before the limit check, so a refused set is still offered the next
    // time the window opens.
    write_combination_archive(chars_);
    // At or above the limit the dialog stays open with a message showing the count, so the user
    // can trim the text and confirm again.
    if (chars_.size() >= kCombinationCharLimit) {
        MessageBox::information(
            this, u"提示"_s,
            fromGbk(std::string(kCombinationLimitMessage) + std::to_string(chars_.size())));
        return;
    }
    accept();
}

CombinationPage::CombinationPage(QWidget* parent) : QWidget(parent) {
    setObjectName(u"组合页"_s);
    job_ = new BackgroundJob(this, u"组合生成"_s);
    model_ = new ResultListModel(this);
    view_ = makeResultTable(this, model_, u"超级列表框2"_s);

    hint_ = new QLabel(u"比如您输入'天佑诚'，将组合成天佑、天诚、诚佑等9个名字"_s, this);
    hint_->setObjectName(u"透明标签70"_s);
    export_ = new QPushButton(u"导出名字"_s, this);
    export_->setObjectName(u"导出按钮zh"_s);
    // Hidden until the first generation finishes; the finished handler shows it.
    export_->hide();
    generate_ = new QPushButton(u"输入自定义汉字"_s, this);
    generate_->setObjectName(u"生成按钮zh"_s);
    generate_->setMinimumWidth(120);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(hint_, 1);
    bottom->addWidget(makeCleanOnlyBox(this, model_));
    bottom->addWidget(export_);
    bottom->addWidget(generate_);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_, 1);
    layout->addLayout(bottom);

    connect(generate_, &QPushButton::clicked, this, &CombinationPage::askForCharacters);
    connect(export_, &QPushButton::clicked, this, &CombinationPage::exportNames);
    connect(view_, &QTableView::doubleClicked, this, &CombinationPage::openScoring);
}

CombinationPage::~CombinationPage() {
    // Ends any running generation as the page is destroyed, because the job's handlers capture
    // this page.
    stopGeneration();
}

void CombinationPage::setInputsSource(std::function<NamingInputs()> source) {
    inputs_ = std::move(source);
}

int CombinationPage::execInput(CombinationInputWindow& window) {
    placeBeside(&window, this);
    return window.exec();
}

void CombinationPage::askForCharacters() {
    generate_->setEnabled(false);
    export_->setEnabled(false);
    CombinationInputWindow window(this);
    const bool accepted = execInput(window) == QDialog::Accepted;
    // Generate is re-enabled only when no generation is running, but export is always re-enabled,
    // even while it is still hidden.
    generate_->setEnabled(!running_);
    export_->setEnabled(true);
    if (accepted) {
        // With no source set, the inputs are default-constructed, so the surname is whatever an
        // empty NamingInputs holds.
        const NamingInputs inputs = inputs_ ? inputs_() : NamingInputs{};
        startGeneration(without_blanks(inputs.surname), window.characters());
    }
}

void CombinationPage::startGeneration(const std::string& surname, std::vector<std::string> chars) {
    if (running_) return;
    running_ = true;
    generate_->setEnabled(false);
    model_->clear();
    ChildSex sex = ChildSex::Unknown;
    // The inputs are read again here for the sex; with no source it stays Unknown.
    if (inputs_) sex = inputs_().male ? ChildSex::Boy : ChildSex::Girl;
    model_->setCheckupContext(surname, sex);
    // Every character paired with every character: 3 characters give 3 * 3 = 9, the count the hint
    // promises for '天佑诚'.
    const std::size_t total = chars.size() * chars.size();
    emit statusText(2, u"运算中,稍等...总数:"_s + QString::number(total));
    // Shared between the worker, which fills it, and the finished handler, which moves it into the
    // model.
    auto result = std::make_shared<ResultList>();
    // Drops the lambdas an earlier run connected with this page as context. Without it, handlers
    // would pile up and each signal would run once per past generation.
    job_->disconnect(this);
    connect(job_, &BackgroundJob::progress, this, [this](qint64 done, qint64 all) {
        generate_->setText(QString::number(done) + u"/"_s + QString::number(all));
        emit statusText(3, u"结果数 "_s + QString::number(done));
        // Once every pair is done, the remaining work is the sort by score, so the texts switch to
        // the sorting notice.
        if (done == all) {
            generate_->setText(u"排列中..."_s);
            emit statusText(2, u"按分数排列中,稍等...."_s);
        }
    });
    connect(job_, &BackgroundJob::finished, this, [this, result] {
        model_->setList(std::move(*result));
        running_ = false;
        generate_->setEnabled(true);
        export_->show();
        generate_->setText(u"输入自定义汉字"_s);
        emit statusText(2, u"运算完成!"_s);
        emit generationFinished();
    });
    // The characters are moved into the worker and the surname is copied. The control lets
    // stopGeneration end the run early with the rows so far.
    job_->start([surname, chars = std::move(chars), result](BackgroundJob::Reporter& job) {
        *result = generate_combinations(
            surname, chars,
            [&job](std::size_t done, std::size_t all) {
                job.progress(static_cast<qint64>(done), static_cast<qint64>(all));
            },
            &job.control());
    });
}

void CombinationPage::stopGeneration() {
    job_->stop();
}

void CombinationPage::openScoring(const QModelIndex& index) {
    if (!index.isValid()) return;
    const NamingInputs inputs = inputs_ ? inputs_() : NamingInputs{};
    const std::string surname = without_blanks(inputs.surname);
    // The view row is mapped to the list row first, because the view can show a filtered subset of
    // the list.
    const std::string name = model_->list().cell(model_->sourceRow(index.row()), kNameColumn);
    const std::string given = listed_given_name(name, surname);
    // A row whose name yields no given name for this surname opens nothing.
    if (given.empty()) return;
    ScoreWindow::open(scoring_input(inputs, surname, given), this);
}

void CombinationPage::exportNames() {
    emit statusText(2, u"导出中,稍等..."_s);
    if (!export_result_list(model_->list())) {
        MessageBox::information(this, u"错误"_s, u"写出文件失败:"_s + fromGbk(name_export_path()));
        return;
    }
    ExportBox::show(this, name_export_path());
    emit statusText(2, u"导出完成!"_s);
}

}  // namespace lancheng
