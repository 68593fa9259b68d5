// The code page conversions and the character-aware GBK helpers on any bytes: no crash, no
// hang, the table-driven conversions equal to the C library's, characters that cover the input
// exactly, and GB18030 (the form of paths) lossless.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/codepage.h"
#include "platform/gbk_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace lancheng;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const Converted from_gbk = gbk_to_utf8(bytes);
    const Converted to_gbk_text = utf8_to_gbk(bytes);
    const Converted from_gbk_ref = codepage_reference::gbk_to_utf8(bytes);
    const Converted to_gbk_ref = codepage_reference::utf8_to_gbk(bytes);
    if (from_gbk.text != from_gbk_ref.text || from_gbk.lossless != from_gbk_ref.lossless ||
        to_gbk_text.text != to_gbk_ref.text || to_gbk_text.lossless != to_gbk_ref.lossless)
        std::abort();
    // Valid GBK comes back byte for byte.
    if (from_gbk.lossless && utf8_to_gbk(from_gbk.text).text != bytes) std::abort();
    (void)gbk_to_utf8(to_gbk_text.text);

    // Any UTF-8 text survives the path form unchanged.
    const Converted path = utf8_to_gb18030(bytes);
    if (path.lossless && gb18030_to_utf8(path.text).text != bytes) std::abort();
    (void)gb18030_to_utf8(bytes);

    std::string joined;
    for (std::string_view ch : gbk_chars(bytes)) joined += ch;
    if (joined != bytes || gbk_char_count(bytes) > bytes.size()) std::abort();

    // The first byte picks a separator from the rest.
    if (!bytes.empty()) {
        const std::string_view rest = bytes.substr(1);
        const std::string_view sep = rest.substr(0, static_cast<unsigned char>(bytes[0]) % 3);
        if (!sep.empty()) {
            (void)gbk_split(rest, sep);
            (void)gbk_replace_all(rest, sep, "\xA1\xA1");
        }
        (void)gbk_find(rest, "/");
        (void)read_leading_number(rest);
    }
    return 0;
}
