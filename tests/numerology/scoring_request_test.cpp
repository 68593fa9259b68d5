/*
 * Checks the order in which check_scoring_request refuses a name. Parameters not loaded come
 * first, even for empty parts; then an incomplete name; then a score of zero when 死 appears as a
 * whole character. Blanks of both widths are stripped before any check, and the cleaned parts are
 * returned with the verdict. An accepted name carries an empty title and message.
 */
#include "numerology/scoring_request.h"

#include <gtest/gtest.h>

#include "tests/support/test_support.h"

namespace lancheng {
namespace {

TEST(ScoringRequest, RefusalsInTheirOrder) {
    struct Case {
        const char* surname;
        const char* given;
        bool loaded;
        ScoringVerdict verdict;
        const char* title;
        const char* message;
    };
    const Case cases[] = {
        {"王", "小明", true, ScoringVerdict::Accepted, "", ""},
        {" 王 ", "小　明", true, ScoringVerdict::Accepted, "", ""},  // blanks of both widths go
        {"王", "小明", false, ScoringVerdict::NoParameters, "提示",
         "连接服务器失败,请检查您的网络!"},
        {"", "", false, ScoringVerdict::NoParameters, "提示", "连接服务器失败,请检查您的网络!"},
        {"王", "", true, ScoringVerdict::Incomplete, "提示", "请输入完整的姓名"},
        {"  ", "小明", true, ScoringVerdict::Incomplete, "提示", "请输入完整的姓名"},
        {"王", "死", true, ScoringVerdict::Zero, "评分结果", "您输入的名字得分为:0分"},
        {"死", "明", true, ScoringVerdict::Zero, "评分结果", "您输入的名字得分为:0分"},
        // "死" is a whole character: bytes of other characters that happen to contain its
        // bytes do not count.
        {"王", "四", true, ScoringVerdict::Accepted, "", ""},
    };
    // Each row is checked for its verdict, title and message together; the trace names the parts
    // that failed.
    for (const Case& c : cases) {
        const ScoringCheck check = check_scoring_request(c.surname, c.given, c.loaded);
        SCOPED_TRACE(test::u(std::string(c.surname) + "|" + c.given));
        EXPECT_EQ(check.verdict, c.verdict);
        EXPECT_EQ(check.title, c.title);
        EXPECT_EQ(check.message, c.message);
    }
    // The cleaned parts come back without their blanks, so callers score these rather than the raw
    // input.
    const ScoringCheck cleaned = check_scoring_request(" 欧阳 ", "小　明", true);
    EXPECT_EQ(cleaned.surname, "欧阳");
    EXPECT_EQ(cleaned.given, "小明");
}

}  // namespace
}  // namespace lancheng
