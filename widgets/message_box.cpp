#include "widgets/message_box.h"

#include <deque>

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

// The queued answer, or NoButton when the box must really be shown.
QMessageBox::StandardButton take_answer(QMessageBox::StandardButton quiet_answer) {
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
    if (take_answer(QMessageBox::Ok) != QMessageBox::NoButton) return;
    QMessageBox::information(parent, title, text);
}

bool MessageBox::question(QWidget* parent, const QString& title, const QString& text) {
    history().append(title + u'|' + text);
    auto answer = take_answer(QMessageBox::No);
    if (answer == QMessageBox::NoButton)
        answer = QMessageBox::question(parent, title, text, QMessageBox::Yes | QMessageBox::No,
                                       QMessageBox::Yes);
    return answer == QMessageBox::Yes;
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
void MessageBox::clearShown() {
    history().clear();
}

}  // namespace lancheng
