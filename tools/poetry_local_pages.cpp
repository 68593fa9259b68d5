/*
 * Answers the local service's two poetry routes from the corpus. The list route takes the poet
 * from the sname query value. The page route reads id through poem_list_id, so an id that is not 1
 * to 12 digits becomes 0.
 */
#include "tools/poetry_local_pages.h"

#include <string>
#include <string_view>

#include "base/local_service.h"
#include "tools/poetry_naming.h"

namespace lancheng {
namespace {

std::string poem_list_page(std::string_view, std::string_view query) {
    return poem_list_response(query_value(query, "sname"));
}

std::string poem_page(std::string_view, std::string_view query) {
    return poem_page_response(poem_list_id({{}, query_value(query, "id")}));
}

}  // namespace

void register_poetry_pages() {
    register_local_route(kPoemListPath, poem_list_page);
    register_local_route(kPoemPagePath, poem_page);
}

}  // namespace lancheng
