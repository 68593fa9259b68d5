#pragma once
// The data directory and the settings file, established once at start-up.
#include <string>
#include <string_view>

namespace lancheng {

inline constexpr std::string_view kNoticeFileName = "用户注意.txt";
inline constexpr std::string_view kNoticeText =
    "本目录为数据保存目录,用户请勿手动修改或删除本目录下任何文件,以免相应的软件运行出错--峦桥软件"
    "\r\n";
inline constexpr std::string_view kSettingsFileName = "Qerlinsoft.p";

struct DataDirectory {
    std::string root;           // ends in "/"
    std::string settings_file;  // full path
    // Empty when the primary root was written; otherwise what the user is told once at the
    // start (GBK): that the data goes to a temporary folder this time, or that the data root
    // cannot be written.
    std::string notice;
};

// Creates the primary root and writes the notice file into it. When that fails:
// - a primary root that is there (it holds the user's data) stays the root, so a full disk or a
//   folder made read-only shows up as failing writes, each said, and never as an empty list
//   somewhere else;
// - only where no primary root exists yet (the first start) does the data go elsewhere: into a
//   private folder made for this run under the temp directory (mode 0700, a fresh name, so no
//   other user can reach or prepare it), with the fallback settings file; when even that
//   cannot be made the primary stays.
// Creates the data subdirectory. The result becomes what data_root() and settings_file()
// answer.
DataDirectory establish_data_directory();

// The data root as established (establishing it on first use).
const std::string& data_root();
// data_root() + product name + "/".
std::string data_subdirectory();
const std::string& settings_file();

}  // namespace lancheng
