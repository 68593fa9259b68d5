#include "platform/ini_file.h"

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

std::string path_in(std::string_view dir, std::string_view name) {
    return gbk_path(test::fresh_directory(dir)) + "/" + std::string(name);
}

TEST(IniFile, ChineseKeysRoundTripAsGbkBesideForeignSections) {
    const std::string path =
        path_in("ini_roundtrip", "设置/Qerlinsoft.p");  // folder created on write
    const std::string before =
        "; comment line\r\n[Other]\r\n编辑框1.内容=别的\r\nx = "
        "1\r\n\r\n[岚澄宝宝起名软件]\r\nA=1\r\n";
    ASSERT_TRUE(make_directories(path.substr(0, path.rfind('/') + 1)));
    ASSERT_TRUE(write_file(path, before));

    ASSERT_TRUE(ini_write(path, "岚澄宝宝起名软件", "编辑框1.内容", "王"));
    ASSERT_TRUE(ini_write(path, "岚澄宝宝起名软件", "a", "2"));  // names ignore ASCII case
    EXPECT_EQ(ini_read(path, "岚澄宝宝起名软件", "编辑框1.内容"), "王");
    EXPECT_EQ(ini_read(path, "岚澄宝宝起名软件", "A"), "2");
    EXPECT_EQ(ini_read(path, "Other", "编辑框1.内容"), "别的");
    EXPECT_EQ(ini_read(path, "Other", "X"), "1");
    EXPECT_EQ(ini_read(path, "岚澄宝宝起名软件", "none", "dflt"), "dflt");

    std::string after;
    ASSERT_TRUE(read_file(path, after));
    EXPECT_EQ(
        after,
        "; comment line\r\n[Other]\r\n编辑框1.内容=别的\r\nx = 1\r\n\r\n[岚澄宝宝起名软件]\r\n"
        "a=2\r\n编辑框1.内容=王\r\n");
}

TEST(IniFile, CreatesFileAndSection) {
    const std::string path = path_in("ini_new", "a/b/c.ini");
    EXPECT_EQ(ini_read(path, "S", "k", "none"), "none");
    ASSERT_TRUE(ini_write(path, "S", "k", "v"));
    ASSERT_TRUE(ini_write(path, "T", "癩]", "癨"));  // trail bytes "]" and "\" inside names/values
    std::string text;
    ASSERT_TRUE(read_file(path, text));
    EXPECT_EQ(text, "[S]\r\nk=v\r\n[T]\r\n癩]=癨\r\n");
    EXPECT_EQ(ini_read(path, "T", "癩]"), "癨");
}

TEST(IniFile, DamagedFileIsReadAndMendedWithoutLosingLines) {
    const std::string path = path_in("ini_damaged", "bad.ini");
    // Garbage bytes, a header without "]", a line without "=", a truncated last line.
    const std::string damaged =
        std::string(1, '\0') + "\xFF\xFE garbage\n[broken\nno equals sign\n[S]\nk=old\n\xCD\r\nz=1";
    ASSERT_TRUE(write_file(path, damaged));
    EXPECT_EQ(ini_read(path, "S", "k"), "old");
    EXPECT_EQ(ini_read(path, "S", "z"), "1");
    ASSERT_TRUE(ini_write(path, "S", "k", "new"));
    ASSERT_TRUE(ini_write(path, "S", "added", "1"));
    EXPECT_EQ(ini_read(path, "S", "k"), "new");
    EXPECT_EQ(ini_read(path, "S", "added"), "1");
    std::string text;
    ASSERT_TRUE(read_file(path, text));
    EXPECT_NE(text.find("no equals sign"), std::string::npos);
    EXPECT_NE(text.find("z=1\r\nadded=1\r\n"), std::string::npos);
}

TEST(IniFile, UnwritablePlaceReportsFailure) {
    const std::string blocker = path_in("ini_blocked", "file");
    ASSERT_TRUE(write_file(blocker, "x"));
    EXPECT_FALSE(ini_write(blocker + "/inside.ini", "S", "k", "v"));
}

}  // namespace
}  // namespace lancheng
