// Build tool: turns one data file into a C++ source holding its bytes.
// Usage: embed_data gbk|raw INPUT OUTPUT SYMBOL
// In gbk mode the input must be UTF-8 and every character must exist in GBK; the tool stops
// with the file and line of the first character that does not.
#include <iconv.h>

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

// The whole input is converted in one iconv call. On failure, the line is found by counting
// newlines before the byte where conversion stopped. The output buffer is sized from the input,
// because GBK needs no more bytes for a character than UTF-8 does.
static bool to_gbk(const std::string& in, std::string& out, const char* path) {
    iconv_t cd = iconv_open("GBK", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        std::cerr << "embed_data: iconv has no GBK converter\n";
        return false;
    }
    out.assign(in.size() + 16, '\0');
    char* src = const_cast<char*>(in.data());
    size_t src_left = in.size();
    char* dst = out.data();
    size_t dst_left = out.size();
    bool ok = true;
    while (src_left > 0) {
        if (iconv(cd, &src, &src_left, &dst, &dst_left) == static_cast<size_t>(-1)) {
            // src has been advanced by iconv to the first character it could not convert.
            const size_t offset = static_cast<size_t>(src - in.data());
            size_t line = 1;
            for (size_t i = 0; i < offset; ++i) line += in[i] == '\n';
            std::cerr << path << ":" << line << ": text cannot be written in GBK (errno " << errno
                      << ")\n";
            ok = false;
            break;
        }
    }
    // dst_left is the unused tail, so this trims the buffer to the bytes written.
    out.resize(out.size() - dst_left);
    iconv_close(cd);
    return ok;
}

int main(int argc, char** argv) {
    if (argc != 5) {
        std::cerr << "usage: embed_data gbk|raw INPUT OUTPUT SYMBOL\n";
        return 2;
    }
    const std::string mode = argv[1];
    std::ifstream in(argv[2], std::ios::binary);
    if (!in) {
        std::cerr << "embed_data: cannot read " << argv[2] << "\n";
        return 1;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string payload;
    if (mode == "gbk") {
        if (!to_gbk(bytes, payload, argv[2])) return 1;
    } else {
        payload = std::move(bytes);
    }

    std::string text;
    // Each byte becomes at most four characters ("255,") plus a newline every 32 bytes, so five
    // per byte is enough.
    text.reserve(payload.size() * 5 + 256);
    text += "#include <cstddef>\nextern const unsigned char ";
    text += argv[4];
    text += "[];\nextern const std::size_t ";
    text += argv[4];
    text += "_size;\nconst unsigned char ";
    text += argv[4];
    text += "[] = {\n";
    char buf[8];
    for (size_t i = 0; i < payload.size(); ++i) {
        std::snprintf(buf, sizeof buf, "%u,", static_cast<unsigned char>(payload[i]));
        text += buf;
        if (i % 32 == 31) text += '\n';
    }
    // A trailing 0 ends the list, so an empty input still gives a valid non-empty array; _size
    // counts only the payload bytes.
    text += "0};\nconst std::size_t ";
    text += argv[4];
    text += "_size = " + std::to_string(payload.size()) + ";\n";

    std::ofstream out(argv[3], std::ios::binary | std::ios::trunc);
    out << text;
    // The result depends on the stream state after the write, so a failed open or write returns 1.
    return out ? 0 : 1;
}
