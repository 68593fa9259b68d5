#pragma once
// Pause, continue and stop for a long worker, checked by the worker between two candidates.
// The running state is one atomic load; only a paused worker takes the lock to wait.
#include <atomic>
#include <condition_variable>
#include <mutex>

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

}  // namespace lancheng
