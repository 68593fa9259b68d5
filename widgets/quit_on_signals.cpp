/*
 * Turns SIGTERM and SIGINT into a quit request on the event loop. The handler only writes the
 * signal number as one byte into a socket pair. A QSocketNotifier on the other end wakes drain(),
 * which emits received() for each byte and then asks the application to quit. The pair, the taken
 * flag and the saved earlier actions are shared by the whole file, so only one object at a time
 * owns them.
 */
#include "widgets/quit_on_signals.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace lancheng {
namespace {

// The pipe between the handler and the event loop: [0] is written in the handler, [1] read.
int g_pipe[2] = {-1, -1};
// Claimed by the first constructor and released by the destructor or a failed socketpair; a second
// object finds it set and stays uninstalled, with notifier_ null.
std::atomic<bool> g_taken{false};
// The actions in force before installation, put back by the destructor.
struct sigaction g_previous_term, g_previous_int;

// Only async-signal-safe work here: one byte with the signal number.
void on_signal(int number) {
    // write may change errno, and the interrupted code may be relying on errno, so it is restored.
    const int saved = errno;
    const char byte = static_cast<char>(number);
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}

}  // namespace

QuitOnSignals::QuitOnSignals(QObject* parent) : QObject(parent) {
    if (g_taken.exchange(true)) return;
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_pipe) != 0) {
        g_taken = false;
        return;
    }
    ::fcntl(g_pipe[0], F_SETFL, O_NONBLOCK);  // a full pipe drops a signal, never blocks
    ::fcntl(g_pipe[1], F_SETFL, O_NONBLOCK);
    // Watching the read end from the event loop is what moves the quit out of the handler.
    notifier_ = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &QuitOnSignals::drain);

    struct sigaction action {};
    action.sa_handler = on_signal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART lets system calls interrupted by the signal resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, &g_previous_term);
    sigaction(SIGINT, &action, &g_previous_int);
}

QuitOnSignals::~QuitOnSignals() {
    // An object that installed nothing owns none of the shared state, so it must not restore
    // handlers or close descriptors.
    if (!notifier_) return;
    // Handlers go back before the descriptors close, so no handler can write into a closed
    // descriptor.
    sigaction(SIGTERM, &g_previous_term, nullptr);
    sigaction(SIGINT, &g_previous_int, nullptr);
    delete notifier_;
    ::close(g_pipe[0]);
    ::close(g_pipe[1]);
    g_pipe[0] = g_pipe[1] = -1;
    g_taken = false;
}

void QuitOnSignals::drain() {
    char bytes[16];
    ssize_t n;
    bool any = false;
    // Reads until the non-blocking end is empty, so signals that came together, say SIGINT twice,
    // give two received() emissions but a single quit.
    while ((n = ::read(g_pipe[1], bytes, sizeof bytes)) > 0) {
        for (ssize_t i = 0; i < n; ++i) emit received(static_cast<unsigned char>(bytes[i]));
        any = true;
    }
    if (any) QCoreApplication::quit();
}

}  // namespace lancheng
