#include "platform/http_fetch.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace lancheng {
namespace {

// A one-connection server on a loopback port that answers with a header and then body bytes:
// a fixed amount, or (size 0) as many as the client will take.
class OneShotServer {
  public:
    OneShotServer(std::string header, std::size_t body_size) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener_, 1);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        thread_ = std::thread([this, header, body_size] {
            const int fd = accept(listener_, nullptr, nullptr);
            if (fd < 0) return;
            char request[4096];
            [[maybe_unused]] auto got = recv(fd, request, sizeof request, 0);
            send(fd, header.data(), header.size(), MSG_NOSIGNAL);
            const std::string chunk(64 * 1024, 'x');
            std::size_t sent = 0;
            // Bounded: at most 64 MB even when the client never stops reading.
            while ((body_size == 0 || sent < body_size) && sent < (64u << 20)) {
                const ssize_t n = send(fd, chunk.data(), chunk.size(), MSG_NOSIGNAL);
                if (n <= 0) break;
                sent += static_cast<std::size_t>(n);
            }
            close(fd);
        });
    }
    ~OneShotServer() {
        shutdown(listener_, SHUT_RDWR);
        thread_.join();
        close(listener_);
    }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/page.htm"; }

  private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// A hostile or broken server cannot make the program hold more than the cap: the answer is
// dropped, as any other failure. Both used to be kept whole (the endless one until the
// time-out, growing all the while).
TEST(HttpFetch, AnswersLargerThanTheCapAreFailures) {
    struct Case {
        const char* what;
        std::string header;
        std::size_t body;
        std::size_t expected;
    } cases[] = {
        {"small page", "HTTP/1.0 200 OK\r\nContent-Length: 1000\r\n\r\n", 1000, 1000},
        {"announced too large", "HTTP/1.0 200 OK\r\nContent-Length: 8388608\r\n\r\n", 8u << 20, 0},
        {"endless, no length", "HTTP/1.0 200 OK\r\n\r\n", 0, 0},
    };
    for (const Case& c : cases) {
        OneShotServer server(c.header, c.body);
        const auto started = std::chrono::steady_clock::now();
        const std::string body = http_get(server.url(), {3000, 10000});
        EXPECT_EQ(body.size(), c.expected) << c.what;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8)) << c.what;
    }
}

}  // namespace
}  // namespace lancheng
