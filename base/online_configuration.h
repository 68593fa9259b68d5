#pragma once
// The online configuration ("kang" Kangxi corrections, "评分附加信息" report extras switch):
// fetched once per run from the vendor service and kept until the program ends.
#include <string>
#include <string_view>

namespace lancheng {

// Fetches the configuration now and keeps it (an empty answer is kept as "nothing received").
void load_online_configuration();

// The value of key in the kept configuration, fetching it first if no one has yet;
// empty when the key or the whole configuration is missing.
std::string online_configuration_value(std::string_view key);

}  // namespace lancheng
