#pragma once
// Texts the program cannot hold: GBK lacks one of their characters. Such a text is refused
// with a message naming the character, never turned into "?" and used.
#include <string>
#include <string_view>

namespace lancheng {

// The first character of a UTF-8 text that GBK lacks, as UTF-8 ("" when the whole text fits;
// U+FFFD for a byte sequence that is no UTF-8 at all).
std::string first_outside_gbk(std::string_view utf8);
// The refusal of such a character, in UTF-8 (GBK cannot carry the character it names):
// "「𠀀」超出本软件字库，请换一个字".
std::string outside_gbk_message(std::string_view utf8_char);

}  // namespace lancheng
