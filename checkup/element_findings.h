#pragma once
// What the check-up says about the day master's elements (birth/element_balance.h): whether the
// given name's characters supply a favourable element (喜用神, information) or carry an
// unfavourable one (忌神, a warning).
#include "birth/element_balance.h"
#include "checkup/name_checkup.h"

namespace lancheng {

// Appends "favourable-element" (info: what is supplied, or that nothing is) and
// "unfavourable-element" (warn) findings for the checked name's given characters.
void add_element_findings(NameCheckup& checkup, const ElementBalance& balance);

}  // namespace lancheng
