// lancheng-cli fav and attrs, as scripts call them.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/codepage.h"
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
