#include "base/data_directory.h"

#include <mutex>

#include "base/identity.h"
#include "platform/file_io.h"
#include "platform/paths.h"

namespace lancheng {
namespace {

std::mutex g_mutex;
bool g_established = false;
DataDirectory g_directory;

bool write_notice(const std::string& root) {
    make_directories(root);
    return write_file(root + std::string(kNoticeFileName), kNoticeText);
}

}  // namespace

DataDirectory establish_data_directory() {
    const std::string primary = primary_data_root();
    DataDirectory dir;
    // The settings follow the first notice write, the data root the second one, so a drive
    // that stops accepting writes in between still gets a consistent pair on the next start.
    dir.settings_file =
        write_notice(primary) ? primary + std::string(kSettingsFileName) : fallback_settings_file();
    if (write_notice(primary)) {
        dir.root = primary;
    } else {
        dir.root = fallback_data_root();
        make_directories(dir.root);
    }
    make_directories(dir.root + std::string(kProductName) + "/");
    std::lock_guard lock(g_mutex);
    g_directory = dir;
    g_established = true;
    return dir;
}

const std::string& data_root() {
    {
        std::lock_guard lock(g_mutex);
        if (g_established) return g_directory.root;
    }
    establish_data_directory();
    return g_directory.root;
}

std::string data_subdirectory() {
    return data_root() + std::string(kProductName) + "/";
}

const std::string& settings_file() {
    data_root();
    return g_directory.settings_file;
}

}  // namespace lancheng
