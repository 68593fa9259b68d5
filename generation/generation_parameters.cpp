/*
 * Keeps the process-wide parameter record behind a mutex and turns record text into its fields.
 * Text is stripped of line ends and split at "/". The service's answer is used only when its field
 * 1 is filled and it has four or more fields; otherwise the shipped copy is parsed. pool_for_sex
 * then reads field 4.
 */
#include "generation/generation_parameters.h"

#include <mutex>

#include "base/vendor_service.h"
#include "platform/data_access.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

std::mutex g_parameters_mutex;
GenerationParameters g_parameters;

// Removes every trailing \r and \n, so "a/b\r\n" parses as the two fields "a" and "b".
std::string strip_line_end(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return std::string(text);
}

}  // namespace

std::string GenerationParameters::field(int n) const {
    if (n < 1 || n > static_cast<int>(fields.size())) return {};
    return fields[n - 1];
}

GenerationParameters parse_generation_parameters(std::string_view record) {
    GenerationParameters parameters;
    const std::string text = strip_line_end(record);
    if (!text.empty()) parameters.fields = gbk_split(text, "/");
    return parameters;
}

GenerationParameters shipped_generation_parameters() {
    return parse_generation_parameters(embedded_data("generation/parameters.txt"));
}

GenerationParameters fetch_generation_parameters() {
    GenerationParameters fetched =
        parse_generation_parameters(fetch_url_bytes(kParameterRecordPath));
    if (fetched.loaded() && fetched.fields.size() >= 4) return fetched;
    return shipped_generation_parameters();
}

const GenerationParameters& generation_parameters() {
    std::lock_guard lock(g_parameters_mutex);
    return g_parameters;
}

void set_generation_parameters(GenerationParameters parameters) {
    std::lock_guard lock(g_parameters_mutex);
    g_parameters = std::move(parameters);
}

std::vector<std::string> pool_for_sex(const GenerationParameters& parameters, bool male) {
    const std::string pools = parameters.field(4);
    const std::size_t divider = gbk_find(pools, "{|}");
    std::string_view part = pools;
    if (male) {
        part = part.substr(0, divider);
    } else {
        // Without "{|}" the boys get all of field 4 (substr up to npos) and the girls nothing. The
        // 3 skips the divider's own bytes, so a\b{|}c\\d gives boys a, b and girls c, d, with the
        // empty item dropped.
        part = divider == std::string_view::npos ? std::string_view{} : part.substr(divider + 3);
    }
    std::vector<std::string> pool;
    for (std::string& item : gbk_split(part, "\\")) {
        if (!item.empty()) pool.push_back(std::move(item));
    }
    return pool;
}

}  // namespace lancheng
