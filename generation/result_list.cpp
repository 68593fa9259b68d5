#include "generation/result_list.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numeric>
#include <utility>

#include "base/working_files.h"
#include "chars/char_lookup.h"
#include "numerology/name_score.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"
#include "platform/scratch_memory.h"

namespace lancheng {
namespace {

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

double numeric_key(std::string_view text) {
    text = trim_blanks(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return 0;
    return value;
}

// Reads up to max_digits digits; -1 when none.
int read_field(std::string_view& s, int max_digits) {
    int value = 0, digits = 0;
    while (!s.empty() && digits < max_digits && s.front() >= '0' && s.front() <= '9') {
        value = value * 10 + (s.front() - '0');
        s.remove_prefix(1);
        ++digits;
    }
    return digits == 0 ? -1 : value;
}

// Seconds since year 0 for "YYYY-MM-DD", "YYYY/MM/DD" with an optional " HH:MM[:SS]";
// 0 for anything that is not such a date.
double date_time_key(std::string_view text) {
    std::string_view s = trim_blanks(text);
    const int year = read_field(s, 4);
    if (year < 0 || s.empty() || (s.front() != '-' && s.front() != '/')) return 0;
    const char sep = s.front();
    s.remove_prefix(1);
    const int month = read_field(s, 2);
    if (month < 1 || month > 12 || s.empty() || s.front() != sep) return 0;
    s.remove_prefix(1);
    const int day = read_field(s, 2);
    if (day < 1 || day > 31) return 0;
    int hour = 0, minute = 0, second = 0;
    s = trim_blanks(s);
    if (!s.empty()) {
        hour = read_field(s, 2);
        if (hour < 0 || hour > 23 || s.empty() || s.front() != ':') return 0;
        s.remove_prefix(1);
        minute = read_field(s, 2);
        if (minute < 0 || minute > 59) return 0;
        if (!s.empty() && s.front() == ':') {
            s.remove_prefix(1);
            second = read_field(s, 2);
            if (second < 0 || second > 59) return 0;
        }
        if (!s.empty()) return 0;
    }
    // Days from a civil date (proleptic Gregorian).
    const int y = month <= 2 ? year - 1 : year;
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int mp = (month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const double days = static_cast<double>(era) * 146097 + doe;
    return days * 86400.0 + hour * 3600.0 + minute * 60.0 + second;
}

// Upper-cases the Latin letters that are characters of their own: the trail byte of a Chinese
// character may look like a letter.
void upper_case_latin(std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t n = gbk_char_size(text, i);
        if (n == 1 && text[i] >= 'a' && text[i] <= 'z') text[i] = static_cast<char>(text[i] - 32);
        i += n;
    }
}

std::string text_key(std::string_view text) {
    std::string out(text);
    upper_case_latin(out);
    return out;
}

bool valid_kind(int kind) {
    return kind == 3 || kind == kSortNumeric || kind == kSortDateTime || kind == kSortText;
}

// Sorts rows in place by 32-bit keys (ascending as unsigned numbers), rows with equal keys in
// the reverse of their order before. The order is computed by a radix sort of each key packed
// with the row's reversed position, 16 bits a pass, skipping the passes whose digit is the same
// in every item; then every row is put in its place once, read from a copy of the list.
template <class KeyOf>
bool sort_rows_by_keys(std::vector<ResultRow>& rows, KeyOf key_of,
                       std::vector<std::size_t>* order) {
    const std::size_t n = rows.size();
    if (n < 2) {
        if (order) order->assign(n, 0);
        return true;
    }
    ScratchArray<std::uint64_t> items(n), spare(n);
    ScratchArray<ResultRow> copy(n);
    if (!items || !spare || !copy) return false;
    std::uint64_t all_or = 0, all_and = ~std::uint64_t{0};
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t item = std::uint64_t{key_of(rows[i], i)} << 32 | (n - 1 - i);
        items[i] = item;
        all_or |= item;
        all_and &= item;
    }
    std::vector<std::uint32_t> counts(0x10000);
    for (int shift = 0; shift < 64; shift += 16) {
        if (((all_or ^ all_and) >> shift & 0xFFFF) == 0) continue;  // one digit everywhere
        std::fill(counts.begin(), counts.end(), 0);
        for (std::size_t i = 0; i < n; ++i) ++counts[items[i] >> shift & 0xFFFF];
        std::uint32_t start = 0;
        for (std::uint32_t& c : counts) start += std::exchange(c, start);
        for (std::size_t i = 0; i < n; ++i) spare[counts[items[i] >> shift & 0xFFFF]++] = items[i];
        items.swap(spare);
    }
    // The reads from the copy are independent of each other, so they overlap, where a walk
    // along the permutation's cycles in place would wait for every one.
    std::memcpy(static_cast<void*>(copy.data()), rows.data(), n * sizeof(ResultRow));
    for (std::size_t i = 0; i < n; ++i) rows[i] = copy[n - 1 - (items[i] & 0xFFFFFFFF)];
    if (order) {
        order->resize(n);
        for (std::size_t i = 0; i < n; ++i) (*order)[i] = n - 1 - (items[i] & 0xFFFFFFFF);
    }
    return true;
}

// Sorts rows in place by texts compared as unsigned bytes (a text before every longer text it
// begins), rows with equal texts in the reverse of their order before, as the sort over the
// column texts does. text_of(row, index, out) appends a row's text. The texts are kept in one
// buffer and the order is an LSD radix sort on 16-bit digits of the texts padded with zero bytes
// (complemented when descending, so a text then comes after the longer texts it begins),
// skipping the digits that are the same in every text; every row is then moved once. False,
// with the rows unchanged, when a text is longer than 32 bytes or holds a zero byte (padding
// would no longer sort first).
template <class TextOf>
bool sort_rows_by_texts(std::vector<ResultRow>& rows, TextOf text_of, bool descending,
                        std::vector<std::size_t>* order) {
    constexpr std::size_t kMaxBytes = 32;
    const std::size_t n = rows.size();
    if (n < 2 || n >= 0xFFFFFFFFu) return false;
    std::vector<unsigned char> bytes;
    bytes.reserve(n * 8);
    std::vector<std::uint32_t> starts(n + 1);
    std::string text;
    std::size_t width = 0;
    for (std::size_t i = 0; i < n; ++i) {
        text.clear();
        text_of(rows[i], i, text);
        if (text.size() > kMaxBytes || text.find('\0') != std::string::npos) return false;
        starts[i] = static_cast<std::uint32_t>(bytes.size());
        bytes.insert(bytes.end(), text.begin(), text.end());
        width = std::max(width, text.size());
    }
    starts[n] = static_cast<std::uint32_t>(bytes.size());
    if (bytes.size() >= 0xFFFFFFFFu) return false;

    std::vector<std::uint32_t> items(n), spare(n);
    for (std::size_t k = 0; k < n; ++k) items[k] = static_cast<std::uint32_t>(n - 1 - k);
    std::vector<std::uint16_t> digits(n);
    std::vector<std::uint32_t> counts(0x10000);
    for (std::size_t end = (width + 1) / 2 * 2; end >= 2; end -= 2) {
        const std::size_t at = end - 2;  // the digit is bytes at and at + 1
        bool same = true;
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t length = starts[i + 1] - starts[i];
            const unsigned high = at < length ? bytes[starts[i] + at] : 0;
            const unsigned low = at + 1 < length ? bytes[starts[i] + at + 1] : 0;
            const auto digit =
                static_cast<std::uint16_t>(descending ? ~(high << 8 | low) : (high << 8 | low));
            digits[i] = digit;
            same = same && digit == digits[0];
        }
        if (same) continue;
        std::fill(counts.begin(), counts.end(), 0);
        for (std::size_t i = 0; i < n; ++i) ++counts[digits[i]];
        std::uint32_t start = 0;
        for (std::uint32_t& c : counts) start += std::exchange(c, start);
        for (std::size_t k = 0; k < n; ++k) spare[counts[digits[items[k]]]++] = items[k];
        items.swap(spare);
    }
    const std::vector<ResultRow> copy = rows;
    for (std::size_t k = 0; k < n; ++k) rows[k] = copy[items[k]];
    if (order) order->assign(items.begin(), items.end());
    return true;
}

void append_number(std::string& out, long long value) {
    char buffer[24];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    out.append(buffer, end);
}

// A float's bits turned into a number whose unsigned order is the float's order.
std::uint32_t ordered_bits(float value) {
    if (value == 0) value = 0;  // -0 sorts as 0
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits & 0x80000000u ? ~bits : bits | 0x80000000u;
}

void pad_right(std::string& text, std::size_t width) {
    if (text.size() < width) text.append(width - text.size(), ' ');
}

}  // namespace

std::uint16_t gbk_code(std::string_view ch) {
    if (ch.empty()) return 0;
    if (ch.size() == 1) return static_cast<unsigned char>(ch[0]);
    return static_cast<std::uint16_t>(static_cast<unsigned char>(ch[0]) << 8 |
                                      static_cast<unsigned char>(ch[1]));
}

void append_gbk_code(std::string& out, std::uint16_t code) {
    if (code > 0xFF) out += static_cast<char>(code >> 8);
    out += static_cast<char>(code & 0xFF);
}

ResultRow ResultRow::make(std::string_view name, const FiveGrids& g, int simplified, int kangxi,
                          double score) {
    ResultRow row;
    row.score = static_cast<float>(score);
    std::size_t k = 0;
    for (std::size_t i = 0; i < name.size() && k < row.chars.size();) {
        const std::size_t n = gbk_char_size(name, i);
        row.chars[k++] = gbk_code(name.substr(i, n));
        i += n;
    }
    row.grids = {static_cast<std::int16_t>(g.heaven), static_cast<std::int16_t>(g.person),
                 static_cast<std::int16_t>(g.earth), static_cast<std::int16_t>(g.total),
                 static_cast<std::int16_t>(g.outer)};
    row.simplified = static_cast<std::int16_t>(simplified);
    row.kangxi = static_cast<std::int16_t>(kangxi);
    return row;
}

std::string ResultRow::name() const {
    std::string out;
    out.reserve(2 * chars.size());
    append_text(kNameColumn, out);
    return out;
}

FiveGrids ResultRow::five_grids() const {
    return {grids[0], grids[1], grids[2], grids[3], grids[4]};
}

void ResultRow::append_text(int column, std::string& out) const {
    switch (column) {
        case kNameColumn:
            for (std::uint16_t code : chars) {
                if (code == 0) break;
                append_gbk_code(out, code);
            }
            break;
        case kSimplifiedColumn:
            append_number(out, simplified);
            break;
        case kKangxiColumn:
            append_number(out, kangxi);
            break;
        case kElementsColumn: {
            std::string ch;
            for (std::uint16_t code : chars) {
                if (code == 0) break;
                ch.clear();
                append_gbk_code(ch, code);
                out += lookup_element(ch);
            }
            break;
        }
        case kGridsColumn:
            for (std::size_t k = 0; k < grids.size(); ++k) {
                if (k) out += ',';
                append_number(out, grids[k]);
            }
            break;
        case kTalentsColumn:
            out += three_talents_of(five_grids());
            break;
        case kScoreColumn:
            out += format_score(score);
            break;
        default:
            break;
    }
}

std::string ResultRow::text(int column) const {
    std::string out;
    append_text(column, out);
    return out;
}

std::string ResultList::cell(std::size_t row, int column) const {
    if (row >= rows.size()) return {};
    if (column == kNumberColumn) return std::to_string(row + 1);
    return rows[row].text(column);
}

// The selection over the key list picks, among equal keys, the one nearest the end; that is
// the same order as a stable sort of the reversed rows, which runs in O(n log n).
std::vector<std::size_t> report_sort_order(const std::vector<std::string_view>& keys,
                                           bool descending, bool case_sensitive, int kind) {
    const std::size_t n = keys.size();
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = n - 1 - i;
    if (kind == 3 || kind == kSortNumeric || kind == kSortDateTime) {
        std::vector<double> values(n);
        for (std::size_t i = 0; i < n; ++i)
            values[i] = kind == kSortDateTime ? date_time_key(keys[i]) : numeric_key(keys[i]);
        return report_sort_order(values, descending);
    } else {
        std::vector<std::string> texts(n);
        for (std::size_t i = 0; i < n; ++i)
            texts[i] = case_sensitive ? std::string(keys[i]) : text_key(keys[i]);
        // std::string compares as unsigned bytes (char_traits<char>::compare is memcmp-like).
        std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
            const int c = texts[a].compare(texts[b]);
            return descending ? c > 0 : c < 0;
        });
    }
    return order;
}

std::vector<std::size_t> report_sort_order(const std::vector<double>& values, bool descending) {
    const std::size_t n = values.size();
    std::vector<std::size_t> order(n);
    for (std::size_t i = 0; i < n; ++i) order[i] = n - 1 - i;
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return descending ? values[a] > values[b] : values[a] < values[b];
    });
    return order;
}

std::string sort_report_list(ReportList& list, int column, bool descending, bool case_sensitive,
                             int kind) {
    if (!list.report_style) return "该超级列表框不是报表类型";
    if (column < 0 || column > list.column_count - 1) return "错误的列索引";
    if (!valid_kind(kind)) return "排序类型不对";
    std::vector<std::string_view> keys;
    keys.reserve(list.rows.size());
    for (const auto& row : list.rows)
        keys.push_back(column < static_cast<int>(row.size()) ? std::string_view(row[column])
                                                             : std::string_view{});
    apply_row_order(list.rows, report_sort_order(keys, descending, case_sensitive, kind));
    return "排序完成";
}

std::string sort_report_list(ResultList& list, int column, bool descending, bool case_sensitive,
                             int kind, std::vector<std::size_t>* order) {
    if (column < 0 || column > kResultColumnCount - 1) return "错误的列索引";
    if (!valid_kind(kind)) return "排序类型不对";
    const std::size_t n = list.rows.size();
    const bool numeric = kind == 3 || kind == kSortNumeric;
    if (numeric && n < 0xFFFFFFFFu &&
        (column == kNumberColumn || column == kSimplifiedColumn || column == kKangxiColumn ||
         column == kScoreColumn)) {
        // The numbers are in the rows already: no text is made, the order is computed on
        // 32-bit keys and every row is moved once.
        const bool sorted = sort_rows_by_keys(
            list.rows,
            [&](const ResultRow& row, std::size_t i) {
                const std::uint32_t key =
                    column == kNumberColumn ? static_cast<std::uint32_t>(i + 1)
                    : column == kScoreColumn
                        ? ordered_bits(row.score)
                        : static_cast<std::uint32_t>(column == kSimplifiedColumn ? row.simplified
                                                                                 : row.kangxi) ^
                              0x80000000u;
                return descending ? ~key : key;
            },
            order);
        if (sorted) return "排序完成";
    }
    if (kind == kSortText && sort_rows_by_texts(
                                 list.rows,
                                 [&](const ResultRow& row, std::size_t i, std::string& out) {
                                     if (column == kNumberColumn)
                                         append_number(out, static_cast<long long>(i) + 1);
                                     else
                                         row.append_text(column, out);
                                     if (!case_sensitive) upper_case_latin(out);
                                 },
                                 descending, order))
        return "排序完成";
    std::vector<std::string> texts;
    texts.reserve(n);
    for (std::size_t i = 0; i < n; ++i) texts.push_back(list.cell(i, column));
    const std::vector<std::string_view> keys(texts.begin(), texts.end());
    std::vector<std::size_t> sorted = report_sort_order(keys, descending, case_sensitive, kind);
    apply_row_order(list.rows, sorted);
    if (order) *order = std::move(sorted);
    return "排序完成";
}

std::string result_export_text(const ResultList& list) {
    std::string text;
    text.reserve(list.rows.size() * 16);
    for (std::size_t i = 1; i <= list.rows.size(); ++i) {
        const ResultRow& row = list.rows[i - 1];
        text += row.name();
        std::string score = "(" + format_score(row.score) + ")";
        pad_right(score, 6);
        text += score;
        text += "  ";
        if (i % 5 == 0) text += "\r\n";
    }
    return text;
}

bool export_result_list(const ResultList& list) {
    return write_file(name_export_path(), result_export_text(list));
}

std::size_t filter_result_list(ResultList& list, std::string_view surname, const RowTest& test,
                               const std::function<void(std::size_t, std::size_t)>& progress) {
    const std::size_t n = list.rows.size();
    std::vector<char> keep(n, 1);
    for (std::size_t k = 1; k <= n; ++k) {
        const std::size_t i = n - k;
        const std::string name = list.rows[i].name();
        const std::string_view given = name.size() >= surname.size()
                                           ? std::string_view(name).substr(surname.size())
                                           : std::string_view{};
        keep[i] = test(list.rows[i], given) ? 1 : 0;
        if (progress) progress(k, n);
    }
    std::size_t out = 0;
    for (std::size_t i = 0; i < n; ++i) {
        if (!keep[i]) continue;
        if (out != i) list.rows[out] = std::move(list.rows[i]);
        ++out;
    }
    list.rows.resize(out);
    return out;
}

}  // namespace lancheng
