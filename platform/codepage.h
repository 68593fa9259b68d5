#pragma once
// GBK (code page 936) <-> UTF-8. Inside the program every text is GBK; these are the edges.
#include <string>
#include <string_view>

namespace lancheng {

struct Converted {
    std::string text;
    bool lossless = true;  // false when a byte sequence was invalid or truncated and got replaced
};

// Invalid or truncated GBK becomes U+FFFD, one per bad unit; never throws, never loops.
Converted gbk_to_utf8(std::string_view gbk);
// Invalid UTF-8 and characters GBK lacks become "?"; never throws, never loops.
Converted utf8_to_gbk(std::string_view utf8);

// Shorthands that keep only the text.
inline std::string to_utf8(std::string_view gbk) {
    return gbk_to_utf8(gbk).text;
}
inline std::string to_gbk(std::string_view utf8) {
    return utf8_to_gbk(utf8).text;
}

}  // namespace lancheng
