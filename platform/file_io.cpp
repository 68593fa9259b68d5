#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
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

std::string write_file_reason(std::string_view path, std::string_view bytes) {
    const std::string target = native_path(path).string();
    int fd = -1;
    std::string temp;
    int error = 0;
    for (int attempt = 0; attempt < kTries; ++attempt) {
        temp = temp_candidate(target);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) break;
        error = errno;
        if (error == EEXIST) continue;  // taken by someone else: another name
        if (!transient(error)) return error_text(error);
        pause_before_retry();
    }
    if (fd < 0) return error_text(error);
    const bool written = write_all(fd, bytes, error);
    if (::close(fd) != 0 && written && errno != EINTR) error = errno;
    if (!written || error != 0) {
        ::unlink(temp.c_str());
        return error_text(error);
    }
    for (int attempt = 0; attempt < kTries; ++attempt) {
        if (::rename(temp.c_str(), target.c_str()) == 0) return {};
        error = errno;
        if (!transient(error)) break;
        pause_before_retry();
    }
    ::unlink(temp.c_str());
    return error_text(error);
}

bool write_file(std::string_view path, std::string_view bytes) {
    return write_file_reason(path, bytes).empty();
}

bool remove_file(std::string_view path) {
    std::error_code ec;
    return std::filesystem::remove(native_path(path), ec);
}

}  // namespace lancheng
