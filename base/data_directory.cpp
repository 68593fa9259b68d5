/*
 * Decides once where the program keeps its data and keeps that choice in mutex-guarded globals
 * that data_root and settings_file read. The choice is the primary root if the notice file can be
 * written there. Otherwise, on a first start only, it is a fresh private temp folder. Reading
 * either value before anything has been established establishes the directory first.
 */
#include "base/data_directory.h"

#include <stdlib.h>

#include <mutex>

#include "base/identity.h"
#include "platform/file_io.h"
#include "platform/paths.h"

namespace lancheng {
namespace {

std::mutex g_directory_mutex;
bool g_established = false;
DataDirectory g_directory;

// 0 when the notice was written, else the error.
int write_notice(const std::string& root) {
    make_directories(root);
    return write_file_error(root + std::string(kNoticeFileName), kNoticeText);
}

// A folder only this user can enter, under the temp directory; empty when none can be made.
std::string private_temp_root() {
    const std::string temp = temp_directory();
    make_directories(temp);
    std::string pattern = native_path(temp + "Qerlin-XXXXXX").string();
    // mkdtemp replaces the XXXXXX in place with a unique name and creates the directory with
    // owner-only permissions, so pattern then holds the path actually made.
    if (::mkdtemp(pattern.data()) == nullptr) return {};
    return gbk_path(pattern) + "/";
}

}  // namespace

DataDirectory establish_data_directory() {
    const std::string primary = primary_data_root();
    DataDirectory dir{primary, primary + std::string(kSettingsFileName), {}};
    // Checked before the notice is written, because write_notice creates the root and would hide
    // whether user data was already there.
    const bool held_data = directory_exists(primary);
    const int error = write_notice(primary);
    if (error != 0) {
        const std::string reason = file_error_message(error);
        if (held_data) {
            dir.notice = "数据目录无法写入（" + reason + "）：" + primary + "\r\n" +
                         "保存的名字和设置将无法写入，请检查磁盘空间和权限。";
        } else if (const std::string temp = private_temp_root(); !temp.empty()) {
            dir.root = temp;
            dir.settings_file = fallback_settings_file();
            dir.notice = "无法建立数据目录（" + reason + "）：" + primary + "\r\n" +
                         "本次运行的数据暂存在 " + temp + "，退出后不再使用。";
        } else {
            dir.notice = "无法建立数据目录（" + reason + "）：" + primary;
        }
    }
    // The product subdirectory is made under whichever root was chosen, even when the notice could
    // not be written.
    make_directories(dir.root + std::string(kProductName) + "/");
    std::lock_guard lock(g_directory_mutex);
    g_directory = dir;
    g_established = true;
    return dir;
}

const std::string& data_root() {
    {
        std::lock_guard lock(g_directory_mutex);
        if (g_established) return g_directory.root;
    }
    establish_data_directory();
    return g_directory.root;
}

std::string data_subdirectory() {
    return data_root() + std::string(kProductName) + "/";
}

const std::string& settings_file() {
    // Called only for its side effect of establishing the directory on first use.
    data_root();
    return g_directory.settings_file;
}

}  // namespace lancheng
