/*
 * Registers the two English-name routes with the local service. The search handler passes the
 * key1, key2 and xb query values to english_service_answer, and the how-to handler ignores its
 * request.
 */
#include "tools/local_pages.h"

#include <string>
#include <string_view>

#include "base/local_service.h"
#include "tools/english_names.h"

namespace lancheng {
namespace {

std::string english_search(std::string_view, std::string_view query) {
    return english_service_answer(query_value(query, "key1"), query_value(query, "key2"),
                                  query_value(query, "xb"));
}

std::string english_how_to(std::string_view, std::string_view) {
    return english_how_to_page();
}

}  // namespace

void register_tools_pages() {
    register_local_route(kEnglishNamePath, english_search);
    register_local_route(kEnglishHowToPath, english_how_to);
}

}  // namespace lancheng
