#pragma once
// The button "读一读": reads a full name aloud in Mandarin, each character in the reading our
// tables give it in a name (a polyphonic surname as a surname). With one name it reads at once;
// with several it offers them in a menu. While it reads, the button waits; a missing voice or
// sound device is said in a box that tells how to get one.
#include <QPushButton>
#include <functional>
#include <string>
#include <vector>

class QMenu;

namespace lancheng {

class BackgroundJob;

class ReadAloudButton : public QPushButton {
    Q_OBJECT
  public:
    struct Name {
        std::string full;     // GBK, surname first
        std::string surname;  // GBK; empty: the name is split as the check-up splits it
    };

    explicit ReadAloudButton(QWidget* parent = nullptr);

    // The names offered, asked for at every click.
    void setNames(std::function<std::vector<Name>()> names);
    // Reads name aloud as a background job of the button; finished() follows.
    void readAloud(const Name& name);
    // The menu of the last click that offered several names; nullptr otherwise.
    QMenu* menu() const { return menu_; }

    // Test seam: what reads the syllables ("lin2 yu3 xuan1") aloud, returning an empty text or a
    // GBK message; an empty function restores the sound device.
    static void setSpeaker(std::function<std::string(const std::string& syllables)> speaker);

  signals:
    // After each reading: the syllables read and the message shown (empty when none).
    void finished(const QString& syllables, const QString& problem);

  private:
    void clicked();
    void done(const QString& syllables, const QString& problem);

    std::function<std::vector<Name>()> names_;
    QMenu* menu_ = nullptr;
    BackgroundJob* job_ = nullptr;  // the reading under way
};

}  // namespace lancheng
