#pragma once
// The favourable elements (喜用神) of the naming inputs' birth, and the order of "补喜用神":
// names whose given characters supply them first.
#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "birth/element_balance.h"
#include "generation/naming_inputs.h"
#include "generation/result_list.h"

namespace lancheng {

// The day master's favourable and unfavourable elements for the inputs' birth, the parent's
// choice ("自定喜用神") applied: all four pillars for a birthday with a known hour, the date's
// three for a due date or an unknown hour; nothing for an unknown birth or a date that is not real.
std::optional<ElementBalance> naming_element_balance(const NamingInputs& inputs);

// "补喜用神": the order (indices into the rows) that puts first the names whose given characters
// supply a favourable element and carry no unfavourable one, then those that supply one and
// carry one, then those that do neither, then those that only carry one (element_fit_rank);
// the rows keep their order within each group. surname is the list's surname.
std::vector<std::size_t> favourable_sort_order(const ResultList& list, std::string_view surname,
                                               const ElementBalance& balance);

}  // namespace lancheng
