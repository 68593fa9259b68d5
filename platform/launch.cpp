/*
 * Finds executables on PATH and starts them with posix_spawn, passing arguments as an array.
 * launch_first tries candidate names in order and spawns the first one found, reaping it on a
 * detached thread. If none can be started, it returns a GBK message listing the names. The three
 * openers supply their candidate lists and convert their argument to UTF-8 first.
 */
#include "platform/launch.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <thread>

#include "platform/codepage.h"

extern char** environ;

namespace lancheng {

std::string find_program(std::string_view program) {
    // A name containing '/' is taken as a path and only checked for execute permission; there is
    // no PATH search.
    if (program.find('/') != std::string_view::npos) {
        return access(std::string(program).c_str(), X_OK) == 0 ? std::string(program) : "";
    }
    const char* path = std::getenv("PATH");
    // An unset PATH falls back to a fixed list. Empty entries are skipped, so "/usr/bin::/bin"
    // tries /usr/bin, then /bin.
    std::string_view dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    while (!dirs.empty()) {
        const std::size_t colon = dirs.find(':');
        std::string dir(dirs.substr(0, colon));
        dirs = colon == std::string_view::npos ? std::string_view{} : dirs.substr(colon + 1);
        if (dir.empty()) continue;
        std::string full = dir + "/" + std::string(program);
        struct stat st {};
        // Requiring a regular file keeps a searchable directory of the same name from matching.
        if (stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode) && access(full.c_str(), X_OK) == 0)
            return full;
    }
    return {};
}

std::string launch_first(const std::vector<std::string>& candidates,
                         const std::vector<std::string>& args) {
    for (const std::string& candidate : candidates) {
        const std::string exe = find_program(candidate);
        if (exe.empty()) continue;
        std::vector<std::string> argv_text{exe};
        argv_text.insert(argv_text.end(), args.begin(), args.end());
        std::vector<char*> argv;
        // argv points into argv_text's strings, which outlive the posix_spawn call; the array ends
        // with the null that spawn requires.
        for (auto& a : argv_text) argv.push_back(a.data());
        argv.push_back(nullptr);
        pid_t pid = 0;
        // A spawn failure moves on to the next candidate instead of giving up.
        if (posix_spawn(&pid, exe.c_str(), nullptr, nullptr, argv.data(), environ) != 0) continue;
        // Reap the child when it ends so it leaves no zombie behind.
        std::thread([pid] {
            int status = 0;
            waitpid(pid, &status, 0);
        }).detach();
        return {};
    }
    std::string names;
    // Names are joined with "、" after conversion to GBK, so the message is GBK throughout.
    for (const auto& c : candidates) names += (names.empty() ? "" : "、") + to_gbk(c);
    return "找不到可以使用的程序（" + names + "），请先安装其中之一。";
}

std::string open_text_file(std::string_view gbk_path) {
    std::vector<std::string> candidates;
    // A non-empty LANCHENG_EDITOR is tried before the built-in list.
    if (const char* visual = std::getenv("LANCHENG_EDITOR"); visual && *visual)
        candidates.emplace_back(visual);
    for (const char* c :
         {"xdg-open", "gedit", "gnome-text-editor", "mousepad", "kate", "pluma", "xed", "leafpad"})
        candidates.emplace_back(c);
    return launch_first(candidates, {path_to_utf8(gbk_path)});
}

std::string open_in_browser(std::string_view url) {
    return launch_first({"xdg-open", "sensible-browser", "x-www-browser", "chromium", "firefox"},
                        {to_utf8(url)});
}

std::string start_calculator() {
    return launch_first({"gnome-calculator", "kcalc", "galculator", "mate-calc", "xcalc"}, {});
}

}  // namespace lancheng
