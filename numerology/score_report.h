#pragma once
// The score report of one name: the HTML page, its print copy without the patron-Buddha block,
// and the plain-text form, filled from the same values.
#include <string>
#include <string_view>

namespace lancheng {

inline constexpr std::string_view kReportPageName = "NamePf.htm";
inline constexpr std::string_view kReportPrintName = "NamePf2011.htm";
inline constexpr std::string_view kReportTextName = "NamePf.txt";
// Message (title "提示") when the scoring parameters have no key separator yet.
inline constexpr std::string_view kReportNotReadyMessage = "初始化暂未完成,请稍后重试!";

struct ScoreReport {
    std::string error;           // a message for the user; empty otherwise
    std::string surname, given;  // the cleaned texts the report was built from
    std::string html;            // the page as shown; empty when nothing was built
    std::string page_path, print_path, text_path;  // the files written (empty when not)
    std::string write_error;  // why the page could not be written (system text); empty when it was
};

// Removes blanks (ASCII and full-width) and the characters of
// "0123456789abcdefghijklmnopqrstuvwxyz?!.()[]{};:,<>|\/-+=" (letters of either case), then keeps
// the first four bytes.
std::string clean_name_text(std::string_view text);

// Builds the report of a GBK surname and given name for a birth date (0 when unknown) and
// writes "NamePf.htm", "NamePf2011.htm" and "NamePf.txt" into folder (ending in "/"; the data
// subdirectory when empty). Nothing is written and html stays empty when the cleaned surname
// or given name has no first character, or when the parameters are not loaded (error set).
// birth_note, an HTML fragment about the birth the caller has read (the favourable elements),
// goes into both pages as a last table row before the patron-Buddha block.
ScoreReport build_score_report(std::string_view surname, std::string_view given, int year,
                               int month, int day, std::string_view folder = {},
                               std::string_view birth_note = {});

// Writes the text report "NamePf.txt" into folder (the data subdirectory when empty); returns
// its path, or empty when nothing was written.
std::string build_score_text(std::string_view surname, std::string_view given,
                             std::string_view folder = {});

// The patron-Buddha fragment for the zodiac animal of a solar date; empty when any of the
// three is 0 or the animal is unknown.
std::string patron_buddha_block(int year, int month, int day);
// The fragment for a zodiac animal ("鼠" ... "猪"); empty for anything else.
std::string patron_buddha_block_for(std::string_view animal);

// The online configuration switch "评分附加信息": true when it is "1"; false when the
// configuration cannot be fetched.
bool report_extras_enabled();

}  // namespace lancheng
