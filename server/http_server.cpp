#include "server/http_server.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

namespace lancheng::server {
namespace {

using Clock = std::chrono::steady_clock;

struct Connection {
    int fd = -1;
    std::string in;           // bytes received and not yet consumed
    std::string out;          // answers not yet taken by the client
    Clock::time_point since;  // idle since (buffers empty), head started, or last byte taken
    int served = 0;
    bool closing = false;  // close once out is sent

    bool idle() const { return in.empty() && out.empty(); }
};

struct Request {
    bool ok = false;
    int error_status = 400;
    std::string target;
    bool keep_alive = true;
};

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
        if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
        if (x != y) return false;
    }
    return true;
}

std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// The length of the head at the start of buffer (up to and including its blank line), or 0
// while it is incomplete. Lines may end in CR LF or LF.
std::size_t head_length(const std::string& buffer) {
    for (std::size_t i = buffer.find('\n'); i != std::string::npos; i = buffer.find('\n', i + 1)) {
        if (i + 1 < buffer.size() && buffer[i + 1] == '\n') return i + 2;
        if (i + 2 < buffer.size() && buffer[i + 1] == '\r' && buffer[i + 2] == '\n') return i + 3;
    }
    return 0;
}

Request parse_head(std::string_view head) {
    Request r;
    // Blank lines before a request line are tolerated.
    while (head.starts_with("\r\n") || head.starts_with("\n"))
        head.remove_prefix(head[0] == '\r' ? 2 : 1);
    std::size_t eol = head.find('\n');
    const std::string_view line = trim(head.substr(0, eol));
    const std::size_t sp1 = line.find(' ');
    const std::size_t sp2 = line.rfind(' ');
    if (sp1 == std::string_view::npos || sp2 == sp1) return r;
    const std::string_view method = line.substr(0, sp1);
    const std::string_view target = trim(line.substr(sp1 + 1, sp2 - sp1 - 1));
    const std::string_view version = line.substr(sp2 + 1);
    if (!version.starts_with("HTTP/1.") || target.empty() || target.front() != '/') return r;
    r.keep_alive = version != "HTTP/1.0";
    while (eol != std::string_view::npos) {
        const std::size_t start = eol + 1;
        eol = head.find('\n', start);
        const std::string_view field = trim(head.substr(
            start, eol == std::string_view::npos ? std::string_view::npos : eol - start));
        const std::size_t colon = field.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = trim(field.substr(0, colon));
        const std::string_view value = trim(field.substr(colon + 1));
        if (iequals(name, "Connection")) {
            if (iequals(value, "close")) r.keep_alive = false;
            if (iequals(value, "keep-alive")) r.keep_alive = true;
        } else if (iequals(name, "Content-Length") && value != "0") {
            r.error_status = 413;  // a GET with a body: not served
            return r;
        } else if (iequals(name, "Transfer-Encoding")) {
            r.error_status = 501;
            return r;
        }
    }
    if (method != "GET") {
        r.error_status = 405;
        return r;
    }
    r.target = target;
    r.ok = true;
    return r;
}

const char* reason(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 413:
            return "Payload Too Large";
        case 431:
            return "Request Header Fields Too Large";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
    }
    return "Error";
}

std::string response(int status, std::string_view content_type, std::string_view body,
                     bool keep_alive) {
    std::string out = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n";
    if (!content_type.empty()) out.append("Content-Type: ").append(content_type).append("\r\n");
    out += "Content-Length: " + std::to_string(body.size()) + "\r\n";
    out += keep_alive ? "Connection: keep-alive\r\n\r\n" : "Connection: close\r\n\r\n";
    out += body;
    return out;
}

// Sends what the client takes now; false when the connection failed.
bool flush(Connection& c) {
    while (!c.out.empty()) {
        const ssize_t n = ::send(c.fd, c.out.data(), c.out.size(), MSG_NOSIGNAL);
        if (n > 0) {
            c.out.erase(0, static_cast<std::size_t>(n));
            c.since = Clock::now();
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        return n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
    return true;
}

}  // namespace

struct HttpServer::Impl {
    HttpHandler handler;
    HttpLimits limits;
    int listener = -1;
    int wake[2] = {-1, -1};  // [1] is written to wake the watcher, [0] read by it
    std::atomic<bool> stopping{false};

    std::mutex mutex;
    std::condition_variable work_ready;
    // Complete requests waiting for a worker: first requests of their connections, and others.
    std::deque<std::unique_ptr<Connection>> fresh, work;
    std::size_t busy_followups = 0;  // workers serving a request of the second kind
    std::vector<std::unique_ptr<Connection>> returned;  // kept-alive connections for the watcher
    std::size_t open_connections = 0;

    void wake_watcher() const {
        const char b = 1;
        [[maybe_unused]] const ssize_t n = ::write(wake[1], &b, 1);
    }

    void close_connection(std::unique_ptr<Connection> c) {
        ::close(c->fd);
        std::lock_guard lock(mutex);
        --open_connections;
    }

    // One turn of a connection: answers the complete requests in its buffer (pipelining) while
    // the answers waiting on it stay under the cap, sends what the client takes at once, and
    // hands the connection back to the watcher, or to the queue when more requests wait.
    void serve(std::unique_ptr<Connection> c) {
        answer_queued(*c);
        if (!flush(*c) || (c->closing && c->out.empty())) {
            close_connection(std::move(c));
            return;
        }
        // Taken whole while more requests wait: they queue again behind other clients' work.
        if (c->out.empty() && !c->closing && head_length(c->in) > 0) {
            dispatch(std::move(c));
            return;
        }
        if (c->out.empty()) c->since = Clock::now();
        {
            std::lock_guard lock(mutex);
            returned.push_back(std::move(c));
        }
        wake_watcher();
    }

    void answer_queued(Connection& c) {
        while (!c.closing && c.out.size() < limits.max_queued_bytes) {
            const std::size_t length = head_length(c.in);
            if (length == 0) break;
            const Request r = parse_head(std::string_view(c.in).substr(0, length));
            c.in.erase(0, length);
            ++c.served;
            const bool keep =
                r.ok && r.keep_alive && !stopping && c.served < limits.max_requests_per_connection;
            if (!r.ok) {
                c.out += response(r.error_status, "", "", false);
            } else {
                HttpAnswer a = handler(r.target);
                c.out += response(a.status, a.status == 200 ? a.content_type : "", a.body, keep);
            }
            if (!keep) {
                c.closing = true;
                c.in.clear();
            }
        }
        if (!c.closing && head_length(c.in) == 0 && c.in.size() > limits.max_head_bytes) {
            c.out += response(431, "", "", false);
            c.closing = true;
            c.in.clear();
        }
    }

    // A connection's first request goes before the pipelined follow-ups of others, and
    // follow-ups hold at most half the workers: clients that pipeline requests for large answers
    // cannot keep a new client waiting behind their work.
    void worker() {
        const std::size_t followup_workers = std::max<std::size_t>(1, limits.workers / 2);
        for (;;) {
            std::unique_ptr<Connection> c;
            bool followup = false;
            {
                std::unique_lock lock(mutex);
                work_ready.wait(lock, [&] {
                    return stopping || !fresh.empty() ||
                           (!work.empty() && busy_followups < followup_workers);
                });
                if (!fresh.empty()) {
                    c = std::move(fresh.front());
                    fresh.pop_front();
                } else if (!work.empty() && busy_followups < followup_workers) {
                    c = std::move(work.front());
                    work.pop_front();
                    followup = true;
                    ++busy_followups;
                } else {
                    return;
                }
            }
            serve(std::move(c));
            if (followup) {
                {
                    std::lock_guard lock(mutex);
                    --busy_followups;
                }
                work_ready.notify_one();
            }
        }
    }

    void dispatch(std::unique_ptr<Connection> c) {
        {
            std::lock_guard lock(mutex);
            (c->served == 0 ? fresh : work).push_back(std::move(c));
        }
        work_ready.notify_one();
    }

    // When a waiting connection is due to be dropped: answers it does not take, a head that
    // does not arrive whole, or no request at all, each within its time.
    Clock::time_point deadline(const Connection& c) const {
        if (!c.out.empty()) return c.since + limits.write_timeout;
        return c.since + (c.in.empty() ? limits.idle_timeout : limits.head_timeout);
    }

    // Watches the listener and every waiting connection; hands complete requests to workers
    // and writes the answers their clients did not take at once.
    void watch() {
        std::unordered_map<int, std::unique_ptr<Connection>> waiting;
        std::vector<pollfd> fds;
        while (!stopping) {
            {
                std::lock_guard lock(mutex);
                for (auto& c : returned) waiting.emplace(c->fd, std::move(c));
                returned.clear();
            }
            // Drop connections past their time; the nearest deadline bounds the wait.
            const auto now = Clock::now();
            auto next = now + std::chrono::seconds(1);
            for (auto it = waiting.begin(); it != waiting.end();) {
                const auto due = deadline(*it->second);
                if (due <= now) {
                    close_connection(std::move(it->second));
                    it = waiting.erase(it);
                    continue;
                }
                next = std::min(next, due);
                ++it;
            }
            fds.clear();
            fds.push_back({wake[0], POLLIN, 0});
            fds.push_back({listener, POLLIN, 0});
            // A connection with answers waiting is only written: what it sends meanwhile stays
            // in the system's buffer, so its queue here cannot grow.
            for (const auto& [fd, c] : waiting)
                fds.push_back({fd, static_cast<short>(c->out.empty() ? POLLIN : POLLOUT), 0});
            const auto wait = std::chrono::duration_cast<std::chrono::milliseconds>(next - now);
            if (::poll(fds.data(), fds.size(), static_cast<int>(wait.count()) + 1) < 0 &&
                errno != EINTR)
                break;
            if (fds[0].revents & POLLIN) {
                char drain[256];
                while (::read(wake[0], drain, sizeof drain) > 0) {
                }
            }
            for (std::size_t i = 2; i < fds.size(); ++i) {
                if (fds[i].revents == 0) continue;
                auto it = waiting.find(fds[i].fd);
                if (it == waiting.end()) continue;
                Connection& c = *it->second;
                if (!c.out.empty()) {
                    if (!flush(c) || (c.out.empty() && c.closing)) {
                        close_connection(std::move(it->second));
                        waiting.erase(it);
                    } else if (c.out.empty() && head_length(c.in) > 0) {
                        dispatch(std::move(it->second));  // the next pipelined request
                        waiting.erase(it);
                    }
                    continue;
                }
                char buf[8192];
                const ssize_t n = ::recv(c.fd, buf, sizeof buf, 0);
                if (n < 0 && (errno == EAGAIN || errno == EINTR)) continue;
                if (n <= 0) {
                    close_connection(std::move(it->second));
                    waiting.erase(it);
                    continue;
                }
                if (c.in.empty()) c.since = Clock::now();  // a new head starts its clock
                c.in.append(buf, static_cast<std::size_t>(n));
                if (head_length(c.in) > 0 || c.in.size() > limits.max_head_bytes) {
                    dispatch(std::move(it->second));
                    waiting.erase(it);
                }
            }
            if (fds[1].revents & POLLIN) accept_new(waiting);
        }
        for (auto& [fd, c] : waiting) close_connection(std::move(c));
    }

    // At the cap, the waiting connection that gives way to a new one: the longest idle, else
    // the one waiting longest for its head or for its client to read; none when every
    // connection is with a worker.
    void evict_one(std::unordered_map<int, std::unique_ptr<Connection>>& waiting) {
        auto victim = waiting.end();
        for (auto it = waiting.begin(); it != waiting.end(); ++it) {
            if (victim == waiting.end()) {
                victim = it;
                continue;
            }
            const Connection &c = *it->second, &v = *victim->second;
            if (c.idle() != v.idle() ? c.idle() : c.since < v.since) victim = it;
        }
        if (victim == waiting.end()) return;
        close_connection(std::move(victim->second));
        waiting.erase(victim);
    }

    void accept_new(std::unordered_map<int, std::unique_ptr<Connection>>& waiting) {
        for (;;) {
            const int fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) return;
            bool full;
            {
                std::lock_guard lock(mutex);
                full = open_connections >= limits.max_connections;
            }
            if (full) evict_one(waiting);
            {
                std::lock_guard lock(mutex);
                full = open_connections >= limits.max_connections;
                if (!full) ++open_connections;
            }
            if (full) {
                ::close(fd);
                continue;
            }
            const int one = 1;
            ::setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
            auto c = std::make_unique<Connection>();
            c->fd = fd;
            c->since = Clock::now();
            waiting.emplace(fd, std::move(c));
        }
    }
};

HttpServer::HttpServer(HttpHandler handler, HttpLimits limits) : impl_(new Impl) {
    impl_->handler = std::move(handler);
    impl_->limits = limits;
    if (::pipe2(impl_->wake, O_NONBLOCK | O_CLOEXEC) != 0) impl_->wake[0] = impl_->wake[1] = -1;
}

HttpServer::~HttpServer() {
    if (impl_->listener >= 0) ::close(impl_->listener);
    for (int fd : impl_->wake)
        if (fd >= 0) ::close(fd);
    delete impl_;
}

int HttpServer::bind(const std::string& host, int port) {
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_flags = AI_PASSIVE | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (::getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0) return -1;
    int fd = -1;
    for (addrinfo* a = found; a != nullptr && fd < 0; a = a->ai_next) {
        fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
        if (fd < 0) continue;
        const int one = 1;
        ::setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
        if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, 512) != 0) {
            ::close(fd);
            fd = -1;
        }
    }
    ::freeaddrinfo(found);
    if (fd < 0) return -1;
    sockaddr_storage addr{};
    socklen_t len = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    impl_->listener = fd;
    return addr.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6*>(&addr)->sin6_port)
                                      : ntohs(reinterpret_cast<sockaddr_in*>(&addr)->sin_port);
}

bool HttpServer::run() {
    if (impl_->listener < 0 || impl_->wake[0] < 0) return false;
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < std::max<std::size_t>(1, impl_->limits.workers); ++i)
        workers.emplace_back([this] { impl_->worker(); });
    impl_->watch();
    {
        std::lock_guard lock(impl_->mutex);
        impl_->stopping = true;
    }
    impl_->work_ready.notify_all();
    for (auto& w : workers) w.join();
    for (auto& c : impl_->fresh) ::close(c->fd);
    for (auto& c : impl_->work) ::close(c->fd);
    for (auto& c : impl_->returned) ::close(c->fd);
    return true;
}

void HttpServer::stop() {
    impl_->stopping = true;
    if (impl_->wake[1] >= 0) {
        const char b = 1;
        [[maybe_unused]] const ssize_t n = ::write(impl_->wake[1], &b, 1);
    }
}

}  // namespace lancheng::server
