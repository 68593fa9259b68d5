#include "base/vendor_service.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "base/data_directory.h"
#include "base/local_service.h"
#include "base/online_configuration.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

class VendorServiceTest : public ::testing::Test {
  protected:
    void SetUp() override { establish_data_directory(); }
    void TearDown() override { set_vendor_server_address({}, true); }
};

void expect_parameter_record(const std::string& record) {
    const auto fields = gbk_split(record, "/");
    ASSERT_EQ(fields.size(), 5u) << record.size();
    EXPECT_EQ(fields[0], "继续");
    EXPECT_EQ(fields[1], "4");
    EXPECT_EQ(fields[2],
              "1,3,5,7,8,11,13,15,16,18,21,23,24,25,31,32,33,35,37,39,41,45,47,48,52,57,61,63,"
              "65,67,81,");
    EXPECT_NE(fields[3].find("{|}"), std::string::npos);
    EXPECT_EQ(fields[4], "|\\1\\2\\3\\5\\格");
}

TEST_F(VendorServiceTest, LocalServiceAnswersFromShippedData) {
    set_vendor_server_address("");
    expect_parameter_record(fetch_url_bytes(kParameterRecordPath));
    const std::string config = fetch_url_bytes(kOnlineConfigPath);
    EXPECT_EQ(online_config_value(config, "kang"), "");
    EXPECT_EQ(online_config_value(config, "评分附加信息"), "1");
    EXPECT_EQ(fetch_url_bytes("/no/such/page.htm"), "");
}

TEST_F(VendorServiceTest, OnlineConfigurationIsFetchedOnceAndKept) {
    set_vendor_server_address("");
    load_online_configuration();
    EXPECT_EQ(online_configuration_value("评分附加信息"), "1");
    // Later readers get the kept answer even when the service has gone away meanwhile.
    set_vendor_server_address("127.0.0.1:1");
    EXPECT_EQ(online_configuration_value("评分附加信息"), "1");
    EXPECT_EQ(online_configuration_value("kang"), "");
    load_online_configuration();  // a new fetch that gets nothing means nothing was received
    EXPECT_EQ(online_configuration_value("评分附加信息"), "");
}

TEST(LocalService, QueryValuesArePercentDecoded) {
    EXPECT_EQ(query_value("sname=%C0%EE%B0%D7&x=1", "sname"), "李白");
    EXPECT_EQ(query_value("a=1&b=two+words", "b"), "two words");
    EXPECT_EQ(query_value("a=1", "b"), "");
    EXPECT_EQ(query_value("bad=%G1%", "bad"), "%G1%");
}

using test::ServerProcess;

TEST_F(VendorServiceTest, ServerAnswersTheSameOverHttp) {
    ServerProcess server;
    ASSERT_GT(server.port(), 0);
    set_vendor_server_address("127.0.0.1:" + std::to_string(server.port()));
    const std::string over_http = fetch_url_bytes(kParameterRecordPath);
    expect_parameter_record(over_http);
    set_vendor_server_address("");
    EXPECT_EQ(over_http, fetch_url_bytes(kParameterRecordPath));
    set_vendor_server_address("http://127.0.0.1:" + std::to_string(server.port()) + "/");
    EXPECT_EQ(fetch_url_bytes("/missing.htm"), "");  // 404 is no answer
}

// A loopback connection to the server, for clients that misbehave.
int connect_to(int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

// Everything the server sends until it closes the connection (at most 5 s).
std::string read_until_closed(int fd) {
    timeval tv{5, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    std::string got;
    char buf[65536];
    for (ssize_t n; (n = recv(fd, buf, sizeof buf, 0)) > 0;) got.append(buf, n);
    return got;
}

int count_of(std::string_view text, std::string_view part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string_view::npos;
         at = text.find(part, at + 1))
        ++n;
    return n;
}

// Clients that connect and then send half a request, or nothing, must not hold up a normal
// client: with a handful of workers and long waits they used to stall it for many seconds.
TEST_F(VendorServiceTest, SlowAndIdleClientsDoNotStallOthers) {
    ServerProcess server;
    ASSERT_GT(server.port(), 0);
    std::vector<int> hostile;
    for (int i = 0; i < 40; ++i) {
        const int fd = connect_to(server.port());
        ASSERT_GE(fd, 0);
        if (i % 2 == 0) send(fd, "GET /a", 6, MSG_NOSIGNAL);  // half a request line, then nothing
        hostile.push_back(fd);
    }
    set_vendor_server_address("127.0.0.1:" + std::to_string(server.port()));
    const auto started = std::chrono::steady_clock::now();
    expect_parameter_record(fetch_url_bytes(kParameterRecordPath));
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1500));
    // And the server lets go of them by itself.
    for (int fd : hostile) {
        const auto t0 = std::chrono::steady_clock::now();
        read_until_closed(fd);
        EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(4));
        close(fd);
    }
}

// Requests sent back to back on one connection are all answered, in order.
TEST_F(VendorServiceTest, PipelinedRequestsAreAllAnswered) {
    ServerProcess server;
    ASSERT_GT(server.port(), 0);
    const int fd = connect_to(server.port());
    ASSERT_GE(fd, 0);
    const std::string one =
        "GET " + std::string(kParameterRecordPath) + " HTTP/1.1\r\nHost: x\r\n\r\n";
    const std::string last = "GET /missing.htm HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n";
    const std::string all = one + one + one + last;
    ASSERT_EQ(send(fd, all.data(), all.size(), MSG_NOSIGNAL), static_cast<ssize_t>(all.size()));
    const std::string got = read_until_closed(fd);
    close(fd);
    EXPECT_EQ(count_of(got, "HTTP/1.1 200"), 3);
    EXPECT_EQ(count_of(got, "HTTP/1.1 404"), 1);
    EXPECT_GT(got.rfind("HTTP/1.1 404"), got.rfind("HTTP/1.1 200"));
}

// A poet's poem list of a few hundred kilobytes: answers that fill any socket buffer.
const std::string kLargePage = "/stitlelist2.asp?sname=%C2%BD%D3%CE";  // 陆游

// Normal requests go on being answered, each promptly, while the given load lasts; the slowest
// is returned. The bound is generous (a loaded machine); stalled, they took seconds each or
// were not answered at all.
std::chrono::milliseconds expect_prompt_answers(int port, int rounds) {
    set_vendor_server_address("127.0.0.1:" + std::to_string(port));
    std::chrono::milliseconds slowest{0};
    for (int i = 0; i < rounds; ++i) {
        const auto started = std::chrono::steady_clock::now();
        expect_parameter_record(fetch_url_bytes(kParameterRecordPath));
        const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
            std::chrono::steady_clock::now() - started);
        EXPECT_LT(took, std::chrono::milliseconds(2000)) << "request " << i;
        slowest = std::max(slowest, took);
        usleep(200 * 1000);
    }
    return slowest;
}

// Clients that pipeline requests for a large page and never read what they asked for: their
// answers wait on their own connections (a bounded amount each) and they are dropped when they
// take nothing for the write time-out, while every worker stays free for others.
TEST_F(VendorServiceTest, ClientsThatNeverReadDoNotStallOthers) {
    ServerProcess server;
    ASSERT_GT(server.port(), 0);
    set_vendor_server_address("127.0.0.1:" + std::to_string(server.port()));
    ASSERT_GT(fetch_url_bytes(kLargePage).size(), 150000u);
    std::string requests;
    for (int i = 0; i < 200; ++i) requests += "GET " + kLargePage + " HTTP/1.1\r\nHost: x\r\n\r\n";
    std::vector<int> hostile;
    for (int i = 0; i < 24; ++i) {
        const int fd = connect_to(server.port());
        ASSERT_GE(fd, 0);
        const int small = 4096;  // a small window: the answers pile up at the server
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        fcntl(fd, F_SETFL, O_NONBLOCK);
        send(fd, requests.data(), requests.size(), MSG_NOSIGNAL);
        hostile.push_back(fd);
    }
    const auto slowest = expect_prompt_answers(server.port(), 12);
    std::printf("slowest of 12 requests beside 24 clients that never read: %lld ms\n",
                static_cast<long long>(slowest.count()));
    // Each of them is dropped once it has taken nothing for the write time-out (5 s).
    sleep(6);
    for (int fd : hostile) {
        fcntl(fd, F_SETFL, 0);
        const int big = 1 << 20;
        setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &big, sizeof big);
        const std::string got = read_until_closed(fd);
        EXPECT_LT(got.size(), 20u << 20) << "far fewer answers than the 200 asked for";
        close(fd);
    }
}

// More idle connections than the cap: the longest idle gives way, so a new client is answered
// instead of being shut out until the idle time-out.
TEST_F(VendorServiceTest, IdleCrowdBeyondTheCapDoesNotLockOthersOut) {
    ServerProcess server;
    ASSERT_GT(server.port(), 0);
    std::vector<int> idle;
    for (int i = 0; i < 1010; ++i) {
        const int fd = connect_to(server.port());
        ASSERT_GE(fd, 0) << i;
        idle.push_back(fd);
    }
    const auto slowest = expect_prompt_answers(server.port(), 5);
    std::printf("slowest of 5 requests beside 1,010 idle connections: %lld ms\n",
                static_cast<long long>(slowest.count()));
    for (int fd : idle) close(fd);
}

TEST_F(VendorServiceTest, DeadPortGivesEmptyAnswer) {
    // Bind a port and close it again: nothing listens there afterwards.
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    const int port = ntohs(addr.sin_port);
    close(fd);
    set_vendor_server_address("127.0.0.1:" + std::to_string(port));
    EXPECT_EQ(fetch_url_bytes(kParameterRecordPath), "");
    EXPECT_EQ(fetch_url_bytes("ftp://127.0.0.1/x"), "");
}

}  // namespace
}  // namespace lancheng
