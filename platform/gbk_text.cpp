/*
 * Walks GBK byte strings one character at a time, using gbk_char_size to decide whether a position
 * starts a one- or two-byte character. That lets splitting, counting, searching, replacing, blank
 * removal, <br> conversion and HTML escaping act only on whole characters. A search from an
 * arbitrary offset first moves to a boundary found by boundary_from. gbk_find, gbk_split and
 * boundary_from add the bytes they pass to a per-thread counter that gbk_search_steps reports.
 */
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

namespace {

// This total only grows, so the cost of one call is the difference between readings taken before
// and after it.
thread_local std::size_t t_steps = 0;

// The first character boundary at or after pos. A byte below 0x81 always ends a character
// (every lead-range byte is also a trail byte), so the boundaries just before pos follow from
// the run of lead-range bytes that precedes it: an even run ends on a boundary, an odd one
// leaves pos on a trail byte, unless the byte at pos cannot be one.
std::size_t boundary_from(std::string_view s, std::size_t pos) {
    if (pos == 0 || pos >= s.size()) return pos;
    // A byte outside the trail range always starts a character, whatever precedes it.
    if (!gbk_is_trail(static_cast<unsigned char>(s[pos]))) return pos;
    std::size_t run = 0;
    while (run < pos && gbk_is_lead(static_cast<unsigned char>(s[pos - 1 - run]))) ++run;
    t_steps += run;
    // For the bytes B0 A1 B0 A1 at pos 2, two lead-range bytes precede it, so pos is a boundary.
    // At pos 1 the run is one byte long, so pos is a trail byte and 2 is returned.
    return run % 2 == 0 ? pos : pos + 1;
}

}  // namespace

std::size_t gbk_search_steps() {
    return t_steps;
}

std::size_t gbk_find(std::string_view haystack, std::string_view needle, std::size_t from) {
    // An empty needle matches at from itself, including when from equals haystack.size().
    if (needle.empty()) return from <= haystack.size() ? from : std::string_view::npos;
    if (from >= haystack.size()) return std::string_view::npos;
    std::size_t i = boundary_from(haystack, from);
    const std::size_t start = i;
    const char first = needle.front();
    // Advancing by gbk_char_size keeps i on boundaries. The loop ends once fewer than
    // needle.size() bytes remain, and the first-byte test skips most compare calls.
    for (; i + needle.size() <= haystack.size(); i += gbk_char_size(haystack, i)) {
        if (haystack[i] == first && haystack.compare(i, needle.size(), needle) == 0) {
            // Only the bytes from the starting boundary to the match are charged, not those before
            // from.
            t_steps += i - start;
            return i;
        }
    }
    t_steps += i - start;
    return std::string_view::npos;
}

std::string gbk_replace_all(std::string_view text, std::string_view from, std::string_view to) {
    if (from.empty()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Each boundary is tried for a match before its character is copied. A match consumes
        // from.size() bytes, so matches never overlap: "aaa" with from "aa" and to "b" gives "ba".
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
    // One pass over the characters: every boundary is known from the one before it.
    std::size_t start = 0, i = 0;
    const char first = sep.front();
    // When fewer than sep.size() bytes remain no separator can start there. The tail after the
    // last separator becomes the final item, which is empty when text ends with sep: "a,,b" split
    // at "," gives "a", "", "b".
    while (i + sep.size() <= text.size()) {
        if (text[i] == first && text.compare(i, sep.size(), sep) == 0) {
            out.emplace_back(text.substr(start, i - start));
            i += sep.size();
            start = i;
        } else {
            i += gbk_char_size(text, i);
        }
    }
    // The whole text is charged, however far the loop got.
    t_steps += text.size();
    out.emplace_back(text.substr(start));
    return out;
}

long long read_leading_number(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        // Digits are added only while value is below 10^17, so value * 10 + 9 stays far below the
        // long long limit. Later digits are dropped, and a leading "-" reads 0.
        if (value < 100000000000000000LL) value = value * 10 + (text[i] - '0');
    }
    return value;
}

std::string without_blanks(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = gbk_char_size(text, i);
        const std::string_view ch = text.substr(i, n);
        // A character is dropped only when it equals one of the three blanks exactly.
        if (ch != " " && ch != "\t" && ch != "　") out.append(ch);
        i += n;
    }
    return out;
}

std::string br_to_crlf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        // OR-ing with 0x20 maps ASCII capitals to lower case, so 'B' (0x42) becomes 'b' (0x62).
        // "<BR>" and "<Br>" therefore match, but "<br/>" does not.
        if (text.size() - i >= 4 && text[i] == '<' && (text[i + 1] | 0x20) == 'b' &&
            (text[i + 2] | 0x20) == 'r' && text[i + 3] == '>') {
            out += "\r\n";
            i += 4;
            continue;
        }
        const std::size_t n = gbk_char_size(text, i);
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

std::string html_escaped(std::string_view gbk_text) {
    std::string out;
    out.reserve(gbk_text.size());
    for (std::size_t i = 0; i < gbk_text.size();) {
        const std::size_t n = gbk_char_size(gbk_text, i);
        // Only one-byte characters are escaped; a two-byte character is copied as its pair.
        if (n == 1) {
            switch (gbk_text[i]) {
                case '&':
                    out += "&amp;";
                    break;
                case '<':
                    out += "&lt;";
                    break;
                case '>':
                    out += "&gt;";
                    break;
                case '"':
                    out += "&quot;";
                    break;
                case '\'':
                    out += "&#39;";
                    break;
                default:
                    out += gbk_text[i];
            }
        } else {
            out.append(gbk_text.substr(i, n));
        }
        i += n;
    }
    return out;
}

}  // namespace lancheng
