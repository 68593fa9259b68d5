/*
 * Checks a typed name in a fixed order and stops at the first failure: the parameters, then both
 * parts, then the one refused character.
 */
#include "numerology/scoring_request.h"

#include "platform/gbk_text.h"

namespace lancheng {

ScoringCheck check_scoring_request(std::string_view surname, std::string_view given,
                                   bool parameters_loaded) {
    ScoringCheck check;
    check.surname = without_blanks(surname);
    check.given = without_blanks(given);
    // Each refusal keeps the blank-free texts already stored and returns a copy of check with its
    // verdict and box text set.
    auto refuse = [&](ScoringVerdict verdict, std::string_view title, std::string_view message) {
        check.verdict = verdict;
        check.title = title;
        check.message = message;
        return check;
    };
    if (!parameters_loaded)
        return refuse(ScoringVerdict::NoParameters, "提示", "连接服务器失败,请检查您的网络!");
    if (check.surname.empty() || check.given.empty())
        return refuse(ScoringVerdict::Incomplete, "提示", "请输入完整的姓名");
    // Searches surname and given name joined, by whole characters, so the character is found in
    // either part.
    if (gbk_find(check.surname + check.given, "死") != std::string::npos)
        return refuse(ScoringVerdict::Zero, "评分结果", "您输入的名字得分为:0分");
    return check;
}

}  // namespace lancheng
