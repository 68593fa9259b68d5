#pragma once
// The vendor service answered from shipped data, inside the program. The ground keeps only the
// route table; each subsystem registers the pages it can build (see wiring/local_routes.h).
#include <string>
#include <string_view>
#include <vector>

namespace lancheng {

// Builds the answer to one request: the path without the query, and the query text.
using LocalAnswer = std::string (*)(std::string_view path, std::string_view query);

// Adds a route: an exact path, or every path under a prefix that ends in "/". Registering a path
// again replaces its answer.
void register_local_route(std::string_view path, LocalAnswer answer);

// The answer to one request (path with optional "?query"); empty for an unknown path. The path
// is percent-decoded first (a browser sends "%B4%A6" for a GBK character). An exact route wins
// over a prefix; among prefixes the longest wins.
std::string local_service_answer(std::string_view request);

// Every registered path in the order of registration (prefixes end in "/").
std::vector<std::string> local_route_paths();

// The value of key in a URL query ("a=1&b=2"), percent-decoded; empty when absent.
std::string query_value(std::string_view query, std::string_view key);

// A whole page of ours: the GBK declaration, the title and the body as given (the caller has
// escaped every text that came from outside).
std::string local_page(std::string_view title, std::string_view body);

// A shipped data file as a record: its text without the line ends at the end.
std::string shipped_record(std::string_view name);

}  // namespace lancheng
