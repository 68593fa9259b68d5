#pragma once
// The six generation modes of the main window and the surname check they all share.
#include <string>
#include <string_view>

namespace lancheng {

enum class GenerationMode { Classic, HighScore, Poetry, Combination, Nickname, English };

// The caption of the mode's radio button ("经典模式", ...).
std::string_view mode_caption(GenerationMode mode);
// The explanation written into the status bar when the checked button is clicked again.
std::string_view mode_explanation(GenerationMode mode);

struct SurnameCheck {
    std::string surname;  // the cleaned text, written back into the surname box
    std::string message;  // empty when the surname is usable, else the message for "提示"
};

// Removes every space and every character of "0123456789abcdefghijklmnopqrstuvwxyz?!.()[]{};:,
// <>|\/-+=" (either case), then requires 2 to 4 bytes: "请输入姓氏" for an empty result,
// "姓氏长度不对" for any other length; what is left must be Chinese characters only
// (kSurnameNotChineseMessage otherwise) that the stroke tables count (unnameable_char_message
// naming the first that is not).
SurnameCheck check_surname(std::string_view typed);
inline constexpr std::string_view kSurnameNotChineseMessage = "姓氏只能是汉字";

// The given name of a full name listed for surname: what follows the surname, or empty when the
// surname is not a usable one (one or two characters) or the name does not begin with it.
std::string given_name_of(std::string_view full_name, std::string_view surname);

// The refusal of the high-score mode while no parameter record is loaded (title "提示").
inline constexpr std::string_view kParametersMissingMessage = "连接服务器失败,请检查您的网络!";

}  // namespace lancheng
