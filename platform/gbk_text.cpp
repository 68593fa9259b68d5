#include "platform/gbk_text.h"

namespace lancheng {

std::vector<std::string_view> gbk_chars(std::string_view s) {
    std::vector<std::string_view> out;
    out.reserve(s.size() / 2 + 1);
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = gbk_char_size(s, i);
        out.push_back(s.substr(i, n));
        i += n;
    }
    return out;
}

std::size_t gbk_char_count(std::string_view s) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < s.size(); i += gbk_char_size(s, i)) ++count;
    return count;
}

std::size_t gbk_find(std::string_view haystack, std::string_view needle, std::size_t from) {
    if (needle.empty()) return from <= haystack.size() ? from : std::string_view::npos;
    std::size_t i = 0;
    // Walk from the start so the boundaries are known even when from is inside the text.
    while (i < from && i < haystack.size()) i += gbk_char_size(haystack, i);
    for (; i + needle.size() <= haystack.size(); i += gbk_char_size(haystack, i)) {
        if (haystack.compare(i, needle.size(), needle) == 0) return i;
    }
    return std::string_view::npos;
}

std::string gbk_replace_all(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, from.size(), from) == 0) {
            out += to;
            i += from.size();
        } else {
            const std::size_t n = gbk_char_size(text, i);
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}

std::vector<std::string> gbk_split(std::string_view text, std::string_view sep) {
    std::vector<std::string> out;
    if (sep.empty()) {
        out.emplace_back(text);
        return out;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = gbk_find(text, sep, start);
        if (at == std::string_view::npos) {
            out.emplace_back(text.substr(start));
            return out;
        }
        out.emplace_back(text.substr(start, at - start));
        start = at + sep.size();
    }
}

long long read_leading_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        if (value < 100000000000000000LL) value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace lancheng
