/*
 * Holds the process-wide generation-character setting behind a mutex. From a setting it derives
 * the position in force for a run, the marker colour, the tool-tip text, and the setting a dialog
 * choice produces. generation_char_position is the one test the others rely on: a character counts
 * only on a three-character name with position 2 or 3 and a non-empty character.
 */
#include "generation/generation_char.h"

#include <mutex>

namespace lancheng {
namespace {

std::mutex g_generation_char_mutex;
GenerationCharSetting g_setting;

}  // namespace

const GenerationCharSetting& generation_char_setting() {
    std::lock_guard lock(g_generation_char_mutex);
    return g_setting;
}

void set_generation_char_setting(GenerationCharSetting setting) {
    std::lock_guard lock(g_generation_char_mutex);
    g_setting = std::move(setting);
}

int generation_char_position(const GenerationCharSetting& setting, bool three_characters) {
    if (!three_characters || setting.character.empty()) return 0;
    // Any other position, such as 1 or 4, counts as none.
    return setting.position == 2 || setting.position == 3 ? setting.position : 0;
}

int generation_marker_colour(const GenerationCharSetting& setting, bool three_characters) {
    return generation_char_position(setting, three_characters) != 0 ? kGenerationMarkerOn
                                                                    : kGenerationMarkerOff;
}

std::string generation_marker_tip(const GenerationCharSetting& setting, bool three_characters) {
    std::string tip = "设置辈份字";
    // The check uses true so that a setting is still described while the name has two characters.
    // Example: position 3 with 玉 on a two-character name gives "设置辈份字：第3字限定为玉（三字名时生效）".
    if (generation_char_position(setting, true) == 0) return tip;
    tip += "：第" + std::to_string(setting.position) + "字限定为" + setting.character;
    if (!three_characters) tip += "（三字名时生效）";
    return tip;
}

GenerationCharSetting generation_char_from_choice(int radio, std::string_view box2,
                                                  std::string_view box3) {
    // Each radio takes only its own box, and any radio other than 2 or 3 gives position 0. An
    // empty box text gives a setting that generation_char_position treats as none.
    if (radio == 2) return {2, std::string(box2)};
    if (radio == 3) return {3, std::string(box3)};
    return {};
}

}  // namespace lancheng
