#pragma once
// The 81-number table: one line "|N|short text|verdict|hint|long text|" per number 1..81,
// and its verdict list "|1|大吉|2|大凶|...|81|大吉|".
#include <string>
#include <string_view>

namespace lancheng {

struct NumberEntry {
    std::string short_text, verdict, hint, long_text;
};

// The shipped tables (GBK).
std::string_view number_table_text();
std::string_view number_verdict_list();

// The entry of number n, found by the key separator + n + separator; each field is the text up
// to the next "|". All fields empty when the table has no such row (n outside 1..81) or the
// separator is empty.
NumberEntry read_number_entry(int n);
NumberEntry read_number_entry(int n, std::string_view key_separator);
NumberEntry read_number_entry_in(std::string_view table, int n, std::string_view key_separator);

// The verdict of n from the verdict list by key search; empty outside 1..81.
std::string read_number_verdict(int n);

// The note of a short text that says the number does not suit women.
inline constexpr std::string_view kFemaleUnsuitedNote = "女性不宜此数。";

// The short text as lists show it: the notes "女性不宜此数。" and "此数为最大好运数。" removed,
// then every "。".
std::string short_text_list_form(std::string_view short_text);

}  // namespace lancheng
