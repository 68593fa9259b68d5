#include "platform/codepage.h"

#include <iconv.h>

#include <cerrno>

namespace lancheng {
namespace {

class Iconv {
  public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

  private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence announced by a lead byte (1 for anything that is not a lead).
std::size_t utf8_sequence_length(unsigned char c) {
    if (c >= 0xF0 && c <= 0xF4) return 4;
    if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    return 1;
}

// Runs iconv over the whole input; on a bad unit appends the replacement and skips the unit.
Converted convert(iconv_t cd, std::string_view in, std::string_view replacement, bool from_gbk) {
    Converted result;
    std::string& out = result.text;
    out.resize(in.size() * 2 + 8);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    std::size_t used = 0;
    while (src_left > 0) {
        char* dst = out.data() + used;
        std::size_t dst_left = out.size() - used;
        const std::size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
        used = out.size() - dst_left;
        if (rc != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2 + 16);
            continue;
        }
        // EILSEQ (invalid or unmappable) or EINVAL (truncated at the end): replace one unit.
        result.lossless = false;
        if (out.size() - used < replacement.size()) out.resize(out.size() * 2 + 16);
        out.replace(used, replacement.size(), replacement);
        used += replacement.size();
        std::size_t skip = 1;
        if (!from_gbk) {
            skip = utf8_sequence_length(static_cast<unsigned char>(*src));
            // Do not swallow the start of the next character when the sequence is short.
            for (std::size_t k = 1; k < skip; ++k) {
                if (k >= src_left || (static_cast<unsigned char>(src[k]) & 0xC0) != 0x80) {
                    skip = k;
                    break;
                }
            }
        } else if (errno == EILSEQ && src_left >= 2 && static_cast<unsigned char>(src[0]) >= 0x81 &&
                   static_cast<unsigned char>(src[0]) <= 0xFE &&
                   static_cast<unsigned char>(src[1]) >= 0x40 &&
                   static_cast<unsigned char>(src[1]) != 0x7F &&
                   static_cast<unsigned char>(src[1]) != 0xFF) {
            skip = 2;  // a well-formed pair with no character assigned: one unit of two bytes
        }
        if (skip > src_left) skip = src_left;
        src += skip;
        src_left -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(used);
    return result;
}

}  // namespace

Converted gbk_to_utf8(std::string_view gbk) {
    thread_local Iconv cd("UTF-8", "GBK");
    if (!cd.ok()) return {std::string(gbk), false};
    return convert(cd.get(), gbk, "\xEF\xBF\xBD", true);
}

Converted utf8_to_gbk(std::string_view utf8) {
    thread_local Iconv cd("GBK", "UTF-8");
    if (!cd.ok()) return {std::string(utf8), false};
    return convert(cd.get(), utf8, "?", false);
}

Converted gb18030_to_utf8(std::string_view gb18030) {
    thread_local Iconv cd("UTF-8", "GB18030");
    if (!cd.ok()) return {std::string(gb18030), false};
    return convert(cd.get(), gb18030, "\xEF\xBF\xBD", true);
}

Converted utf8_to_gb18030(std::string_view utf8) {
    thread_local Iconv cd("GB18030", "UTF-8");
    if (!cd.ok()) return {std::string(utf8), false};
    return convert(cd.get(), utf8, "?", false);
}

}  // namespace lancheng
