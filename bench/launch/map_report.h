#pragma once
// The launch programs of the window benchmark say on standard output, with one byte, when their
// first window is on screen: exposed, and its first frame painted. They end there at once.
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWindow>

class MapReport : public QObject {
  public:
    MapReport() { qApp->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && !reported_) {
            auto* window = qobject_cast<QWindow*>(watched);
            if (window && window->isExposed()) {
                reported_ = true;
                // The expose is handled (the frame painted) before the timer fires.
                QTimer::singleShot(0, [] {
                    const char mapped = 'm';
                    (void)!write(STDOUT_FILENO, &mapped, 1);
                    _exit(0);
                });
            }
        }
        return false;
    }

  private:
    bool reported_ = false;
};
