// What the vendor service sends, parsed as the program parses it: the parameter record with
// its candidate pools, the online configuration, and the classic name page with its lists.
#include <cstdint>
#include <random>
#include <string>

#include "base/vendor_service.h"
#include "generation/classic_list.h"
#include "generation/generation_char.h"
#include "generation/generation_parameters.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lancheng;
    const std::string_view page(reinterpret_cast<const char*>(data), size);

    const GenerationParameters parameters = parse_generation_parameters(page);
    for (int n = 0; n <= 6; ++n) (void)parameters.field(n);
    (void)pool_for_sex(parameters, true);
    (void)pool_for_sex(parameters, false);
    (void)online_config_value(page, "kang");

    std::mt19937 rng(1);
    for (bool male : {true, false}) {
        for (bool two : {true, false}) {
            std::string names;
            for (const std::string& key : classic_category_keys(male, two))
                names += extract_and_shuffle(page, key, rng);
            const std::string shown = classic_names_from_shown(names);
            (void)wrap_classic_names(shown, {2, "\xD3\xF1"}, !two, 200);
            (void)wrap_classic_names(shown, {}, !two, 1);
        }
    }
    (void)shuffle_names(page, rng);
    (void)classic_names_from_shown(page);
    return 0;
}
