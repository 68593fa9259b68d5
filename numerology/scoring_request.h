#pragma once
// What the scoring page accepts before it opens the report of a typed name.
#include <string>
#include <string_view>

namespace lancheng {

enum class ScoringVerdict {
    Accepted,      // open the report
    NoParameters,  // no parameter record: "提示" / "连接服务器失败,请检查您的网络!"
    Incomplete,    // surname or given name empty: "提示" / "请输入完整的姓名"
    Zero,  // a name with "死" scores nothing: "评分结果" / "您输入的名字得分为:0分"
};

struct ScoringCheck {
    ScoringVerdict verdict = ScoringVerdict::Accepted;
    std::string surname, given;  // the typed texts without blanks (half- and full-width)
    std::string title, message;  // the box to show; empty when accepted
};

// Checks a name typed on the scoring page: the parameter record first, then both parts, then
// the one character no report is made for. Blanks are removed before anything is judged.
ScoringCheck check_scoring_request(std::string_view surname, std::string_view given,
                                   bool parameters_loaded);

}  // namespace lancheng
