#include "platform/codepage.h"

#include <iconv.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <vector>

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

// The converted form of one character: up to three bytes; size 0 when the character has none.
struct Code {
    std::array<char, 3> bytes{};
    unsigned char size = 0;
};
using CodeRow = std::array<Code, 256>;

// The forms of whole rows of characters, each row filled from the C library's converter on its
// first use and then only read: a converted text is the same byte for byte, at the cost of a
// table look-up a character. Rows are GBK lead bytes (trail byte as column) one way and
// 256-character blocks of the Basic Multilingual Plane the other way.
class CodeTable {
  public:
    // fill(row, codes) fills a row of 256 codes; it runs once per row, under the lock.
    template <typename Fill>
    const CodeRow& row(unsigned index, Fill fill) {
        if (!ready_[index].load(std::memory_order_acquire)) {
            std::lock_guard lock(mutex_);
            if (!ready_[index].load(std::memory_order_relaxed)) {
                fill(index, rows_[index]);
                ready_[index].store(true, std::memory_order_release);
            }
        }
        return rows_[index];
    }

  private:
    std::array<std::atomic<bool>, 256> ready_{};
    std::mutex mutex_;
    std::array<CodeRow, 256> rows_{};
};

constinit CodeTable g_gbk_rows;
constinit CodeTable g_bmp_rows;

// Converts the units of in (each units[i] bytes long, in order) in one call where it can; a
// unit the converter refuses keeps size 0. The output of each unit is found by counting
// characters of the target encoding with target_size; when the count does not come out even,
// every unit is converted on its own.
template <typename TargetSize>
void convert_units(iconv_t cd, const std::string& in, const std::vector<std::size_t>& unit_size,
                   Code* const* codes, TargetSize target_size) {
    auto one_by_one = [&] {
        std::size_t at = 0;
        for (std::size_t u = 0; u < unit_size.size(); ++u) {
            *codes[u] = Code{};
            char buffer[8];
            char* src = const_cast<char*>(in.data() + at);
            std::size_t src_left = unit_size[u];
            char* dst = buffer;
            std::size_t dst_left = sizeof buffer;
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            const std::size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
            const std::size_t n = sizeof buffer - dst_left;
            if (rc != static_cast<std::size_t>(-1) && src_left == 0 && n >= 1 && n <= 3) {
                for (std::size_t k = 0; k < n; ++k) codes[u]->bytes[k] = buffer[k];
                codes[u]->size = static_cast<unsigned char>(n);
            }
            at += unit_size[u];
        }
    };
    std::string out(in.size() * 3 + 16, '\0');
    std::size_t unit = 0, consumed = 0;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (unit < unit_size.size()) {
        char* src = const_cast<char*>(in.data() + consumed);
        std::size_t src_left = in.size() - consumed;
        char* dst = out.data();
        std::size_t dst_left = out.size();
        const std::size_t rc = iconv(cd, &src, &src_left, &dst, &dst_left);
        const int error = errno;
        const std::size_t used = out.size() - dst_left;
        const std::size_t stop = in.size() - src_left;
        // Hand the output out to the units converted in this call.
        std::size_t o = 0;
        while (consumed < stop) {
            if (unit >= unit_size.size() || o >= used) return one_by_one();
            const std::size_t n = target_size(static_cast<unsigned char>(out[o]));
            if (n == 0 || n > 3 || o + n > used) return one_by_one();
            Code& c = *codes[unit];
            for (std::size_t k = 0; k < n; ++k) c.bytes[k] = out[o + k];
            c.size = static_cast<unsigned char>(n);
            o += n;
            consumed += unit_size[unit++];
        }
        if (o != used || consumed != stop) return one_by_one();
        if (rc != static_cast<std::size_t>(-1)) {
            if (unit != unit_size.size()) return one_by_one();
            break;
        }
        if (error != EILSEQ || unit >= unit_size.size()) return one_by_one();
        *codes[unit] = Code{};  // refused: no form
        consumed += unit_size[unit++];
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
    }
}

std::size_t utf8_size_of_lead(unsigned char c) {
    if (c < 0x80) return 1;
    if (c >= 0xC2 && c <= 0xDF) return 2;
    if (c >= 0xE0 && c <= 0xEF) return 3;
    return 0;
}

// Row lead of GBK: the characters lead + trail for every trail byte.
void fill_gbk_row(unsigned lead, CodeRow& row) {
    Iconv cd("UTF-8", "GBK");
    if (!cd.ok()) return;
    std::string in;
    std::vector<std::size_t> sizes;
    std::vector<Code*> codes;
    for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
        if (trail == 0x7F) continue;
        in += static_cast<char>(lead);
        in += static_cast<char>(trail);
        sizes.push_back(2);
        codes.push_back(&row[trail]);
    }
    convert_units(cd.get(), in, sizes, codes.data(), utf8_size_of_lead);
}

void append_utf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Block high of the Basic Multilingual Plane (surrogates excepted): the GBK form of every
// character high * 256 + low.
void fill_bmp_row(unsigned high, CodeRow& row) {
    if (high >= 0xD8 && high <= 0xDF) return;
    Iconv cd("GBK", "UTF-8");
    if (!cd.ok()) return;
    std::string in;
    std::vector<std::size_t> sizes;
    std::vector<Code*> codes;
    for (unsigned low = 0; low < 256; ++low) {
        const std::size_t before = in.size();
        append_utf8(in, static_cast<char32_t>(high << 8 | low));
        sizes.push_back(in.size() - before);
        codes.push_back(&row[low]);
    }
    convert_units(cd.get(), in, sizes, codes.data(),
                  [](unsigned char c) -> std::size_t { return c >= 0x81 && c <= 0xFE ? 2 : 1; });
}

// The ASCII bytes, the same in GBK and UTF-8 as the converter reads them.
const CodeRow& ascii_row() {
    return g_gbk_rows.row(0, [](unsigned, CodeRow& row) {
        Iconv cd("UTF-8", "GBK");
        if (!cd.ok()) return;
        std::string in;
        std::vector<std::size_t> sizes;
        std::vector<Code*> codes;
        for (unsigned c = 0; c < 0x80; ++c) {
            in += static_cast<char>(c);
            sizes.push_back(1);
            codes.push_back(&row[c]);
        }
        convert_units(cd.get(), in, sizes, codes.data(), utf8_size_of_lead);
    });
}

bool ascii_is_identity() {
    static const bool identity = [] {
        const CodeRow& row = ascii_row();
        for (unsigned c = 0; c < 0x80; ++c)
            if (row[c].size != 1 || static_cast<unsigned char>(row[c].bytes[0]) != c) return false;
        return true;
    }();
    return identity;
}

}  // namespace

Converted gbk_to_utf8(std::string_view gbk) {
    // Text the tables do not hold (a byte that starts no character, a pair with no character,
    // a lead byte cut off) goes to the converter whole, for its replacements.
    if (!ascii_is_identity()) return gbk_to_utf8_reference(gbk);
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
        const Code& code = g_gbk_rows.row(c, fill_gbk_row)[s[i + 1]];
        if (code.size == 0) return gbk_to_utf8_reference(gbk);
        for (unsigned k = 0; k < code.size; ++k) *o++ = code.bytes[k];
        i += 2;
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return result;
}

Converted utf8_to_gbk(std::string_view utf8) {
    if (!ascii_is_identity()) return utf8_to_gbk_reference(utf8);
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
        const Code& code = g_bmp_rows.row(cp >> 8, fill_bmp_row)[cp & 0xFF];
        if (code.size == 0 || code.size > 2) return utf8_to_gbk_reference(utf8);
        for (unsigned k = 0; k < code.size; ++k) *o++ = code.bytes[k];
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

Converted gb18030_to_utf8_plain(std::string_view gb18030) {
    thread_local Iconv cd("UTF-8", "GB18030");
    if (!cd.ok()) return {std::string(gb18030), false};
    return convert(cd.get(), gb18030, "\xEF\xBF\xBD", true);
}

Converted utf8_to_gb18030_plain(std::string_view utf8) {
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
