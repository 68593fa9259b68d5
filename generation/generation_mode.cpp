#include "generation/generation_mode.h"

#include "chars/name_chars.h"
#include "platform/gbk_text.h"

namespace lancheng {

std::string_view mode_caption(GenerationMode mode) {
    switch (mode) {
        case GenerationMode::Classic:
            return "经典模式";
        case GenerationMode::HighScore:
            return "高分模式";
        case GenerationMode::Poetry:
            return "诗词模式";
        case GenerationMode::Combination:
            return "组合模式";
        case GenerationMode::Nickname:
            return "起小名";
        case GenerationMode::English:
            return "起英文名";
    }
    return {};
}

std::string_view mode_explanation(GenerationMode mode) {
    switch (mode) {
        case GenerationMode::Classic:
            return "经典模式:高速生成,好听为主";
        case GenerationMode::HighScore:
            return "高分模式:10分钟生成20000个99-100分的高分名字";
        case GenerationMode::Poetry:
            // The counts of the poem database are said by poetry_mode_explanation().
            return "诗词模式:从诗词中选字取名";
        case GenerationMode::Combination:
            return "组合模式:将您自行输入的字进行组合产生名字";
        case GenerationMode::Nickname:
            return "小名，又称'乳名'，主要侧重好听、易记、叫起来顺口。";
        case GenerationMode::English:
            return "宝宝不单要有中文名，还要起个英文名，赢在起跑线上！";
    }
    return {};
}

SurnameCheck check_surname(std::string_view typed) {
    static constexpr std::string_view kRemoved =
        "0123456789abcdefghijklmnopqrstuvwxyz?!.()[]{};:,<>|\\/-+=";
    SurnameCheck check;
    // Character by character, so that the trail byte of a Chinese character is never taken
    // for one of the removed ASCII characters.
    for (std::string_view ch : gbk_chars(typed)) {
        if (ch.size() == 1) {
            char c = ch[0];
            if (c == ' ') continue;
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (kRemoved.find(c) != std::string_view::npos) continue;
        }
        check.surname += ch;
    }
    if (check.surname.empty()) {
        check.message = "请输入姓氏";
    } else if (check.surname.size() > 4 || check.surname.size() < 2) {
        check.message = "姓氏长度不对";
    } else {
        // Anything left besides Chinese characters (a tab, "#", a full-width sign) would name a
        // different query than the one shown; the surname is Chinese characters only.
        // A Chinese character the stroke tables do not count is named: the grids need its count.
        for (std::string_view ch : gbk_chars(check.surname)) {
            if (!is_chinese_character(ch)) {
                check.message = kSurnameNotChineseMessage;
            } else if (!is_known_character(ch)) {
                check.message = unnameable_char_message(ch);
            } else {
                continue;
            }
            break;
        }
    }
    return check;
}

std::string given_name_of(std::string_view full_name, std::string_view surname) {
    if (!(surname.size() == 2 || surname.size() == 4) || !full_name.starts_with(surname)) return {};
    return std::string(full_name.substr(surname.size()));
}

}  // namespace lancheng
