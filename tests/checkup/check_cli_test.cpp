// lancheng-cli check, run as a separate program.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/codepage.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

using test::run_cli;

// The output is a JSON array with one object per name, in argument order; tones has one digit per
// character. Every finding must carry one of three severities and a non-empty text, and the
// homophone finding for the first name must be bad.
TEST(CliCheck, JsonHasOneEntryPerName) {
    const auto r = run_cli({"check", "杜子腾", "王林炎", "--birth", "2008-9-10-15", "--json"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    ASSERT_EQ(j.size(), 2u);
    EXPECT_EQ(j[0]["name"], to_utf8("杜子腾"));
    EXPECT_EQ(j[0]["tones"], "432");
    EXPECT_TRUE(j[0]["supplies"].is_array());
    bool homophone = false;
    for (const auto& f : j[0]["findings"]) {
        if (f["code"] == "homophone") homophone = f["severity"] == "bad";
        EXPECT_TRUE(f["severity"] == "info" || f["severity"] == "warn" || f["severity"] == "bad");
        EXPECT_FALSE(f["text"].get<std::string>().empty());
    }
    EXPECT_TRUE(homophone) << r.out;
    EXPECT_EQ(j[1]["supplies"], nlohmann::json({to_utf8("木"), to_utf8("火")}));
}

// 2008-09-10 15h: day master 水, strong; favourable 木火, unfavourable 金.
TEST(CliCheck, BirthTellsFavourableAndUnfavourableElements) {
    const auto r = run_cli({"check", "王林炎", "王铭", "--birth", "2008-9-10-15", "--json"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    const auto j = nlohmann::json::parse(r.out);
    // Gives the severity of the first finding with that code, or an empty string when the entry
    // has none.
    auto severity_of = [](const nlohmann::json& entry, const char* code) {
        for (const auto& f : entry["findings"])
            if (f["code"] == code) return f["severity"].get<std::string>();
        return std::string();
    };
    EXPECT_EQ(severity_of(j[0], "favourable-element"), "info");
    EXPECT_EQ(severity_of(j[0], "unfavourable-element"), "");
    EXPECT_EQ(severity_of(j[1], "unfavourable-element"), "warn");
    // Text output prints each finding as severity in brackets, the code, two blanks and the text.
    const auto text = run_cli({"check", "王铭", "--birth", "2008-9-10-15"});
    EXPECT_NE(text.out.find("[warn] unfavourable-element  " + to_utf8("名字中「铭」属金")),
              std::string::npos)
        << text.out;
    // Without a birth time no favourable-element finding is made at all.
    EXPECT_EQ(run_cli({"check", "王铭"}).out.find("favourable-element"), std::string::npos);
}

// --sex 女 adds the warning of grids that do not suit women; without it the sex is unknown.
TEST(CliCheck, SexGivesTheFemaleUnsuitedWarning) {
    // Collects the finding codes of the first entry only.
    auto codes = [](const test::ProgramRun& r) {
        std::vector<std::string> out;
        const nlohmann::json j = nlohmann::json::parse(r.out);
        for (const auto& f : j[0]["findings"]) out.push_back(f["code"].get<std::string>());
        return out;
    };
    const auto girl = run_cli({"check", "--sex", "女", "林娟慧", "--json"});
    ASSERT_EQ(girl.exit_code, 0) << girl.err;
    const auto found = codes(girl);
    EXPECT_NE(std::find(found.begin(), found.end(), "female-unsuited"), found.end()) << girl.out;
    // Both a missing sex and 男 must leave the female-unsuited warning out.
    for (const auto& args : {std::vector<std::string>{"check", "林娟慧", "--json"},
                             {"check", "--sex", "男", "林娟慧", "--json"}}) {
        const auto r = run_cli(args);
        ASSERT_EQ(r.exit_code, 0) << r.err;
        const auto none = codes(r);
        EXPECT_EQ(std::find(none.begin(), none.end(), "female-unsuited"), none.end()) << r.out;
    }
    const auto text = run_cli({"check", "--sex", "女", "林娟慧"});
    // The output is converted to GBK so it can be compared with the GBK literal in this source.
    EXPECT_NE(to_gbk(text.out).find("[warn] female-unsuited  总格 33"), std::string::npos)
        << text.out;
}

TEST(CliCheck, WithoutBirthNothingIsSupplied) {
    const auto r = run_cli({"check", "王林炎", "--json"});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(nlohmann::json::parse(r.out)[0]["supplies"], nlohmann::json::array());
    const auto text = run_cli({"check", "王雅琪"});
    EXPECT_EQ(text.exit_code, 0);
    EXPECT_NE(text.out.find(to_utf8("王雅琪")), std::string::npos);
}

// Each refusal exits with 2, prints nothing on stdout and puts its message on stderr.
TEST(CliCheck, BadInputIsRefusedWithAMessage) {
    struct Row {
        std::vector<std::string> args;
        const char* message;
    } rows[] = {
        {{"check", "王"}, "两个字"},
        {{"check", "王明", "--birth", "2008-9-10"}, "年-月-日-时"},
        {{"check", "王明", "--birth", "2009-2-29-1"}, "所选时间不存在"},
    };
    for (const Row& row : rows) {
        const auto r = run_cli(row.args);
        EXPECT_EQ(r.exit_code, 2) << r.out;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(to_utf8(row.message)), std::string::npos) << r.err;
    }
    // A character outside GBK is refused, never turned into "?".
    // The message names the character: "「😀」超出本软件字库，请换一个字".
    const auto r = test::run_program({LANCHENG_CLI_PATH, "check", "\xE7\x8E\x8B\xF0\x9F\x98\x80"});
    EXPECT_EQ(r.exit_code, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("\xE3\x80\x8C\xF0\x9F\x98\x80\xE3\x80\x8D" + to_utf8("超出本软件字库")),
              std::string::npos)
        << r.err;
}

}  // namespace
}  // namespace lancheng
