/*
 * Sends requests either to the local service or to an HTTP server. The address comes from a
 * process override when one is set, otherwise from the settings file, and relative paths are
 * joined to it. The file also parses "key=value" configuration text.
 */
#include "base/vendor_service.h"

#include <mutex>
#include <optional>

#include "base/local_service.h"
#include "base/settings.h"
#include "platform/http_fetch.h"

namespace lancheng {
namespace {

std::mutex g_vendor_mutex;
std::optional<std::string> g_override;

bool is_absolute_url(std::string_view url) {
    return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace

std::string vendor_server_address() {
    {
        std::lock_guard lock(g_vendor_mutex);
        // An override holds even when empty, which forces the local service whatever the setting
        // says.
        if (g_override) return *g_override;
    }
    return settings_read(kServerAddressKey);
}

void set_vendor_server_address(std::string_view address, bool use_setting) {
    std::lock_guard lock(g_vendor_mutex);
    if (use_setting)
        g_override.reset();
    else
        g_override = std::string(address);
}

std::string fetch_url_bytes(std::string_view url) {
    // Full addresses bypass both the server setting and the local service.
    if (is_absolute_url(url)) return http_get(url);
    std::string server = vendor_server_address();
    if (server.empty()) return local_service_answer(url);
    if (!is_absolute_url(server)) server = "http://" + server;
    while (!server.empty() && server.back() == '/') server.pop_back();
    std::string full = server;
    if (url.empty() || url.front() != '/') full += '/';
    full += url;
    return http_get(full);
}

bool fetch_uses_network(std::string_view url) {
    return is_absolute_url(url) || !vendor_server_address().empty();
}

std::string online_config_value(std::string_view config, std::string_view key) {
    std::size_t pos = 0;
    while (pos < config.size()) {
        std::size_t nl = config.find('\n', pos);
        if (nl == std::string_view::npos) nl = config.size();
        std::string_view line = config.substr(pos, nl - pos);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        pos = nl + 1;
        const std::size_t eq = line.find('=');
        // The first line whose text before its first '=' equals key wins; lines without '=' are
        // skipped, and a trailing CR is removed so CRLF text reads the same.
        if (eq != std::string_view::npos && line.substr(0, eq) == key)
            return std::string(line.substr(eq + 1));
    }
    return {};
}

}  // namespace lancheng
