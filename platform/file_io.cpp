#include "platform/file_io.h"

#include <fstream>
#include <iterator>
#include <system_error>

#include "platform/codepage.h"

namespace lancheng {

std::filesystem::path native_path(std::string_view gbk_path) {
    return std::filesystem::path(to_utf8(gbk_path));
}

std::string gbk_path(const std::filesystem::path& native) {
    return to_gbk(native.string());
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

bool write_file(std::string_view path, std::string_view bytes) {
    const auto target = native_path(path);
    auto temp = target;
    temp += ".tmp~";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return false;
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ec;
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, target, ec);
    if (ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

bool remove_file(std::string_view path) {
    std::error_code ec;
    return std::filesystem::remove(native_path(path), ec);
}

}  // namespace lancheng
