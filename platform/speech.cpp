#include "platform/speech.h"

#include <espeak-ng/espeak_ng.h>

#include <mutex>

#include "platform/shared_library.h"

namespace lancheng {
namespace {

// The synthesizer is loaded the first time a name is read aloud: a program that never speaks
// (the command line, most runs of the window) does not load it and the sound libraries behind
// it at start-up.
struct Espeak {
    decltype(&espeak_ng_InitializePath) initialize_path = nullptr;
    decltype(&espeak_ng_Initialize) initialize = nullptr;
    decltype(&espeak_ng_ClearErrorContext) clear_error_context = nullptr;
    decltype(&espeak_ng_InitializeOutput) initialize_output = nullptr;
    decltype(&espeak_ng_SetVoiceByName) set_voice_by_name = nullptr;
    decltype(&espeak_ng_SetParameter) set_parameter = nullptr;
    decltype(&espeak_ng_Synthesize) synthesize = nullptr;
    decltype(&espeak_ng_GetSampleRate) sample_rate = nullptr;
    decltype(&espeak_SetSynthCallback) set_synth_callback = nullptr;
    decltype(&espeak_ng_Synchronize) synchronize = nullptr;
    bool loaded = false;
};

const Espeak& espeak() {
    static const Espeak e = [] {
        Espeak e;
        const SharedLibrary library("libespeak-ng.so.1");
        if (!library.loaded()) return e;
        e.loaded = library.bind("espeak_ng_InitializePath", e.initialize_path) &&
                   library.bind("espeak_ng_Initialize", e.initialize) &&
                   library.bind("espeak_ng_ClearErrorContext", e.clear_error_context) &&
                   library.bind("espeak_ng_InitializeOutput", e.initialize_output) &&
                   library.bind("espeak_ng_SetVoiceByName", e.set_voice_by_name) &&
                   library.bind("espeak_ng_SetParameter", e.set_parameter) &&
                   library.bind("espeak_ng_Synthesize", e.synthesize) &&
                   library.bind("espeak_ng_GetSampleRate", e.sample_rate) &&
                   library.bind("espeak_SetSynthCallback", e.set_synth_callback) &&
                   library.bind("espeak_ng_Synchronize", e.synchronize);
        return e;
    }();
    return e;
}

constexpr const char* kVoice = "cmn-latn-pinyin";
// A little slower than the synthesizer's default, so each tone of a name is heard.
constexpr int kWordsPerMinute = 140;

std::mutex g_speech_mutex;
bool g_initialized = false;
std::vector<std::int16_t>* g_sink =
    nullptr;  // where the callback puts samples, under g_speech_mutex

int collect_samples(short* wav, int count, espeak_EVENT*) {
    if (wav && count > 0 && g_sink) g_sink->insert(g_sink->end(), wav, wav + count);
    return 0;
}

// Loads the synthesizer and its data once; false when it cannot (neither installed). Under
// g_speech_mutex.
bool initialized() {
    if (g_initialized) return true;
    const Espeak& e = espeak();
    if (!e.loaded) return false;
    e.initialize_path(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    const espeak_ng_STATUS status = e.initialize(&context);
    if (context) e.clear_error_context(&context);
    g_initialized = status == ENS_OK;
    return g_initialized;
}

constexpr std::string_view kNoSoundDevice =
    "没有找到可以播放声音的设备，名字读不出来。请检查电脑的声音设置。";

// Sets up the output and the voice; empty on success. Under g_speech_mutex.
std::string prepare(espeak_ng_OUTPUT_MODE mode) {
    if (!initialized()) return std::string(kNoVoiceMessage);
    const Espeak& e = espeak();
    if (e.initialize_output(mode, 0, nullptr) != ENS_OK) return std::string(kNoSoundDevice);
    if (e.set_voice_by_name(kVoice) != ENS_OK) return std::string(kNoVoiceMessage);
    e.set_parameter(espeakRATE, kWordsPerMinute, 0);
    return {};
}

bool has_letters(std::string_view text) {
    for (char c : text)
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) return true;
    return false;
}

espeak_ng_STATUS synthesize(std::string_view syllables) {
    const std::string text(syllables);  // the synthesizer reads up to the terminating zero
    return espeak().synthesize(text.c_str(), text.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                               nullptr, nullptr);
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
    std::lock_guard lock(g_speech_mutex);
    return prepare(ENOUTPUT_MODE_SYNCHRONOUS);
}

Speech synthesize_pinyin(std::string_view syllables) {
    Speech speech;
    if (!has_letters(syllables)) {
        speech.error = "没有可以读的拼音。";
        return speech;
    }
    std::lock_guard lock(g_speech_mutex);
    speech.error = prepare(ENOUTPUT_MODE_SYNCHRONOUS);
    if (!speech.error.empty()) return speech;
    speech.sample_rate = espeak().sample_rate();
    espeak().set_synth_callback(collect_samples);
    g_sink = &speech.samples;
    const espeak_ng_STATUS status = synthesize(syllables);
    g_sink = nullptr;
    if (status != ENS_OK || speech.samples.empty()) speech.error = "语音合成没有结果。";
    return speech;
}

std::string speak_pinyin(std::string_view syllables) {
    if (!has_letters(syllables)) return "没有可以读的拼音。";
    std::lock_guard lock(g_speech_mutex);
    std::string problem = prepare(
        static_cast<espeak_ng_OUTPUT_MODE>(ENOUTPUT_MODE_SYNCHRONOUS | ENOUTPUT_MODE_SPEAK_AUDIO));
    if (!problem.empty()) return problem;
    // The sound device is opened when the first samples are ready: a failure here means it
    // could not be opened.
    if (synthesize(syllables) != ENS_OK) return std::string(kNoSoundDevice);
    espeak().synchronize();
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
