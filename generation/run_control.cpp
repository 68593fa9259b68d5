#include "generation/run_control.h"

namespace lancheng {

void RunControl::set(State state) {
    {
        std::lock_guard lock(mutex_);
        // A stop is final: a late pause or resume does not revive the run.
        if (state_.load() == kStopping) return;
        state_.store(state, std::memory_order_release);
    }
    changed_.notify_all();
}

void RunControl::pause() {
    set(kPaused);
}
void RunControl::resume() {
    set(kRunning);
}
void RunControl::stop() {
    set(kStopping);
}

bool RunControl::wait_while_paused() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return state_.load() != kPaused; });
    return state_.load() == kRunning;
}

}  // namespace lancheng
