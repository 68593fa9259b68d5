#pragma once
// The tool tip a list shows on a name: what each character of its given name means (the naming
// sense, or the gloss of a character without one).
#include <QVariant>
#include <string_view>

namespace lancheng {

// The tip of a full name (GBK) whose surname is surname: the part after the surname, or after
// the first character when the name does not start with it. An empty QVariant when no character
// of the given name is in the meaning table.
QVariant nameMeaningTip(std::string_view full_name, std::string_view surname);

}  // namespace lancheng
