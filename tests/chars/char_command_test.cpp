// lancheng-cli char: one JSON object per character of the arguments.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/codepage.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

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

TEST(CharCommand, BatchOneCharacterALine) {
    const std::string single = test::run_cli({"char", "祺", "--json"}).out;
    // A character outside GBK, two characters, a blank line and CR LF line ends; repeated into a
    // batch longer than the blocks answered in parallel.
    const std::string round =
        to_utf8("祺\r\n松松\n\n ") + "\xF0\xA0\x80\x80\n" + to_utf8("祺\n松\n");
    std::string input;
    for (int i = 0; i < 2000; ++i) input += round;
    const test::ProgramRun r = test::run_cli({"char", "--batch"}, input);
    ASSERT_EQ(r.exit_code, 0) << r.err;
    std::istringstream lines(r.out);
    std::vector<nlohmann::json> objects;
    for (std::string line; std::getline(lines, line);)
        objects.push_back(nlohmann::json::parse(line));
    ASSERT_EQ(objects.size(), 5u * 2000);
    EXPECT_EQ(objects[0].dump() + "\n", nlohmann::json::parse(single).dump() + "\n");
    EXPECT_TRUE(objects[1].contains("error"));
    EXPECT_TRUE(objects[2].contains("error"));
    EXPECT_EQ(objects[3], objects[0]);
    EXPECT_EQ(objects[4]["char"], to_utf8("松"));
    int differences = 0;
    for (std::size_t i = 5; i < objects.size(); ++i) differences += objects[i] != objects[i % 5];
    EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace lancheng
