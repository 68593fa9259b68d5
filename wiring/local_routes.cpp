/*
 * Registers every subsystem's local pages exactly once, in a fixed order. std::call_once also
 * makes concurrent first callers wait until the registration has finished.
 */
#include "wiring/local_routes.h"

#include <mutex>

#include "chars/local_pages.h"
#include "filters/local_pages.h"
#include "generation/local_pages.h"
#include "knowledge/local_pages.h"
#include "tools/local_pages.h"
#include "tools/poetry_local_pages.h"

namespace lancheng {

void install_local_service() {
    static std::once_flag once;
    std::call_once(once, [] {
        register_char_pages();
        register_generation_pages();
        register_filter_pages();
        register_tools_pages();
        register_poetry_pages();
        register_knowledge_pages();
    });
}

}  // namespace lancheng
