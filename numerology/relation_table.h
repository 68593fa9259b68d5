#pragma once
// The human-relations table, one line "|d1|d2|text|verdict|" per pair of last digits of the
// person and outer grids, its verdict-only companion "|d1|d2|verdict|", and the trait table
// "|d|text" by the last digit of the person grid.
#include <string>
#include <string_view>

namespace lancheng {

struct RelationEntry {
    std::string text, verdict;
};

std::string_view relation_table_text();
std::string_view relation_verdict_table();
std::string_view trait_table_text();

// Last decimal digit of a grid number (of its absolute value).
inline int last_digit(int n) {
    return (n < 0 ? -(n % 10) : n % 10);
}

// Text and verdict of the pair; empty when the table has no line for it.
RelationEntry read_relation_entry(int person_digit, int outer_digit);
// The verdict of the pair from the verdict table by key search; empty when absent.
std::string read_relation_verdict(int person_digit, int outer_digit);
// The trait text of a last digit: the text after "|d|" up to the line end; empty when absent.
std::string read_trait_text(int digit);

}  // namespace lancheng
