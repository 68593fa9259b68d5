/*
 * Turns a free GBK text into a deduplicated list of double-byte characters, stores that list in an
 * archive file, and scores every two-character given name built from it. Text passes through
 * clean_combination_text and then extract_combination_chars, and write_combination_archive saves
 * the result. combination_row and generate_combinations both describe each character, turn the
 * surname's and given name's Kangxi strokes into five grids, and build their rows through the
 * shared row_from_infos, so a single row and a generated row are computed the same way.
 */
#include "tools/combination.h"

#include "base/data_directory.h"
#include "chars/char_info.h"
#include "numerology/five_grids.h"
#include "numerology/name_score.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

// ASCII removed in the second step, compared without letter case.
constexpr std::string_view kAsciiRemoved =
    "0123456789abcdefghijklmnopqrstuvwxyz?!.()[]{};:,<>|\\/-+=";
// ASCII removed in the third step, beside CR, LF and the blank.
constexpr std::string_view kAsciiMarks = "'\"<>[]{}#@!$&()%_-+*/\\|`=";
// Chinese marks removed in the third step.
constexpr std::string_view kWideMarks[] = {
    "”",  "“",  "、", "；", "：", "。", "，", "《", "》", "’",  "『", "』", "【", "】",
    "（", "）", "％", "￥", "＃", "·",  "－", "—",  "＋", "～", "×",  "÷",  "§",  "＝"};

// Line ends and the blank are removed first. Letters are folded to lower case only for the
// kAsciiRemoved lookup, so 'Q' becomes 'q' and is removed; kAsciiMarks is searched with the byte
// as given.
bool removed_ascii(unsigned char c) {
    if (c == '\r' || c == '\n' || c == ' ') return true;
    const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return kAsciiRemoved.find(lower) != std::string_view::npos ||
           kAsciiMarks.find(static_cast<char>(c)) != std::string_view::npos;
}

bool removed_wide(std::string_view ch) {
    for (std::string_view mark : kWideMarks)
        if (ch == mark) return true;
    return false;
}

}  // namespace

std::string to_half_width(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    // Steps by the size gbk_char_size reports. Example: the pair A3 C1 becomes 0xC1 - 0x80 = 0x41,
    // the ASCII 'A'. Any other pair is copied unchanged.
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t n = gbk_char_size(s, i);
        const auto b0 = static_cast<unsigned char>(s[i]);
        if (n == 2) {
            const auto b1 = static_cast<unsigned char>(s[i + 1]);
            if (b0 == 0xA3 && b1 >= 0xA1 && b1 <= 0xFE) {
                out += static_cast<char>(b1 - 0x80);
            } else if (b0 == 0xA1 && b1 == 0xA1) {
                out += ' ';
            } else {
                out.append(s.substr(i, 2));
            }
        } else {
            out += s[i];
        }
        i += n;
    }
    return out;
}

std::string clean_combination_text(std::string_view gbk_text) {
    // Converting first lets full-width digits, letters and marks reach the ASCII tables below and
    // be removed as well.
    const std::string half = to_half_width(gbk_text);
    std::string out;
    out.reserve(half.size());
    for (std::string_view ch : gbk_chars(half)) {
        if (ch.size() == 1 ? removed_ascii(static_cast<unsigned char>(ch[0])) : removed_wide(ch))
            continue;
        out.append(ch);
    }
    return out;
}

std::vector<std::string> extract_combination_chars(std::string_view text) {
    std::vector<std::string> chars;
    for (std::size_t i = 0; i < text.size();) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        // Both bytes must be at least 0x81 for the pair to count. Repeats are dropped by a linear
        // search that keeps first-appearance order, so 杰轩杰 gives 杰, 轩.
        if (b0 >= 0x81 && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0x81) {
            std::string ch(text.substr(i, 2));
            bool seen = false;
            for (const auto& c : chars) seen = seen || c == ch;
            if (!seen) chars.push_back(std::move(ch));
            i += 2;
        } else {
            // A lead byte with an ASCII trail byte (GBK's 0x40..0x7E trails) is a
            // character outside the accepted range: skip both bytes.
            i += b0 >= 0x81 && i + 1 < text.size() ? 2 : 1;
        }
    }
    return chars;
}

std::string combination_archive_path() {
    return data_subdirectory() + std::string(kCombinationArchiveName);
}

std::string read_combination_archive() {
    std::string text;
    // The result of read_file is not checked; whatever text was read is returned.
    read_file(combination_archive_path(), text);
    return text;
}

bool write_combination_archive(const std::vector<std::string>& chars) {
    std::string text;
    // Characters are joined with nothing between them, a form extract_combination_chars reads back
    // into the same list.
    for (const auto& c : chars) text += c;
    return write_file(combination_archive_path(), text);
}

namespace {

ResultRow row_from_infos(std::string name, const std::vector<const CharInfo*>& infos,
                         const FiveGrids& grids) {
    // Strokes are summed over every character passed in, surname included; the score comes from
    // the grids alone.
    int simplified = 0, kangxi = 0;
    for (const CharInfo* info : infos) {
        simplified += info->simplified_strokes;
        kangxi += info->kangxi_strokes;
    }
    // The elements and talents columns are derived from the characters and grids on display.
    return ResultRow::make(name, grids, simplified, kangxi, score_grids(grids).score);
}

std::vector<std::string> split_chars(std::string_view s) {
    std::vector<std::string> out;
    for (std::string_view c : gbk_chars(s)) out.emplace_back(c);
    return out;
}

}  // namespace

ResultRow combination_row(std::string_view surname, std::string_view first,
                          std::string_view second) {
    std::vector<CharInfo> infos;
    std::vector<int> surname_strokes, given_strokes;
    for (const auto& c : split_chars(surname)) {
        infos.push_back(describe_char(c));
        surname_strokes.push_back(infos.back().kangxi_strokes);
    }
    for (std::string_view c : {first, second}) {
        infos.push_back(describe_char(c));
        given_strokes.push_back(infos.back().kangxi_strokes);
    }
    std::vector<const CharInfo*> ptrs;
    // Pointers are taken only after infos has stopped growing, because an earlier push_back could
    // reallocate and leave them dangling.
    for (const auto& i : infos) ptrs.push_back(&i);
    return row_from_infos(std::string(surname) + std::string(first) + std::string(second), ptrs,
                          five_grids_from_strokes(surname_strokes, given_strokes));
}

std::string listed_given_name(std::string_view name, std::string_view surname) {
    // An empty surname, or a name that does not begin with it, yields an empty given name.
    // Otherwise everything after the surname's bytes is returned.
    if (surname.empty() || !name.starts_with(surname)) return {};
    return std::string(name.substr(surname.size()));
}

void sort_combinations(ResultList& list) {
    if (!list.rows.empty()) sort_report_list(list, kScoreColumn, true, false, kSortNumeric);
}

ResultList generate_combinations(std::string_view surname, const std::vector<std::string>& chars,
                                 const CombinationProgress& progress, const RunControl* control,
                                 std::size_t every) {
    ResultList list;
    // Every ordered pair is formed, so n characters give n*n rows; for example, 20 characters give
    // 400 names, 20 of them doubled.
    const std::size_t n = chars.size(), total = n * n;
    list.rows.reserve(total);
    std::vector<CharInfo> surname_infos;
    std::vector<int> surname_strokes;
    for (const auto& c : split_chars(surname)) {
        surname_infos.push_back(describe_char(c));
        surname_strokes.push_back(surname_infos.back().kangxi_strokes);
    }
    std::vector<CharInfo> given_infos;
    for (const auto& c : chars) given_infos.push_back(describe_char(c));

    std::size_t done = 0;
    for (std::size_t g = 0; g < n; ++g) {
        for (std::size_t k = 0; k < n; ++k) {
            // A stop returns at once, without the final progress call or the sort.
            if (control && control->stop_requested()) return list;
            std::vector<const CharInfo*> infos;
            // These pointers stay valid because neither info vector changes during the loops.
            for (const auto& i : surname_infos) infos.push_back(&i);
            infos.push_back(&given_infos[g]);
            infos.push_back(&given_infos[k]);
            const int given_strokes[] = {given_infos[g].kangxi_strokes,
                                         given_infos[k].kangxi_strokes};
            list.rows.push_back(
                row_from_infos(std::string(surname) + chars[g] + chars[k], infos,
                               five_grids_from_strokes(surname_strokes, given_strokes)));
            ++done;
            // The intermediate call is skipped when done reaches total, so the call after the
            // loops reports completion exactly once. An every of 0 turns intermediate calls off.
            if (progress && every > 0 && done % every == 0 && done != total) progress(done, total);
        }
    }
    if (progress) progress(done, total);
    sort_combinations(list);
    return list;
}

}  // namespace lancheng
