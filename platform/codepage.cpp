#include "platform/codepage.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <mutex>

#include "platform/gbk_table.h"

namespace lancheng {
namespace {

class Iconv {
  public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

  private:
    iconv_t cd_;
};

// Length of the UTF-8 sequence announced by a lead byte (1 for anything that is not a lead).
std::size_t utf8_sequence_length(unsigned char c) {
    if (c >= 0xF0 && c <= 0xF4) return 4;
    if (c >= 0xE0) return c <= 0xEF ? 3 : 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    return 1;
}

// Runs iconv over the whole input; on a bad unit appends the replacement and skips the unit.
Converted convert(iconv_t cd, std::string_view in, std::string_view replacement, bool from_gbk) {
    Converted result;
    std::string& out = result.text;
    out.resize(in.size() * 2 + 8);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    std::size_t src_left = in.size();
    std::size_t used = 0;
    while (src_left > 0) {
        char* dst = out.data() + used;
        std::size_t dst_left = out.size() - used;
        const std::size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
        used = out.size() - dst_left;
        if (rc != static_cast<std::size_t>(-1)) break;
        if (errno == E2BIG) {
            out.resize(out.size() * 2 + 16);
            continue;
        }
        // EILSEQ (invalid or unmappable) or EINVAL (truncated at the end): replace one unit.
        result.lossless = false;
        if (out.size() - used < replacement.size()) out.resize(out.size() * 2 + 16);
        out.replace(used, replacement.size(), replacement);
        used += replacement.size();
        std::size_t skip = 1;
        if (!from_gbk) {
            skip = utf8_sequence_length(static_cast<unsigned char>(*src));
            // Do not swallow the start of the next character when the sequence is short.
            for (std::size_t k = 1; k < skip; ++k) {
                if (k >= src_left || (static_cast<unsigned char>(src[k]) & 0xC0) != 0x80) {
                    skip = k;
                    break;
                }
            }
        } else if (errno == EILSEQ && src_left >= 2 && static_cast<unsigned char>(src[0]) >= 0x81 &&
                   static_cast<unsigned char>(src[0]) <= 0xFE &&
                   static_cast<unsigned char>(src[1]) >= 0x40 &&
                   static_cast<unsigned char>(src[1]) != 0x7F &&
                   static_cast<unsigned char>(src[1]) != 0xFF) {
            skip = 2;  // a well-formed pair with no character assigned: one unit of two bytes
        }
        if (skip > src_left) skip = src_left;
        src += skip;
        src_left -= skip;
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
    out.resize(used);
    return result;
}

Converted gbk_to_utf8_reference(std::string_view gbk) {
    thread_local Iconv cd("UTF-8", "GBK");
    if (!cd.ok()) return {std::string(gbk), false};
    return convert(cd.get(), gbk, "\xEF\xBF\xBD", true);
}

Converted utf8_to_gbk_reference(std::string_view utf8) {
    thread_local Iconv cd("GBK", "UTF-8");
    if (!cd.ok()) return {std::string(utf8), false};
    return convert(cd.get(), utf8, "?", false);
}

// The GBK forms of the characters of the Basic Multilingual Plane, read off the code table a
// block of 256 characters at a time, each block on its first use (a command converts a few
// characters, and a whole inversion would cost it more than its conversions): a two-byte code
// as lead << 8 | trail, a single byte as itself (the euro sign, 0x80, is GBK's one single byte
// above ASCII), 0 where GBK has none.
class UnicodeToGbk {
  public:
    std::uint16_t code(char32_t cp) {
        const unsigned high = static_cast<unsigned>(cp >> 8);
        if (!ready_[high].load(std::memory_order_acquire)) fill(high);
        return rows_[high][cp & 0xFF];
    }

  private:
    void fill(unsigned high) {
        std::lock_guard lock(mutex_);
        if (ready_[high].load(std::memory_order_relaxed)) return;
        std::array<std::uint16_t, 256>& row = rows_[high];
        for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
            const std::uint16_t* codes = kGbkToUnicode + (lead - 0x81) * kGbkTrailCount;
            for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
                if (trail == 0x7F) continue;
                const std::uint16_t cp = codes[gbk_trail_column(trail)];
                if (cp != 0 && cp >> 8 == high)
                    row[cp & 0xFF] = static_cast<std::uint16_t>(lead << 8 | trail);
            }
        }
        if (high == 0x20) row[0xAC] = 0x80;
        ready_[high].store(true, std::memory_order_release);
    }

    std::array<std::atomic<bool>, 256> ready_{};
    std::mutex mutex_;
    std::array<std::array<std::uint16_t, 256>, 256> rows_{};
};

constinit UnicodeToGbk g_unicode_to_gbk;

}  // namespace

Converted gbk_to_utf8(std::string_view gbk) {
    // Text the table does not hold (a byte that starts no character, a code with no character,
    // a lead byte cut off) goes to the converter whole, for its replacements.
    Converted result;
    std::string& out = result.text;
    out.resize(gbk.size() / 2 * 3 + gbk.size() % 2);
    char* o = out.data();
    const auto* s = reinterpret_cast<const unsigned char*>(gbk.data());
    const std::size_t n = gbk.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
            ++i;
            continue;
        }
        if (c < 0x81 || c > 0xFE || i + 1 >= n) return gbk_to_utf8_reference(gbk);
        const unsigned char trail = s[i + 1];
        if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return gbk_to_utf8_reference(gbk);
        const char32_t cp = kGbkToUnicode[(c - 0x81) * kGbkTrailCount + gbk_trail_column(trail)];
        if (cp == 0) return gbk_to_utf8_reference(gbk);
        if (cp < 0x800) {
            *o++ = static_cast<char>(0xC0 | (cp >> 6));
        } else {
            *o++ = static_cast<char>(0xE0 | (cp >> 12));
            *o++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        }
        *o++ = static_cast<char>(0x80 | (cp & 0x3F));
        i += 2;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return result;
}

Converted utf8_to_gbk(std::string_view utf8) {
    Converted result;
    std::string& out = result.text;
    out.resize(utf8.size());  // a GBK form is never longer than its UTF-8 form
    char* o = out.data();
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = s[i];
        if (c < 0x80) {
            *o++ = static_cast<char>(c);
            ++i;
            continue;
        }
        // Only well-formed two- and three-byte sequences are looked up; everything else
        // (longer sequences, overlong forms, surrogates, stray bytes) goes to the converter.
        char32_t cp = 0;
        if (c >= 0xC2 && c <= 0xDF && i + 1 < n && (s[i + 1] & 0xC0) == 0x80) {
            cp = (c & 0x1Fu) << 6 | (s[i + 1] & 0x3Fu);
            i += 2;
        } else if (c >= 0xE0 && c <= 0xEF && i + 2 < n && (s[i + 1] & 0xC0) == 0x80 &&
                   (s[i + 2] & 0xC0) == 0x80) {
            cp = (c & 0x0Fu) << 12 | (s[i + 1] & 0x3Fu) << 6 | (s[i + 2] & 0x3Fu);
            if (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF)) return utf8_to_gbk_reference(utf8);
            i += 3;
        } else {
            return utf8_to_gbk_reference(utf8);
        }
        const std::uint16_t code = g_unicode_to_gbk.code(cp);
        if (code == 0) return utf8_to_gbk_reference(utf8);
        if (code > 0xFF) *o++ = static_cast<char>(code >> 8);
        *o++ = static_cast<char>(code & 0xFF);
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return result;
}

namespace codepage_reference {
Converted gbk_to_utf8(std::string_view gbk) {
    return gbk_to_utf8_reference(gbk);
}
Converted utf8_to_gbk(std::string_view utf8) {
    return utf8_to_gbk_reference(utf8);
}
}  // namespace codepage_reference

namespace {

// A byte of a file name that is no UTF-8 (0x80 to 0xFF) is held inside a program path as a
// four-byte unit from a range GB18030 leaves unassigned: 84 32, then 81 + (b - 80) / 10 and
// 30 + (b - 80) % 10. No text converts into such a unit, so the way back is unambiguous.
constexpr unsigned char kEscapeLead = 0x84, kEscapeSecond = 0x32;

void append_escape(std::string& out, unsigned char byte) {
    const int k = byte - 0x80;
    out += static_cast<char>(kEscapeLead);
    out += static_cast<char>(kEscapeSecond);
    out += static_cast<char>(0x81 + k / 10);
    out += static_cast<char>(0x30 + k % 10);
}

// The length of the well-formed UTF-8 character at text[i] (no overlong form, no surrogate,
// nothing above U+10FFFF); 0 when there is none.
std::size_t utf8_character_length(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    const unsigned char c = at(0);
    if (c < 0x80) return 1;
    std::size_t n = 0;
    unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        n = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        n = 3;
        if (c == 0xE0) low = 0xA0;
        if (c == 0xED) high = 0x9F;
    } else if (c >= 0xF0 && c <= 0xF4) {
        n = 4;
        if (c == 0xF0) low = 0x90;
        if (c == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (i + n > text.size() || at(1) < low || at(1) > high) return 0;
    for (std::size_t k = 2; k < n; ++k)
        if ((at(k) & 0xC0) != 0x80) return 0;
    return n;
}

// ASCII is itself in GB18030 and in UTF-8: a stretch of it needs no converter.
bool all_ascii(std::string_view text) {
    for (const char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

Converted gb18030_to_utf8_plain(std::string_view gb18030) {
    if (all_ascii(gb18030)) return {std::string(gb18030), true};
    thread_local Iconv cd("UTF-8", "GB18030");
    if (!cd.ok()) return {std::string(gb18030), false};
    return convert(cd.get(), gb18030, "\xEF\xBF\xBD", true);
}

Converted utf8_to_gb18030_plain(std::string_view utf8) {
    if (all_ascii(utf8)) return {std::string(utf8), true};
    thread_local Iconv cd("GB18030", "UTF-8");
    if (!cd.ok()) return {std::string(utf8), false};
    return convert(cd.get(), utf8, "?", false);
}

}  // namespace

// An escape unit gives back its byte; the rest is converted a stretch at a time.
Converted gb18030_to_utf8(std::string_view gb18030) {
    Converted result;
    std::size_t run = 0;  // start of the stretch not yet converted
    auto convert_run = [&](std::size_t end) {
        Converted part = gb18030_to_utf8_plain(gb18030.substr(run, end - run));
        result.text += part.text;
        result.lossless = result.lossless && part.lossless;
    };
    for (std::size_t i = 0; i < gb18030.size();) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(gb18030[i + k]); };
        std::size_t unit = 1;
        if (b(0) >= 0x81 && b(0) <= 0xFE && i + 1 < gb18030.size())
            unit = b(1) >= 0x30 && b(1) <= 0x39 && i + 3 < gb18030.size() ? 4 : 2;
        if (unit == 4 && b(0) == kEscapeLead && b(1) == kEscapeSecond && b(2) >= 0x81 &&
            b(3) >= 0x30 && b(3) <= 0x39) {
            if (const int k = (b(2) - 0x81) * 10 + (b(3) - 0x30); k < 0x80) {
                convert_run(i);
                result.text += static_cast<char>(0x80 + k);
                run = i + 4;
            }
        }
        i += unit;
    }
    convert_run(gb18030.size());
    return result;
}

// A byte that is no UTF-8 becomes its escape unit (and the text counts as not lossless: it
// was no UTF-8); the rest is converted a stretch at a time.
Converted utf8_to_gb18030(std::string_view utf8) {
    Converted result;
    std::size_t run = 0;
    auto convert_run = [&](std::size_t end) {
        Converted part = utf8_to_gb18030_plain(utf8.substr(run, end - run));
        result.text += part.text;
        result.lossless = result.lossless && part.lossless;
    };
    for (std::size_t i = 0; i < utf8.size();) {
        if (const std::size_t n = utf8_character_length(utf8, i); n > 0) {
            i += n;
            continue;
        }
        convert_run(i);
        append_escape(result.text, static_cast<unsigned char>(utf8[i]));
        result.lossless = false;
        run = ++i;
    }
    convert_run(utf8.size());
    return result;
}

}  // namespace lancheng
