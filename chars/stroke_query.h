#pragma once
// The stroke query tool's work: every character of the input followed by its Kangxi count.
#include <string>
#include <string_view>

namespace lancheng {

struct StrokeQueryResult {
    std::string output;   // "王(4) 小(3)": what the output box shows
    std::string message;  // a hint to show instead (output empty), or empty
};

// Walks the input: a Chinese character the tables count, or a two-byte unit whose bytes are both
// 0x81 or above, becomes the character and "(" count ")", an ASCII blank stays a blank,
// everything else is dropped. An empty input, one of 200 bytes or more, or one holding a Chinese
// character the tables do not count (unnameable_char_message names it) gives a message instead.
StrokeQueryResult stroke_query(std::string_view input);

}  // namespace lancheng
