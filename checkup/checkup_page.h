#pragma once
// The check-up of one name as an HTML page (GBK, charset gb2312), as the scoring window's
// "名字体检" tab shows it.
#include <string>

#include "checkup/name_checkup.h"

namespace lancheng {

// birth_note: what to say about the elements when the check-up had no birth (empty: nothing).
std::string checkup_page_html(const NameCheckup& checkup, const std::string& birth_note = {});

// A page with one message (escaped), for a name that cannot be checked.
std::string checkup_message_html(const std::string& message);

// The colour a severity is shown in: "#2e7d32" (no warning), "#c77800" (warn), "#c62828" (bad).
std::string severity_colour(Severity severity);
// The words shown for a severity: "提示", "注意", "不宜".
std::string severity_words(Severity severity);

}  // namespace lancheng
