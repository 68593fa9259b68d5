/*
 * Runs either the list filter or the restore on a single BackgroundJob and refuses a second start
 * while one is still running. The worker thread works on its own shared copy of the list. The
 * finished list is moved into result_ only inside the posted call, before filterFinished or
 * restoreFinished is emitted, so a slot for either signal can call takeList and get it.
 */
#include "filters/ui/list_filter_worker.h"

#include "generation/generation_run.h"
#include "widgets/background_job.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

ListFilterWorker::ListFilterWorker(QObject* parent)
    : QObject(parent), job_(new BackgroundJob(this, u"列表筛选"_s)) {
    // Only the percent is forwarded, because both start functions report against a total of 100.
    connect(job_, &BackgroundJob::progress, this,
            [this](qint64 percent, qint64) { emit progress(static_cast<int>(percent)); });
}

ListFilterWorker::~ListFilterWorker() = default;

bool ListFilterWorker::busy() const {
    return job_->running();
}

bool ListFilterWorker::startFilter(ResultList list, std::string surname, RowTest test) {
    if (busy()) return false;
    // A shared pointer lets both the worker lambda and the call it posts afterwards reach the same
    // list.
    auto work = std::make_shared<ResultList>(std::move(list));
    job_->start([this, work, surname = std::move(surname),
                 test = std::move(test)](BackgroundJob::Reporter& job) {
        // Starting at -1 makes the first callback always report. For example, with 1000 rows, rows
        // 1 to 9 all give 0 percent and report once; the next report comes at row 10, which gives
        // 1 percent.
        int last = -1;
        const std::size_t left = filter_result_list(
            *work, surname, test, [&job, &last](std::size_t done, std::size_t total) {
                // A total of zero divides by one instead, which gives 0 percent.
                const int percent = static_cast<int>(done * 100 / (total ? total : 1));
                if (percent == last) return;
                last = percent;
                job.progress(percent, 100);
            });
        job.post([this, work, left] {
            result_ = std::move(*work);
            emit filterFinished(static_cast<int>(left));
        });
    });
    return true;
}

bool ListFilterWorker::startRestore(NamingInputs inputs) {
    if (busy()) return false;
    job_->start([this, inputs = std::move(inputs)](BackgroundJob::Reporter& job) {
        auto work =
            std::make_shared<ResultList>(restore_query_results(inputs, [this, &job](int i, int n) {
                // When n is zero the progress is 0 instead of a division by zero. loading is
                // posted on every callback that restore_query_results makes.
                job.progress(n > 0 ? i * 100 / n : 0, 100);
                job.post([this, i] { emit loading(i); });
            }));
        job.post([this, work] {
            result_ = std::move(*work);
            emit restoreFinished(static_cast<int>(result_.rows.size()));
        });
    });
    return true;
}

}  // namespace lancheng
