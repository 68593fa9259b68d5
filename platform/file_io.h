#pragma once
// File access for program paths. Paths inside the program are GB18030 byte strings: GBK for
// every GBK character (they are built from GBK texts such as the surname), four-byte units for
// the rest of Unicode, so every name the file system holds survives the round trip. The file
// system sees them as UTF-8 (see path_to_utf8 / utf8_to_path in platform/codepage.h).
#include <filesystem>
#include <string>
#include <string_view>

namespace lancheng {

// Directory separator, the last character of every directory value.
inline constexpr char kPathSeparator = '/';

std::filesystem::path native_path(std::string_view gbk_path);
// The program form of a native (UTF-8) path; lossless.
std::string gbk_path(const std::filesystem::path& native);

bool file_exists(std::string_view gbk_path);
bool directory_exists(std::string_view gbk_path);
// Creates the directory and its parents; true when it exists afterwards.
bool make_directories(std::string_view gbk_path);
// Whole file into out; false (out empty) when it cannot be read.
bool read_file(std::string_view gbk_path, std::string& out);
// Replaces the file with bytes; written to a temporary file of a name no other writer uses
// (process, counter and random bits, created exclusively) and renamed over the old one, so a
// failed write never leaves a half file behind and concurrent writers never trip over each
// other. A transient error (interrupted, busy) is retried; only a lasting one is a failure.
bool write_file(std::string_view gbk_path, std::string_view bytes);
// The same, giving the reason of a failure (the system's error text); empty on success.
std::string write_file_reason(std::string_view gbk_path, std::string_view bytes);
// A fresh name for a temporary file beside path, for writers that build a file elsewhere and
// rename it into place (the name is not reserved: create it with an exclusive open).
std::string unique_temp_path(std::string_view gbk_path);
bool remove_file(std::string_view gbk_path);

}  // namespace lancheng
