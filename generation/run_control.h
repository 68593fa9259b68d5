#pragma once
// Pause, continue and stop for a long worker, checked by the worker between two candidates.
// The running state is one atomic load; only a paused worker takes the lock to wait.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <vector>

namespace lancheng {

class RunControl {
  public:
    // Any thread.
    void pause();
    void resume();
    void stop();

    // Worker: true while neither a pause nor a stop is requested.
    bool running() const { return state_.load(std::memory_order_acquire) == kRunning; }
    bool stop_requested() const { return state_.load(std::memory_order_acquire) == kStopping; }
    // Worker: waits while paused; true when the run goes on, false when it shall end.
    bool wait_while_paused();

  private:
    enum State { kRunning, kPaused, kStopping };
    void set(State state);

    std::atomic<int> state_{kRunning};
    std::mutex mutex_;
    std::condition_variable changed_;
};

// Where a run stands: loading stored rows, enumerating, waiting for a continue, sorting its list.
enum class RunPhase { Loading, Running, Paused, Sorting };

// What a long run tells whoever started it; every call comes from the run's thread, in order.
template <typename Row>
class RunReporter {
  public:
    virtual ~RunReporter() = default;
    // The run enters a phase (Paused: it is about to wait for a continue or a stop).
    virtual void phase(RunPhase /*now*/) {}
    // done of total in the current phase; found counts the rows listed so far.
    virtual void progress(std::int64_t /*done*/, std::int64_t /*total*/, std::int64_t /*found*/) {}
    // The rows listed since the last batch, in list order; always sent before any other report.
    virtual void rows(std::vector<Row> /*batch*/) {}
};

}  // namespace lancheng
