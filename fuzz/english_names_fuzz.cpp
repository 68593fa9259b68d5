// The English-name service's answer read into rows (any bytes, any length bounds), the page made
// from them, and the local service answering any query: no crash, no hang, and every row within
// the bounds asked for.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/local_service.h"
#include "tools/english_names.h"
#include "tools/local_pages.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lancheng::register_tools_pages();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lancheng;
    if (size < 2) return 0;
    // The first two bytes choose the length bounds, as the window's two lists do (and beyond).
    const int shortest = static_cast<signed char>(data[0]) % 24;
    const int longest = static_cast<signed char>(data[1]) % 24;
    const std::string_view answer(reinterpret_cast<const char*>(data) + 2, size - 2);

    const std::vector<EnglishNameRow> rows = parse_english_answer(answer, shortest, longest);
    for (const EnglishNameRow& row : rows) {
        const auto n = static_cast<int>(row.name.size());
        if (n < shortest || n > longest) std::abort();
    }
    (void)english_name_page(rows);
    (void)parse_english_answer(answer, kEnglishShortest, kEnglishLongest);

    // The same bytes as the keys of a query and as the request itself.
    const InitialKeys keys = initial_keys(answer.substr(0, 6));
    (void)keys_of_initial(answer.substr(0, 1));
    (void)english_result_caption(answer.substr(0, 8));
    const std::string_view third = answer.substr(0, answer.size() / 3);
    (void)local_service_answer(
        english_query_path({std::string(third), keys.key2}, answer.substr(third.size(), 4)));
    (void)local_service_answer(std::string(kEnglishNamePath) + "?" + std::string(answer));
    return 0;
}
