#pragma once
// A test stand-in for a configured server that answers when the test says so.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <future>
#include <string>
#include <thread>

namespace lancheng::test {

// A one-request HTTP server on 127.0.0.1 that answers only when told to, so a test can hold a
// page back for as long as it likes.
class HeldServer {
  public:
    explicit HeldServer(std::string body) : body_(std::move(body)) {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(listener_, 1);
        socklen_t size = sizeof address;
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);
        port_ = ntohs(address.sin_port);
        thread_ = std::thread([this] {
            const int client = ::accept(listener_, nullptr, nullptr);
            if (client < 0) return;
            char request[4096];
            [[maybe_unused]] const ssize_t got = ::read(client, request, sizeof request);
            requested_ = true;
            release_.get_future().wait();
            // Appended piece by piece: GCC 12 warns falsely on a literal + string chain.
            std::string answer = "HTTP/1.0 200 OK\r\nContent-Length: ";
            answer += std::to_string(body_.size());
            answer += "\r\n\r\n";
            answer += body_;
            [[maybe_unused]] const ssize_t sent = ::write(client, answer.data(), answer.size());
            ::close(client);
        });
    }
    ~HeldServer() {
        release();
        ::shutdown(listener_, SHUT_RDWR);
        thread_.join();
        ::close(listener_);
    }
    // True once the request came in.
    bool requested() const { return requested_; }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }
    void release() {
        if (!released_) release_.set_value();
        released_ = true;
    }

  private:
    std::string body_;
    int listener_ = -1;
    int port_ = 0;
    std::promise<void> release_;
    bool released_ = false;
    std::atomic<bool> requested_ = false;
    std::thread thread_;
};

}  // namespace lancheng::test
