// A page that comes over the network never holds up the window: the view shows a note at once
// and the page when it arrives, unless something else was shown meanwhile.
#include "widgets/html_view.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QtTest>
#include <future>
#include <string>
#include <thread>

#include "base/vendor_service.h"
#include "tests/support/ui_test.h"
#include "widgets/background_job.h"

using namespace Qt::Literals::StringLiterals;

namespace {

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
            release_.get_future().wait();
            const std::string answer =
                "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body_.size()) + "\r\n\r\n" +
                body_;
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
    std::thread thread_;
};

}  // namespace

class HtmlViewTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { lancheng::set_vendor_server_address({}); }

    void networkPageArrivesBehindANote() {
        HeldServer server("<p>\xd4\xb6\xb6\xcb\xd2\xb3\xc3\xe6</p>");  // 远端页面 in GBK
        lancheng::set_vendor_server_address(server.address());
        lancheng::HtmlView view;
        view.showVendorPage("/page.htm");
        // Back from the call while the server still holds the page.
        QVERIFY(view.toPlainText().contains(u"正在打开页面"_s));
        QVERIFY(!view.isBlank());
        server.release();
        QTRY_VERIFY(view.toPlainText().contains(u"远端页面"_s));
        QCOMPARE(view.source(), std::string("/page.htm"));
    }

    void laterPageWins() {
        HeldServer server("<p>\xd4\xb6\xb6\xcb\xd2\xb3\xc3\xe6</p>");
        lancheng::set_vendor_server_address(server.address());
        lancheng::HtmlView view;
        view.showVendorPage("/page.htm");
        view.showGbkHtml("<p>\xb1\xbe\xb5\xd8</p>");  // 本地
        server.release();
        QTRY_COMPARE(view.findChildren<lancheng::BackgroundJob*>().size(), qsizetype(0));
        QCOMPARE(view.toPlainText(), u"本地"_s);
    }

    void localPageShowsAtOnce() {
        lancheng::HtmlView view;
        view.showVendorPage("/no/such/page.htm");
        QCOMPARE(view.findChildren<lancheng::BackgroundJob*>().size(), qsizetype(0));
        QVERIFY(!view.toPlainText().contains(u"正在打开页面"_s));
        QVERIFY(!view.isBlank());
    }
};

LANCHENG_UI_TEST(HtmlViewTest)
#include "html_view_test.moc"
