/*
 * Builds the "姓名评分" dialog: eight HTML tabs (score report, four character pages, surname origin,
 * name check-up, poem sources) and a row of buttons. The report tab is filled by a one-shot timer
 * soon after construction. Every other tab is filled by pageChanged the first time it is chosen
 * while its view is still blank. Tab indexes follow construction order, and views_[i] is always
 * tab i; kCheckupPage, kPoemSourcesPage and the literal 5 rely on that. remembered_page_ keeps the
 * last accepted tab so that placeholder tabs titled "-" can be refused.
 */
#include "numerology/ui/score_window.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

#include "base/data_directory.h"
#include "base/identity.h"
#include "base/working_files.h"
#include "birth/element_balance.h"
#include "chars/char_tables.h"
#include "chars/ui/dictionary_window.h"
#include "checkup/checkup_page.h"
#include "checkup/element_findings.h"
#include "numerology/score_report.h"
#include "numerology/scoring_parameters.h"
#include "platform/file_io.h"
#include "tools/poetry_naming.h"
#include "widgets/anchoring.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"
#include "widgets/placement.h"
#include "widgets/print_output.h"
#include "widgets/read_aloud.h"
#include "widgets/text_file.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

// Returns four titles, two for each name part. A part whose byte length equals bytes_per_char is
// one character and gets itself plus "-". Any other length is cut into its first two bytes and its
// next two bytes. With bytes_per_char 2, surname "AB" gives "AB","-" and given "CDEF" gives
// "CD","EF". An empty part gives "","" (when bytes_per_char is not 0). Bytes past the fourth are
// dropped.
std::vector<std::string> character_tab_titles(const std::string& surname, const std::string& given,
                                              int bytes_per_char) {
    std::vector<std::string> titles;
    for (const std::string* name : {&surname, &given}) {
        if (static_cast<int>(name->size()) != bytes_per_char) {
            titles.push_back(name->substr(0, 2));
            titles.push_back(name->size() > 2 ? name->substr(2, 2) : std::string());
        } else {
            titles.push_back(*name);
            titles.push_back("-");
        }
    }
    return titles;
}

// An empty character, or one for which dictionary_page returns nothing, falls back to the html2
// folder rather than a page under html3.
std::string dictionary_page_path(const std::string& character) {
    const std::string folder = "/" + std::string(kBuildCode);
    const std::string page = character.empty() ? std::string() : dictionary_page(character);
    return page.empty() ? folder + "/html2/" : folder + "/html3/" + page;
}

// An empty or unknown surname falls back to index.htm in page3.
std::string surname_page_path(const std::string& surname) {
    const std::string folder = "/" + std::string(kBuildCode);
    const std::string page = surname.empty() ? std::string() : surname_page(surname);
    return folder + "/page3/" + (page.empty() ? std::string("index.htm") : page);
}

// The hour comes from known_hour. A false male flag gives Girl, so this function never yields
// ChildSex::Unknown.
ScoringInput scoring_input(const NamingInputs& inputs, std::string surname, std::string given) {
    ScoringInput input;
    input.surname = std::move(surname);
    input.given = std::move(given);
    input.year = inputs.year();
    input.month = inputs.month();
    input.day = inputs.day();
    input.hour = inputs.known_hour();
    input.sex = inputs.male ? ChildSex::Boy : ChildSex::Girl;
    return input;
}

ScoreWindow::ScoreWindow(ScoringInput input, QWidget* parent)
    : QDialog(parent), input_(std::move(input)) {
    setObjectName(u"姓名评分"_s);
    setWindowTitle(u"姓名评分"_s);
    setDesignSize(this, 573, 386);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(u"选择夹1"_s);
    tabs_->setGeometry(6, 6, 561, 330);
    // p3 is passed as the byte length of one character. The four titles feed tabs 1 to 4 through
    // titles[i - 1].
    const auto titles = character_tab_titles(input_.surname, input_.given, scoring_parameters().p3);
    // Tab 0 is the report, tabs 1 to 4 are the characters and tab 5 is the surname origin. The
    // check-up and poem tabs added after them become indexes 6 and 7.
    for (int i = 0; i < 6; ++i) {
        auto* view = new HtmlView;
        view->setObjectName(u"超文本浏览框%1"_s.arg(i + 1));
        view->resize(553, 300);
        QString title;
        if (i == 0)
            title = u"姓名评分"_s;
        else if (i == 5)
            title = u"姓氏起源"_s;
        else
            title = fromGbk(titles[i - 1]);
        tabs_->addTab(view, title);
        views_.push_back(view);
    }
    auto* checkup = new HtmlView;
    checkup->setObjectName(u"超文本浏览框7"_s);
    checkup->resize(553, 300);
    tabs_->addTab(checkup, u"名字体检"_s);
    views_.push_back(checkup);
    // Where the given name comes from in the poem corpus.
    auto* sources = new HtmlView;
    sources->setObjectName(u"超文本浏览框8"_s);
    sources->resize(553, 300);
    tabs_->addTab(sources, u"诗词出处"_s);
    views_.push_back(sources);
    tabs_->resize(561, 330);

    auto* text = new QPushButton(u"查看文本(&T)"_s, this);
    text->setObjectName(u"按钮3"_s);
    text->setGeometry(187, 344, 92, 32);
    auto* print = new QPushButton(u"打印(&P)"_s, this);
    print->setObjectName(u"按钮2"_s);
    print->setGeometry(381, 344, 90, 32);
    auto* close = new QPushButton(u"关闭(&E)"_s, this);
    close->setObjectName(u"按钮1"_s);
    close->setGeometry(475, 344, 92, 32);
    // The character of the current character tab, in the dictionary window.
    dictionary_ = new QPushButton(u"查字典(&D)"_s, this);
    dictionary_->setObjectName(u"按钮4"_s);
    dictionary_->setGeometry(95, 344, 88, 32);
    // The whole name, read aloud with its tones.
    read_aloud_ = new ReadAloudButton(this);
    read_aloud_->setGeometry(7, 344, 84, 32);
    read_aloud_->setNames([this] {
        return std::vector<ReadAloudButton::Name>{{input_.surname + input_.given, input_.surname}};
    });
    // Stays disabled until pageChanged lands on a single-character tab; the report tab is current
    // at start.
    dictionary_->setEnabled(false);
    connect(dictionary_, &QPushButton::clicked, this, [this] {
        auto* window = new DictionaryWindow(this);
        // The tab title is the character itself, taken from character_tab_titles and converted
        // from GBK.
        window->showCharacter(tabs_->tabText(tabs_->currentIndex()));
        placeBeside(window, this);
        window->show();
    });
    connect(text, &QPushButton::clicked, this, &ScoreWindow::viewText);
    connect(print, &QPushButton::clicked, this, &ScoreWindow::print);
    connect(close, &QPushButton::clicked, this, &QDialog::close);

    // The tab control sizes its pages itself; only the control is anchored. Anchoring the
    // pages too would measure them before the tab control has laid them out.
    enrol_anchor(tabs_, 1);
    for (QPushButton* b :
         std::initializer_list<QPushButton*>{read_aloud_, dictionary_, text, print, close})
        enrol_anchor(b, 3);
    // The PDF uses printedView's document, so on the report tab it gets the same print copy as
    // printing does.
    addPdfButton(
        this, QRect(283, 344, 94, 32), [this] { return printedView()->document(); },
        [this] { return fromGbk(input_.surname + input_.given) + u" 姓名评分"_s; });

    // This is connected only after all tabs exist. addTab announces the first tab as current, and
    // pageChanged would otherwise index views_ while it is still empty.
    connect(tabs_, &QTabWidget::currentChanged, this, &ScoreWindow::pageChanged);

    // The report is built a moment after the window shows, so the user sees the window while
    // it is being built.
    timer_ = new QTimer(this);
    timer_->setObjectName(u"时钟1"_s);
    connect(timer_, &QTimer::timeout, this, [this] {
        // The timer stops itself so the report is built only once.
        timer_->stop();
        buildReport();
    });
    // The delay in milliseconds is p5 times 20.
    timer_->start(scoring_parameters().p5 * 20);
}

void ScoreWindow::open(const ScoringInput& input, QWidget* parent) {
    // The window lives on the stack. exec blocks until it closes, and the window is destroyed when
    // this function returns.
    ScoreWindow window(input, parent);
    placeBeside(&window, parent);
    window.setWindowState(Qt::WindowMaximized);
    window.exec();
}

namespace {

// The birth of a scoring input: the hour "未知" when it is not known; nothing without a date.
std::optional<BirthInfo> birth_of(const ScoringInput& input) {
    if (input.year <= 0 || input.month <= 0 || input.day <= 0) return std::nullopt;
    return BirthInfo{BirthKind::Birthday, std::to_string(input.year), std::to_string(input.month),
                     std::to_string(input.day),
                     input.hour >= 0 ? std::to_string(input.hour) : std::string("未知")};
}

}  // namespace

// The element-fit note is added only when the date is complete and a balance can be computed;
// otherwise birth_note stays empty. An error message does not stop a returned page path from
// loading on the report tab.
void ScoreWindow::buildReport() {
    std::string birth_note;
    if (const auto birth = birth_of(input_))
        if (const auto balance = element_balance_of_birth(*birth, saved_element_choice()))
            birth_note = element_fit_html(clean_name_text(input_.given), *balance);
    const ScoreReport report = build_score_report(input_.surname, input_.given, input_.year,
                                                  input_.month, input_.day, {}, birth_note);
    if (!report.error.empty()) MessageBox::information(this, u"提示"_s, fromGbk(report.error));
    if (!report.page_path.empty()) views_[0]->showFile(report.page_path);
}

void ScoreWindow::pageChanged(int index) {
    // A "-" tab is the placeholder beside a one-character name part. Choosing it snaps back to the
    // last accepted tab, which re-enters this method with that index.
    if (tabs_->tabText(index) == u"-"_s) {
        tabs_->setCurrentIndex(remembered_page_);
        return;
    }
    remembered_page_ = index;
    const QString title = tabs_->tabText(index);
    // A title one QString character long means a single GBK character, since split two-byte titles
    // convert to one character too. Only tabs 1 to 4 can enable the dictionary.
    dictionary_->setEnabled(index >= 1 && index <= 4 && title.size() == 1 && title != u"-"_s);
    HtmlView* view = views_[index];
    // Each tab is loaded only on its first visit. A view that already shows something keeps its
    // page when the user comes back.
    if (!view->isBlank()) return;
    if (index == kCheckupPage)
        showCheckup();
    else if (index == kPoemSourcesPage)
        view->showGbkHtml(poem_sources_page(input_.given));
    else if (index == 5)
        view->showVendorPage(surname_page_path(input_.surname));
    else if (index >= 1 && index <= 4)
        view->showVendorPage(dictionary_page_path(toGbk(tabs_->tabText(index))));
}

// A problem reported by checkup_name_problem replaces the whole page. Otherwise the birth decides
// the note: a missing date, a date with no computable balance, or an unknown hour each explains
// what was left out. Only a full date with hour is passed into the options. A computed balance
// still adds element findings when the hour is unknown.
void ScoreWindow::showCheckup() {
    const std::string full = input_.surname + input_.given;
    const std::string problem = checkup_name_problem(full);
    if (!problem.empty()) {
        views_[kCheckupPage]->showGbkHtml(checkup_message_html(problem));
        return;
    }
    CheckupOptions options;
    options.sex = input_.sex;
    std::string note;
    std::optional<ElementBalance> balance;
    if (const auto birth = birth_of(input_)) {
        balance = element_balance_of_birth(*birth, saved_element_choice());
        if (!balance)
            note = "出生时间不存在，没有看八字五行。";
        else if (input_.hour < 0)
            note = "没有出生时辰，喜用神只按年、月、日三柱计算，没有看五行缺什么。";
        else
            set_checkup_birth(options, *birth);
    } else {
        note = "没有出生日期和时辰，没有看八字五行。";
    }
    // The surname as the opener gave it; the check-up splits only names it has to.
    NameCheckup c = input_.surname.empty() ? check_full_name(full, options)
                                           : check_name(input_.surname, input_.given, options);
    if (balance) add_element_findings(c, *balance);
    views_[kCheckupPage]->showGbkHtml(checkup_page_html(c, note));
}

void ScoreWindow::viewText() {
    openTextFile(this, score_text_report_path());
}

HtmlView* ScoreWindow::printedView() {
    // Other tabs print exactly as shown. The source check keeps repeated prints from reloading the
    // copy, and a missing copy file leaves the normal report in place.
    const int index = tabs_->currentIndex();
    if (index == 0) {
        // The print copy: the name, score and verdict first, no patron-Buddha block, no tinted
        // bands. It stays shown afterwards.
        const std::string copy = data_subdirectory() + std::string(kReportPrintName);
        // The document is built as it is shown, so it prints whole at once; the view repaints
        // while the print dialog runs.
        if (file_exists(copy) && views_[0]->source() != copy) views_[0]->showFile(copy);
    }
    return views_[index];
}

void ScoreWindow::print() {
    // Prints whichever view printedView picks, so the report tab prints its print copy.
    printedView()->printWithDialog();
}

}  // namespace lancheng
