// lancheng-cli char: one JSON object per character of the arguments.
#include <gtest/gtest.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "platform/codepage.h"

namespace lancheng {
namespace {

std::string run(const std::string& args) {
    const std::string command = std::string("\"") + LANCHENG_CLI_PATH + "\" " + args;
    std::string out;
    if (FILE* p = popen(command.c_str(), "r")) {
        char buf[4096];
        while (std::size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
        pclose(p);
    }
    return out;
}

TEST(CharCommand, JsonPerCharacter) {
    std::istringstream lines(run("char " + to_utf8("祺松") + " " + to_utf8("蜮") + " --json"));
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

}  // namespace
}  // namespace lancheng
