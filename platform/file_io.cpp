#include "platform/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <random>
#include <system_error>
#include <thread>

#include "platform/codepage.h"

namespace lancheng {
namespace {

// Errors that say "try again", not "this place cannot be written".
bool transient(int error) {
    return error == EINTR || error == EAGAIN || error == EBUSY || error == ETXTBSY;
}

// Up to this many tries for a transient error, with a short pause between them.
constexpr int kTries = 20;
void pause_before_retry() {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

std::string error_text(int error) {
    return std::strerror(error);
}

// A name for a temporary file beside target that no other thread or process uses: the
// process id, a counter and random bits, created with O_EXCL so a clash is noticed.
std::string temp_candidate(const std::string& target) {
    static std::atomic<unsigned> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}() ^
                                        static_cast<std::uint64_t>(getpid()) << 32};
    const std::size_t slash = target.rfind('/');
    const std::string dir = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, ".%d.%u.%08llx.tmp~", static_cast<int>(getpid()),
                  counter.fetch_add(1), static_cast<unsigned long long>(random() & 0xFFFFFFFFu));
    return dir + "." + name + suffix;
}

// The folder part (with its final "/") and the name part of a native path.
std::pair<std::string, std::string> split_path(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return {"", path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// The file a native path names with every symbolic link followed; the path itself when it
// names nothing (yet). Empty with error set when links loop or one cannot be read.
std::string resolve_links(std::string path, int& error) {
    for (int hops = 0; hops < 40; ++hops) {
        struct stat st;
        if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
        std::string target(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 1, '\0');
        const ssize_t n = ::readlink(path.c_str(), target.data(), target.size());
        if (n < 0 || static_cast<std::size_t>(n) >= target.size()) {
            error = n < 0 ? errno : ENAMETOOLONG;
            return {};
        }
        target.resize(static_cast<std::size_t>(n));
        path = target.starts_with('/') ? target : split_path(path).first + target;
    }
    error = ELOOP;
    return {};
}

// Removes the temporary files beside target (see temp_candidate) whose writing process is
// gone: a writer killed between creating and renaming its copy leaves it behind, holding the
// list as it was then, removed names included.
void remove_abandoned_temps(const std::string& target) {
    const auto [dir, name] = split_path(target);
    const std::string prefix = "." + name + ".";
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (d == nullptr) return;
    while (const dirent* e = ::readdir(d)) {
        const std::string_view entry = e->d_name;
        if (!entry.starts_with(prefix) || !entry.ends_with(".tmp~")) continue;
        const std::string rest(entry.substr(prefix.size()));
        char* end = nullptr;
        const long pid = std::strtol(rest.c_str(), &end, 10);
        if (end == rest.c_str() || *end != '.' || pid <= 0 || pid == getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH)
            ::unlink((dir + std::string(entry)).c_str());
    }
    ::closedir(d);
}

// rename() that never replaces: 0, or the error (EEXIST when to is taken). A file system
// without the flag gets a hard link and an unlink, which fail the same way.
int rename_no_replace(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        if (::link(from.c_str(), to.c_str()) != 0) return errno;
        ::unlink(from.c_str());
        error = 0;
    }
    return error;
}

bool write_all(int fd, std::string_view bytes, int& error) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR || errno == EAGAIN) continue;
            error = errno;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

}  // namespace

std::filesystem::path native_path(std::string_view gbk_path) {
    return std::filesystem::path(path_to_utf8(gbk_path));
}

std::string gbk_path(const std::filesystem::path& native) {
    return utf8_to_path(native.string());
}

bool file_exists(std::string_view path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(native_path(path), ec);
}

bool directory_exists(std::string_view path) {
    std::error_code ec;
    return std::filesystem::is_directory(native_path(path), ec);
}

bool make_directories(std::string_view path) {
    std::error_code ec;
    const auto p = native_path(path);
    std::filesystem::create_directories(p, ec);
    return std::filesystem::is_directory(p, ec);
}

bool read_file(std::string_view path, std::string& out) {
    out.clear();
    std::ifstream in(native_path(path), std::ios::binary);
    if (!in) return false;
    out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

std::string unique_temp_path(std::string_view path) {
    return utf8_to_path(temp_candidate(native_path(path).string()));
}

int write_file_error(std::string_view path, std::string_view bytes) {
    int error = 0;
    const std::string target = resolve_links(native_path(path).string(), error);
    if (target.empty()) return error;
    struct stat existing;
    const bool exists = ::stat(target.c_str(), &existing) == 0 && S_ISREG(existing.st_mode);
    int fd = -1;
    std::string temp;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        temp = temp_candidate(target);
        // The copy of a file that is there opens private and takes the file's bits below.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, exists ? 0600 : 0666);
        if (fd >= 0) break;
        error = errno;
        if (error == EEXIST) continue;  // taken by someone else: another name
        if (!transient(error)) return error;
        pause_before_retry();
    }
    if (fd < 0) return error;
    error = 0;
    if (exists && ::fchmod(fd, existing.st_mode & 07777) != 0) error = errno;
    const bool written = error == 0 && write_all(fd, bytes, error);
    if (::close(fd) != 0 && written && errno != EINTR) error = errno;
    if (!written || error != 0) {
        ::unlink(temp.c_str());
        return error;
    }
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (::rename(temp.c_str(), target.c_str()) == 0) {
            remove_abandoned_temps(target);
            return 0;
        }
        error = errno;
        if (!transient(error)) break;
        pause_before_retry();
    }
    ::unlink(temp.c_str());
    return error;
}

std::string write_file_reason(std::string_view path, std::string_view bytes) {
    const int error = write_file_error(path, bytes);
    return error == 0 ? std::string() : error_text(error);
}

bool write_file(std::string_view path, std::string_view bytes) {
    return write_file_error(path, bytes) == 0;
}

FileRead read_file_checked(std::string_view path, std::string& out, int& error) {
    out.clear();
    const int fd = ::open(native_path(path).string().c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = errno;
        return error == ENOENT || error == ENOTDIR ? FileRead::absent : FileRead::failed;
    }
    struct stat st;
    FileRead result = FileRead::read;
    if (::fstat(fd, &st) != 0 || S_ISDIR(st.st_mode)) {
        error = S_ISDIR(st.st_mode) ? EISDIR : errno;
        result = FileRead::failed;
    }
    char buffer[65536];
    while (result == FileRead::read) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n > 0) {
            out.append(buffer, static_cast<std::size_t>(n));
        } else if (errno != EINTR) {
            error = errno;
            result = FileRead::failed;
        }
    }
    ::close(fd);
    if (result != FileRead::read) out.clear();
    return result;
}

std::string link_target(std::string_view path, int& error) {
    const std::string target = resolve_links(native_path(path).string(), error);
    return target.empty() ? std::string() : utf8_to_path(target);
}

std::string file_error_message(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "磁盘已满";
        case EACCES:
        case EPERM:
            return "没有读写权限";
        case EROFS:
            return "磁盘只读";
        default:
            return to_gbk(error_text(error));
    }
}

FileLock::FileLock(std::string_view path) {
    int error = 0;
    const std::string target = resolve_links(native_path(path).string(), error);
    if (target.empty()) return;
    const auto [dir, name] = split_path(target);
    fd_ = ::open((dir + "." + name + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd_ < 0) return;
    while (::flock(fd_, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd_);
            fd_ = -1;
            return;
        }
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor releases the lock
}

int place_new_file(std::string_view temp, std::string_view path) {
    const std::string from = native_path(temp).string(), to = native_path(path).string();
    const int error = rename_no_replace(from, to);
    if (error != 0) ::unlink(from.c_str());
    return error;
}

std::string move_aside(std::string_view path, int& error) {
    const std::string from = native_path(path).string();
    for (int n = 1; n < 1000; ++n) {
        const std::string aside = std::string(path) + ".damaged-" + std::to_string(n);
        error = rename_no_replace(from, native_path(aside).string());
        if (error == 0) return aside;
        if (error != EEXIST) return {};
    }
    return {};
}

bool is_empty_file(std::string_view path) {
    struct stat st;
    return ::stat(native_path(path).string().c_str(), &st) == 0 && S_ISREG(st.st_mode) &&
           st.st_size == 0;
}

bool remove_file(std::string_view path) {
    std::error_code ec;
    return std::filesystem::remove(native_path(path), ec);
}

}  // namespace lancheng
