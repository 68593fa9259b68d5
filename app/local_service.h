#pragma once
// The vendor service answered from shipped data, inside the program.
#include <string>
#include <string_view>

namespace lancheng {

// The answer to one request (path with optional "?query"); empty for an unknown path.
std::string local_service_answer(std::string_view request);

// The value of key in a URL query ("a=1&b=2"), percent-decoded; empty when absent.
std::string query_value(std::string_view query, std::string_view key);

}  // namespace lancheng
