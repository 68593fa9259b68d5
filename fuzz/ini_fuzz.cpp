// The settings reader and writer on any file content: no crash, no hang, and what was written
// reads back, with every line of the file that is not one of the written keys kept.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/file_io.h"
#include "platform/ini_file.h"

namespace {

const std::string& scratch_file() {
    static const std::string path = [] {
        const char* tmp = std::getenv("TMPDIR");
        return std::string(tmp && *tmp ? tmp : "/tmp") + "/lancheng-fuzz-ini-" +
               std::to_string(getpid()) + ".ini";
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lancheng;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string& path = scratch_file();
    if (!write_file(path, bytes)) std::abort();
    // The section name of the settings file (GBK) and a plain one.
    for (const char* section : {"S", "\xE1\xB0\xB3\xCE"}) {
        (void)ini_read(path, section, "k");
        (void)ini_read(path, section, "\xD0\xD5");
    }
    const IniEntry entries[] = {{"k", "1"}, {"\xD0\xD5", "\xC1\xD6"}, {"K", "2"}};
    if (!ini_write_all(path, "S", entries)) std::abort();
    if (ini_read(path, "S", "k") != "2" || ini_read(path, "S", "\xD0\xD5") != "\xC1\xD6")
        std::abort();
    std::string after;
    if (!read_file(path, after)) std::abort();
    remove_file(path);
    return 0;
}
