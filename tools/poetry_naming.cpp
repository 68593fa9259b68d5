/*
 * Builds and reads the texts of poetry naming: the local poem service's request paths and replies,
 * the cleaning of a poem's text into lines, the grid of characters that may be ticked, the names
 * made from ticked pairs with their scores, and the pages and export texts shown to the user. A
 * poem's text goes through poem_page_body and then clean_poem_text, whose CR LF breaks
 * cleaned_lines splits on, and on into build_allowed_grid and poetry_excerpt. ticked_characters
 * then feeds generate_poetry_names. poem_list_response and poem_page_response read the corpus and
 * write the formats that parse_poem_list, poem_page_title and poem_page_body read.
 */
#include "tools/poetry_naming.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "chars/char_lookup.h"
#include "numerology/five_grids.h"
#include "numerology/name_score.h"
#include "platform/data_access.h"
#include "platform/gbk_text.h"
#include "tools/poetry_corpus.h"

namespace lancheng {
namespace {

constexpr std::string_view kCrLf = "\r\n";

// Keeps only unreserved ASCII bytes; every other byte, each byte of a GBK character included,
// becomes %XX in uppercase hex, e.g. a space gives %20.
std::string percent_encode(std::string_view s) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : s) {
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            c == '-' || c == '_' || c == '.' || c == '~') {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 15]);
        }
    }
    return out;
}

// Only A to Z change, so the result has the input's length and byte offsets, which lets find_tag
// return positions usable in the original text.
std::string ascii_lower(std::string_view s) {
    std::string out(s);
    for (auto& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

// Position of an ASCII tag in any letter case, on a character boundary; npos when absent.
std::size_t find_tag(std::string_view text, std::string_view tag, std::size_t from = 0) {
    // The whole text is lowered on each call, so a tag matches only when it is given in lower
    // case; from counts bytes of the original text.
    const std::string lower = ascii_lower(text);
    return gbk_find(lower, tag, from);
}

// Returns the bytes between the first open tag and the first close tag after it, in their original
// case; empty when either is missing, e.g. "<TITLE>Li</title>" gives "Li".
std::string between(std::string_view text, std::string_view open, std::string_view close) {
    const auto a = find_tag(text, open);
    if (a == std::string_view::npos) return {};
    const auto start = a + open.size();
    const auto b = find_tag(text, close, start);
    if (b == std::string_view::npos) return {};
    return std::string(text.substr(start, b - start));
}

// Width counts bytes, not characters, so a GBK character takes two; a longer string is kept whole.
std::string pad(std::string_view s, std::size_t width) {
    std::string out(s);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

// CR LF is the only line break clean_poem_text leaves.
std::vector<std::string> cleaned_lines(std::string_view cleaned) {
    return gbk_split(cleaned, kCrLf);
}

}  // namespace

// poem_list_page reads sname back; the poet's GBK bytes are percent-encoded.
std::string poem_list_request(std::string_view poet) {
    return std::string(kPoemListPath) + "?sname=" + percent_encode(poet);
}

// poem_page reads only id; v and k are sent as they are.
std::string poem_page_request(std::string_view id) {
    return std::string(kPoemPagePath) + "?id=" + percent_encode(id) + "&v=8.0&k=1";
}

// A "/" in the title becomes a full-width slash, so the first "/" that parse_poem_list finds is
// the one before the id, e.g. author Li, title "A/B", id 7 gives "Li: A／B /7".
std::string poem_list_line(const PoemHeader& poem) {
    return poem.author + ": " + gbk_replace_all(poem.title, "/", "／") + " /" +
           std::to_string(poem.id);
}

std::vector<PoemListEntry> parse_poem_list(std::string_view response) {
    std::vector<PoemListEntry> out;
    // LF cannot be the trail byte of a GBK character: a plain byte split is exact and linear.
    std::vector<std::string> lines;
    for (std::size_t start = 0; start <= response.size();) {
        const auto end = response.find('\n', start);
        lines.emplace_back(
            response.substr(start, end == std::string_view::npos ? end : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    // Each line is split at its first slash: the text before it is kept with its trailing blank,
    // and the text after it is the id that poem_list_id trims. A line without a slash, such as
    // that of an empty reply, adds nothing.
    for (auto& line : lines) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        line = gbk_replace_all(line, "<br>", "");
        const auto slash = gbk_find(line, "/");
        if (slash == std::string_view::npos) continue;
        out.push_back({line.substr(0, slash), line.substr(slash + 1)});
    }
    return out;
}

// Trims blanks and a trailing CR, then accepts only 1 to 12 decimal digits, too few to overflow
// int64; anything else gives 0, e.g. " 42\r" gives 42 and "4a" gives 0.
std::int64_t poem_list_id(const PoemListEntry& entry) {
    std::string_view id = entry.id;
    while (!id.empty() && id.front() == ' ') id.remove_prefix(1);
    while (!id.empty() && (id.back() == ' ' || id.back() == '\r')) id.remove_suffix(1);
    if (id.empty() || id.size() > 12) return 0;
    std::int64_t v = 0;
    for (char c : id) {
        if (c < '0' || c > '9') return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

std::string poem_page_title(std::string_view page) {
    return between(page, "<title>", "</title>");
}

// Every colon becomes an opening bracket, e.g. "李白:静夜思" gives "李白《静夜思》".
std::string poem_source_title(std::string_view title) {
    return gbk_replace_all(title, ":", "《") + "》";
}

std::string poem_page_body(std::string_view page) {
    return between(page, "<body>", "</body>");
}

// Each "<body>" tag, in any case, is replaced by a body tag naming backpic.gif as background,
// followed by the bold page title; the text between tags is copied unchanged.
std::string poem_view_page(std::string_view page) {
    const std::string head =
        "<body  background='backpic.gif'><br><b>" + poem_page_title(page) + "</b><br><br>";
    std::string out;
    std::size_t from = 0;
    for (;;) {
        const auto p = find_tag(page, "<body>", from);
        if (p == std::string_view::npos) break;
        out.append(page.substr(from, p - from));
        out += head;
        // 6 is the length of "<body>", so the old tag is dropped and copying goes on after it.
        from = p + 6;
    }
    out.append(page.substr(from));
    return out;
}

std::string clean_poem_text(std::string_view body) {
    // Lone CR and LF bytes go; CR LF pairs stay.
    std::string t;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '\r' && i + 1 < body.size() && body[i + 1] == '\n') {
            t += kCrLf;
            ++i;
        } else if (c != '\r' && c != '\n') {
            t.push_back(c);
        }
    }
    // Full-width letters, digits and marks (A3A1..A3FE) and the ideographic blank to half-width.
    std::string half;
    for (std::size_t i = 0; i < t.size();) {
        const std::size_t n = gbk_char_size(t, i);
        const auto b0 = static_cast<unsigned char>(t[i]);
        const auto b1 = n == 2 ? static_cast<unsigned char>(t[i + 1]) : 0;
        // Subtracting 0x80 from the trail byte maps the A3 row onto ASCII, e.g. A3 C1 becomes
        // 0x41, "A".
        if (n == 2 && b0 == 0xA3 && b1 >= 0xA1 && b1 <= 0xFE)
            half.push_back(static_cast<char>(b1 - 0x80));
        else if (n == 2 && b0 == 0xA1 && b1 == 0xA1)
            half.push_back(' ');
        else
            half.append(t, i, n);
        i += n;
    }
    t = gbk_replace_all(half, "<br>", "");
    // This runs after the half-width step, so a full-width comma arrives here as ","; the blanks
    // removed next include those made from ideographic blanks.
    for (const char* mark : {",", ".", "，", "。"}) t = gbk_replace_all(t, mark, kCrLf);
    t = gbk_replace_all(t, " ", "");
    for (const char* mark : {"!", "！", "?", "？"}) t = gbk_replace_all(t, mark, kCrLf);
    t = gbk_replace_all(t, "[", "");
    t = gbk_replace_all(t, "]", "");
    // Note numbers: "10" before "1", so that no stray "0" is left behind.
    t = gbk_replace_all(t, "10", "");
    // After "10" has gone, each digit 1 to 9 is removed wherever it stands.
    for (int n = 1; n <= 9; ++n) t = gbk_replace_all(t, std::to_string(n), "");
    return t;
}

std::string_view naming_characters() {
    return embedded_data("poetry/naming_chars.txt");
}

// Takes at most kGridRows cleaned lines. A line under 5 bytes, that is, fewer than three GBK
// characters, is skipped. A row keeps its first kGridColumns two-byte characters and drops single
// bytes, and a box is ticked when naming_chars holds its character.
AllowedCharGrid build_allowed_grid(std::string_view cleaned, std::string_view naming_chars) {
    AllowedCharGrid grid;
    for (const auto& line : cleaned_lines(cleaned)) {
        if (grid.size() >= static_cast<std::size_t>(kGridRows)) break;
        if (line.size() < 5) continue;
        std::vector<GridBox> row;
        for (auto ch : gbk_chars(line)) {
            if (row.size() >= static_cast<std::size_t>(kGridColumns)) break;
            if (ch.size() != 2) continue;
            row.push_back({std::string(ch), gbk_find(naming_chars, ch) != std::string_view::npos});
        }
        if (!row.empty()) grid.push_back(std::move(row));
    }
    return grid;
}

// Each ticked character once, in row order, e.g. ticked 明, 月, 明 give 明, 月.
std::vector<std::string> ticked_characters(const AllowedCharGrid& grid) {
    std::vector<std::string> out;
    for (const auto& row : grid)
        for (const auto& box : row)
            if (box.ticked && std::find(out.begin(), out.end(), box.ch) == out.end())
                out.push_back(box.ch);
    return out;
}

std::string whole_score_text(double score) {
    // Scores carry one decimal; the small allowance keeps 98.0 stored as 97.999.. at 98.
    return std::to_string(static_cast<long long>(std::floor(score + 1e-7)));
}

// The six cells are: number, full name, one element per character of the full name, the grids
// heaven, person, earth, total and outer joined by commas, the three talents, and the whole score.
std::vector<std::string> poetry_name_row(std::size_t number, std::string_view surname,
                                         std::string_view first, std::string_view second) {
    const std::string given = std::string(first) + std::string(second);
    const std::string name = std::string(surname) + given;
    std::string elements;
    for (auto ch : gbk_chars(name)) elements += lookup_element(ch, element_table());
    const NameScore s = score_name(surname, given);
    const FiveGrids& g = s.grids;
    const std::string grids = std::to_string(g.heaven) + "," + std::to_string(g.person) + "," +
                              std::to_string(g.earth) + "," + std::to_string(g.total) + "," +
                              std::to_string(g.outer);
    return {std::to_string(number),   name, elements, grids, three_talents_of(g),
            whole_score_text(s.score)};
}

ReportList generate_poetry_names(std::string_view surname, const std::vector<std::string>& chars,
                                 const std::function<void(std::size_t, std::size_t)>& progress,
                                 const RunControl* control) {
    // Repeats are dropped in first-seen order, so the pair count below is exact.
    std::vector<std::string> unique;
    for (const auto& c : chars)
        if (std::find(unique.begin(), unique.end(), c) == unique.end()) unique.push_back(c);
    ReportList list;
    list.column_count = 6;
    // Progress counts every ordered pair, a character with itself included, e.g. 3 characters give
    // 9 steps and at most 6 names.
    const std::size_t n = unique.size() * unique.size();
    std::size_t c = 0;
    std::set<std::string> made;
    for (const auto& j : unique) {
        for (const auto& l : unique) {
            // A stop keeps the rows made so far; they are still sorted and numbered below.
            if (control && control->stop_requested()) goto done;
            ++c;
            if (progress) progress(c, n);
            if (j == l) continue;
            const std::string name = std::string(surname) + j + l;
            // Both orders of a pair make names; made skips a name already made from another pair.
            if (!made.insert(name).second) continue;
            list.rows.push_back(poetry_name_row(list.rows.size() + 1, surname, j, l));
        }
    }
done:
    if (!list.rows.empty()) {
        // After sorting by the score column, the numbers are rewritten to follow the sorted order,
        // not the order of making.
        sort_report_list(list, kPoetryScore, true, false, kSortNumeric);
        for (std::size_t i = 0; i < list.rows.size(); ++i)
            list.rows[i][kPoetryNo] = std::to_string(i + 1);
    }
    return list;
}

// Takes the first cleaned line holding the given name's first character and the first holding its
// second. Returns one, both joined by a blank, or empty; when both characters share a line, that
// line appears once.
std::string poetry_excerpt(std::string_view given, std::string_view cleaned) {
    const auto chars = gbk_chars(given);
    const auto lines = cleaned_lines(cleaned);
    auto first_line_with = [&](std::size_t k) -> std::string {
        if (k >= chars.size()) return {};
        for (const auto& line : lines)
            if (gbk_find(line, chars[k]) != std::string_view::npos) return line;
        return {};
    };
    const std::string a = first_line_with(0), b = first_line_with(1);
    if (a.empty()) return b;
    if (b.empty() || a == b) return a;
    return a + " " + b;
}

std::string poetry_names_export_text(const ReportList& list) {
    std::string out = "名字/五行/五格/三才/评分";
    out += kCrLf;
    static constexpr std::size_t widths[] = {10, 10, 20, 10, 10};
    // Columns kPoetryName through kPoetryScore are padded to widths[col - 1]; a missing cell pads
    // as blanks.
    for (const auto& row : list.rows) {
        for (int col = kPoetryName; col <= kPoetryScore; ++col)
            out += pad(static_cast<std::size_t>(col) < row.size() ? row[col] : std::string(),
                       widths[col - 1]);
        out += kCrLf;
    }
    return out;
}

// With details, each row is the name padded to 10 bytes, the score padded to 5, then the source
// and the excerpt; without, only names, one per CR LF line.
std::string poetry_favourites_export_text(const std::vector<PoetryFavouriteLine>& rows,
                                          bool details) {
    std::string out;
    if (details) {
        out = "名字/评分/来源诗词格/摘录";
        out += kCrLf;
    }
    for (const auto& r : rows) {
        if (details)
            out += pad(r.name, 10) + pad(r.score, 5) + r.source + "  " + r.excerpt;
        else
            out += r.name;
        out += kCrLf;
    }
    return out;
}

std::string poetry_source_page(std::string_view name, std::string_view given,
                               std::string_view source, std::string_view full_text) {
    std::string page =
        "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=gb2312\">\r\n"
        "<title>名字的诗词来源</title>\r\n</head>\r\n"
        "<body leftmargin=\"50\" topmargin=\"50\" marginwidth=\"50\" marginheight=\"50\">\r\n"
        "<font color=\"#FF9900\"><b>[名字]的诗词来源</b></font><br><br>\r\n"
        "<b>诗词标题</b><br>\r\n<p>诗词内容</p>\r\n</body>\r\n</html>\r\n";
    // Placeholders are replaced in order, and the poem goes in last, so its text is never searched
    // for a placeholder; 名字 also fills the page title.
    page = gbk_replace_all(page, "名字", html_escaped(name));
    page = gbk_replace_all(page, "诗词标题", html_escaped(source));
    std::string_view text = full_text;
    // Leading blanks and breaks go, so the poem does not open with <br> tags.
    while (!text.empty() && (text.front() == ' ' || text.front() == '\r' || text.front() == '\n'))
        text.remove_prefix(1);
    std::string poem = html_escaped(text);
    // Only two-byte characters are marked, so a single byte of given cannot match inside the
    // inserted font and b tags.
    for (auto ch : gbk_chars(given))
        if (ch.size() == 2)
            poem =
                gbk_replace_all(poem, ch, "<font color=red ><b>" + std::string(ch) + "</b></font>");
    poem = gbk_replace_all(poem, kCrLf, "<br><br>");
    page = gbk_replace_all(page, "诗词内容", poem);
    return gbk_replace_all(page, "<p><br><br>", "<p>");
}

// The name's GBK bytes are percent-encoded as they are, without conversion.
std::string web_search_address(std::string_view name) {
    return "https://www.baidu.com/s?ie=gbk&wd=" + percent_encode(name);
}

std::string poem_sources_page(std::string_view given, std::size_t limit) {
    std::string page =
        "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=gb2312\">\r\n<title>";
    page += html_escaped(given) + "的诗词出处</title>\r\n</head>\r\n<body>\r\n";
    page +=
        "<p><font color=\"#FF9900\"><b>[" + html_escaped(given) + "]的诗词出处</b></font></p>\r\n";
    // A missing or damaged corpus shows poetry_corpus_problem's message in place of a result.
    if (const std::string problem = poetry_corpus_problem(); !problem.empty()) {
        page += "<p>" + html_escaped(problem) + "，无法查询出处。</p>\r\n";
    } else {
        const auto hits = find_poem_sources(given, limit);
        if (hits.empty())
            page += "<p>诗词库中没有同时含有这些字的诗词。</p>\r\n";
        else if (!hits.front().same_line)
            page += "<p>没有一句同时含有这些字，以下诗词在不同的句子中含有它们。</p>\r\n";
        for (const auto& h : hits) {
            page +=
                "<p><b>" + html_escaped(h.author) + "《" + html_escaped(h.title) + "》</b><br>\r\n";
            for (const auto& line : h.lines) {
                std::string text = html_escaped(line);
                for (auto ch : gbk_chars(given))
                    if (ch.size() == 2)
                        text = gbk_replace_all(
                            text, ch, "<font color=red><b>" + std::string(ch) + "</b></font>");
                page += text + "<br>\r\n";
            }
            page += "</p>\r\n";
        }
    }
    page += "</body>\r\n</html>\r\n";
    return page;
}

// One poem_list_line per poem, joined by CR LF with no trailing break; an unknown poet or a
// missing corpus gives an empty reply.
std::string poem_list_response(std::string_view poet) {
    std::string out;
    for (const auto& p : poems_of_poet(poet)) {
        if (!out.empty()) out += kCrLf;
        out += poem_list_line(p);
    }
    return out;
}

// An id that is not found gives an empty reply. Otherwise the title is "author: title " and each
// line ends with <br>, the shape that poem_page_title, poem_page_body and poem_view_page read.
std::string poem_page_response(std::int64_t id) {
    const auto poem = find_poem(id);
    if (!poem) return {};
    std::string page =
        "<html>\r\n<head>\r\n<meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=gb2312\">\r\n<title>";
    page += html_escaped(poem->author) + ": " + html_escaped(poem->title) +
            " </title>\r\n</head>\r\n<body>\r\n";
    for (const auto& line : poem->lines) page += html_escaped(line) + "<br>\r\n";
    page += "</body>\r\n</html>\r\n";
    return page;
}

// The help page and the background image named by poem_view_page's body tag come from the
// compiled-in data.
std::string_view poetry_help_page() {
    return embedded_data("poetry/wordhelp.htm");
}
std::string_view poetry_background_image() {
    return embedded_data("poetry/backpic.gif");
}

}  // namespace lancheng
