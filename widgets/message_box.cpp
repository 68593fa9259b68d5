/*
 * Routes every box through take_answer, which gives the front of the queue filled by
 * setNextAnswer, else the quiet answer while quiet mode is on, else NoButton, meaning a real
 * dialog is shown. Each box records "title|text" and its icon before it is answered, so boxes
 * answered without a dialog still appear in shown().
 */
#include "widgets/message_box.h"

#include <deque>

#include "widgets/hint_box.h"

namespace lancheng {
namespace {

std::deque<QMessageBox::StandardButton>& queued() {
    static std::deque<QMessageBox::StandardButton> answers;
    return answers;
}
QStringList& history() {
    static QStringList list;
    return list;
}
bool g_quiet = false;
QMessageBox::Icon g_last_icon = QMessageBox::NoIcon;

// The queued answer, or NoButton when the box must really be shown.
QMessageBox::StandardButton take_answer(QMessageBox::StandardButton quiet_answer) {
    // Any queued value is consumed, even NoButton, which then lets the dialog show.
    if (!queued().empty()) {
        const auto answer = queued().front();
        queued().pop_front();
        return answer;
    }
    return g_quiet ? quiet_answer : QMessageBox::NoButton;
}

}  // namespace

void MessageBox::information(QWidget* parent, const QString& title, const QString& text) {
    history().append(title + u'|' + text);
    g_last_icon = QMessageBox::Information;
    // For an information box the queued value itself does not matter, only that one was there.
    if (take_answer(QMessageBox::Ok) != QMessageBox::NoButton) return;
    QMessageBox::information(parent, title, text);
}

void showHint(QWidget* parent, const QString& title, const QString& text) {
    history().append(title + u'|' + text);
    g_last_icon = QMessageBox::Question;
    if (take_answer(QMessageBox::Ok) != QMessageBox::NoButton) return;
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Ok, parent);
    box.exec();
}

bool MessageBox::question(QWidget* parent, const QString& title, const QString& text) {
    history().append(title + u'|' + text);
    g_last_icon = QMessageBox::Question;
    // Quiet mode answers No; the real dialog defaults to Yes, and only Yes gives true.
    auto answer = take_answer(QMessageBox::No);
    if (answer == QMessageBox::NoButton)
        answer = QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                       QMessageBox::Yes);
    return answer == QMessageBox::Yes;
}

bool MessageBox::mustShow(const QString& title, const QString& text) {
    history().append(title + u'|' + text);
    g_last_icon = QMessageBox::Information;
    // A box answered here uses up a queued answer like any other, though nothing is shown.
    return take_answer(QMessageBox::Ok) == QMessageBox::NoButton;
}

void MessageBox::setNextAnswer(QMessageBox::StandardButton answer) {
    queued().push_back(answer);
}
void MessageBox::setAnswerAllQuietly(bool quiet) {
    g_quiet = quiet;
}
const QStringList& MessageBox::shown() {
    return history();
}
QMessageBox::Icon lastMessageBoxIcon() {
    return g_last_icon;
}
void MessageBox::clearShown() {
    history().clear();
}

}  // namespace lancheng
