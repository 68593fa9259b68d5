// lancheng-cli char: one JSON object per character of the arguments.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>

#include "chars/char_lookup.h"
#include "filters/super_filter.h"
#include "generation/generation_parameters.h"
#include "platform/codepage.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// The two arguments give three characters, and each produces one JSON line in order. 蜮 has an
// empty pinyin but still has an element.
TEST(CharCommand, JsonPerCharacter) {
    std::istringstream lines(test::run_cli({"char", "祺松", "蜮", "--json"}).out);
    std::string line;
    std::vector<nlohmann::json> objects;
    while (std::getline(lines, line)) objects.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(objects.size(), 3u);
    EXPECT_EQ(objects[0]["char"], to_utf8("祺"));
    EXPECT_EQ(objects[0]["kangxi"], 13);
    EXPECT_EQ(objects[0]["simplified"], 12);
    EXPECT_EQ(objects[1]["traditional"], to_utf8("鬆"));
    EXPECT_EQ(objects[1]["kangxi"], 18);
    EXPECT_EQ(objects[1]["pinyin"], to_utf8("sōng"));
    EXPECT_EQ(objects[2]["pinyin"], "");
    EXPECT_EQ(objects[2]["element"], to_utf8("土"));
}

// Each round yields five objects: 祺, an error for the two-character line, an error for the
// character outside GBK, 祺 again, then 松. The CR is stripped, and the empty line and the line
// holding only a space produce nothing.
TEST(CharCommand, BatchOneCharacterALine) {
    const std::string single = test::run_cli({"char", "祺", "--json"}).out;
    // A character outside GBK, two characters, a blank line and CR LF line ends; repeated into a
    // batch longer than the blocks answered in parallel.
    const std::string round =
        to_utf8("祺\r\n松松\n\n ") + "\xF0\xA0\x80\x80\n" + to_utf8("祺\n松\n");
    std::string input;
    // With 2000 rounds the input exceeds one parallel block, so answers from different blocks must
    // still come out in input order.
    for (int i = 0; i < 2000; ++i) input += round;
    const test::ProgramRun r = test::run_cli({"char", "--batch"}, input);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<nlohmann::json> objects;
    for (std::string line; std::getline(lines, line);)
        objects.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(objects.size(), 5u * 2000);
    // Both sides are parsed and dumped again, so only content is compared, not formatting.
    EXPECT_EQ(objects[0].dump() + "\n", nlohmann::json::parse(single).dump() + "\n");
    EXPECT_TRUE(objects[1].contains("error"));
    EXPECT_TRUE(objects[2].contains("error"));
    EXPECT_EQ(objects[3], objects[0]);
    EXPECT_EQ(objects[4]["char"], to_utf8("松"));
    int differences = 0;
    // Every later object must equal its counterpart in the first round, matched by index modulo 5.
    for (std::size_t i = 5; i < objects.size(); ++i) differences += objects[i] != objects[i % 5];
    EXPECT_EQ(differences, 0);
}

TEST(CharCommand, JsonCarriesTheMeaning) {
    std::istringstream lines(test::run_cli({"char", "琳", "睿", "萱", "蜮", "--json"}).out);
    std::vector<nlohmann::json> objects;
    for (std::string line; std::getline(lines, line);)
        objects.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(objects.size(), 4u);
    const char* words[] = {"美玉", "深远", "忘忧"};
    for (std::size_t i = 0; i < 3; ++i) {
        // The UTF-8 output is converted back to GBK so the search runs in the tables' encoding.
        const std::string meaning = to_gbk(objects[i]["meaning"].get<std::string>());
        const std::string sense = to_gbk(objects[i]["naming_sense"].get<std::string>());
        EXPECT_NE(gbk_find(meaning + sense, words[i]), std::string::npos) << objects[i].dump();
        EXPECT_FALSE(sense.empty()) << objects[i].dump();
    }
    EXPECT_EQ(objects[3]["meaning"], "");  // a character outside the table
    EXPECT_EQ(objects[3]["naming_sense"], "");
}

// Every result must belong to the girls' pool or the 女 section of the super pool, and its meaning
// or naming sense must mention 玉.
TEST(MeaningCommand, ListsThePoolCharactersOfASense) {
    const test::ProgramRun r = test::run_cli({"meaning", "玉", "--sex", "女", "--json"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const nlohmann::json found = nlohmann::json::parse(r.out);
    std::vector<std::string> girls = pool_for_sex(shipped_generation_parameters(), false);
    const auto super = super_pool_section(shipped_super_pool_page(), "女");
    girls.insert(girls.end(), super.begin(), super.end());
    std::vector<std::string> chars;
    for (const auto& row : found) {
        const std::string ch = to_gbk(row["char"].get<std::string>());
        chars.push_back(ch);
        EXPECT_NE(std::find(girls.begin(), girls.end(), ch), girls.end()) << row.dump();
        EXPECT_NE(gbk_find(to_gbk(row["meaning"].get<std::string>()) +
                               to_gbk(row["naming_sense"].get<std::string>()),
                           "玉"),
                  std::string::npos)
            << row.dump();
    }
    for (const char* ch : {"琳", "瑶", "琪"})
        EXPECT_NE(std::find(chars.begin(), chars.end(), ch), chars.end()) << test::u(ch);

    // Plain text: one line per character, the same characters; without --sex both pools.
    const test::ProgramRun text = test::run_cli({"meaning", "玉", "--sex", "女"});
    // The plain-text output splits into one more piece than there are characters.
    EXPECT_EQ(gbk_split(to_gbk(text.out), "\n").size(), chars.size() + 1);
    const test::ProgramRun both = test::run_cli({"meaning", "玉", "--json"});
    // Without --sex both pools are searched, so there are at least as many results.
    EXPECT_GE(nlohmann::json::parse(both.out).size(), chars.size());

    // A blank sense exits with 2; a bad sex or a missing sense exits with some nonzero code.
    EXPECT_EQ(test::run_cli({"meaning", " "}).exit_code, 2);
    EXPECT_NE(test::run_cli({"meaning", "玉", "--sex", "x"}).exit_code, 0);
    EXPECT_NE(test::run_cli({"meaning"}).exit_code, 0);
}

// The range of the other lookups: a character of the GBK extension the tables count is
// answered, one they do not count is refused by name, alone and in a batch.
TEST(CharCommand, AnswersEveryCharacterTheTablesCount) {
    const test::ProgramRun known = test::run_cli({"char", "玥", "--json"});
    ASSERT_EQ(known.exit_code, 0) << known.err;
    EXPECT_EQ(nlohmann::json::parse(known.out)["kangxi"], lookup_kangxi_strokes("玥"));
    const std::string refusal = to_utf8("「禤」不在本软件的字库中，无法计算笔画");
    // An uncounted character exits with 2, writes nothing to standard output and puts the refusal
    // on standard error.
    const test::ProgramRun unknown = test::run_cli({"char", "禤"});
    EXPECT_EQ(unknown.exit_code, 2);
    EXPECT_EQ(unknown.out, "");
    EXPECT_NE(unknown.err.find(refusal), std::string::npos) << unknown.err;
    // In a batch the refusal becomes an "error" field on its own line, and the next line is still
    // answered.
    const test::ProgramRun batch = test::run_cli({"char", "--batch"}, to_utf8("禤\n玥\n"));
    std::istringstream lines(batch.out);
    std::string line;
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(nlohmann::json::parse(line)["error"], refusal);
    ASSERT_TRUE(std::getline(lines, line));
    EXPECT_EQ(nlohmann::json::parse(line)["char"], to_utf8("玥"));
}

// A server that answers every request with one text, until it is destroyed.
class FixedAnswerServer {
  public:
    // Binding loopback with port 0 lets the system pick a free port, which getsockname then reads
    // back.
    explicit FixedAnswerServer(std::string body) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener_, 8);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
        const std::string answer =
            "HTTP/1.0 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
        // The thread reads at most one buffer of the request, ignores it and sends the same
        // HTTP/1.0 reply with Content-Length to every connection.
        thread_ = std::thread([this, answer] {
            for (;;) {
                const int fd = accept(listener_, nullptr, nullptr);
                // accept fails once the destructor shuts the listener down, and that ends the
                // loop.
                if (fd < 0) return;
                char request[4096];
                [[maybe_unused]] auto got = recv(fd, request, sizeof request, 0);
                // MSG_NOSIGNAL keeps a client that has already closed from raising SIGPIPE in the
                // test process.
                send(fd, answer.data(), answer.size(), MSG_NOSIGNAL);
                close(fd);
            }
        });
    }
    // shutdown must come before join: it wakes the blocked accept so the thread can return.
    ~FixedAnswerServer() {
        shutdown(listener_, SHUT_RDWR);
        close(listener_);
        thread_.join();
    }
    std::string address() const { return "127.0.0.1:" + std::to_string(port_); }

  private:
    int listener_ = -1;
    int port_ = 0;
    std::thread thread_;
};

// The stroke corrections of the online configuration reach the command line as they reach the
// window: served "kang=王-9/", 王 counts 9 strokes.
TEST(CharCommand, ServedStrokeCorrectionsApply) {
    // The global --server option comes before the command and applies to char and score alike.
    FixedAnswerServer server("kang=王-9/\r\n");
    const test::ProgramRun r =
        test::run_cli({"--server", server.address(), "char", "王", "--json"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)["kangxi"], 9);
    const test::ProgramRun scored =
        test::run_cli({"--server", server.address(), "score", "王", "小明", "--json"});
    ASSERT_EQ(scored.exit_code, 0) << scored.err;
    // The score's heaven number reflects the corrected count of 王.
    EXPECT_NE(scored.out.find("\"heaven\":10"), std::string::npos) << scored.out;
    // Without the server, the tables' count.
    EXPECT_EQ(nlohmann::json::parse(test::run_cli({"char", "王", "--json"}).out)["kangxi"], 4);
}

}  // namespace
}  // namespace lancheng
