#pragma once
// The generation character: one character fixed for a whole generation of a family, either
// the first given character (position 2, the middle of a three-character name) or the second
// (position 3, the last). The setting lives in memory and starts at position 0 at every start.
#include <string>
#include <string_view>

namespace lancheng {

struct GenerationCharSetting {
    int position = 0;       // 0 none, 2 or 3
    std::string character;  // empty for position 0

    friend bool operator==(const GenerationCharSetting&, const GenerationCharSetting&) = default;
};

// The process-wide setting, changed only by the "设置辈份字" window.
const GenerationCharSetting& generation_char_setting();
void set_generation_char_setting(GenerationCharSetting setting);

// The position in force for a run: 2 or 3 when the name has three characters, the position is
// 2 or 3 and the character is not empty; 0 otherwise.
int generation_char_position(const GenerationCharSetting& setting, bool three_characters);

// Colours of the marker beside the name-length list (Windows BGR values).
inline constexpr int kGenerationMarkerOn = 33023;      // orange
inline constexpr int kGenerationMarkerOff = 12632256;  // grey
int generation_marker_colour(const GenerationCharSetting& setting, bool three_characters);
// The marker's tool tip: what a click on it sets, and the setting when one is made
// ("设置辈份字：第2字限定为玉", with "（三字名时生效）" while the name has two characters).
std::string generation_marker_tip(const GenerationCharSetting& setting, bool three_characters);

// The setting the window's "确定" produces: radio 1 clears the character; radio 2 and 3 take the
// text of their box.
GenerationCharSetting generation_char_from_choice(int radio, std::string_view box2,
                                                  std::string_view box3);

// Settings keys remembering the two box texts (they do not switch the setting on).
inline constexpr std::string_view kGenerationCharBox2Key = "辈份限定字2";
inline constexpr std::string_view kGenerationCharBox3Key = "辈份限定字3";

}  // namespace lancheng
