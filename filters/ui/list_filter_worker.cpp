#include "filters/ui/list_filter_worker.h"

#include "generation/result_store.h"

namespace lancheng {

ListFilterWorker::ListFilterWorker(QObject* parent) : QObject(parent) {}

ListFilterWorker::~ListFilterWorker() {
    if (thread_) thread_->wait();
}

bool ListFilterWorker::start(std::function<void()> job) {
    if (thread_) return false;
    thread_ = QThread::create(std::move(job));
    connect(thread_, &QThread::finished, this, [this] {
        thread_->deleteLater();
        thread_ = nullptr;
    });
    thread_->start();
    return true;
}

bool ListFilterWorker::startFilter(ResultList list, std::string surname, RowTest test) {
    auto work = std::make_shared<ResultList>(std::move(list));
    return start([this, work, surname = std::move(surname), test = std::move(test)] {
        int last = -1;
        const std::size_t left = filter_result_list(
            *work, surname, test, [this, &last](std::size_t done, std::size_t total) {
                const int percent = static_cast<int>(done * 100 / (total ? total : 1));
                if (percent == last) return;
                last = percent;
                QMetaObject::invokeMethod(this, [this, percent] { emit progress(percent); });
            });
        QMetaObject::invokeMethod(this, [this, work, left] {
            result_ = std::move(*work);
            emit filterFinished(static_cast<int>(left));
        });
    });
}

bool ListFilterWorker::startRestore(std::string store_path, bool stored_run) {
    return start([this, path = std::move(store_path), stored_run] {
        auto work = std::make_shared<ResultList>(
            restore_result_list(path, stored_run, [this](int i, int n) {
                const int percent = n > 0 ? i * 100 / n : 0;
                QMetaObject::invokeMethod(this, [this, percent] { emit progress(percent); });
            }));
        QMetaObject::invokeMethod(this, [this, work] {
            result_ = std::move(*work);
            emit restoreFinished(static_cast<int>(result_.rows.size()));
        });
    });
}

}  // namespace lancheng
