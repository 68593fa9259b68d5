// lancheng-cli combine, nickname and english: the shapes scripts rely on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/codepage.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

using test::run_cli;

TEST(ToolsCommands, CombineRowsAndTheCharacterLimit) {
    // The given text mixes full-width punctuation, brackets, a repeated 天 and Latin letters; the
    // command still yields nine rows with every key below.
    const auto ok = run_cli({"combine", "--surname", "王", "天，佑（诚）天 abc", "--json"});
    ASSERT_EQ(ok.exit_code, 0) << ok.err;
    const auto rows = nlohmann::json::parse(ok.out);
    ASSERT_EQ(rows.size(), 9u);
    EXPECT_EQ(rows[0]["no"], 1);
    for (const char* key :
         {"name", "simplified", "kangxi", "elements", "grids", "talents", "score"})
        EXPECT_TRUE(rows[0].contains(key)) << key;

    std::string hundred;
    // Builds 100 two-byte GBK characters: lead byte 0xB0 + i / 94, trail byte 0xA1 + i % 94, so i
    // = 94 gives 0xB1 0xA1.
    for (int i = 0; i < 100; ++i)
        hundred += std::string{static_cast<char>(0xB0 + i / 94), static_cast<char>(0xA1 + i % 94)};
    const auto refused = run_cli({"combine", "--surname", "王", hundred});
    // Exactly 100 characters is already refused: exit code 2, nothing on standard output, and the
    // count in the message.
    EXPECT_EQ(refused.exit_code, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_NE(refused.err.find(to_utf8("为保证正常运行,请不要输入超过100个汉字.当前字数:100")),
              std::string::npos)
        << refused.err;
}

TEST(ToolsCommands, NicknameListsAndTest) {
    const auto aa =
        run_cli({"nickname", "--surname", "王", "--type", "AA", "--formal", "雨萱", "--json"});
    ASSERT_EQ(aa.exit_code, 0) << aa.err;
    const auto rows = nlohmann::json::parse(aa.out);
    int found = 0;
    for (const auto& r : rows) {
        // The JSON carries UTF-8, so each nickname is turned back to GBK before comparing with GBK
        // literals.
        const std::string nick = to_gbk(r["nickname"].get<std::string>());
        // With type AA the formal name 雨萱 must yield both doubled forms.
        found += nick == "雨雨" || nick == "萱萱";
    }
    EXPECT_EQ(found, 2);
    EXPECT_EQ(rows[0]["value"], 6);
    for (const char* key :
         {"no", "nickname", "readings", "elements", "strokes", "evaluation", "verdict", "value"})
        EXPECT_TRUE(rows[0].contains(key)) << key;

    // The plain output is tab-separated, so the tabs around each nickname keep the match to one
    // whole column.
    const auto xiao = run_cli({"nickname", "--surname", "王", "--type", "小A"});
    EXPECT_EQ(xiao.out.find(to_utf8("\t小二\t")), std::string::npos);
    EXPECT_NE(xiao.out.find(to_utf8("\t小雪\t")), std::string::npos);

    // Latin input is not an error: exit 0 and an empty JSON array.
    const auto latin = run_cli({"nickname", "--surname", "王", "--test", "小a", "--json"});
    EXPECT_EQ(latin.exit_code, 0);
    EXPECT_EQ(nlohmann::json::parse(latin.out).size(), 0u);
    const auto one = run_cli({"nickname", "--surname", "王", "--test", "贝贝"});
    // rfind at position 0 is a starts-with check on the whole output.
    EXPECT_EQ(one.out.rfind(to_utf8("1\t贝贝\tbèi bèi \t金金\t7+7=14\t"), 0), 0u) << one.out;
}

TEST(ToolsCommands, EnglishKeysAndQuery) {
    const std::pair<std::string, std::string> keys[] = {
        {"晓雪", "sh x\n"}, {"子涵", "z th\n"}, {"安琪", "a i\n"}, {"王小明", " \n"}};
    for (const auto& [given, expected] : keys)
        EXPECT_EQ(run_cli({"english", given, "--style", "女", "--keys"}).out, expected)
            << test::u(given);

    const auto q =
        run_cli({"english", "晓雪", "--style", "女", "--min", "3", "--max", "5", "--json"});
    ASSERT_EQ(q.exit_code, 0) << q.err;
    const auto rows = nlohmann::json::parse(q.out);
    ASSERT_FALSE(rows.empty());
    for (const auto& r : rows) {
        const auto name = r["name"].get<std::string>();
        // Length is counted in bytes of the UTF-8 name, within --min and --max.
        EXPECT_TRUE(name.size() >= 3 && name.size() <= 5) << name;
        EXPECT_TRUE(r.contains("chinese") && r.contains("info"));
    }

    // Nobody answers: the window's message, and a failure for scripts.
    const auto dead = run_cli({"--server", "127.0.0.1:1", "english", "晓雪", "--style", "女"});
    // Connection failure exits with 1, apart from the 2 of refused input.
    EXPECT_EQ(dead.exit_code, 1);
    EXPECT_NE(dead.err.find(to_utf8("连接服务器失败，请检查您的网络！")), std::string::npos)
        << dead.err;
}

}  // namespace
}  // namespace lancheng
