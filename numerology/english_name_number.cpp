/*
 * Turns the Latin letters of a GBK string into a number from 1 to 81: each letter's place in the
 * alphabet is added up, the sum is wrapped and its entry is read from the 81-number table. The
 * message and title helpers then format that reading for display.
 */
#include "numerology/english_name_number.h"

#include "platform/gbk_text.h"

namespace lancheng {
namespace {

int wrap81(int n) {
    // For example, 82 gives 1, and 81 or 162 gives 81.
    n %= 81;
    return n == 0 ? 81 : n;
}

bool unlucky(const NumberEntry& e) {
    return gbk_find(e.verdict, "凶") != std::string::npos;
}

}  // namespace

std::optional<EnglishNameReading> read_english_name(std::string_view text) {
    EnglishNameReading reading;
    int sum = 0;
    for (std::size_t i = 0; i < text.size();) {
        // Moving by whole GBK characters keeps the trail byte of a double-byte character from
        // being read as a letter.
        const std::size_t n = gbk_char_size(text, i);
        const char c = text[i];
        if (n == 1 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            reading.letters.push_back(c);
            // OR-ing with 0x20 lowercases an ASCII letter, so 'A' and 'a' both add 1.
            sum += (c | 0x20) - 'a' + 1;
        }
        i += n;
    }
    if (reading.letters.empty()) return std::nullopt;
    reading.number = wrap81(sum);
    reading.entry = read_number_entry(reading.number);
    // Only an even unlucky number moves on. Each step is wrapped again, so 81 moves on to 1.
    if (unlucky(reading.entry) && reading.number % 2 == 0) {
        for (int step = 0; step < 20; ++step) {
            reading.number = wrap81(reading.number + 1);
            reading.entry = read_number_entry(reading.number);
            if (!unlucky(reading.entry)) break;
        }
    }
    return reading;
}

std::string english_name_message(const EnglishNameReading& reading) {
    return short_text_list_form(reading.entry.short_text) + " （" + reading.entry.verdict + "）" +
           "\r\n\r\n" + br_to_crlf(reading.entry.hint);
}

std::string english_name_title(const EnglishNameReading& reading) {
    return "您用英文名" + reading.letters + "测得结果如下";
}

}  // namespace lancheng
