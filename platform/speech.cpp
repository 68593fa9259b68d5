#include "platform/speech.h"

#include <espeak-ng/espeak_ng.h>

#include <mutex>

namespace lancheng {
namespace {

constexpr const char* kVoice = "cmn-latn-pinyin";
// A little slower than the synthesizer's default, so each tone of a name is heard.
constexpr int kWordsPerMinute = 140;

std::mutex g_mutex;
bool g_initialized = false;
std::vector<std::int16_t>* g_sink = nullptr;  // where the callback puts samples, under g_mutex

int collect_samples(short* wav, int count, espeak_EVENT*) {
    if (wav && count > 0 && g_sink) g_sink->insert(g_sink->end(), wav, wav + count);
    return 0;
}

// Loads the synthesizer's data once; false when it cannot (no data installed). Under g_mutex.
bool initialized() {
    if (g_initialized) return true;
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    const espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    if (context) espeak_ng_ClearErrorContext(&context);
    g_initialized = status == ENS_OK;
    return g_initialized;
}

constexpr std::string_view kNoSoundDevice =
    "没有找到可以播放声音的设备，名字读不出来。请检查电脑的声音设置。";

// Sets up the output and the voice; empty on success. Under g_mutex.
std::string prepare(espeak_ng_OUTPUT_MODE mode) {
    if (!initialized()) return std::string(kNoVoiceMessage);
    if (espeak_ng_InitializeOutput(mode, 0, nullptr) != ENS_OK) return std::string(kNoSoundDevice);
    if (espeak_ng_SetVoiceByName(kVoice) != ENS_OK) return std::string(kNoVoiceMessage);
    espeak_ng_SetParameter(espeakRATE, kWordsPerMinute, 0);
    return {};
}

bool has_letters(std::string_view text) {
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

espeak_ng_STATUS synthesize(std::string_view syllables) {
    const std::string text(syllables);  // the synthesizer reads up to the terminating zero
    return espeak_ng_Synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0,
                                espeakCHARS_UTF8, nullptr, nullptr);
}

void put_u32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}
void put_u16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>(v >> 8);
}

}  // namespace

std::string speech_voice_problem() {
    std::lock_guard lock(g_mutex);
    return prepare(ENOUTPUT_MODE_SYNCHRONOUS);
}

Speech synthesize_pinyin(std::string_view syllables) {
    Speech speech;
    if (!has_letters(syllables)) {
        speech.error = "没有可以读的拼音。";
        return speech;
    }
    std::lock_guard lock(g_mutex);
    speech.error = prepare(ENOUTPUT_MODE_SYNCHRONOUS);
    if (!speech.error.empty()) return speech;
    speech.sample_rate = espeak_ng_GetSampleRate();
    espeak_SetSynthCallback(collect_samples);
    g_sink = &speech.samples;
    const espeak_ng_STATUS status = synthesize(syllables);
    g_sink = nullptr;
    if (status != ENS_OK || speech.samples.empty()) speech.error = "语音合成没有结果。";
    return speech;
}

std::string speak_pinyin(std::string_view syllables) {
    if (!has_letters(syllables)) return "没有可以读的拼音。";
    std::lock_guard lock(g_mutex);
    std::string problem = prepare(
        static_cast<espeak_ng_OUTPUT_MODE>(ENOUTPUT_MODE_SYNCHRONOUS | ENOUTPUT_MODE_SPEAK_AUDIO));
    if (!problem.empty()) return problem;
    // The sound device is opened when the first samples are ready: a failure here means it
    // could not be opened.
    if (synthesize(syllables) != ENS_OK) return std::string(kNoSoundDevice);
    espeak_ng_Synchronize();
    return {};
}

std::string wav_bytes(const Speech& speech) {
    const auto data_size = static_cast<std::uint32_t>(speech.samples.size() * 2);
    const auto rate = static_cast<std::uint32_t>(speech.sample_rate);
    std::string out;
    out.reserve(44 + data_size);
    out += "RIFF";
    put_u32(out, 36 + data_size);
    out += "WAVEfmt ";
    put_u32(out, 16);        // size of the format block
    put_u16(out, 1);         // PCM
    put_u16(out, 1);         // mono
    put_u32(out, rate);      // samples per second
    put_u32(out, rate * 2);  // bytes per second
    put_u16(out, 2);         // bytes per sample
    put_u16(out, 16);        // bits per sample
    out += "data";
    put_u32(out, data_size);
    for (std::int16_t s : speech.samples) put_u16(out, static_cast<std::uint16_t>(s));
    return out;
}

}  // namespace lancheng
