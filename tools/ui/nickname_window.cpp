/*
 * Builds the nickname dialog and runs its two ways of filling one ReportListModel: generate() runs
 * generate_nicknames on a BackgroundJob for the chosen pattern and optional formal name, and
 * customTest() shows the rows for one typed nickname. The running_ flag and the disabled generate
 * button allow one generation at a time. The job's signals are reconnected on each start, and the
 * result travels from the worker to the finished slot through a shared list. The formal name and
 * its tick are read from settings in the constructor and written back in done(), which stops the
 * job; the destructor stops it as well.
 */
#include "tools/ui/nickname_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QTableView>
#include <QVBoxLayout>
#include <cmath>

#include "base/settings.h"
#include "chars/char_meaning.h"
#include "platform/codepage.h"
#include "platform/gbk_text.h"
#include "tools/ui/input_box.h"
#include "widgets/anchoring.h"
#include "widgets/background_job.h"
#include "widgets/gbk_input.h"
#include "widgets/gbk_qt.h"
#include "widgets/header_sort.h"
#include "widgets/list_columns.h"
#include "widgets/message_box.h"
#include "widgets/scored_name_model.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

// Settings keys for the formal name text and for whether its box is ticked; the constructor treats
// the stored value "真" as ticked.
constexpr std::string_view kFormalNameKey = "已有大名";
constexpr std::string_view kFormalNameSetKey = "已有大名设置";

// A 12-pixel green dot on a transparent pixmap, shown in the number column of rows without a
// warning.
QIcon normal_icon() {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x4C, 0xA0, 0x50));
    p.drawEllipse(1, 1, 10, 10);
    return QIcon(pixmap);
}

// For example, 12 rows give "共 12 个小名".
QString countText(int rows) {
    return u"共 "_s + QString::number(rows) + u" 个小名"_s;
}

// The formal name as stored: the surname and every blank taken out.
std::string stored_formal(const std::string& text, const std::string& surname) {
    // With an empty surname the given text is kept whole; otherwise every occurrence of the
    // surname is removed, so "王 小明" with surname "王" is stored as "小明".
    std::string given = without_blanks(text);
    const std::string s = without_blanks(surname);
    return s.empty() ? given : gbk_replace_all(given, s, "");
}

}  // namespace

// A row index outside the list is never warned; a value that is not a number reads as 0 through
// atoi and so counts as warned.
bool nicknameWarned(const ReportList& list, int row) {
    return row >= 0 && static_cast<std::size_t>(row) < list.rows.size() &&
           std::atoi(list.rows[static_cast<std::size_t>(row)][kNickValueColumn].c_str()) < 3;
}

namespace {

// The eight columns of the list; the number and the value sort as numbers.
ScoredColumns nicknameColumns() {
    ScoredColumns set;
    set.columns = {{u"编号"_s, true}, {u"小名"_s},      {u"读音"_s},
                   {u"五行"_s},       {u"康熙笔画"_s},  {u"评价 (双击复制)"_s},
                   {u"吉凶"_s},       {u"数值"_s, true}};
    return set;
}

// The number carries a warning icon when the value is below 3, the nickname the senses of its
// characters.
ReportListModel::Extra nicknameCells() {
    // Both icons are made once and captured by value, so the cell function builds none per call.
    const QIcon normal = normal_icon();
    const QIcon warning = QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning);
    return
        [normal, warning](const std::vector<std::string>& row, int column, int role) -> QVariant {
            // The same below-3 test as nicknameWarned, so the icon and that function agree on
            // every row.
            if (role == Qt::DecorationRole && column == kNickNumberColumn)
                return std::atoi(row[kNickValueColumn].c_str()) < 3 ? warning : normal;
            // A nickname with no known senses, and every other role or column, gives an empty
            // QVariant.
            if (role == Qt::ToolTipRole && column == kNickNameColumn) {
                const std::string tip = given_name_senses(row[kNickNameColumn]);
                if (!tip.empty()) return fromGbk(tip);
            }
            return {};
        };
}

}  // namespace

// surname_ is kept without blanks, and every later call receives it in that form.
NicknameWindow::NicknameWindow(const NamingInputs& inputs, QWidget* parent)
    : QDialog(parent), surname_(without_blanks(inputs.surname)) {
    setObjectName(u"宝宝起小名"_s);
    setWindowTitle(u"宝宝起小名"_s);
    job_ = new BackgroundJob(this, u"小名生成"_s);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto* banner = new QLabel(fromGbk(kNicknameBanner), this);
    banner->setObjectName(u"横幅标签"_s);
    banner->setWordWrap(true);
    banner->setStyleSheet(u"color:#C04000; padding:4px;"_s);

    // The button order fixes what selectedType returns: index 0 is doubled, 1 is xiao, 2 is er.
    const QString captions[3] = {u"【AA】型(如 贝贝)"_s, u"【小A】型(如 小雪)"_s,
                                 u"【A儿】型(如 月儿)"_s};
    auto* top = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        types_[i] = new QRadioButton(captions[i], this);
        types_[i]->setObjectName(u"单选框"_s + QString::number(i + 1));
        top->addWidget(types_[i]);
    }
    types_[0]->setChecked(true);
    formal_check_ = new QCheckBox(u"已有大名"_s, this);
    formal_check_->setObjectName(u"选择框1"_s);
    formal_edit_ = new QLineEdit(this);
    formal_edit_->setObjectName(u"编辑框1"_s);
    formal_edit_->setMaximumWidth(160);
    top->addSpacing(20);
    top->addWidget(formal_check_);
    top->addWidget(formal_edit_);
    top->addStretch();

    model_ = new ReportListModel(nicknameColumns(), nicknameCells(), this);
    view_ = new QTableView(this);
    view_->setObjectName(u"超级列表框1"_s);
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setAlternatingRowColors(true);
    view_->verticalHeader()->hide();
    // One width for each column, in the order of nicknameColumns.
    const int widths[] = {60, 70, 110, 60, 90, 420, 60, 50};
    for (int i = 0; i < kNicknameColumnCount; ++i) view_->setColumnWidth(i, widths[i]);
    keepColumnsInView(view_, view_->horizontalHeader());
    sortOnHeaderClick(view_);

    auto* separator = new QFrame(this);
    separator->setObjectName(u"分隔条"_s);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);

    generate_ = new QPushButton(u"生成"_s, this);
    generate_->setObjectName(u"生成按钮"_s);
    // This caption is the one restored after each generation, when the button stops showing
    // percentages.
    generate_->setText(u"生成(&C)"_s);
    auto* custom = new QPushButton(u"自定义测算(&H)"_s, this);
    custom->setObjectName(u"自定义测算按钮"_s);
    auto* close = new QPushButton(u"关闭(&E)"_s, this);
    close->setObjectName(u"关闭按钮"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(generate_);
    buttons->addWidget(custom);
    buttons->addWidget(close);

    status_ = new QStatusBar(this);
    status_->setObjectName(u"状态条"_s);
    status_->setSizeGripEnabled(false);
    status_->showMessage(u"宝宝姓氏："_s + fromGbk(surname_));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(banner);
    layout->addLayout(top);
    layout->addWidget(view_, 1);
    layout->addWidget(separator);
    layout->addLayout(buttons);
    layout->addWidget(status_);

    connect(generate_, &QPushButton::clicked, this, &NicknameWindow::generate);
    connect(custom, &QPushButton::clicked, this, &NicknameWindow::customTest);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    connect(view_, &QTableView::doubleClicked, this, &NicknameWindow::copyRow);
    // Ticking shows the edit and moves focus to it; unticking hides it.
    connect(formal_check_, &QCheckBox::toggled, this, [this](bool on) {
        formal_edit_->setVisible(on);
        formal_edit_->setFocus();
    });

    formal_edit_->setText(fromGbk(settings_read(kFormalNameKey)));
    formal_check_->setChecked(settings_read(kFormalNameSetKey) == "真");
    // Needed because setChecked(false) on a box that is already unticked emits no toggled signal,
    // which would leave the edit visible.
    formal_edit_->setVisible(formal_check_->isChecked());
    formal_edit_->setFocus();
    resize(980, 640);
    // resize gives the size the window takes when it is restored from maximized.
    setWindowState(windowState() | Qt::WindowMaximized);
    guardGbkInputs(this);
}

// The job is stopped here as well, for a window destroyed without going through done().
NicknameWindow::~NicknameWindow() {
    job_->stop();
}

// The first button, or no checked button at all, gives doubled.
NicknameType NicknameWindow::selectedType() const {
    if (types_[1]->isChecked()) return NicknameType::xiao;
    if (types_[2]->isChecked()) return NicknameType::er;
    return NicknameType::doubled;
}

void NicknameWindow::generate() {
    if (running_) return;
    const QString formal_text = formal_edit_->text();
    // A formal name with a character GBK lacks stops here, before any state changes.
    if (refuseOutsideGbk(this, formal_text)) return;
    running_ = true;
    generate_->setEnabled(false);
    // The old rows are cleared at once so they are not shown while the new ones are being made.
    model_->setList({});
    // The worker writes this list and the finished slot moves it into the model; the shared
    // pointer keeps it alive for both.
    auto result = std::make_shared<ReportList>();
    // Drops the connections of the previous run, so each signal reaches this window once rather
    // than once for every earlier click.
    job_->disconnect(this);
    connect(job_, &BackgroundJob::progress, this, [this](qint64 done, qint64 total) {
        // For example, 37 of 200 gives 18.5, rounded to "19%"; when done reaches total the caption
        // shows the waiting text instead.
        const long percent = std::lround(static_cast<double>(done) / total * 100);
        generate_->setText(QString::number(percent) + u"%"_s);
        if (done == total) generate_->setText(u"排列中,稍等..."_s);
    });
    connect(job_, &BackgroundJob::finished, this, [this, result] {
        model_->setList(std::move(*result));
        running_ = false;
        generate_->setEnabled(true);
        generate_->setText(u"生成(&C)"_s);
        status_->showMessage(countText(model_->rowCount()));
        // generationFinished is emitted before the closing message is shown.
        emit generationFinished();
        MessageBox::information(this, u"提示"_s, fromGbk(nickname_done_message(surname_)));
    });
    // The surname, pattern and GBK formal name are copied here on the GUI thread, so the worker
    // never reads the widgets.
    job_->start([surname = surname_, type = selectedType(), formal = toGbk(formal_text),
                 result](BackgroundJob::Reporter& job) {
        // last starts at 0, so i = 0 sends no report; with n = 200, i = 2 gives 1 and is sent, i =
        // 3 gives 1 again and is skipped, and i == n is always sent so the caption reaches the
        // waiting text.
        std::size_t last = 0;
        *result = generate_nicknames(
            surname, type, formal,
            [&](std::size_t i, std::size_t n) {
                // One report per percent is all the caption can show.
                if (i == n || i * 100 / n != last) {
                    last = i * 100 / n;
                    job.progress(static_cast<qint64>(i), static_cast<qint64>(n));
                }
            },
            &job.control());
    });
}

void NicknameWindow::customTest() {
    MessageBox::information(this, u"提示"_s, fromGbk(nickname_custom_hint(surname_)));
    const QString nick =
        InputBox::ask(this, u"自定义测算"_s, fromGbk(nickname_custom_prompt(surname_)));
    // A cancelled box, or an empty answer, leaves the list as it is.
    if (nick.isEmpty()) return;
    if (refuseOutsideGbk(this, nick)) return;
    // Replaces whatever the list showed, including a generated list.
    model_->setList(custom_nickname_list(surname_, toGbk(nick)));
    // The status counts what the list shows now.
    status_->showMessage(countText(model_->rowCount()));
}

// Copies the nickname and its evaluation, joined by a space; an invalid index copies nothing.
void NicknameWindow::copyRow(const QModelIndex& index) {
    if (!index.isValid()) return;
    const auto& row = model_->list().rows[static_cast<std::size_t>(index.row())];
    QApplication::clipboard()->setText(
        fromGbk(row[kNickNameColumn] + " " + row[kNickEvaluationColumn]));
}

// Every way of closing passes through here: the formal name is saved without the surname and
// blanks, the tick is saved, and the job is stopped before the dialog closes.
void NicknameWindow::done(int result) {
    settings_write(kFormalNameKey, stored_formal(toGbk(formal_edit_->text()), surname_));
    settings_write_checked(kFormalNameSetKey, formal_check_->isChecked());
    job_->stop();
    QDialog::done(result);
}

}  // namespace lancheng
