// The favourites file of a surname and sex.
#include "favourites/favourites_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <thread>

#include "base/data_directory.h"
#include "base/working_files.h"
#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

using Names = std::vector<std::string>;

std::string list_path(std::string_view dir) {
    return gbk_path(test::fresh_directory(dir)) + "/张_男_Name.txt";
}

std::string file_text(const std::string& path) {
    std::string text;
    read_file(path, text);
    return text;
}

TEST(FavouritesStore, PresenceMeansAnEqualLine) {
    const std::string path = list_path("equal");
    EXPECT_TRUE(load_favourites(path).empty());  // no file yet
    EXPECT_EQ(add_favourite(path, "张三丰"), FavouriteAdd::added);
    EXPECT_EQ(add_favourite(path, "张三"), FavouriteAdd::added);  // contained in 张三丰
    EXPECT_EQ(add_favourite(path, "张三"), FavouriteAdd::present);
    EXPECT_EQ(add_favourite(path, "张三丰"), FavouriteAdd::present);
    EXPECT_EQ(file_text(path), "张三丰\r\n张三\r\n");
    EXPECT_EQ(load_favourites(path), (Names{"张三丰", "张三"}));
}

TEST(FavouritesStore, RemoveKeepsTheOtherLinesInOrder) {
    const std::string path = list_path("remove");
    ASSERT_TRUE(write_file(path, "张一\r\n张二\r\n\r\n张三\r\n张二\r\n张四\r\n"));
    EXPECT_TRUE(remove_favourite(path, "张二"));
    EXPECT_EQ(load_favourites(path), (Names{"张一", "张三", "张四"}));
    EXPECT_TRUE(remove_favourite(path, "张五"));  // absent: nothing changes
    EXPECT_EQ(load_favourites(path), (Names{"张一", "张三", "张四"}));
    EXPECT_TRUE(clear_favourites(path));
    EXPECT_TRUE(file_exists(path));
    EXPECT_EQ(file_text(path), "");
}

TEST(FavouritesStore, HandEditedFilesAndBadNames) {
    const std::string path = list_path("edited");
    ASSERT_TRUE(write_file(path, "张一"));  // no final line break
    EXPECT_EQ(add_favourite(path, "张二"), FavouriteAdd::added);
    EXPECT_EQ(file_text(path), "张一\r\n张二\r\n");
    // A line break inside a name would split it into two favourites.
    EXPECT_EQ(add_favourite(path, "张三\r\n张四"), FavouriteAdd::failed);
    EXPECT_EQ(add_favourite(path, ""), FavouriteAdd::failed);
    EXPECT_EQ(load_favourites(path), (Names{"张一", "张二"}));
}

TEST(FavouritesStore, AFailedWriteIsReportedAndLeavesTheListWhole) {
    const std::filesystem::path dir = test::fresh_directory("readonly");
    const std::string path = gbk_path(dir) + "/张_男_Name.txt";
    ASSERT_EQ(add_favourite(path, "张一"), FavouriteAdd::added);
    std::filesystem::permissions(
        dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool writable = write_file(gbk_path(dir) + "/probe", "x");  // root ignores modes
    if (!writable) {
        EXPECT_EQ(add_favourite(path, "张二"), FavouriteAdd::failed);
        EXPECT_FALSE(clear_favourites(path));
        EXPECT_EQ(load_favourites(path), (Names{"张一"}));
    }
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
}

TEST(FavouritesStore, EachSurnameAndSexHasItsOwnList) {
    establish_data_directory();
    const FavouritesStore boy("欧阳", true), girl("欧阳", false), other("王", true);
    boy.clear();
    girl.clear();
    other.clear();
    EXPECT_EQ(boy.path(), favourites_file_path("欧阳", true));
    EXPECT_EQ(boy.add("欧阳明"), FavouriteAdd::added);
    EXPECT_EQ(girl.add("欧阳月"), FavouriteAdd::added);
    EXPECT_EQ(boy.load(), (Names{"欧阳明"}));
    EXPECT_EQ(girl.load(), (Names{"欧阳月"}));
    EXPECT_TRUE(other.load().empty());
}

// A list that is there but cannot be read is an error, said, and never written over: the first
// add used to read it as empty and replace it by the one new name. A link loop cannot be read
// even by root; a file without read permission only by others.
TEST(FavouritesStore, AnUnreadableListIsNeverWrittenOver) {
    const std::filesystem::path dir = test::fresh_directory("unreadable");
    const std::string loop = gbk_path(dir) + "/李_女_Name.txt";
    std::filesystem::create_symlink(native_path(loop), native_path(loop));
    const std::string locked = gbk_path(dir) + "/李_男_Name.txt";
    ASSERT_TRUE(write_file(locked, "李白\r\n李贺\r\n"));
    ::chmod(native_path(locked).c_str(), 0200);
    std::vector<std::string> paths{loop};
    if (geteuid() != 0) paths.push_back(locked);  // root reads it all the same
    for (const std::string& path : paths) {
        Names names{"x"};
        std::string why;
        EXPECT_FALSE(read_favourites(path, names, &why)) << test::u(path);
        EXPECT_TRUE(names.empty());
        EXPECT_TRUE(why.starts_with("无法读取自选列表")) << test::u(why);
        why.clear();
        EXPECT_EQ(add_favourite(path, "李煜", &why), FavouriteAdd::failed);
        EXPECT_FALSE(why.empty());
        EXPECT_FALSE(remove_favourite(path, "李白"));
    }
    EXPECT_TRUE(std::filesystem::is_symlink(native_path(loop)));
    ::chmod(native_path(locked).c_str(), 0600);
    EXPECT_EQ(file_text(locked), "李白\r\n李贺\r\n");
}

// Writers of one list at once (two windows, a window and the command line) each read, change
// and write the whole file; without a lock one of them wrote back a list without the other's
// name. Two threads adding to a long list here: none of their names may be missing.
TEST(FavouritesStore, ConcurrentAddsLoseNoName) {
    const std::string path = list_path("concurrent");
    std::string long_list;
    for (int i = 0; i < 20000; ++i) long_list += "张" + std::to_string(i) + "\r\n";
    ASSERT_TRUE(write_file(path, long_list));
    std::vector<std::thread> writers;
    for (int t = 0; t < 2; ++t)
        writers.emplace_back([&path, t] {
            for (int i = 0; i < 40; ++i)
                add_favourite(path, "王" + std::to_string(t) + "_" + std::to_string(i));
        });
    for (auto& w : writers) w.join();
    const Names names = load_favourites(path);
    EXPECT_EQ(names.size(), 20080u);
    for (int t = 0; t < 2; ++t)
        for (int i = 0; i < 40; ++i) {
            const std::string name = "王" + std::to_string(t) + "_" + std::to_string(i);
            EXPECT_EQ(std::count(names.begin(), names.end(), name), 1) << name;
        }
}

// Hand-edited lists with LF line ends: remove finds the name, add does not add it twice; the
// file is written back with CR LF.
TEST(FavouritesStore, LfLineEndsAreLinesToo) {
    const std::string path = list_path("lf");
    ASSERT_TRUE(write_file(path, "张一\n张二\n张三"));
    EXPECT_EQ(add_favourite(path, "张二"), FavouriteAdd::present);
    EXPECT_EQ(add_favourite(path, "张三"), FavouriteAdd::present);
    EXPECT_TRUE(remove_favourite(path, "张一"));
    EXPECT_EQ(file_text(path), "张二\r\n张三\r\n");
    EXPECT_EQ(add_favourite(path, "张四"), FavouriteAdd::added);
    EXPECT_EQ(load_favourites(path), (Names{"张二", "张三", "张四"}));
}

// A list the user made private stays private, and a list kept elsewhere behind a link stays
// there (the link is followed, not replaced by a file).
TEST(FavouritesStore, WritesKeepTheModeAndFollowALink) {
    const std::filesystem::path dir = test::fresh_directory("mode");
    const std::string path = gbk_path(dir) + "/张_男_Name.txt";
    ASSERT_TRUE(write_file(path, "张一\r\n"));
    ::chmod(native_path(path).c_str(), 0600);
    ASSERT_EQ(add_favourite(path, "张二"), FavouriteAdd::added);
    struct stat st;
    ASSERT_EQ(::stat(native_path(path).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0600u);

    std::filesystem::create_directories(dir / "elsewhere");
    std::filesystem::rename(native_path(path), dir / "elsewhere" / "list.txt");
    std::filesystem::create_symlink("elsewhere/list.txt", native_path(path));
    ASSERT_TRUE(remove_favourite(path, "张一"));
    ASSERT_EQ(add_favourite(path, "张三"), FavouriteAdd::added);
    EXPECT_TRUE(std::filesystem::is_symlink(native_path(path)));
    EXPECT_EQ(file_text(gbk_path(dir / "elsewhere" / "list.txt")), "张二\r\n张三\r\n");
}

// Writers killed at any moment leave the list whole (the old or the new version), and the
// copies they were writing, which hold names the user may have removed since, are gone after
// the next write.
TEST(FavouritesStore, KilledWritersLeaveAWholeListAndNoCopies) {
    const std::filesystem::path dir = test::fresh_directory("killed");
    const std::string path = gbk_path(dir) + "/张_男_Name.txt";
    std::string base;
    for (int i = 0; i < 3000; ++i) base += "张" + std::to_string(i) + "\r\n";
    ASSERT_TRUE(write_file(path, base));
    std::mt19937 random(7);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int kills = 0;
    while (std::chrono::steady_clock::now() < end && kills < 200) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (;;) {
                add_favourite(path, "王秘密");
                remove_favourite(path, "王秘密");
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        ++kills;
    }
    Names names = load_favourites(path);
    std::erase(names, "王秘密");
    ASSERT_EQ(names.size(), 3000u);
    EXPECT_EQ(names.back(), "张2999");
    ASSERT_TRUE(remove_favourite(path, "王秘密"));
    ASSERT_EQ(add_favourite(path, "王公开"), FavouriteAdd::added);
    std::vector<std::string> left;
    for (const auto& e : std::filesystem::directory_iterator(dir)) {
        const std::string name = gbk_path(e.path().filename());
        if (name != "张_男_Name.txt" && !name.ends_with(".lock")) left.push_back(name);
    }
    EXPECT_TRUE(left.empty()) << left.size() << " copies after " << kills << " kills, e.g. "
                              << test::u(left.front());
}

TEST(FavouritesStore, ControlCharactersAreShownNotSent) {
    EXPECT_EQ(printable_name("王\x1b[2J明"), "王\\x1B[2J明");
    EXPECT_EQ(printable_name("王明"), "王明");
    EXPECT_EQ(add_favourite(list_path("control"), "王\x1b[31m明"), FavouriteAdd::failed);
}

}  // namespace
}  // namespace lancheng
