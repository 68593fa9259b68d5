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
};

// Creates the primary root and writes the notice file into it; falls back to the fallback
// root and the fallback settings file when that fails. Creates the data subdirectory.
// Never fails: a directory that cannot be created shows up later as failing writes.
// The result becomes what data_root() and settings_file() answer.
DataDirectory establish_data_directory();

// The data root as established (establishing it on first use).
const std::string& data_root();
// data_root() + product name + "/".
std::string data_subdirectory();
const std::string& settings_file();

}  // namespace lancheng
