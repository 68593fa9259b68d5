// lancheng-cli fav and attrs, as scripts call them.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <thread>

#include "base/data_directory.h"
#include "base/working_files.h"
#include "favourites/favourites_store.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

std::string out(const std::vector<std::string>& args) {
    const test::ProgramRun run = test::run_cli(args);
    EXPECT_EQ(run.exit_code, 0) << run.err;
    return run.out;
}

TEST(FavCommand, ListAddRemoveClearPerSurnameAndSex) {
    const std::vector<std::string> boy = {"--surname", "孔", "--sex", "男"};
    auto fav = [&](std::vector<std::string> args, std::vector<std::string> who) {
        std::vector<std::string> a = {"fav"};
        a.insert(a.end(), args.begin(), args.end());
        a.insert(a.end(), who.begin(), who.end());
        return out(a);
    };
    fav({"clear"}, boy);
    EXPECT_EQ(fav({"add", "孔三丰"}, boy), "added\n");
    EXPECT_EQ(fav({"add", "孔三"}, boy), "added\n");
    EXPECT_EQ(fav({"add", "孔三"}, boy), "present\n");
    EXPECT_EQ(fav({"add", "孔四"}, boy), "added\n");
    fav({"remove", "孔三"}, boy);
    EXPECT_EQ(fav({"list"}, boy), to_utf8("孔三丰\n孔四\n"));
    EXPECT_EQ(fav({"list"}, {"--surname", "孔", "--sex", "女"}), "");

    const std::string path = fav({"export", "--attrs"}, boy);
    EXPECT_TRUE(path.ends_with(to_utf8("导出列表.txt\n"))) << path;
    fav({"clear"}, boy);
    EXPECT_EQ(fav({"list"}, boy), "");
}

TEST(FavCommand, RefusesWhatItCannotDo) {
    struct Case {
        std::vector<std::string> args;
    };
    const Case cases[] = {
        {{"fav", "add", "--surname", "孔", "--sex", "男"}},           // no name
        {{"fav", "list", "--surname", "孔", "--sex", "男孩"}},        // no such sex
        {{"fav", "list", "--surname", "孔", "--sex", "男", "孔一"}},  // a name for list
        {{"fav", "sort", "--surname", "孔", "--sex", "男"}},
        {{"fav", "list", "--sex", "男"}},
        {{"fav", "list", "--surname", "孔", "--sex", "男", "--attrs"}},
    };
    for (const Case& c : cases) {
        EXPECT_NE(test::run_cli(c.args).exit_code, 0) << test::u(c.args[1]);
    }
    // A character outside GBK is refused, not turned into "?".
    const test::ProgramRun run =
        test::run_program({LANCHENG_CLI_PATH, "fav", "add", "\xe5\xad\x94\xf0\x9f\x98\x80",
                           "--surname", "\xe5\xad\x94", "--sex", "\xe7\x94\xb7"});
    EXPECT_NE(run.exit_code, 0);
    EXPECT_EQ(out({"fav", "list", "--surname", "孔", "--sex", "男"}).find('?'), std::string::npos);
}

// The surname names the file: whatever generate refuses is refused here too (exit 2), and
// nothing that cleaning would turn into another surname reaches another surname's list.
TEST(FavCommand, RefusesSurnamesGenerateRefuses) {
    const std::vector<std::string> wang = {"--surname", "王", "--sex", "男"};
    std::vector<std::string> add = {"fav", "add", "王明"};
    add.insert(add.end(), wang.begin(), wang.end());
    out({"fav", "clear", "--surname", "王", "--sex", "男"});
    out(add);
    for (const char* surname : {"王\x01", "王:", "王/", "王..", "\x01", ".", "..", "王 ", "-1"}) {
        for (const char* action : {"clear", "list", "add"}) {
            std::vector<std::string> args = {"fav", action};
            if (std::string_view(action) == "add") args.push_back("王亮");
            for (const char* a : {"--sex", "男"}) args.push_back(a);
            args.push_back("--surname=" + std::string(surname));
            const test::ProgramRun run = test::run_cli(args);
            EXPECT_EQ(run.exit_code, 2) << action << " " << test::u(surname) << " " << run.out;
            EXPECT_FALSE(run.err.empty());
        }
    }
    EXPECT_EQ(out({"fav", "list", "--surname", "王", "--sex", "男"}), to_utf8("王明\n"));
    // No list without a surname ("_男_Name.txt") was made.
    for (const auto& e : std::filesystem::directory_iterator(native_path(data_subdirectory())))
        EXPECT_FALSE(e.path().filename().string().starts_with(to_utf8("_男"))) << e.path();
}

// A list that cannot be read (here a link loop, which even root cannot read) is said with
// exit 2, and add and remove leave it as it was instead of replacing it with the one new name.
TEST(FavCommand, AnUnreadableListIsAnErrorAndStaysAsItIs) {
    const std::vector<std::string> li = {"--surname", "李", "--sex", "女"};
    const auto path = native_path(favourites_file_path("李", false));
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::remove(path);
    std::filesystem::create_symlink(path.filename(), path);
    for (std::vector<std::string> args :
         std::vector<std::vector<std::string>>{{"fav", "list"},
                                               {"fav", "add", "李煜"},
                                               {"fav", "remove", "李白"},
                                               {"fav", "export"}}) {
        args.insert(args.end(), li.begin(), li.end());
        const test::ProgramRun run = test::run_cli(args);
        EXPECT_EQ(run.exit_code, 2) << args[1] << " " << run.out;
        EXPECT_NE(run.err.find(to_utf8("无法读取自选列表")), std::string::npos) << run.err;
        EXPECT_TRUE(std::filesystem::is_symlink(path));
    }
    std::filesystem::remove(path);
}

// Stored names with an escape sequence (a hand-edited list) are listed visibly, not sent to the
// terminal; attrs refuses them without echoing the escape.
TEST(FavCommand, EscapeSequencesAreShownNotSent) {
    const auto path = native_path(favourites_file_path("赵", true));
    std::filesystem::create_directories(path.parent_path());
    ASSERT_TRUE(write_file(gbk_path(path), "赵\x1b]0;title\x07明\r\n赵亮\r\n"));
    const std::string listed = out({"fav", "list", "--surname", "赵", "--sex", "男"});
    EXPECT_EQ(listed, to_utf8("赵\\x1B]0;title\\x07明\n赵亮\n"));
    // attrs refuses such a name; its message names the character without sending it.
    const test::ProgramRun attrs = test::run_cli({"attrs", "赵\x1b[2J明"});
    EXPECT_EQ(attrs.exit_code, 2);
    EXPECT_EQ(attrs.out.find('\x1b'), std::string::npos) << attrs.out;
    EXPECT_EQ(attrs.err.find('\x1b'), std::string::npos) << attrs.err;
    EXPECT_NE(attrs.err.find("\\x1B"), std::string::npos) << attrs.err;
}

// Two command lines adding to one long list at once: every name they said "added" is there.
TEST(FavCommand, TwoConcurrentAddsLoseNothing) {
    const std::string path = favourites_file_path("钱", true);
    make_directories(data_subdirectory());
    std::string list;
    for (int i = 0; i < 20000; ++i) list += "钱" + std::to_string(i) + "\r\n";
    ASSERT_TRUE(write_file(path, list));
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    int rounds = 0;
    for (; rounds < 20 && std::chrono::steady_clock::now() < end; ++rounds) {
        std::vector<std::thread> adds;
        for (int t = 0; t < 2; ++t)
            adds.emplace_back([rounds, t] {
                out({"fav", "add", "钱" + std::to_string(rounds) + (t ? "甲" : "乙"), "--surname",
                     "钱", "--sex", "男"});
            });
        for (auto& a : adds) a.join();
    }
    const std::vector<std::string> names = load_favourites(path);
    EXPECT_EQ(names.size(), 20000u + 2 * static_cast<unsigned>(rounds)) << rounds << " rounds";
}

TEST(AttrsCommand, OneObjectPerName) {
    const auto j = nlohmann::json::parse(out({"attrs", "李明", "欧阳明月", "--json"}));
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0]["name"], to_utf8("李明"));
    EXPECT_EQ(j[0]["simplified_total"], 15);
    EXPECT_EQ(j[0]["kangxi_total"], 15);
    ASSERT_EQ(j[1]["chars"].size(), 4u);
    EXPECT_EQ(j[1]["chars"][0]["traditional"], to_utf8("歐"));
    EXPECT_EQ(j[1]["chars"][1]["pinyin"], "yang");
    EXPECT_EQ(j[1]["chars"][1]["kangxi"], 17);
    EXPECT_EQ(j[1]["chars"][1]["element"], to_utf8("火"));
    const std::string text = out({"attrs", "李明"});
    EXPECT_EQ(text.find('\n'), text.size() - 1);  // one line per name
    EXPECT_NE(text.find(to_utf8("康熙总笔画 15")), std::string::npos);
}

}  // namespace
}  // namespace lancheng
