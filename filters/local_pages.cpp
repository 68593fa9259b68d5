/*
 * Answers the two vendor-service paths of the super filter from shipped data: the pool path gets
 * the shipped pool record and the element-container path the shipped container, and both handlers
 * ignore their arguments.
 */
#include "filters/local_pages.h"

#include <string>
#include <string_view>

#include "base/local_service.h"
#include "filters/super_filter.h"

namespace lancheng {
namespace {

std::string pool_page(std::string_view, std::string_view) {
    return shipped_record("filters/super_pools.txt");
}

std::string element_container(std::string_view, std::string_view) {
    return std::string(shipped_element_container());
}

}  // namespace

void register_filter_pages() {
    register_local_route(kSuperPoolPath, pool_page);
    register_local_route(kElementContainerPath, element_container);
}

}  // namespace lancheng
