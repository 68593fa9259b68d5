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

enum class FileRead {
    read,    // out holds the whole file
    absent,  // no file there (nor the folder it would be in); out empty
    failed,  // something is there but could not be read (error set); out empty
};
// Whole file into out, telling a missing file from one that cannot be read: a caller that
// would write the file back must not take an unreadable file for an empty one.
FileRead read_file_checked(std::string_view gbk_path, std::string& out, int& error);
// Replaces the file with bytes; written to a temporary file of a name no other writer uses
// (process, counter and random bits, created exclusively) and renamed over the old one, so a
// failed write never leaves a half file behind and concurrent writers never trip over each
// other. A transient error (interrupted, busy) is retried; only a lasting one is a failure.
// A file that is there keeps its permission bits, and a symbolic link stays a link: the file
// it points to is replaced. Temporary files that writers killed on the way left beside the
// file (their process is gone) are removed after a successful write.
bool write_file(std::string_view gbk_path, std::string_view bytes);
// The same, giving the reason of a failure (the system's error text); empty on success.
std::string write_file_reason(std::string_view gbk_path, std::string_view bytes);
// The same, giving the error number of a failure; 0 on success.
int write_file_error(std::string_view gbk_path, std::string_view bytes);
// The file a path names once symbolic links are followed (the path itself when it is no link,
// or names nothing yet); empty with error set when the links loop or cannot be read.
std::string link_target(std::string_view gbk_path, int& error);
// A GBK message for an error number of a file operation ("磁盘已满" for a full disk), with the
// system's text after it for the rarer ones.
std::string file_error_message(int error);

// An exclusive lock held by this object (flock on a lock file beside path, named
// "." + file name + ".lock"), for read-modify-write of one file by several threads or
// processes. Waits for the lock; locked() is false when no lock file could be made, which
// happens where the folder cannot be written (then no write there can succeed either).
class FileLock {
  public:
    explicit FileLock(std::string_view gbk_path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    bool locked() const { return fd_ >= 0; }

  private:
    int fd_ = -1;
};
// A fresh name for a temporary file beside path, for writers that build a file elsewhere and
// rename it into place (the name is not reserved: create it with an exclusive open).
std::string unique_temp_path(std::string_view gbk_path);
bool remove_file(std::string_view gbk_path);
// Moves a finished file (built under unique_temp_path) to path unless a file is there already:
// 0 when it was placed, EEXIST when another writer placed its own first (temp is then
// removed and the caller takes what is there), else the error (temp removed too). For stores
// that two processes may create at the same time: neither replaces the other's.
int place_new_file(std::string_view gbk_temp, std::string_view gbk_path);
// Moves a damaged file out of the way, to path + ".damaged-N" with the first N not taken,
// never replacing anything: the new path, or empty with error set (ENOENT: the file was gone
// already, moved by another process).
std::string move_aside(std::string_view gbk_path, int& error);
// True for a regular file of 0 bytes: what a store creation killed half-way in older versions
// left behind, taken for no store at all.
bool is_empty_file(std::string_view gbk_path);

}  // namespace lancheng
