#include "cli/cli_context.h"

#include "platform/gbk_text.h"

namespace lancheng::cli {

namespace {

// Appends text as a JSON string body; with gbk set, a two-byte character is copied whole.
void append_escaped(std::string& out, std::string_view text, bool gbk) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (gbk && gbk_char_size(text, i) == 2) {
            out.append(text.substr(i, 2));
            ++i;
            continue;
        }
        const auto u = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (u < 0x20) {
                    out += "\\u00";
                    out += kHex[u >> 4];
                    out += kHex[u & 15];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

}  // namespace

void append_json_text(std::string& out, std::string_view gbk_text) {
    append_escaped(out, to_utf8(gbk_text), false);
}

void append_json_gbk(std::string& gbk_out, std::string_view gbk_text) {
    append_escaped(gbk_out, gbk_text, true);
}

bool read_input_line(std::string& line) {
    if (!std::getline(std::cin, line)) return false;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return true;
}

std::vector<std::string> split_words(std::string_view line) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < line.size();) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        std::size_t end = i;
        while (end < line.size() && line[end] != ' ' && line[end] != '\t') ++end;
        if (end > i) words.emplace_back(line.substr(i, end - i));
        i = end;
    }
    return words;
}

}  // namespace lancheng::cli
