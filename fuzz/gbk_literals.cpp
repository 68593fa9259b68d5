// Copies a C++ source file so that clang compiles it as gcc does with -fexec-charset=GB18030:
// every non-ASCII character of a narrow string or character literal becomes \x escapes of its
// GB18030 bytes (a trail byte 0x5C never meets the lexer as a backslash). Literals with an
// encoding prefix (u8, u, U, L), comments and everything else stay as they are; a raw string's
// characters become raw GB18030 bytes. Usage: gbk_literals IN OUT
#include <iconv.h>

#include <cctype>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string to_gb18030(const std::string& utf8) {
    iconv_t cd = iconv_open("GB18030", "UTF-8");
    std::string out(utf8.size() * 4 + 8, '\0');
    char* src = const_cast<char*>(utf8.data());
    std::size_t src_left = utf8.size();
    char* dst = out.data();
    std::size_t dst_left = out.size();
    const std::size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
    iconv_close(cd);
    if (rc == static_cast<std::size_t>(-1)) return {};
    out.resize(out.size() - dst_left);
    return out;
}

bool is_ident(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    std::ifstream in(argv[1], std::ios::binary);
    const std::string s{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string out;
    std::size_t i = 0;
    auto non_ascii_run = [&](std::size_t from) {
        std::size_t to = from;
        while (to < s.size() && (static_cast<unsigned char>(s[to]) & 0x80)) ++to;
        return to;
    };
    while (i < s.size()) {
        const char c = s[i];
        if (c == '/' && i + 1 < s.size() && s[i + 1] == '/') {
            const std::size_t end = s.find('\n', i);
            const std::size_t stop = end == std::string::npos ? s.size() : end;
            out.append(s, i, stop - i);
            i = stop;
        } else if (c == '/' && i + 1 < s.size() && s[i + 1] == '*') {
            const std::size_t end = s.find("*/", i + 2);
            const std::size_t stop = end == std::string::npos ? s.size() : end + 2;
            out.append(s, i, stop - i);
            i = stop;
        } else if (c == 'R' && i + 1 < s.size() && s[i + 1] == '"' &&
                   (i == 0 || !is_ident(s[i - 1]) || s[i - 1] == '8')) {
            const bool prefixed = i > 0 && is_ident(s[i - 1]);
            const std::size_t open = s.find('(', i + 2);
            const std::string delim = ")" + s.substr(i + 2, open - i - 2) + "\"";
            const std::size_t end = s.find(delim, open);
            const std::size_t stop = end == std::string::npos ? s.size() : end + delim.size();
            const std::string body = s.substr(i, stop - i);
            out += prefixed ? body : to_gb18030(body);
            i = stop;
        } else if (c == '"' || (c == '\'' &&
                                (i == 0 || !std::isxdigit(static_cast<unsigned char>(s[i - 1]))))) {
            // A prefix right before the quote keeps the literal's own encoding.
            const bool prefixed =
                i > 0 && (s[i - 1] == '8' || s[i - 1] == 'u' || s[i - 1] == 'U' || s[i - 1] == 'L');
            out += c;
            ++i;
            while (i < s.size() && s[i] != c && s[i] != '\n') {
                if (s[i] == '\\' && i + 1 < s.size()) {
                    out.append(s, i, 2);
                    i += 2;
                } else if ((static_cast<unsigned char>(s[i]) & 0x80) && !prefixed) {
                    const std::size_t end = non_ascii_run(i);
                    const std::string bytes = to_gb18030(s.substr(i, end - i));
                    if (bytes.empty()) return 1;
                    for (unsigned char b : bytes) {
                        char hex[8];
                        std::snprintf(hex, sizeof hex, "\\x%02X", b);
                        out += hex;
                    }
                    // A hex digit right after would extend the last escape: end the piece.
                    if (c == '"' && end < s.size() &&
                        std::isxdigit(static_cast<unsigned char>(s[end])))
                        out += "\"\"";
                    i = end;
                } else {
                    out += s[i++];
                }
            }
            if (i < s.size()) out += s[i++];
        } else {
            out += c;
            ++i;
        }
    }
    std::ofstream o(argv[2], std::ios::binary | std::ios::trunc);
    o << out;
    return o ? 0 : 1;
}
