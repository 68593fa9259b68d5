/*
 * Resolves the program's directories from environment variables, then the password database, then
 * fixed defaults. Every directory returned ends in "/", so callers append file and folder names
 * directly.
 */
#include "platform/paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string_view>

#include "platform/codepage.h"

namespace lancheng {
namespace {

// Appends "/" only when it is missing: "/home/a" and "/home/a/" both give "/home/a/", and an empty
// string gives "/".
std::string with_slash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

// An environment directory that is set, absolute and not empty (the XDG rule); else empty.
std::string env_directory(const char* name) {
    const char* value = std::getenv(name);
    // An empty value also fails here, since its first char is the terminating zero rather than
    // '/'.
    if (value == nullptr || value[0] != '/') return {};
    return utf8_to_path(value);
}

}  // namespace

std::string home_directory() {
    if (std::string home = env_directory("HOME"); !home.empty()) return with_slash(home);
    if (const passwd* pw = getpwuid(getuid()); pw != nullptr && pw->pw_dir != nullptr)
        return with_slash(utf8_to_path(pw->pw_dir));
    // With neither HOME nor a password entry, the data root becomes "/.local/share/Qerlin/".
    return "/";
}

std::string primary_data_root() {
    std::string base = env_directory("XDG_DATA_HOME");
    base = base.empty() ? home_directory() + ".local/share/" : with_slash(base);
    return base + "Qerlin/";
}

std::string fallback_settings_file() {
    std::string base = env_directory("XDG_CONFIG_HOME");
    base = base.empty() ? home_directory() + ".config/" : with_slash(base);
    return base + "Vorbel.txt";
}

std::string temp_directory() {
    if (std::string tmp = env_directory("TMPDIR"); !tmp.empty()) return with_slash(tmp);
    return "/tmp/";
}

}  // namespace lancheng
