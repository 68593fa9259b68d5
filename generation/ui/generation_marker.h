#pragma once
// The generation-character marker "▼" beside the name-length list: its colour says whether a
// generation character is in force for the chosen length.
#include <QColor>

#include "generation/generation_char.h"

namespace lancheng {

inline QColor generationMarkerColour(const GenerationCharSetting& setting, bool three_characters) {
    // The colour is kept as a Windows BGR value: 0xBBGGRR.
    const int bgr = generation_marker_colour(setting, three_characters);
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

}  // namespace lancheng
