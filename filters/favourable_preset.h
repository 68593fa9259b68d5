#pragma once
// "按喜用神": the element conditions that favour the day master's favourable elements.
#include "birth/element_balance.h"
#include "filters/filter_settings.h"

namespace lancheng {

// The favourable elements become the allowed elements of each given character (the second only
// for three-character names), the unfavourable ones the forbidden elements of the name - except
// the surname's own element, which no name can leave out. The groups concerned are switched on;
// the other conditions stay as they were.
void apply_favourable_elements(FilterSettings& s, const ElementBalance& balance,
                               const SurnameLock& lock, bool two_characters);

}  // namespace lancheng
