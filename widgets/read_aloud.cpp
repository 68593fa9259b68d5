/*
 * Reads a chosen name aloud from a push button. clicked() asks names_ for the current names and
 * either reads a single one at once or pops up a menu of them. readAloud() turns the name into
 * syllables and hands them to the speaker inside a BackgroundJob. The answer comes back through
 * job.post to the button, where done() re-enables it, shows any message and emits finished(). The
 * speaker is process-wide behind a mutex so the test seam can replace it.
 */
#include "widgets/read_aloud.h"

#include <QMenu>
#include <mutex>

#include "checkup/name_speech.h"
#include "platform/speech.h"
#include "widgets/background_job.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

std::mutex g_speaker_mutex;
std::function<std::string(const std::string&)> g_speaker;

// The speaker is copied out under the mutex, so a reading already under way keeps its speaker even
// if setSpeaker changes it meanwhile.
std::function<std::string(const std::string&)> speaker() {
    std::lock_guard lock(g_speaker_mutex);
    if (g_speaker) return g_speaker;
    return [](const std::string& syllables) { return speak_pinyin(syllables); };
}

}  // namespace

ReadAloudButton::ReadAloudButton(QWidget* parent) : QPushButton(u"读一读"_s, parent) {
    setObjectName(u"读一读"_s);
    setToolTip(u"用普通话读出名字，听听声调是否顺耳"_s);
    connect(this, &QPushButton::clicked, this, &ReadAloudButton::clicked);
}

void ReadAloudButton::setNames(std::function<std::vector<Name>()> names) {
    names_ = std::move(names);
}

void ReadAloudButton::setSpeaker(std::function<std::string(const std::string&)> speaker) {
    std::lock_guard lock(g_speaker_mutex);
    g_speaker = std::move(speaker);
}

void ReadAloudButton::clicked() {
    // An unset names_ counts as an empty list and gets the notice below.
    const std::vector<Name> names = names_ ? names_() : std::vector<Name>{};
    if (names.empty()) {
        MessageBox::information(window(), u"提示"_s, u"没有可以读的名字。"_s);
        return;
    }
    if (names.size() == 1) {
        readAloud(names.front());
        return;
    }
    // The previous menu is deleted before a new one is made, so at most one hangs off the button
    // and menu() returns the newest.
    delete menu_;
    menu_ = new QMenu(this);
    menu_->setObjectName(u"读哪个名字"_s);
    for (const Name& n : names) {
        QAction* action = menu_->addAction(fromGbk(n.full));
        connect(action, &QAction::triggered, this, [this, n] { readAloud(n); });
    }
    // Opens just below the button's bottom-left corner; popup does not block.
    menu_->popup(mapToGlobal(QPoint(0, height())));
}

void ReadAloudButton::readAloud(const Name& name) {
    const std::string syllables = name_speech_syllables(name.full, name.surname);
    // Empty syllables mean some character has no known reading; done() still runs, so finished()
    // follows with empty syllables.
    if (syllables.empty()) {
        done({}, u"“%1”里有查不到读音的字，读不出来。"_s.arg(fromGbk(name.full)));
        return;
    }
    // Disabled until done(), so a second click cannot start another reading meanwhile.
    setEnabled(false);
    // The reading takes as long as the name sounds; the window stays responsive meanwhile. A
    // window closed in between waits for the reading to end and gets no answer.
    if (!job_) job_ = new BackgroundJob(this, u"读一读"_s);
    // speaker() is evaluated here, on the button's thread, and its copy travels into the job.
    job_->start([this, syllables, speak = speaker()](BackgroundJob::Reporter& job) {
        const QString problem = fromGbk(speak(syllables));
        job.post([this, syllables, problem] {
            done(QString::fromLatin1(syllables.data(), qsizetype(syllables.size())), problem);
        });
    });
}

// Called for every reading, failed or not, so the button is always enabled again.
void ReadAloudButton::done(const QString& syllables, const QString& problem) {
    setEnabled(true);
    if (!problem.isEmpty()) MessageBox::information(window(), u"提示"_s, problem);
    emit finished(syllables, problem);
}

}  // namespace lancheng
