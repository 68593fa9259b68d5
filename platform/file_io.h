#pragma once
// File access for GBK paths. Paths inside the program are GBK byte strings (they are built
// from GBK texts such as the surname); the file system sees them as UTF-8.
#include <filesystem>
#include <string>
#include <string_view>

namespace lancheng {

// Directory separator, the last character of every directory value.
inline constexpr char kPathSeparator = '/';

std::filesystem::path native_path(std::string_view gbk_path);
// The GBK form of a native (UTF-8) path.
std::string gbk_path(const std::filesystem::path& native);

bool file_exists(std::string_view gbk_path);
bool directory_exists(std::string_view gbk_path);
// Creates the directory and its parents; true when it exists afterwards.
bool make_directories(std::string_view gbk_path);
// Whole file into out; false (out empty) when it cannot be read.
bool read_file(std::string_view gbk_path, std::string& out);
// Replaces the file with bytes; written to a temporary file first and renamed over the old
// one, so a failed write never leaves a half file behind.
bool write_file(std::string_view gbk_path, std::string_view bytes);
bool remove_file(std::string_view gbk_path);

}  // namespace lancheng
