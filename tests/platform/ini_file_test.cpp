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

// Forms other editors and cut-off writes leave behind. Each used to lose the user's values (or
// put half a character into them); now the values read as meant, and a write keeps every
// byte of the file (a file of lone CRs gets its added line with a lone CR).
TEST(IniFile, DamagedFormsKeepTheUsersValues) {
    struct Case {
        const char* what;
        std::string file;
        std::string added_line;  // how the added key appears
    } cases[] = {
        {"byte-order mark", "\xEF\xBB\xBF[岚澄]\r\n姓=林\r\n", "新=1\r\n"},
        {"header without ]", "[岚澄\r\n姓=林\r\n", "新=1\r\n"},
        {"lone CR line ends", "[岚澄]\r姓=林\r性别=真\r", "新=1\r"},
        {"LF line ends", "[岚澄]\n姓=林\n", "新=1\r\n"},
        {"cut inside a character", "[岚澄]\r\n姓=林\xC3", "\r\n新=1\r\n"},
        {"mark, no ], CR only", "\xEF\xBB\xBF[岚澄\r姓=林\r", "新=1\r"},
    };
    for (const Case& c : cases) {
        const std::string path = path_in("ini_forms", "p.ini");
        ASSERT_TRUE(write_file(path, c.file));
        EXPECT_EQ(ini_read(path, "岚澄", "姓"), "林") << c.what;
        ASSERT_TRUE(ini_write(path, "岚澄", "新", "1")) << c.what;
        EXPECT_EQ(ini_read(path, "岚澄", "姓"), "林") << c.what;
        EXPECT_EQ(ini_read(path, "岚澄", "新"), "1") << c.what;
        std::string text;
        ASSERT_TRUE(read_file(path, text));
        EXPECT_EQ(text, c.file + c.added_line) << c.what;
    }
    const std::string path = path_in("ini_forms", "p.ini");
    ASSERT_TRUE(write_file(path, "[岚澄]\r姓=林\r性别=真\r[别的]\r姓=王\r"));
    ASSERT_TRUE(ini_write(path, "岚澄", "姓", "张"));
    EXPECT_EQ(ini_read(path, "岚澄", "性别"), "真");
    EXPECT_EQ(ini_read(path, "别的", "姓"), "王");
    std::string text;
    ASSERT_TRUE(read_file(path, text));
    EXPECT_EQ(text, "[岚澄]\r姓=张\r性别=真\r[别的]\r姓=王\r");
}

// Many keys in one read, each as a read of its own finds it: keys ignore ASCII case, the first
// line of a key wins, a second section of the same name counts, other sections and an absent
// key or file give nothing.
TEST(IniFile, ReadsManyKeysAsOneReadEachWould) {
    const std::string path = path_in("ini_read_all", "p.ini");
    ASSERT_TRUE(write_file(path,
                           "[岚澄]\r\n姓=林\r\nA=1\r\na=2\r\n[别的]\r\n名=外\r\n"
                           "[岚澄]\r\n名=浩\r\n姓=王\r\n"));
    const std::vector<std::string> keys = {"姓", "a", "名", "无", "姓"};
    const std::vector<std::optional<std::string>> expected = {"林", "1", "浩", std::nullopt, "林"};
    EXPECT_EQ(ini_read_all(path, "岚澄", keys), expected);
    for (std::size_t i = 0; i < keys.size(); ++i)
        EXPECT_EQ(ini_read(path, "岚澄", keys[i], "-"), expected[i].value_or("-")) << keys[i];
    EXPECT_EQ(ini_read_all(path, "没有", keys), std::vector<std::optional<std::string>>(5));
    EXPECT_EQ(ini_read_all(path + ".none", "岚澄", keys),
              std::vector<std::optional<std::string>>(5));
}

// All keys of a close in one read and one write: replaced in place, new ones after the last
// line of the section in the order given, the last of a repeated key wins, other sections and
// foreign lines untouched.
TEST(IniFile, BatchWritesEveryKeyInOnePass) {
    const std::string path = path_in("ini_batch", "p.ini");
    ASSERT_TRUE(write_file(path, "; mine\r\n[S]\r\na=1\r\nkeep=x\r\nB=2\r\n\r\n[T]\r\na=9\r\n"));
    const IniEntry entries[] = {
        {"b", "20"}, {"new1", "n"}, {"a", "10"}, {"new2", "m"}, {"A", "11"}};
    ASSERT_TRUE(ini_write_all(path, "S", entries));
    std::string text;
    ASSERT_TRUE(read_file(path, text));
    EXPECT_EQ(text,
              "; mine\r\n[S]\r\nA=11\r\nkeep=x\r\nb=20\r\nnew1=n\r\nnew2=m\r\n\r\n[T]\r\na=9\r\n");

    // A file with no such section gets one at the end; a missing file is created.
    const std::string fresh = path_in("ini_batch", "new/p.ini");
    ASSERT_TRUE(ini_write_all(fresh, "S", entries));
    ASSERT_TRUE(read_file(fresh, text));
    EXPECT_EQ(text, "[S]\r\nb=20\r\nnew1=n\r\nnew2=m\r\nA=11\r\n");
}

}  // namespace
}  // namespace lancheng
