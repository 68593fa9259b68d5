#pragma once
// The program's set-up, done once before the main window opens: the data directory with its
// subdirectory, the local service, and the start-up task, which loads the generation parameter
// record and the stroke corrections on a worker and publishes them on the window's thread.
#include <QObject>
#include <functional>
#include <string>

class QApplication;

namespace lancheng {

class Workbench : public QObject {
    Q_OBJECT
  public:
    // Establishes the data directory, installs the local service and starts the start-up task.
    explicit Workbench(QObject* parent = nullptr);

    // Replaces the fetch of the generation parameter record done by the start-up task (tests
    // hold the task with it); an empty function restores the real fetch.
    static void setStartupFetch(std::function<std::string()> fetch);

    // What the user is told once the window is up (GBK; empty when all is well): where the
    // data goes this time, or that it cannot be written where it lives.
    const std::string& dataNotice() const { return data_notice_; }
    // The parameter record and the stroke corrections are published.
    bool ready() const { return ready_; }

  signals:
    // The start-up task has published what it loaded; generation may begin.
    void startupFinished();

  private:
    std::string data_notice_;
    bool ready_ = false;
};

// What the program sets on its application object before the first window: the desktop entry,
// the icon and Qt's own texts in Chinese.
void prepareApplication();

}  // namespace lancheng
