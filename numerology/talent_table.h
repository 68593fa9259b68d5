#pragma once
// The three-talent table (125 records keyed by heaven, person and earth element, e.g. "|土金木|")
// and its verdict table "|combination|three-talent|base luck|success luck|".
#include <string>
#include <string_view>

namespace lancheng {

// The seven fields of a record, exactly as the table holds them (text fields keep the line
// break that precedes them in the table).
struct TalentEntry {
    std::string talent_text, talent_verdict, long_text, base_text, base_verdict, success_text,
        success_verdict;
};

struct TalentVerdicts {
    std::string talent, base, success;
};

std::string_view talent_table_text();
std::string_view talent_verdict_table();

// The record of a three-element text; all fields empty when the table has none.
TalentEntry read_talent_entry(std::string_view talents);
TalentEntry read_talent_entry_in(std::string_view table, std::string_view talents);

// The verdicts of a combination from the verdict table by key search; empty when absent.
TalentVerdicts read_talent_verdicts(std::string_view talents);

}  // namespace lancheng
