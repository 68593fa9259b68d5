/*
 * Registers two routes with the local service: one answers with the shipped parameter record file,
 * the other with the shipped classic name page. Both handlers ignore the two strings the route
 * passes them.
 */
#include "generation/local_pages.h"

#include <string>
#include <string_view>

#include "base/local_service.h"
#include "base/vendor_service.h"
#include "generation/classic_list.h"

namespace lancheng {
namespace {

std::string parameter_record(std::string_view, std::string_view) {
    return shipped_record("generation/parameters.txt");
}

std::string classic_name_page(std::string_view, std::string_view) {
    return shipped_classic_name_page();
}

}  // namespace

void register_generation_pages() {
    register_local_route(kParameterRecordPath, parameter_record);
    register_local_route(kClassicNamePagePath, classic_name_page);
}

}  // namespace lancheng
