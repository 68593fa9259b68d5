// A name read aloud: the syllables the voice is given, and lancheng-cli say writing the speech.
#include "checkup/name_speech.h"

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "platform/speech.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

TEST(NameSpeech, EachCharacterInTheReadingForNames) {
    const struct {
        const char* name;
        const char* surname;
        const char* syllables;
    } cases[] = {
        {"林雨萱", "", "lin2 yu3 xuan1"},
        {"单乐乐", "", "shan4 le4 le4"},  // 单 as a surname reads shàn
        {"曾明", "", "zeng1 ming2"},      // 曾 as a surname reads zēng
        {"吕女", "", "lv3 nv3"},          // ü written as v
        {"欧阳明月", "", "ou1 yang2 ming2 yue4"},
        {"单明", "单", "shan4 ming2"},
        {"明单", "明", "ming2 dan1"},  // in a given name: the first reading
        {"abc", "", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(name_speech_syllables(c.name, c.surname), c.syllables) << test::u(c.name);
}

TEST(NameSpeech, CliWritesAWavOfThreeSyllables) {
    if (const std::string problem = speech_voice_problem(); !problem.empty())
        GTEST_SKIP() << test::u(problem);
    const std::string path = gbk_path(test::fresh_directory("say") / "x.wav");
    const auto r = test::run_cli({"say", "林雨萱", "--out", path});
    ASSERT_EQ(r.exit_code, 0) << r.err;
    EXPECT_EQ(r.out, to_utf8("林雨萱 lín yǔ xuān\n"));
    std::string wav;
    ASSERT_TRUE(read_file(path, wav));
    ASSERT_GT(wav.size(), 44u);
    EXPECT_EQ(wav.substr(0, 4), "RIFF");
    EXPECT_EQ(wav.substr(8, 8), "WAVEfmt ");
    // 16-bit mono: the length in seconds from the byte rate in the header.
    const auto byte_at = [&](std::size_t i) { return static_cast<unsigned char>(wav[i]); };
    const unsigned rate = byte_at(28) | byte_at(29) << 8 | byte_at(30) << 16 | byte_at(31) << 24;
    ASSERT_GT(rate, 0u);
    const double seconds = static_cast<double>(wav.size() - 44) / rate;
    EXPECT_GT(seconds, 0.6) << "three syllables";
    EXPECT_LT(seconds, 4.0) << "three syllables";

    // A name that is not one is refused before anything is written.
    const auto bad = test::run_cli({"say", "abc", "--out", path + ".2"});
    EXPECT_EQ(bad.exit_code, 2);
    EXPECT_FALSE(bad.err.empty());
    EXPECT_FALSE(file_exists(path + ".2"));
}

}  // namespace
}  // namespace lancheng
