#include "base/data_directory.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <thread>
#include <vector>

#include "base/identity.h"
#include "base/settings.h"
#include "base/working_files.h"
#include "platform/file_io.h"
#include "platform/paths.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

class DataDirectoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base_ =
            test::fresh_directory(::testing::UnitTest::GetInstance()->current_test_info()->name());
        setenv("XDG_DATA_HOME", (base_ / "data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (base_ / "config").c_str(), 1);
        setenv("TMPDIR", (base_ / "tmp").c_str(), 1);
    }
    std::filesystem::path base_;
};

TEST_F(DataDirectoryTest, PrimaryRootHoldsNoticeSettingsAndSubdirectory) {
    const DataDirectory dir = establish_data_directory();
    const std::string root = gbk_path(base_ / "data" / "Qerlin") + "/";
    EXPECT_EQ(dir.root, root);
    EXPECT_EQ(dir.settings_file, root + "Qerlinsoft.p");
    EXPECT_EQ(data_root(), root);
    EXPECT_EQ(data_subdirectory(), root + "岚澄宝宝起名软件/");
    EXPECT_TRUE(directory_exists(data_subdirectory()));

    // The notice is rewritten at every start, so an edited notice comes back.
    const std::string notice = root + "用户注意.txt";
    ASSERT_TRUE(write_file(notice, "edited"));
    establish_data_directory();
    std::string text;
    ASSERT_TRUE(read_file(notice, text));
    EXPECT_EQ(text,
              "本目录为数据保存目录,用户请勿手动修改或删除本目录下任何文件,以免相应的软件运行出错--"
              "峦桥软件\r\n");
}

// Only a first start (no primary root yet) goes elsewhere, and then into a private folder made
// for the run, said once: a predictable shared folder under the temp directory was reachable
// and preparable by other users.
TEST_F(DataDirectoryTest, UncreatablePrimaryRootGoesToAPrivateFolderAndSaysSo) {
    // A plain file where the data folder should be: nothing can be created below it.
    ASSERT_TRUE(write_file(gbk_path(base_ / "data"), "not a folder"));
    const DataDirectory dir = establish_data_directory();
    const std::string temp = gbk_path(base_ / "tmp") + "/";
    ASSERT_TRUE(dir.root.starts_with(temp + "Qerlin-")) << test::u(dir.root);
    EXPECT_EQ(dir.root.find("Program Files"), std::string::npos);
    struct stat st;
    ASSERT_EQ(::stat(native_path(dir.root).c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_NE(dir.notice.find(dir.root), std::string::npos) << test::u(dir.notice);
    EXPECT_EQ(dir.settings_file, gbk_path(base_ / "config") + "/Vorbel.txt");
    EXPECT_TRUE(directory_exists(dir.root + "岚澄宝宝起名软件/"));
    EXPECT_FALSE(file_exists(dir.root + "用户注意.txt"));  // no notice in the fallback root
    // A second start gets a folder of its own, never the first one's.
    EXPECT_NE(establish_data_directory().root, dir.root);

    ASSERT_TRUE(settings_write("编辑框1.内容", "欧阳"));
    EXPECT_EQ(settings_read("编辑框1.内容"), "欧阳");
    EXPECT_TRUE(file_exists(dir.settings_file));

    // The command line says it on stderr and goes on.
    const test::ProgramRun run = test::run_cli({"paths", "--json"});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_NE(run.err.find(to_utf8("无法建立数据目录")), std::string::npos) << run.err;
}

// A primary root that is there holds the user's data: when it cannot be written (a full disk,
// a folder made read-only; here the notice's name is taken by a folder, which stops root too)
// it stays the root, so the lists are read from where they are and a failing write is said.
// It used to move everything to the temp folder, where the lists showed empty.
TEST_F(DataDirectoryTest, AnUnwritablePrimaryRootWithDataStaysTheRoot) {
    const std::string primary = gbk_path(base_ / "data" / "Qerlin") + "/";
    establish_data_directory();
    const std::string list = favourites_file_path("李", false);
    ASSERT_TRUE(write_file(list, "李白\r\n"));
    ASSERT_TRUE(std::filesystem::remove(native_path(primary + "用户注意.txt")));
    std::filesystem::create_directories(native_path(primary + "用户注意.txt") / "x");
    const DataDirectory dir = establish_data_directory();
    EXPECT_EQ(dir.root, primary);
    EXPECT_EQ(dir.settings_file, primary + "Qerlinsoft.p");
    EXPECT_NE(dir.notice.find("数据目录无法写入"), std::string::npos) << test::u(dir.notice);
    EXPECT_EQ(favourites_file_path("李", false), list);
    const test::ProgramRun run = test::run_cli({"fav", "list", "--surname", "李", "--sex", "女"});
    EXPECT_EQ(run.out, to_utf8("李白\n"));
    EXPECT_NE(run.err.find(to_utf8("数据目录无法写入")), std::string::npos) << run.err;
    EXPECT_FALSE(std::filesystem::exists(base_ / "tmp" / "Program Files"));
}

TEST_F(DataDirectoryTest, SettingsValueRules) {
    establish_data_directory();
    EXPECT_EQ(settings_read("缺少的键", "默认"), "默认");
    EXPECT_EQ(settings_read("缺少的键"), "");

    EXPECT_TRUE(settings_read_checked("单选框1.选中", true));  // absent: current state
    settings_write_checked("单选框1.选中", true);
    EXPECT_TRUE(settings_read_checked("单选框1.选中", false));
    for (const char* stored : {"假", "1", "true", "真 x", ""}) {
        settings_write("单选框1.选中", stored);
        EXPECT_FALSE(settings_read_checked("单选框1.选中", true)) << test::u(stored);
    }

    EXPECT_EQ(settings_read_index("组合框2.现行选中项", 68), 68);  // absent: default
    settings_write_index("组合框2.现行选中项", -1);
    EXPECT_EQ(settings_read_index("组合框2.现行选中项", 68), -1);
    for (const char* stored : {"abc", "12x", ""}) {
        settings_write("组合框2.现行选中项", stored);
        EXPECT_EQ(settings_read_index("组合框2.现行选中项", 68), 0) << stored;
    }
}

// A close saves every box with one read and one write of the settings file: nothing reaches
// the file before commit, and the foreign lines of the file stay.
TEST_F(DataDirectoryTest, SettingsBatchWritesAllKeysAtOnce) {
    establish_data_directory();
    ASSERT_TRUE(
        write_file(settings_file(), "; 别的程序\r\n[岚澄宝宝起名软件]\r\n编辑框1.内容=王\r\n"));
    SettingsBatch batch;
    batch.write("编辑框1.内容", "林");
    batch.write_checked("单选框1.选中", false);
    batch.write_index("组合框2.现行选中项", 7);
    batch.write("编辑框1.内容", "张");  // the last value of a key wins
    EXPECT_EQ(settings_read("编辑框1.内容"), "王");
    ASSERT_TRUE(batch.commit());
    EXPECT_EQ(batch.size(), 0u);
    std::string text;
    ASSERT_TRUE(read_file(settings_file(), text));
    EXPECT_EQ(text,
              "; 别的程序\r\n[岚澄宝宝起名软件]\r\n编辑框1.内容=张\r\n单选框1.选中=假\r\n"
              "组合框2.现行选中项=7\r\n");
}

TEST_F(DataDirectoryTest, WorkingFileNames) {
    establish_data_directory();
    const std::string root = data_root();
    const std::string sub = data_subdirectory();
    EXPECT_EQ(classic_cache_path("王", true, false, "2012", "5", "6", "未知"),
              root + "王真假201256未知.dat");
    EXPECT_EQ(result_store_path("王", true, false, "2012", "5", "6"), sub + "王51201216.dat");
    EXPECT_EQ(result_store_path("欧阳", false, true, "2012", "12", "31"),
              sub + "欧阳1202012031.dat");
    EXPECT_EQ(name_export_path(), sub + "名字导出.txt");
    EXPECT_EQ(favourites_file_path("王", false), sub + "王_女_Name.txt");
    EXPECT_EQ(score_text_report_path(), sub + "NamePf.txt");
}

// Many starts at once in a fresh home: every one takes the primary root and its settings file.
// They all used to test the folder through the same temporary name, and a start that lost the
// race took the fallback.
TEST_F(DataDirectoryTest, ConcurrentStartsAllChooseThePrimary) {
    const std::string root = to_utf8(gbk_path(base_ / "data" / "Qerlin")) + "/";
    std::vector<std::thread> starts;
    std::vector<test::ProgramRun> runs(24);
    for (auto& run : runs)
        starts.emplace_back([&run] { run = test::run_cli({"paths", "--json"}); });
    for (auto& t : starts) t.join();
    for (const auto& run : runs) {
        ASSERT_EQ(run.exit_code, 0) << run.err;
        const auto j = nlohmann::json::parse(run.out);
        EXPECT_EQ(j["data_root"], root);
        EXPECT_EQ(j["settings_file"], root + "Qerlinsoft.p");
    }
}

// A data home whose name GBK lacks is used as it is (it used to become "data?").
TEST_F(DataDirectoryTest, DataHomeKeepsEveryCharacter) {
    const auto home = base_ / "data\xF0\x9F\x98\x80";
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    const DataDirectory dir = establish_data_directory();
    EXPECT_EQ(native_path(dir.root), home / "Qerlin/");
    EXPECT_TRUE(std::filesystem::is_directory(home / "Qerlin" / to_utf8(kProductName)));
    const auto run = test::run_cli({"paths", "--json"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(nlohmann::json::parse(run.out)["data_root"], (home / "Qerlin/").string());
}

TEST(SafeFileNamePart, HostileSurnamesStayInsideTheFolder) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"王", "王"},
        {"../../etc/passwd", "etcpasswd"},
        {"..", ""},
        {"...", ""},
        {"a/b\\c:d", "abcd"},
        {"欧阳\n\t", "欧阳"},
        {"癨", "癨"},  // its trail byte is "\" and must survive
        {"王.明", "王.明"},
        {"\x81/..\x81/..", "\x81\x81"},  // a stray lead byte does not carry a "/" along
    };
    for (const Case& c : cases) EXPECT_EQ(safe_file_name_part(c.in), c.out) << test::u(c.in);
}

}  // namespace
}  // namespace lancheng
