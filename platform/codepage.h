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

// The same two conversions done by the C library's converter for the whole text. The ones above
// read the GBK code table compiled into the program (platform/gbk_table.h), which holds what
// this converter answers, and hand it any text with a unit the table does not hold, so they
// answer the same bytes; these are kept to compare against.
namespace codepage_reference {
Converted gbk_to_utf8(std::string_view gbk);
Converted utf8_to_gbk(std::string_view utf8);
}  // namespace codepage_reference

// GB18030 <-> UTF-8, the form of paths (platform/file_io.h): GBK for GBK characters, and each byte
// of a name that is no UTF-8 kept in a unit GB18030 leaves unassigned, so no file name changes.
Converted gb18030_to_utf8(std::string_view gb18030);
Converted utf8_to_gb18030(std::string_view utf8);
inline std::string path_to_utf8(std::string_view path) {
    return gb18030_to_utf8(path).text;
}
inline std::string utf8_to_path(std::string_view utf8) {
    return utf8_to_gb18030(utf8).text;
}

// True when the UTF-8 text has a GBK form: valid UTF-8, every character in GBK.
inline bool fits_gbk(std::string_view utf8) {
    return utf8_to_gbk(utf8).lossless;
}

// Shorthands that keep only the text.
inline std::string to_utf8(std::string_view gbk) {
    return gbk_to_utf8(gbk).text;
}
inline std::string to_gbk(std::string_view utf8) {
    return utf8_to_gbk(utf8).text;
}

}  // namespace lancheng
