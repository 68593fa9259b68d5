#pragma once
// Reading Mandarin aloud with the speech synthesizer library espeak-ng and its Mandarin voice
// that takes pinyin ("cmn-latn-pinyin"): the caller gives the syllables with their tone numbers,
// so every character is read in the reading the caller chose. One synthesizer serves the whole
// process; calls from several threads take turns.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lancheng {

// What the user is told when the synthesizer or its Mandarin voice is missing (GBK).
inline constexpr std::string_view kNoVoiceMessage =
    "没有找到普通话语音，无法读出名字。\r\n"
    "请安装语音合成程序 espeak-ng 和它的普通话语音："
    "在终端里运行 sudo apt-get install espeak-ng，装好后再点“读一读”。";

struct Speech {
    std::vector<std::int16_t> samples;  // mono, 16 bits
    int sample_rate = 0;
    std::string error;  // GBK message for the user; empty when the samples are there

    double seconds() const {
        return sample_rate > 0 ? static_cast<double>(samples.size()) / sample_rate : 0.0;
    }
};

// Empty when the Mandarin voice can be used; else kNoVoiceMessage.
std::string speech_voice_problem();

// The samples of syllables: ASCII pinyin with tone numbers, separated by blanks ("lin2 yu3
// xuan1"; "v" for ü). error is set when there is no voice or nothing to read.
Speech synthesize_pinyin(std::string_view syllables);

// Reads syllables on the sound device and returns when done. Empty on success, else a GBK
// message (no voice, no sound device).
std::string speak_pinyin(std::string_view syllables);

// A WAV file of the samples: RIFF, PCM, mono, 16 bits.
std::string wav_bytes(const Speech& speech);

}  // namespace lancheng
