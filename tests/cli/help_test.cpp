// Every text lancheng-cli prints is UTF-8, help included: a GBK literal printed as it is reads
// as stray Greek and Hebrew letters ("未知" became "δ֪").
#include <gtest/gtest.h>

#include <sstream>

#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// The first character that is not ASCII, CJK or CJK punctuation, as "U+XXXX", or "bad UTF-8";
// "" when there is none. Help texts hold nothing else.
std::string first_stray_character(const std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 ? 2 : 0;
        if (n == 0 || i + n > text.size()) return "bad UTF-8";
        char32_t cp = n == 1 ? c : c & (0x7F >> n);
        for (std::size_t k = 1; k < n; ++k) {
            const auto t = static_cast<unsigned char>(text[i + k]);
            if ((t & 0xC0) != 0x80) return "bad UTF-8";
            cp = cp << 6 | (t & 0x3F);
        }
        const bool fine = cp < 0x80 || (cp >= 0x3000 && cp <= 0x303F) ||
                          (cp >= 0x4E00 && cp <= 0x9FFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
                          cp == 0x201C || cp == 0x201D;
        if (!fine) {
            std::ostringstream s;
            s << "U+" << std::hex << std::uppercase << static_cast<unsigned>(cp);
            return s.str();
        }
        i += n;
    }
    return {};
}

TEST(CliHelp, EveryHelpTextIsUtf8) {
    const auto top = test::run_cli_bytes({"--help"});
    ASSERT_EQ(top.exit_code, 0) << top.err;
    EXPECT_EQ(first_stray_character(top.out), "") << top.out;
    // bazi's summary: the hour may be "未知".
    EXPECT_NE(top.out.find("HOUR 0-23 or \xE6\x9C\xAA\xE7\x9F\xA5"), std::string::npos) << top.out;

    // Every subcommand the top help lists, with its options' descriptions.
    std::istringstream lines(top.out.substr(top.out.find("Subcommands:")));
    std::string line;
    std::getline(lines, line);
    int checked = 0;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string name;
        if (!(words >> name)) continue;
        const auto help = test::run_cli_bytes({name, "--help"});
        EXPECT_EQ(help.exit_code, 0) << name << help.err;
        EXPECT_EQ(first_stray_character(help.out), "") << name << "\n" << help.out;
        ++checked;
    }
    EXPECT_GE(checked, 15);
    // A sample of option descriptions with Chinese in them.
    EXPECT_NE(test::run_cli_bytes({"fav", "--help"}).out.find("\xE7\x94\xB7 or \xE5\xA5\xB3"),
              std::string::npos);
}

}  // namespace
}  // namespace lancheng
