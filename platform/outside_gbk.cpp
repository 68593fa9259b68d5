#include "platform/outside_gbk.h"

#include "platform/codepage.h"

namespace lancheng {
namespace {

// Length of the UTF-8 sequence announced by a lead byte (1 for anything that is not a lead).
std::size_t sequence_length(unsigned char c) {
    if (c >= 0xF0 && c <= 0xF4) return 4;
    if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    return 1;
}

}  // namespace

std::string first_outside_gbk(std::string_view utf8) {
    if (fits_gbk(utf8)) return {};
    for (std::size_t i = 0; i < utf8.size();) {
        std::size_t n = sequence_length(static_cast<unsigned char>(utf8[i]));
        if (n > utf8.size() - i) n = utf8.size() - i;
        const std::string_view one = utf8.substr(i, n);
        if (fits_gbk(one)) {
            i += n;
            continue;
        }
        // GB18030 holds all of Unicode: what it refuses is no UTF-8.
        return utf8_to_gb18030(one).lossless ? std::string(one) : std::string("\xEF\xBF\xBD");
    }
    return "\xEF\xBF\xBD";  // only a sequence split across characters can land here
}

std::string outside_gbk_message(std::string_view utf8_char) {
    // Spelled in UTF-8: the narrow literals of this program are GBK.
    const auto* open = u8"「";
    const auto* rest = u8"」超出本软件字库，请换一个字";
    std::string message = reinterpret_cast<const char*>(open);
    message += utf8_char;
    message += reinterpret_cast<const char*>(rest);
    return message;
}

}  // namespace lancheng
