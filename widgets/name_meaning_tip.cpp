/*
 * Cuts the surname off a GBK full name and turns the meanings of the rest into a tool tip, or into
 * an empty QVariant when none are known.
 */
#include "widgets/name_meaning_tip.h"

#include <string>

#include "chars/char_meaning.h"
#include "platform/gbk_text.h"
#include "widgets/gbk_qt.h"

namespace lancheng {

QVariant nameMeaningTip(std::string_view full_name, std::string_view surname) {
    std::string_view given = full_name;
    if (!surname.empty() && full_name.starts_with(surname))
        given.remove_prefix(surname.size());
    else if (!full_name.empty())
        given.remove_prefix(gbk_char_size(full_name, 0));
    const std::string tip = given_name_senses(given);
    if (tip.empty()) return {};
    return fromGbk(tip);
}

}  // namespace lancheng
