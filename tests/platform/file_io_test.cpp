#include "platform/file_io.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

// A read tells a missing file (an empty list to its caller) from one that is there but cannot
// be read (which must never be written over); a link loop cannot be read even by root.
TEST(FileIo, CheckedReadsTellMissingFromUnreadable) {
    const auto dir = test::fresh_directory("checked");
    const std::string file = gbk_path(dir) + "/f", loop = gbk_path(dir) + "/loop";
    ASSERT_TRUE(write_file(file, "abc"));
    std::filesystem::create_symlink(dir / "loop", dir / "loop");
    std::string out;
    int error = 0;
    EXPECT_EQ(read_file_checked(file, out, error), FileRead::read);
    EXPECT_EQ(out, "abc");
    EXPECT_EQ(read_file_checked(gbk_path(dir) + "/none", out, error), FileRead::absent);
    EXPECT_EQ(read_file_checked(gbk_path(dir) + "/f/below", out, error), FileRead::absent);
    EXPECT_EQ(read_file_checked(loop, out, error), FileRead::failed);
    EXPECT_EQ(error, ELOOP);
    EXPECT_EQ(read_file_checked(gbk_path(dir), out, error), FileRead::failed);
    EXPECT_EQ(error, EISDIR);
    EXPECT_EQ(file_error_message(ENOSPC), "磁盘已满");
    EXPECT_EQ(file_error_message(EDQUOT), "磁盘已满");
}

// A write the file system refuses half-way (here the file-size limit, which stops root too, as
// a full disk would) is a failure with its reason, and the old file stays whole.
TEST(FileIo, AWriteStoppedHalfWayFailsAndKeepsTheOldFile) {
    const std::string path = gbk_path(test::fresh_directory("limited")) + "/list.txt";
    ASSERT_TRUE(write_file(path, "old"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{1000, 1000};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(write_file_error(path, std::string(5000, 'x')) == EFBIG ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    std::string text;
    ASSERT_TRUE(read_file(path, text));
    EXPECT_EQ(text, "old");
    int files = 0;
    for ([[maybe_unused]] const auto& e :
         std::filesystem::directory_iterator(native_path(path).parent_path()))
        ++files;
    EXPECT_EQ(files, 1);  // no copy left behind
}

// Stores are placed only where nothing is yet, and damaged files are moved aside under the
// first free number, never over another.
TEST(FileIo, PlacingAndMovingAsideNeverReplace) {
    const auto dir = test::fresh_directory("place");
    const std::string target = gbk_path(dir) + "/store.db";
    std::string temp = unique_temp_path(target);
    ASSERT_TRUE(write_file(temp, "first"));
    EXPECT_EQ(place_new_file(temp, target), 0);
    temp = unique_temp_path(target);
    ASSERT_TRUE(write_file(temp, "second"));
    EXPECT_EQ(place_new_file(temp, target), EEXIST);
    EXPECT_FALSE(file_exists(temp));
    std::string text;
    ASSERT_TRUE(read_file(target, text));
    EXPECT_EQ(text, "first");
    int error = 0;
    ASSERT_TRUE(write_file(target + ".damaged-1", "older"));
    EXPECT_EQ(move_aside(target, error), target + ".damaged-2");
    EXPECT_EQ(move_aside(target, error), "");
    EXPECT_EQ(error, ENOENT);
    ASSERT_TRUE(read_file(target + ".damaged-1", text));
    EXPECT_EQ(text, "older");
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
