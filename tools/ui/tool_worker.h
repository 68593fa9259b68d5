#pragma once
// Runs a tool's long work on its own thread. The relay lives on the user-interface thread and
// carries the worker's reports there; connections to a window end with the window, so a worker
// that outlives its window reports to nobody. Thread and relay delete themselves when done.
#include <QObject>
#include <QThread>
#include <functional>

namespace lancheng {

class ToolWorkerRelay : public QObject {
    Q_OBJECT
  public:
    // Starts work(relay) on a new thread; connect to the signals before calling.
    void start(std::function<void(ToolWorkerRelay&)> work) {
        QThread* thread = QThread::create([this, work = std::move(work)] {
            work(*this);
            emit finished();
        });
        connect(thread, &QThread::finished, thread, &QObject::deleteLater);
        connect(thread, &QThread::finished, this, &QObject::deleteLater);
        thread->start();
    }

  signals:
    void progress(qint64 done, qint64 total);
    void finished();
};

}  // namespace lancheng
