#include "base/online_configuration.h"

#include <mutex>
#include <optional>

#include "base/vendor_service.h"

namespace lancheng {
namespace {

std::mutex g_configuration_mutex;
std::optional<std::string> g_config;

}  // namespace

void load_online_configuration() {
    // Fetch outside the lock: a slow server must not block readers of the kept value.
    std::string config = fetch_url_bytes(kOnlineConfigPath);
    std::lock_guard lock(g_configuration_mutex);
    g_config = std::move(config);
}

std::string online_configuration_value(std::string_view key) {
    {
        std::lock_guard lock(g_configuration_mutex);
        if (g_config) return online_config_value(*g_config, key);
    }
    load_online_configuration();
    std::lock_guard lock(g_configuration_mutex);
    return online_config_value(*g_config, key);
}

}  // namespace lancheng
