/*
 * Runs each start's work on a new QThread and sends its reports back as queued calls tagged with
 * that start's serial. cancel raises the serial before it stops and joins, so queued reports from
 * the old start no longer match and do nothing. When the work returns, it posts ended, which joins
 * the thread and emits finished only if that start is still the newest.
 */
#include "widgets/background_job.h"

#include <QThread>

#include "base/vendor_service.h"

namespace lancheng {

void BackgroundJob::Reporter::progress(qint64 done, qint64 total) {
    post([job = job_, done, total] { emit job->progress(done, total); });
}

BackgroundJob::BackgroundJob(QObject* parent, const QString& name) : QObject(parent), name_(name) {
    setObjectName(name);
}

BackgroundJob::~BackgroundJob() {
    cancel();
}

void BackgroundJob::start(std::function<void(Reporter&)> work) {
    cancel();
    // Taken after cancel's own increment, so it differs from every earlier serial: on the first
    // start cancel makes 1 and this makes 2.
    const quint64 serial = ++serial_;
    control_ = std::make_shared<RunControl>();
    auto reporter = std::make_shared<Reporter>(this, serial, control_);
    thread_ = QThread::create([this, reporter, serial, work = std::move(work)] {
        work(*reporter);
        // Posted after everything the work posted itself, so finished comes after all of the
        // work's reports.
        reporter->post([this, serial] { ended(serial); });
    });
    if (!name_.isEmpty()) thread_->setObjectName(name_);
    thread_->start();
}

void BackgroundJob::pause() {
    if (control_) control_->pause();
}

void BackgroundJob::resume() {
    if (control_) control_->resume();
}

void BackgroundJob::stop() {
    if (control_) control_->stop();
}

void BackgroundJob::cancel() {
    ++serial_;  // whatever the stopped work still sends is for an earlier start
    stop();
    join();
}

void BackgroundJob::join() {
    if (!thread_) return;
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
}

void BackgroundJob::ended(quint64 serial) {
    if (serial != serial_) return;
    join();  // the work has returned; the thread ends at once
    emit finished();
}

void fetchInBackground(QObject* owner, std::string path, std::function<void(std::string)> done) {
    auto* job = new BackgroundJob(owner);
    // deleteLater on finished frees the job once its answer is delivered; if the owner goes first,
    // the job is deleted as its child, and the destructor stops the work and waits.
    QObject::connect(job, &BackgroundJob::finished, job, &QObject::deleteLater);
    job->start([path = std::move(path), done = std::move(done)](BackgroundJob::Reporter& r) {
        // Held by shared_ptr so the posted call captures a copyable handle and moves the bytes
        // into done only when it runs.
        auto answer = std::make_shared<std::string>(fetch_url_bytes(path));
        r.post([done, answer] { done(std::move(*answer)); });
    });
}

}  // namespace lancheng
