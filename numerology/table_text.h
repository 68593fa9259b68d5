#pragma once
// Reading rows of the "|"-separated numerology tables.
#include <string_view>
#include <vector>

namespace lancheng {

// The first count fields after the first whole-character occurrence of key: each field is the
// text up to the next "|". Fewer fields when the table ends early; none when key is absent.
std::vector<std::string_view> fields_after_key(std::string_view table, std::string_view key,
                                               std::size_t count);

}  // namespace lancheng
