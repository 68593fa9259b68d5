#pragma once
// A small HTTP/1.1 server for the vendor service: GET requests only, answers computed by a
// handler. Built to stay available under misbehaving clients:
//   - a request head must arrive whole within head_timeout of its first byte, and an open
//     connection may wait idle_timeout for its next request; then it is closed;
//   - waiting connections cost no worker: one thread watches them all, and a worker is taken
//     only for a complete request, so slow or silent clients never hold up the others;
//   - answers are written without blocking: what the client does not take at once waits on
//     its connection, and a client that takes nothing for write_timeout is dropped;
//   - requests sent back to back on one connection (pipelining) are answered in order, but
//     only while less than max_queued_bytes of answers wait on it: a client that sends and
//     never reads holds at most that much;
//   - heads, connections and requests per connection are capped; at the cap of connections a
//     new one takes the place of the longest idle one (or, with none idle, of the one waiting
//     longest), so silent clients cannot lock others out.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

namespace lancheng::server {

struct HttpAnswer {
    int status = 200;  // 200 or 404
    std::string content_type;
    std::string body;
};

// Answers one request target (path and query, as sent).
using HttpHandler = std::function<HttpAnswer(const std::string& target)>;

struct HttpLimits {
    std::size_t workers = 8;
    std::chrono::milliseconds head_timeout{3000};
    std::chrono::milliseconds idle_timeout{2000};
    std::chrono::milliseconds write_timeout{5000};
    std::size_t max_head_bytes = 16 * 1024;
    std::size_t max_queued_bytes = 64 * 1024;
    std::size_t max_connections = 1000;
    int max_requests_per_connection = 1000;
};

class HttpServer {
  public:
    HttpServer(HttpHandler handler, HttpLimits limits = {});
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // Listens on host:port (0 picks a free port); the port, or -1 when it cannot listen.
    int bind(const std::string& host, int port);
    // Serves until stop(); false when bind() did not succeed.
    bool run();
    // Safe to call from a signal handler.
    void stop();

  private:
    struct Impl;
    Impl* impl_;
};

}  // namespace lancheng::server
