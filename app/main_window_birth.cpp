// The birth inputs of the main window and the "八字" tab: the kind rule, the Eight Characters
// reading, the Nayin page, the reading links, the print window and the star-sign fortunes.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include "app/main_window.h"
#include "base/data_directory.h"
#include "birth/bazi_reading.h"
#include "birth/birth_info.h"
#include "birth/nayin_page.h"
#include "birth/reading_links.h"
#include "birth/star_sign.h"
#include "birth/ui/bazi_print_window.h"
#include "birth/ui/element_balance_view.h"
#include "numerology/ui/result_viewer.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"
#include "widgets/web_viewer.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

// Collects the four lists' current texts as GBK together with the kind index, the shape
// read_birth_info takes for either set of lists.
BirthListTexts texts_of(QComboBox* year, QComboBox* month, QComboBox* day, QComboBox* hour,
                        int kind) {
    return {kind, toGbk(year->currentText()), toGbk(month->currentText()),
            toGbk(day->currentText()), toGbk(hour->currentText())};
}

// The reading comes as GBK with CRLF line ends; these are turned into single newlines before the
// text reaches the plain-text view.
QString shown_text(const std::string& gbk) {
    QString text = fromGbk(gbk);
    text.replace(u"\r\n"_s, u"\n"_s);
    return text;
}

}  // namespace

// Both sets of lists are read every time; reading_source picks one by the manual radio button. The
// tab's lists always pass kind 0. The Eight Characters page must already be built, because
// manual_birthday_ is dereferenced here; computeBaziReading builds it first.
BirthInfo MainWindow::birthInfoForReading() const {
    const BirthListTexts main = texts_of(year_, month_, day_, hour_, kind_->currentIndex());
    const BirthListTexts tab = texts_of(bazi_year_, bazi_month_, bazi_day_, bazi_hour_, 0);
    return read_birth_info(reading_source(manual_birthday_->isChecked()), main, tab);
}

void MainWindow::refreshNamingBirthdayLabel() {
    if (!naming_birthday_label_) return;  // the Eight Characters page is not built yet
    // The main lists are passed as both sources with BirthSource::MainWindow, so the label always
    // shows the naming page's birth, whichever source the reading uses.
    const BirthListTexts main = texts_of(year_, month_, day_, hour_, kind_->currentIndex());
    naming_birthday_label_->setText(
        fromGbk(birth_text(read_birth_info(BirthSource::MainWindow, main, main))));
}

void MainWindow::applyBirthKind() {
    const int index = kind_->currentIndex();
    // An index outside 0 to 2, such as -1 for an empty list, falls back to BirthKind::Birthday. A
    // manual button that is not built yet counts as unchecked.
    const auto states = birth_input_states(
        index >= 0 && index <= 2 ? static_cast<BirthKind>(index) : BirthKind::Birthday,
        manual_birthday_ && manual_birthday_->isChecked());
    year_->setEnabled(states.year);
    month_->setEnabled(states.month);
    day_->setEnabled(states.day);
    hour_->setEnabled(states.hour);
    refreshNamingBirthdayLabel();
    // The tab's four lists exist only once the Eight Characters page is built; bazi_year_ stands
    // for all four.
    if (bazi_year_)
        for (QComboBox* box : {bazi_year_, bazi_month_, bazi_day_, bazi_hour_})
            box->setEnabled(states.manual_lists);
    // The birth kind is a naming input, so a change in it is announced like any other.
    onInputsChanged();
}

void MainWindow::fitDayList(QComboBox* year, QComboBox* month, QComboBox* day) {
    // The count comes from the year and month texts. For example, day 31 (index 30) in a 30-day
    // month first moves to index 29, so the current item is never the one removed.
    const int days = birth_days_in_month(toGbk(year->currentText()), toGbk(month->currentText()));
    // The day moves to the month's last day before the days beyond it go.
    if (day->currentIndex() >= days) day->setCurrentIndex(days - 1);
    while (day->count() > days) day->removeItem(day->count() - 1);
    while (day->count() < days) day->addItem(QString::number(day->count() + 1));
}

void MainWindow::connectDayLists(QComboBox* year, QComboBox* month, QComboBox* day) {
    {
        const QSignalBlocker quiet(day);  // still setting up: nothing listens yet
        fitDayList(year, month, day);
    }
    // Only year and month changes can change the number of days, so the day list is not watched.
    for (QComboBox* box : {year, month})
        connect(box, &QComboBox::currentIndexChanged, this,
                [year, month, day] { fitDayList(year, month, day); });
}

void MainWindow::computeBaziReading() {
    // Builds the page if needed, so the tab's widgets used below exist.
    page(Page::Bazi);
    const bool manual = manual_birthday_->isChecked();
    for (QComboBox* box : {bazi_year_, bazi_month_, bazi_day_, bazi_hour_}) box->setEnabled(manual);
    refreshNamingBirthdayLabel();
    const std::string text = compute_bazi_reading(birthInfoForReading(), saved_element_choice());
    bazi_text_->setPlainText(shown_text(text));
    // The no-such-time message clears the balance view. Otherwise it shows the balance from
    // current_bazi_reading(), read only after the computation above.
    balance_view_->showBalance(
        text == kNoSuchTimeMessage ? std::nullopt : std::optional(current_bazi_reading().balance));
}

void MainWindow::showNayinPage() {
    std::string path = write_nayin_page();
    // A page that cannot be written leaves the older one to show.
    if (path.empty()) path = data_root() + std::string(kNayinPageName);
    WebViewer::open(fromGbk(kNayinPageTitle), path, this);
}

void MainWindow::openReadingLink(int which) {
    // This does not recompute the reading, so the link is built from the reading most recently
    // computed.
    const WebLink link =
        reading_link(static_cast<ReadingLinkButton>(which), current_bazi_reading());
    WebViewer::open(fromGbk(link.title), link.address, this);
}

void MainWindow::openBaziPrintWindow() {
    // The reading is recomputed before the print window opens.
    computeBaziReading();
    auto* window = new BaziPrintWindow(this);
    placeBeside(window, this);
    window->show();
}

void MainWindow::showStarSignTable() {
    MessageBox::information(this, u"生日对应星座"_s, fromGbk(star_sign_ranges_text()));
}

void MainWindow::openFortune(QPushButton* button, int which) {
    // The button stays disabled while the link is built and the viewer opens.
    button->setEnabled(false);
    // Spaces are removed from both names and written back, so the edits show the names that were
    // sent.
    score_surname_->setText(score_surname_->text().remove(u' '));
    score_given_->setText(score_given_->text().remove(u' '));
    const WebLink link =
        fortune_link(static_cast<FortuneButton>(which), toGbk(score_surname_->text()),
                     toGbk(score_given_->text()), score_month_->currentText().toInt(),
                     score_day_->currentText().toInt());
    ResultViewer::forAddress(fromGbk(link.title), link.address, this);
    button->setEnabled(true);
}

}  // namespace lancheng
