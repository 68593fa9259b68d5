// The poem list and poem page as the program reads them (any bytes as the service's answer), and
// the local service answering any request for them: no crash, no hang, list titles that end
// before the first "/" (a whole character), a grid within its bounds.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/local_service.h"
#include "platform/gbk_text.h"
#include "tools/poetry_corpus.h"
#include "tools/poetry_local_pages.h"
#include "tools/poetry_naming.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The poem database of the main build, when scripts/fuzz.sh found one.
    if (const char* db = std::getenv("LANCHENG_POETRY_DB"); db && *db)
        lancheng::set_poetry_database_path(db);
    lancheng::register_poetry_pages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lancheng;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    for (const PoemListEntry& entry : parse_poem_list(bytes)) {
        if (gbk_find(entry.title, "/") != std::string::npos) std::abort();
        (void)poem_list_id(entry);
        (void)poem_source_title(entry.title);
    }
    (void)poem_page_title(bytes);
    (void)poem_view_page(bytes);
    const std::string cleaned = clean_poem_text(poem_page_body(bytes));
    const AllowedCharGrid grid = build_allowed_grid(cleaned, naming_characters());
    if (grid.size() > kGridRows) std::abort();
    for (const auto& row : grid)
        if (row.size() > kGridColumns) std::abort();
    const std::vector<std::string> ticked = ticked_characters(grid);
    if (ticked.size() >= 2) (void)poetry_excerpt(ticked[0] + ticked[1], cleaned);
    (void)poetry_excerpt(bytes.substr(0, 4), cleaned);

    // The same bytes as what a request carries.
    (void)local_service_answer(poem_list_request(bytes.substr(0, 16)));
    (void)local_service_answer(std::string(kPoemListPath) + "?" + std::string(bytes));
    (void)local_service_answer(std::string(kPoemPagePath) + "?" + std::string(bytes));
    (void)local_service_answer(poem_page_request(bytes.substr(0, 24)));
    return 0;
}
