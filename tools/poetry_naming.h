#pragma once
// Poetry naming: the vendor service's poem list and poem page, taking a poem over (cleaning and
// the grid of allowed characters), generating the names, the favourites excerpt, the source
// page and the exports. All texts are GBK.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "generation/result_list.h"
#include "generation/run_control.h"
#include "tools/poetry_corpus.h"

namespace lancheng {

inline constexpr std::string_view kPoemListPath = "/stitlelist2.asp";
inline constexpr std::string_view kPoemPagePath = "/sword.asp";

// One line of a poem list: the display title (the text before the first "/", e.g.
// "李白: 静夜思 ") and the id (the text after it).
struct PoemListEntry {
    std::string title, id;
    bool operator==(const PoemListEntry&) const = default;
};

// The request paths of the vendor service (the poet's name percent-encoded).
std::string poem_list_request(std::string_view poet);
std::string poem_page_request(std::string_view id);

// One line of a poem list: poet + ": " + title + " /" + id. A "/" inside the title is written
// full-width ("／"), so the id stays the text after the first "/".
std::string poem_list_line(const PoemHeader& poem);

// Lines of a poem-list response (CR LF or LF separated), "<br>" removed; lines without "/"
// are skipped, since they have neither title nor id.
std::vector<PoemListEntry> parse_poem_list(std::string_view response);
// The id as a number; 0 when it is not a positive number.
std::int64_t poem_list_id(const PoemListEntry& entry);

// The text between "<title>" and "</title>"; empty when absent.
std::string poem_page_title(std::string_view page);
// Title with ":" replaced by "《" and "》" appended: "李白: 静夜思 " -> "李白《 静夜思 》".
std::string poem_source_title(std::string_view title);
// The text between "<body>" and "</body>" (letters in any case); empty when absent.
std::string poem_page_body(std::string_view page);
// The page as the window shows it: each "<body>" (any case) opens with the background image and
// the bold title.
std::string poem_view_page(std::string_view page);

// The cleaning of a poem body for the grid: lone CR and LF bytes removed (CR LF kept), full-width
// letters, digits and marks made half-width, "<br>" removed, "," "." "，" "。" to CR LF, blanks
// removed, "!" "！" "?" "？" to CR LF, "[" "]" removed, then the note numbers "10", "1" .. "9"
// removed.
std::string clean_poem_text(std::string_view body);

inline constexpr int kGridRows = 20;
inline constexpr int kGridColumns = 9;

struct GridBox {
    std::string ch;
    bool ticked = false;
};
// Rows of check boxes: one row per cleaned line of 5 bytes or more, its first 9 characters, at
// most 20 rows. Single-byte marks left in a line get no box (they cannot be part of a name).
using AllowedCharGrid = std::vector<std::vector<GridBox>>;

// Our text of characters of good meaning for names: a poem character found in it starts ticked.
std::string_view naming_characters();
AllowedCharGrid build_allowed_grid(std::string_view cleaned, std::string_view naming_chars);
// The ticked characters in grid order, each once.
std::vector<std::string> ticked_characters(const AllowedCharGrid& grid);

// Columns of the generated list.
enum PoetryColumn {
    kPoetryNo = 0,
    kPoetryName,
    kPoetryElements,
    kPoetryGrids,
    kPoetryTalents,
    kPoetryScore
};

// A score with its fractional part cut off: 98.7 -> "98".
std::string whole_score_text(double score);
// One row: number, surname + first + second, elements of every character, the five grid
// numbers joined by ",", the three talents, the whole score.
std::vector<std::string> poetry_name_row(std::size_t number, std::string_view surname,
                                         std::string_view first, std::string_view second);

// Every ordered pair of distinct characters after the surname, no name twice, sorted by score
// (highest first, equal scores as sort_report_list leaves them) and renumbered from 1.
// progress(c, n) is called for every pair; a stop asked of control ends the run early (rows so far,
// sorted). Characters that repeat in chars count once.
ReportList generate_poetry_names(std::string_view surname, const std::vector<std::string>& chars,
                                 const std::function<void(std::size_t, std::size_t)>& progress = {},
                                 const RunControl* control = nullptr);

// The excerpt kept with a saved name: the first line of the cleaned text holding the first
// given character, then (when it is another line) a blank and the first line holding the
// second. given is the name without the surname.
std::string poetry_excerpt(std::string_view given, std::string_view cleaned);

// "temp.txt" text of the generated list: header "名字/五行/五格/三才/评分", then columns 2..6
// padded to 10, 10, 20, 10 and 10 bytes; CR LF line ends.
std::string poetry_names_export_text(const ReportList& list);

// One row of the poetry favourites list as the window shows it.
struct PoetryFavouriteLine {
    std::string number, name, score, source, excerpt;
};
// "temp.txt" text of the favourites list: with details the header "名字/评分/来源诗词格/摘录" and
// per row the name padded to 10, the score to 5, the source, two blanks, the excerpt; else the
// names alone. CR LF line ends.
std::string poetry_favourites_export_text(const std::vector<PoetryFavouriteLine>& rows,
                                          bool details);

// The page "shici.htm" for a saved name: the source as heading and the poem with the given
// name's characters in bold red.
std::string poetry_source_page(std::string_view name, std::string_view given,
                               std::string_view source, std::string_view full_text);

// The web-search address for a name (GBK, percent-encoded).
std::string web_search_address(std::string_view name);

// The page of the scoring window's tab "诗词出处": the poems found by find_poem_sources for the
// given name, each with its lines and the name's characters in bold red.
std::string poem_sources_page(std::string_view given, std::size_t limit = 30);

// The local service's answers: the poet's poem list ("李白: 静夜思 /105" lines, CR LF) and the
// poem page ("<title>" poet + ": " + title + " ", the lines in "<body>" separated by "<br>" and
// CR LF). Empty for an unknown poet or id.
std::string poem_list_response(std::string_view poet);
std::string poem_page_response(std::int64_t id);

// The help page "wordhelp.htm" and its background "backpic.gif".
std::string_view poetry_help_page();
std::string_view poetry_background_image();

}  // namespace lancheng
