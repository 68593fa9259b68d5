#pragma once
// The one way a window runs long work off the user-interface thread.
//
// A job is a child of its window. start(work) runs work(reporter) on a worker thread; the
// reporter carries progress, row batches and results back to the user-interface thread, where
// they arrive in the order they were sent. The job's RunControl pauses, continues and stops the
// work (work that runs long checks it between two steps). Destroying the job stops the work and
// waits for it; what the work sends afterwards finds nobody, and so do reports of an earlier
// start once a newer one has begun. The work must not touch the window: it takes copies and
// sends results through the reporter.
#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "generation/run_control.h"

class QThread;

namespace lancheng {

class BackgroundJob : public QObject {
    Q_OBJECT
  public:
    // The worker's side of a job; use it only on the worker thread, inside work.
    class Reporter {
      public:
        Reporter(BackgroundJob* job, quint64 serial, std::shared_ptr<RunControl> control)
            : job_(job), serial_(serial), control_(std::move(control)) {}
        RunControl& control() { return *control_; }
        bool stopRequested() const { return control_->stop_requested(); }
        // Emits the job's progress signal on the user-interface thread.
        void progress(qint64 done, qint64 total);
        // Runs f on the user-interface thread, after everything sent before, while the job
        // exists and this start is its newest: row batches and results travel this way.
        template <typename F>
        void post(F f) {
            QMetaObject::invokeMethod(
                job_,
                [job = job_, serial = serial_, f = std::move(f)]() mutable {
                    if (job->serial_ == serial) f();
                },
                Qt::QueuedConnection);
        }

      private:
        BackgroundJob* job_;
        quint64 serial_;
        std::shared_ptr<RunControl> control_;
    };

    explicit BackgroundJob(QObject* parent, const QString& name = {});
    ~BackgroundJob() override;  // stops the work and waits for it

    // Starts work on a new worker thread. A job still running from an earlier start is stopped
    // and waited for first, and its remaining reports are dropped.
    void start(std::function<void(Reporter&)> work);
    // True from start() until finished() was emitted (or the job was cancelled).
    bool running() const { return thread_ != nullptr; }
    // Pause, continue and stop of the running work; harmless when nothing runs.
    void pause();
    void resume();
    void stop();
    // Stops the work, waits for it and drops whatever it still sends; finished() is not emitted.
    void cancel();

  signals:
    void progress(qint64 done, qint64 total);
    // The work returned and everything it sent before has been delivered.
    void finished();

  private:
    void ended(quint64 serial);
    void join();

    QString name_;
    QThread* thread_ = nullptr;
    std::shared_ptr<RunControl> control_;
    quint64 serial_ = 0;
};

// Fetches path (fetch_url_bytes) as a job of owner and hands the answer (empty on failure) to
// done on the user-interface thread. Each fetch is a job of its own, so a slow answer holds up
// neither the window nor a later fetch; an owner that no longer wants an answer ignores it.
void fetchInBackground(QObject* owner, std::string path, std::function<void(std::string)> done);

}  // namespace lancheng
