#pragma once
// Character-aware helpers for GBK byte strings: a lead byte 0x81..0xFE followed by a
// trail byte 0x40..0xFE (not 0x7F) forms one character, every other byte is a character of its
// own. A byte that cannot be a trail byte ("/", '"', CR, LF, ...) is never taken as one, so a
// stray lead byte before it cannot hide it from a search or an escape.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace lancheng {

inline bool gbk_is_lead(unsigned char c) {
    return c >= 0x81 && c <= 0xFE;
}

inline bool gbk_is_trail(unsigned char c) {
    return c >= 0x40 && c <= 0xFE && c != 0x7F;
}

// Bytes of the character starting at pos (1 or 2; 1 for a lead byte at the very end or before
// a byte that is no trail byte).
inline std::size_t gbk_char_size(std::string_view s, std::size_t pos) {
    return (gbk_is_lead(static_cast<unsigned char>(s[pos])) && pos + 1 < s.size() &&
            gbk_is_trail(static_cast<unsigned char>(s[pos + 1])))
               ? 2
               : 1;
}

// The characters of s, in order.
std::vector<std::string_view> gbk_chars(std::string_view s);
std::size_t gbk_char_count(std::string_view s);

// First occurrence of needle in haystack that starts on a character boundary (so the trail
// byte of one character and the lead byte of the next never make a false match);
// std::string_view::npos when absent. The search starts at the first boundary at or after from
// and costs the length it scans, whatever from is.
std::size_t gbk_find(std::string_view haystack, std::string_view needle, std::size_t from = 0);

// Bytes the searches and splits of this thread have stepped over so far: their cost, counted
// rather than timed.
std::size_t gbk_search_steps();

// Replace every whole-character occurrence of from by to.
std::string gbk_replace_all(std::string_view text, std::string_view from, std::string_view to);

// text without its blanks: spaces, tabs and the full-width blank "　", each a whole character.
std::string without_blanks(std::string_view text);

// Every "<br>" (in any letter case) as CR LF; the rest of text as it is.
std::string br_to_crlf(std::string_view text);

// Split at a separator found on character boundaries; empty items kept. One pass.
std::vector<std::string> gbk_split(std::string_view text, std::string_view sep);

// Leading decimal digits after optional blanks; anything else reads 0.
long long read_leading_number(std::string_view text);

// The text for an HTML page: &, <, >, " and ' escaped as whole characters (a trail byte that
// looks like one of them stays part of its character).
std::string html_escaped(std::string_view gbk_text);

}  // namespace lancheng
