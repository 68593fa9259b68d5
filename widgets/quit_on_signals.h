#pragma once
// SIGTERM and SIGINT end the program the way a click on the close box does: the signal is only
// noted by its handler (a byte into a pipe), and the event loop then asks the application to
// quit, so every window closes and saves as usual.
#include <QObject>

class QSocketNotifier;

namespace lancheng {

class QuitOnSignals : public QObject {
    Q_OBJECT
  public:
    // Installs the handlers; one object per program (a second one installs nothing).
    explicit QuitOnSignals(QObject* parent = nullptr);
    ~QuitOnSignals() override;
    bool installed() const { return notifier_ != nullptr; }

  signals:
    // Emitted on the event loop for each signal that arrived, just before the quit request.
    void received(int signal_number);

  private:
    void drain();
    QSocketNotifier* notifier_ = nullptr;
};

}  // namespace lancheng
