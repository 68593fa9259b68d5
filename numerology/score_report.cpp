/*
 * Builds the score report of a name. The cleaned surname and given name give five grid numbers and
 * a score. report_values turns these and the table lookups into placeholder and value pairs, and
 * filled puts them into an embedded template. build_score_report fills the HTML template once and
 * derives two pages from it: a print copy, with the patron marker and verdict block removed and
 * the print head and style inserted, and a screen page, with the patron block inserted and the
 * print markers removed. It writes both pages and the text form into one folder, and both builders
 * do nothing while the scoring parameters have no key separator.
 */
#include "numerology/score_report.h"

#include <utility>
#include <vector>

#include "base/data_directory.h"
#include "base/online_configuration.h"
#include "base/vendor_service.h"
#include "chars/char_lookup.h"
#include "numerology/five_grids.h"
#include "numerology/name_score.h"
#include "numerology/number_table.h"
#include "numerology/patron_buddha.h"
#include "numerology/relation_table.h"
#include "numerology/scoring_parameters.h"
#include "numerology/talent_table.h"
#include "platform/data_access.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"
#include "platform/lunar_calendar.h"

namespace lancheng {
namespace {

// Characters dropped from names; uppercase ASCII is folded to lowercase before this lookup, so
// letters of either case are removed.
constexpr std::string_view kRemovedCharacters =
    "0123456789abcdefghijklmnopqrstuvwxyz?!.()[]{};:,<>|\\/-+=";
constexpr std::string_view kPatronMarker = "<!--{/bmf}-->";
constexpr std::string_view kPrintHeadMarker = "<!--{/printhead}-->";
constexpr std::string_view kPrintStyleMarker = "/*{/printstyle}*/";
// The closing verdict and score, which the print copy states at its top instead.
constexpr std::string_view kVerdictStart = "<!--{/verdict}-->";
constexpr std::string_view kVerdictEnd = "<!--{/verdict-end}-->";
// Paper needs no tinted bands: the tables get thin grey rules on white.
constexpr std::string_view kPrintStyle =
    ".tablebgcolor { background-color: #A0A0A0; width: 100%; } "
    ".tdbgcolor { background-color: #FFFFFF; } "
    "body { line-height: 22px; }";

// The character comes as its byte span: the full-width blank is the only multi-byte character this
// removes, and every other multi-byte character is kept.
bool removed_from_names(std::string_view ch) {
    if (ch == "　") return true;
    if (ch.size() != 1) return false;
    char c = ch[0];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') return true;
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return kRemovedCharacters.find(c) != std::string_view::npos;
}

char ascii_lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// The pattern must already be lowercase; only the text is folded, byte by byte. Returns false when
// the pattern would run past the end of the text.
bool starts_with_ignoring_case(std::string_view text, std::size_t pos, std::string_view lower) {
    if (pos + lower.size() > text.size()) return false;
    for (std::size_t k = 0; k < lower.size(); ++k)
        if (ascii_lower(text[pos + k]) != lower[k]) return false;
    return true;
}

// The text form has no markup: line-break and paragraph tags and &nbsp; become one blank each.
std::string without_markup(std::string_view text) {
    static constexpr std::string_view kTags[] = {"<br />", "<br>", "</br>",
                                                 "<p>",    "</p>", "&nbsp;"};
    std::string out;
    out.reserve(text.size());
    // Every tag is tried at a position before anything is copied. An unmatched position copies one
    // whole GBK character, which keeps later tag matches on character boundaries.
    for (std::size_t i = 0; i < text.size();) {
        bool replaced = false;
        for (std::string_view tag : kTags) {
            if (starts_with_ignoring_case(text, i, tag)) {
                out += ' ';
                i += tag.size();
                replaced = true;
                break;
            }
        }
        if (replaced) continue;
        const std::size_t n = gbk_char_size(text, i);
        out.append(text.substr(i, n));
        i += n;
    }
    return out;
}

using Values = std::vector<std::pair<std::string, std::string>>;

// Each key is replaced throughout the text before the next key is tried, in the order of the list.
std::string filled(std::string_view templ, const Values& values) {
    std::string out(templ);
    for (const auto& [key, value] : values) out = gbk_replace_all(out, key, value);
    return out;
}

// An empty folder falls back to the data subdirectory. A missing trailing "/" is added so that
// file names can be appended directly, so "out" becomes "out/".
std::string folder_or_default(std::string_view folder) {
    std::string f = folder.empty() ? data_subdirectory() : std::string(folder);
    if (!f.empty() && f.back() != '/') f += '/';
    return f;
}

// The cleaned parts, each also split into its first and second two-byte character; s2 or g2 stays
// empty for a one-character part.
struct Cleaned {
    std::string surname, given;
    std::string s1, s2, g1, g2;
};

// Bytes 1-2 and 3-4 of a cleaned text.
std::pair<std::string, std::string> halves(const std::string& t) {
    // A four-byte text "ABCD" gives "AB" and "CD", and a two-byte text gives an empty second half.
    // clean_name_text keeps at most four bytes, so nothing lies past byte 4.
    return {t.substr(0, std::min<std::size_t>(2, t.size())), t.size() > 2 ? t.substr(2) : ""};
}

Cleaned clean_both(std::string_view surname, std::string_view given) {
    Cleaned c;
    c.surname = clean_name_text(surname);
    c.given = clean_name_text(given);
    std::tie(c.s1, c.s2) = halves(c.surname);
    std::tie(c.g1, c.g2) = halves(c.given);
    return c;
}

// A grid number outside 1..81 has no row; the report says so instead of showing empty fields.
NumberEntry report_entry(int n, std::string_view separator) {
    // The lookup still runs for a number out of range; its empty fields are then replaced by fixed
    // texts, so 82 reports the verdict "无".
    NumberEntry e = read_number_entry(n, separator);
    if (n < 1 || n > 81) {
        e.short_text = "此数超出八十一数之外，没有对应的数理解析。";
        e.verdict = "无";
        e.hint = "无";
        e.long_text = "计分时此数不作扣减。";
    }
    return e;
}

// Every placeholder value; html selects the escaped name values and the tagged verdicts.
Values report_values(const Cleaned& c, bool html) {
    const ScoringParameters& p = scoring_parameters();
    auto name_value = [&](std::string_view v) { return html ? html_escaped(v) : std::string(v); };
    Values v;
    // Suffix "1" is the surname's first character and "1B" its second; "2" and "3" are the given
    // name's first and second. An absent character gets empty values instead of lookups.
    const std::pair<const char*, const std::string*> positions[] = {
        {"1", &c.s1}, {"1B", &c.s2}, {"2", &c.g1}, {"3", &c.g2}};
    for (const auto& [suffix, ch] : positions) {
        const std::string s = suffix;
        const bool present = !ch->empty();
        v.emplace_back("{/name" + s + "}", name_value(*ch));
        v.emplace_back("{/fanti" + s + "}", present ? name_value(lookup_traditional(*ch)) : "");
        v.emplace_back("{/py" + s + "}", present ? name_value(lookup_pinyin(*ch)) : "");
        v.emplace_back("{/bihua" + s + "}",
                       present ? std::to_string(lookup_kangxi_strokes(*ch)) : "");
        v.emplace_back("{/wuxing" + s + "}",
                       present ? name_value(lookup_element(*ch, element_table())) : "");
    }

    // The grids and score are computed here for the placeholders; print_head computes them again
    // from the same cleaned names.
    const FiveGrids g = compute_five_grids(c.surname, c.given);
    const NameScore score = score_grids(g);
    const std::pair<std::string, int> grids[] = {{"天格", g.heaven},
                                                 {"人格", g.person},
                                                 {"地格", g.earth},
                                                 {"总格", g.total},
                                                 {"外格", g.outer}};
    // The heaven, person and earth placeholders end in the suffix taken from the parameters, while
    // the total and outer placeholders use the literal "格".
    v.emplace_back("{/天" + p.grid_suffix + "}", std::to_string(g.heaven));
    v.emplace_back("{/人" + p.grid_suffix + "}", std::to_string(g.person));
    v.emplace_back("{/地" + p.grid_suffix + "}", std::to_string(g.earth));
    v.emplace_back("{/总格}", std::to_string(g.total));
    v.emplace_back("{/外格}", std::to_string(g.outer));
    for (const auto& [grid, n] : grids) {
        const NumberEntry e = report_entry(n, p.key_separator);
        v.emplace_back("{/" + grid + "w}", std::string(element_of_number(n)));
        v.emplace_back("{/" + grid + "评价1}", e.short_text);
        v.emplace_back("{/" + grid + "评价2}", e.long_text);
        v.emplace_back("{/" + grid + "凶吉}",
                       html ? "<font color=red>" + e.verdict + "</font>" : e.verdict);
        // Every grid except heaven also gets a hint placeholder.
        if (grid != "天格") v.emplace_back("{/" + grid + "暗示}", e.hint);
    }

    const TalentEntry t = read_talent_entry(score.talents);
    v.emplace_back("{/三才评价1}", t.talent_text);
    v.emplace_back("{/三才凶吉}", t.talent_verdict);
    v.emplace_back("{/三才评价2}", t.long_text);
    v.emplace_back("{/基础运}", t.base_text);
    v.emplace_back("{/基础运凶吉}", t.base_verdict);
    v.emplace_back("{/成功运}", t.success_text);
    v.emplace_back("{/成功运凶吉}", t.success_verdict);
    // Both tables are keyed by last digits: person 23 and outer 7 give the pair 3, 7 and the trait
    // of 3.
    const RelationEntry r = read_relation_entry(last_digit(g.person), last_digit(g.outer));
    v.emplace_back("{/人际关系}", r.text);
    v.emplace_back("{/人际关系凶吉}", r.verdict);
    v.emplace_back("{/性格}", read_trait_text(last_digit(g.person)));
    v.emplace_back("{/评分}", format_score(score.score));
    v.emplace_back("{/好不好}", std::string(score_comment(score.score)));
    return v;
}

// The top of the printed report: the name, its score and the verdict on it.
std::string print_head(const Cleaned& c) {
    // The name is escaped once as a whole. The score and comment come from the same functions that
    // fill the {/评分} and {/好不好} values.
    const NameScore score = score_grids(compute_five_grids(c.surname, c.given));
    return "<table width=\"100%\" border=\"0\" cellspacing=\"0\" cellpadding=\"4\"><tr>"
           "<td><span style=\"font-size: 28px; font-weight: bold;\">" +
           html_escaped(c.surname + c.given) +
           "</span></td><td align=\"right\">姓名五格评分：<span style=\"font-size: 28px; "
           "font-weight: bold; color: #C00000;\">" +
           format_score(score.score) + "</span> 分</td></tr><tr><td colspan=\"2\">总评：" +
           std::string(score_comment(score.score)) + "</td></tr></table>";
}

// The screen page's hidden signature spans ("sy") have no place on paper.
std::string without_hidden_spans(std::string page) {
    static constexpr std::string_view kOpen = "<span class=\"sy\">";
    // Each span is erased through the first "</span>" after it (seven bytes), so the next search
    // starts at the same position. An unclosed span ends the loop and stays in the page.
    for (std::size_t at = page.find(kOpen); at != std::string::npos; at = page.find(kOpen, at)) {
        const std::size_t end = page.find("</span>", at);
        if (end == std::string::npos) break;
        page.erase(at, end + 7 - at);
    }
    return page;
}

// The print copy: no patron block and no hidden spans; the name, score and verdict first (and
// not again at the end); plain rules instead of the tinted bands.
std::string print_copy(const std::string& page, const Cleaned& c) {
    // The patron marker is dropped first, so the print copy never receives the patron block. The
    // verdict block is cut only when both markers exist and the start comes before the end.
    std::string copy = gbk_replace_all(page, kPatronMarker, "");
    const std::size_t verdict = copy.find(kVerdictStart);
    const std::size_t verdict_end = copy.find(kVerdictEnd);
    if (verdict != std::string::npos && verdict_end != std::string::npos && verdict < verdict_end)
        copy.erase(verdict, verdict_end + kVerdictEnd.size() - verdict);
    // The head replaces its marker after the cut, so the name, score and verdict appear at the top
    // and not again at the end.
    copy = gbk_replace_all(copy, kPrintHeadMarker, print_head(c));
    copy = gbk_replace_all(copy, kPrintStyleMarker, kPrintStyle);
    return without_hidden_spans(std::move(copy));
}

// The page as shown: the patron block where the marker is, the print-only markers gone.
std::string screen_page(const std::string& page, const std::string& patron_block) {
    // The markers that only print_copy uses are removed so they never show on screen.
    std::string screen = gbk_replace_all(page, kPatronMarker, patron_block);
    for (std::string_view marker :
         {kPrintHeadMarker, kPrintStyleMarker, kVerdictStart, kVerdictEnd})
        screen = gbk_replace_all(screen, marker, "");
    return screen;
}

// Where the report's links point: the vendor server when one is set; otherwise a bare path,
// which the program's own views answer from the local service.
std::string vendor_link_host() {
    std::string host = vendor_server_address();
    if (host.empty()) return {};
    if (!host.starts_with("http://") && !host.starts_with("https://")) host = "http://" + host;
    while (!host.empty() && host.back() == '/') host.pop_back();
    return host;
}

}  // namespace

std::string clean_name_text(std::string_view text) {
    // A name is made of two-byte characters: a stray single-byte sign left after the removals
    // (or a lead byte cut off at the end) would shift every later character by one byte, so it
    // goes too, and the cut after four bytes never splits a character.
    std::string out;
    for (std::string_view ch : gbk_chars(text)) {
        if (removed_from_names(ch) || ch.size() != 2) continue;
        // Stops at the first character that would go past four bytes, so at most two characters
        // are kept: "张三丰" keeps "张三".
        if (out.size() + ch.size() > 4) break;
        out += ch;
    }
    return out;
}

bool report_extras_enabled() {
    // Any value other than exactly "1" leaves the extras off.
    return online_configuration_value("评分附加信息") == "1";
}

std::string patron_buddha_block_for(std::string_view animal) {
    const PatronRow* row = patron_row_of_animal(animal);
    // An unknown animal gives an empty block; screen_page puts that empty block in place of the
    // marker, which removes the marker.
    if (!row) return {};
    return filled(embedded_data("numerology/patron_buddha.htm"),
                  {{"{/引号}", "\""},
                   {"{/sx}", std::string(row->animal)},
                   {"{/bmf}", std::string(row->patron)},
                   {"{/id}", std::to_string(row->id)},
                   {"{/host}", html_escaped(vendor_link_host())}});
}

std::string patron_buddha_block(int year, int month, int day) {
    // A zero in any part counts as an unknown date. Otherwise the text format_lunar returns for
    // "%S" is used as the animal name for the row lookup.
    if (year == 0 || month == 0 || day == 0) return {};
    return patron_buddha_block_for(format_lunar(DateTime{year, month, day, 0, 0, 0}, "%S"));
}

std::string build_score_text(std::string_view surname, std::string_view given,
                             std::string_view folder) {
    // Without a key separator nothing is written, and the empty path is the only signal of this.
    if (scoring_parameters().key_separator.empty()) return {};
    const Cleaned c = clean_both(surname, given);
    // At least one surname character and one given-name character must remain after cleaning.
    if (c.s1.empty() || c.g1.empty()) return {};
    const std::string text =
        without_markup(filled(embedded_data("numerology/score_text.txt"), report_values(c, false)));
    const std::string dir = folder_or_default(folder);
    make_directories(dir);
    const std::string path = dir + std::string(kReportTextName);
    // The path is returned only when the write succeeded.
    return write_file(path, text) ? path : std::string();
}

ScoreReport build_score_report(std::string_view surname, std::string_view given, int year,
                               int month, int day, std::string_view folder,
                               std::string_view birth_note) {
    ScoreReport report;
    if (scoring_parameters().key_separator.empty()) {
        // Unlike the text builder, this case also sets a message for the user.
        report.error = kReportNotReadyMessage;
        return report;
    }
    const Cleaned c = clean_both(surname, given);
    report.surname = c.surname;
    report.given = c.given;
    // The cleaned texts are still returned so the caller can show what was left after cleaning.
    if (c.s1.empty() || c.g1.empty()) return report;

    std::string page = filled(embedded_data("numerology/score_report.htm"), report_values(c, true));
    // The note goes in before the marker, and the marker is kept. The screen page can then still
    // put the patron block after the note, while the print copy drops only the marker.
    if (!birth_note.empty())
        page = gbk_replace_all(
            page, kPatronMarker,
            "<div class=\"divh\">&nbsp;</div>\r\n<table class=\"tablebgcolor\" align=\"center\" "
            "width=\"96%\" cellspacing=\"1\" cellpadding=\"4\" border=\"0\"><tr "
            "class=\"tdbgcolor\"><td class=\"tdbgcolor\">" +
                std::string(birth_note) + "</td></tr></table>\r\n" + std::string(kPatronMarker));
    const std::string dir = folder_or_default(folder);
    make_directories(dir);
    const std::string print_path = dir + std::string(kReportPrintName);
    // The print copy comes from the page before any patron block is added. A failed write only
    // leaves print_path empty.
    if (write_file(print_path, print_copy(page, c))) report.print_path = print_path;
    // The patron block is added only when the online switch is on and the date is known.
    const std::string block = report_extras_enabled() ? patron_buddha_block(year, month, day) : "";
    report.html = screen_page(page, block);
    const std::string page_path = dir + std::string(kReportPageName);
    // The system's reason is kept, and page_path is set only when that reason is empty, that is,
    // when the write worked.
    report.write_error = write_file_reason(page_path, report.html);
    if (report.write_error.empty()) report.page_path = page_path;
    // The text form is rebuilt from the cleaned names, which cleaning leaves unchanged. It goes
    // into the same folder, which already ends in "/".
    report.text_path = build_score_text(c.surname, c.given, dir);
    return report;
}

}  // namespace lancheng
