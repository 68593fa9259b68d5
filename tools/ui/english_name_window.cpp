#include "tools/ui/english_name_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>
#include <memory>

#include "base/data_directory.h"
#include "base/settings.h"
#include "base/vendor_service.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tools/english_names.h"
#include "widgets/background_job.h"
#include "widgets/gbk_input.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr std::string_view kMinKey = "ename_z1";
constexpr std::string_view kMaxKey = "ename_z2";
constexpr std::string_view kGivenKey = "ename_b2";

int clamped_index(int index) {
    // Keeps a stored index only if it is a valid combo entry (0 up to longest minus shortest);
    // anything else, such as an out-of-range saved value, selects the first entry.
    return index >= 0 && index <= kEnglishLongest - kEnglishShortest ? index : 0;
}

}  // namespace

EnglishNameWindow::EnglishNameWindow(const NamingInputs& inputs, QWidget* parent)
    : QDialog(parent) {
    setObjectName(u"取英文名"_s);
    setWindowTitle(u"取英文名"_s);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);

    auto* name_group = new QGroupBox(u"中文姓名"_s, this);
    surname_ = new QLineEdit(fromGbk(inputs.surname), name_group);
    surname_->setObjectName(u"编辑框1"_s);
    surname_->setReadOnly(true);
    surname_->setMaximumWidth(60);
    given_ = new QLineEdit(name_group);
    given_->setObjectName(u"编辑框2"_s);
    given_->setMaximumWidth(100);
    auto* name_layout = new QHBoxLayout(name_group);
    name_layout->addWidget(new QLabel(u"姓"_s, name_group));
    name_layout->addWidget(surname_);
    name_layout->addWidget(new QLabel(u"名"_s, name_group));
    name_layout->addWidget(given_);

    auto* sex_group = new QGroupBox(u"名字性别设置"_s, this);
    male_ = new QRadioButton(u"男性化"_s, sex_group);
    male_->setObjectName(u"单选框1"_s);
    female_ = new QRadioButton(u"女性化"_s, sex_group);
    female_->setObjectName(u"单选框2"_s);
    neutral_ = new QRadioButton(u"中性化"_s, sex_group);
    neutral_->setObjectName(u"单选框3"_s);
    (inputs.male ? male_ : female_)->setChecked(true);
    auto* sex_layout = new QHBoxLayout(sex_group);
    sex_layout->addWidget(male_);
    sex_layout->addWidget(female_);
    sex_layout->addWidget(neutral_);

    auto* length_group = new QGroupBox(u"名字长度限制"_s, this);
    min_ = new QComboBox(length_group);
    min_->setObjectName(u"组合框1"_s);
    max_ = new QComboBox(length_group);
    max_->setObjectName(u"组合框2"_s);
    for (int n = kEnglishShortest; n <= kEnglishLongest; ++n) {
        min_->addItem(QString::number(n));
        max_->addItem(QString::number(n));
    }
    min_->setCurrentIndex(clamped_index(settings_read_index(kMinKey, 0)));
    // The default 7 picks the eighth length. If the range has fewer entries, clamped_index turns
    // it into 0.
    max_->setCurrentIndex(clamped_index(settings_read_index(kMaxKey, 7)));
    auto* length_layout = new QHBoxLayout(length_group);
    length_layout->addWidget(min_);
    length_layout->addWidget(new QLabel(u"->"_s, length_group));
    length_layout->addWidget(max_);

    auto* link_group = new QGroupBox(u"名字关联设置"_s, this);
    sound_ = new QCheckBox(u"与中文名的“名”读音关联"_s, link_group);
    sound_->setObjectName(u"选择框2"_s);
    sound_->setChecked(true);
    auto* link_layout = new QHBoxLayout(link_group);
    link_layout->addWidget(sound_);

    button_ = new QPushButton(u"生成 = >"_s, this);
    button_->setObjectName(u"按钮1"_s);
    button_->setMinimumHeight(48);

    auto* controls = new QHBoxLayout;
    controls->addWidget(name_group);
    controls->addWidget(sex_group);
    controls->addWidget(length_group);
    controls->addWidget(link_group);
    controls->addWidget(button_);
    controls->addStretch();

    browser_ = new HtmlView(this);
    browser_->setObjectName(u"超文本浏览框1"_s);
    status_ = new QStatusBar(this);
    status_->setObjectName(u"状态条"_s);
    status_->setSizeGripEnabled(false);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(controls);
    layout->addWidget(browser_, 1);
    layout->addWidget(status_);

    connect(button_, &QPushButton::clicked, this, &EnglishNameWindow::query);

    given_->setText(fromGbk(settings_read(kGivenKey)));
    given_->setFocus();
    write_file(data_subdirectory() + std::string(kEnglishBackgroundName),
               english_page_background());
    browser_->showVendorPage(kEnglishHowToPath);
    resize(1000, 640);
    // Maximised after the resize, so 1000 x 640 is the size the window returns to when restored.
    setWindowState(windowState() | Qt::WindowMaximized);
    // Called after every child exists, so all GBK input fields in the window are covered.
    guardGbkInputs(this);
}

void EnglishNameWindow::query() {
    // A second click while a fetch is outstanding does nothing; the button is also disabled until
    // showAnswer runs.
    if (running_) return;
    button_->setEnabled(false);
    QString typed = given_->text();
    // Both the ASCII blank and the full-width blank are removed, so a name made only of blanks
    // counts as empty.
    typed.remove(u' ');
    typed.remove(u'　');
    if (typed.isEmpty()) {
        MessageBox::information(this, u"提示"_s, fromGbk(kEnglishEmptyGivenMessage));
        button_->setEnabled(true);
        given_->setFocus();
        return;
    }
    if (refuseOutsideGbk(this, typed)) {
        button_->setEnabled(true);
        return;
    }
    const std::string given = toGbk(typed);
    const std::string path = english_query_path(
        initial_keys(given),
        gender_key(male_->isChecked(), female_->isChecked(), neutral_->isChecked()));
    // The combo texts are the lengths themselves, from shortest to longest, so toInt gives the
    // bounds directly.
    const int min_length = min_->currentText().toInt();
    const int max_length = max_->currentText().toInt();
    running_ = true;
    status_->showMessage(u"查询中,稍等..."_s);
    // Created on the first query and reused for later ones.
    if (!job_) job_ = new BackgroundJob(this, u"英文名查询"_s);
    // The path, name and bounds are captured by value for the job. The fetched bytes reach
    // showAnswer through job.post, which also receives the bounds used to filter the answer.
    job_->start([w = this, path, given, min_length, max_length](BackgroundJob::Reporter& job) {
        auto answer = std::make_shared<std::string>(fetch_url_bytes(path));
        job.post([=] { w->showAnswer(*answer, given, min_length, max_length); });
    });
}

void EnglishNameWindow::showAnswer(const std::string& answer, const std::string& given,
                                   int min_length, int max_length) {
    running_ = false;
    button_->setEnabled(true);
    // An empty answer is read as the service being unreachable; queryFinished is still emitted, so
    // waiters are released on failure too.
    if (answer.empty()) {
        status_->clearMessage();
        MessageBox::information(this, u"提示"_s, fromGbk(kEnglishNoServerMessage));
        emit queryFinished();
        return;
    }
    const std::string page =
        english_name_page(parse_english_answer(answer, min_length, max_length));
    const std::string path = data_subdirectory() + std::string(kEnglishPageName);
    // If the page cannot be written or loaded from disk, it is shown from memory with the data
    // subdirectory as its base.
    if (!write_file(path, page) || !browser_->showFile(path))
        browser_->showGbkHtml(page, data_subdirectory());
    status_->clearMessage();
    setWindowTitle(fromGbk(english_result_caption(given)));
    emit queryFinished();
}

// Accept and reject both end here, so the length choices and the typed given name are saved
// however the dialog closes.
void EnglishNameWindow::done(int result) {
    settings_write_index(kMinKey, min_->currentIndex());
    settings_write_index(kMaxKey, max_->currentIndex());
    // Saved as typed, blanks included; query strips blanks only when it sends.
    settings_write(kGivenKey, toGbk(given_->text()));
    QDialog::done(result);
}

}  // namespace lancheng
