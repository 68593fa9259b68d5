#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <atomic>
#include <thread>
#include <vector>

#include "platform/codepage.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Many writers of one file at once (as many program starts test the same folder): every
// write succeeds and the file holds one complete version. With a shared temporary name one
// writer renamed the other's half-written file away and the other's rename then failed.
TEST(FileIo, ConcurrentWritersOfOneFileAllSucceed) {
    const std::string path = gbk_path(test::fresh_directory("concurrent")) + "/notice.txt";
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int t = 0; t < 8; ++t)
        writers.emplace_back([&, t] {
            const std::string body(1000 + t, static_cast<char>('a' + t));
            for (int i = 0; i < 100; ++i)
                if (!write_file(path, body)) ++failures;
        });
    for (auto& w : writers) w.join();
    EXPECT_EQ(failures, 0);
    std::string text;
    ASSERT_TRUE(read_file(path, text));
    ASSERT_GE(text.size(), 1000u);
    EXPECT_EQ(text, std::string(text.size(), text[0]));  // one writer's whole file
    // No temporary file is left behind.
    int files = 0;
    for ([[maybe_unused]] const auto& e :
         std::filesystem::directory_iterator(native_path(path).parent_path()))
        ++files;
    EXPECT_EQ(files, 1);
}

TEST(FileIo, FailureGivesTheReasonAndLeavesNothing) {
    const auto dir = test::fresh_directory("locked");
    const std::string blocker = gbk_path(dir) + "/file";
    ASSERT_TRUE(write_file(blocker, "x"));
    struct Case {
        std::string path, reason;
    } cases[] = {
        {blocker + "/inside.txt", "Not a directory"},
        {gbk_path(dir) + "/missing/inside.txt", "No such file or directory"},
    };
    for (const Case& c : cases) EXPECT_EQ(write_file_reason(c.path, "y"), c.reason) << c.path;
    if (geteuid() != 0) {  // root writes anywhere
        ::chmod(dir.c_str(), 0500);
        EXPECT_EQ(write_file_reason(blocker, "z"), "Permission denied");
        ::chmod(dir.c_str(), 0700);
    }
    std::string text;
    ASSERT_TRUE(read_file(blocker, text));
    EXPECT_EQ(text, "x");
}

// Names outside GBK (an emoji, a rare ideograph) keep their exact bytes on disk; they used to
// become "?" on the way through GBK.
TEST(FileIo, PathsKeepEveryCharacter) {
    const auto dir = test::fresh_directory("lossless");
    const char* names[] = {"out\xF0\x9F\x98\x80", "\xF0\xA0\x80\x80", "\xE7\x8E\x8B",
                           "caf\xC3\xA9\xE2\x82\xAC"};
    for (const char* utf8 : names) {
        const std::string path = gbk_path(dir) + "/" + utf8_to_path(utf8) + "/f.txt";
        ASSERT_TRUE(make_directories(path.substr(0, path.rfind('/') + 1))) << utf8;
        ASSERT_TRUE(write_file(path, "1")) << utf8;
        EXPECT_TRUE(std::filesystem::exists(dir / utf8 / "f.txt")) << utf8;
        EXPECT_EQ(path_to_utf8(utf8_to_path(utf8)), utf8);
    }
    // A GBK text is already its own path form.
    EXPECT_EQ(utf8_to_path(to_utf8("名字导出.txt")), "名字导出.txt");
    EXPECT_EQ(gbk_path(dir / names[0]), gbk_path(dir) + "/" + utf8_to_path(names[0]));
}

}  // namespace
}  // namespace lancheng
