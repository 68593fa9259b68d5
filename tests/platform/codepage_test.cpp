#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <random>
#include <set>

#include "platform/gbk_text.h"
#include "platform/outside_gbk.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

TEST(Codepage, RoundTripsChineseText) {
    // Literals are GBK: 王小明 is CD F5 D0 A1 C3 F7.
    EXPECT_EQ(std::string("王小明"), "\xCD\xF5\xD0\xA1\xC3\xF7");
    const Converted utf8 = gbk_to_utf8("王小明 abc");
    EXPECT_TRUE(utf8.lossless);
    EXPECT_EQ(utf8.text, "\xE7\x8E\x8B\xE5\xB0\x8F\xE6\x98\x8E abc");
    const Converted back = utf8_to_gbk(utf8.text);
    EXPECT_TRUE(back.lossless);
    EXPECT_EQ(back.text, "王小明 abc");
}

// A file name need not be UTF-8: every byte of it comes back from the program's form, and
// two names that differ in such a byte stay two names.
TEST(Codepage, PathsKeepEveryByte) {
    std::vector<std::string> names = {"outA\xFF",
                                      "outA\xFE",
                                      "/d/\xE6\x9E\x97/\xC0\xAF",
                                      "\xED\xA0\x80x",  // an encoded surrogate
                                      "a\xF0\x9F\x98",
                                      "\xF0\x9F\x98\x80\x80",
                                      "\x80\xE6"};
    for (int b = 0x80; b <= 0xFF; ++b) names.push_back(std::string("x") + static_cast<char>(b));
    std::set<std::string> inside;
    for (const std::string& name : names) {
        const std::string path = utf8_to_path(name);
        EXPECT_EQ(path_to_utf8(path), name);
        EXPECT_TRUE(inside.insert(path).second) << "two names share " << path;
    }
    // Valid names keep the form they always had: GBK for GBK characters.
    EXPECT_EQ(utf8_to_path("/d/\xE6\x9E\x97/a.txt"), "/d/\xC1\xD6/a.txt");
    EXPECT_EQ(path_to_utf8("/d/\xC1\xD6/a.txt"), "/d/\xE6\x9E\x97/a.txt");
}

TEST(Codepage, BadInputIsReplacedAndReported) {
    struct Case {
        std::string in;
        std::string out;
    };
    const Case gbk_cases[] = {
        {"\xCD", "\xEF\xBF\xBD"},                // lead byte cut off at the end
        {"a\xFFz", "a\xEF\xBF\xBDz"},            // byte that starts nothing
        {"\xFF王", "\xEF\xBF\xBD\xE7\x8E\x8B"},  // 0xFF is no GBK lead
        {"\xCD\x20x", "\xEF\xBF\xBD x"},         // lead followed by a blank
    };
    for (const Case& c : gbk_cases) {
        const Converted r = gbk_to_utf8(c.in);
        EXPECT_FALSE(r.lossless);
        EXPECT_EQ(r.text, c.out);
    }
    const Case utf8_cases[] = {
        {"\xE7\x8E", "?"},            // truncated sequence
        {"a\xC0z", "a?z"},            // invalid byte
        {"\xF0\x9F\x98\x80!", "?!"},  // an emoji has no GBK form
    };
    for (const Case& c : utf8_cases) {
        const Converted r = utf8_to_gbk(c.in);
        EXPECT_FALSE(r.lossless);
        EXPECT_EQ(r.text, c.out);
    }
}

TEST(Codepage, RandomBytesNeverHang) {
    std::mt19937 rng(7);
    for (int round = 0; round < 200; ++round) {
        std::string bytes(rng() % 64, '\0');
        for (char& b : bytes) b = static_cast<char>(rng());
        const Converted a = gbk_to_utf8(bytes);
        const Converted b = utf8_to_gbk(bytes);
        EXPECT_LE(a.text.size(), bytes.size() * 3 + 3);
        EXPECT_LE(b.text.size(), bytes.size() * 2 + 2);
    }
}

// The table-driven conversions answer exactly what the C library's converter answers: every
// one- and two-byte input both ways, every Unicode character, and random mixtures of good
// characters and bad bytes.
TEST(Codepage, TablesAnswerWhatTheConverterAnswers) {
    auto same = [](std::string_view in) {
        const Converted a = gbk_to_utf8(in), ra = codepage_reference::gbk_to_utf8(in);
        const Converted b = utf8_to_gbk(in), rb = codepage_reference::utf8_to_gbk(in);
        return a.text == ra.text && a.lossless == ra.lossless && b.text == rb.text &&
               b.lossless == rb.lossless;
    };
    int differences = 0;
    for (int x = 0; x < 256; ++x) {
        differences += !same(std::string(1, static_cast<char>(x)));
        for (int y = 0; y < 256; ++y) {
            const char pair[] = {static_cast<char>(x), static_cast<char>(y), 'a'};
            differences += !same(std::string_view(pair, 2)) + !same(std::string_view(pair, 3));
        }
    }
    EXPECT_EQ(differences, 0);
    auto utf8_of = [](char32_t cp) {
        std::string s;
        if (cp < 0x80) {
            s += static_cast<char>(cp);
        } else if (cp < 0x800) {
            s += static_cast<char>(0xC0 | (cp >> 6));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            s += static_cast<char>(0xE0 | (cp >> 12));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (cp >> 18));
            s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (cp & 0x3F));
        }
        return s;
    };
    std::vector<std::string> good_gbk;  // every character GBK has, as GBK
    for (char32_t cp = 0; cp < 0x110000; ++cp) {
        const std::string u = utf8_of(cp);
        const Converted g = utf8_to_gbk(u), rg = codepage_reference::utf8_to_gbk(u);
        differences += g.text != rg.text || g.lossless != rg.lossless;
        if (g.lossless) {
            good_gbk.push_back(g.text);
            differences += gbk_to_utf8(g.text).text != codepage_reference::gbk_to_utf8(g.text).text;
        }
    }
    EXPECT_EQ(differences, 0);
    EXPECT_GT(good_gbk.size(), 21000u);
    std::mt19937 rng(11);
    for (int round = 0; round < 20000; ++round) {
        std::string mixed;
        const int parts = static_cast<int>(rng() % 12);
        for (int p = 0; p < parts; ++p) {
            if (rng() % 5 == 0) {
                mixed += static_cast<char>(rng());
            } else {
                const std::string& g = good_gbk[rng() % good_gbk.size()];
                mixed += round % 2 ? g : gbk_to_utf8(g).text;
            }
        }
        differences += !same(mixed);
    }
    EXPECT_EQ(differences, 0);
}

// The refusal names the character the user typed, never a "?" in its place.
TEST(Codepage, NamesTheFirstCharacterGbkLacks) {
    struct Case {
        std::string utf8;
        std::string first;
    } cases[] = {
        {"\xE7\x8E\x8B\xE5\xB0\x8F", ""},                                      // 王小: fits
        {"", ""},                                                              //
        {"\xF0\xA0\x80\x80", "\xF0\xA0\x80\x80"},                              // 𠀀 U+20000
        {"\xE7\x8E\x8B\xF0\x9F\x98\x80\xF0\xA0\x80\x80", "\xF0\x9F\x98\x80"},  // 王😀𠀀: the first
        {"ab\xED\x95\x9C", "\xED\x95\x9C"},  // 한: GBK has no Hangul
        {"\xE7\x8E", "\xEF\xBF\xBD"},        // no UTF-8
    };
    for (const Case& c : cases) EXPECT_EQ(first_outside_gbk(c.utf8), c.first) << c.utf8;
    EXPECT_EQ(
        outside_gbk_message("\xF0\xA0\x80\x80"),
        "\xE3\x80\x8C\xF0\xA0\x80\x80\xE3\x80\x8D\xE8\xB6\x85\xE5\x87\xBA\xE6\x9C\xAC\xE8\xBD\xAF"
        "\xE4\xBB\xB6\xE5\xAD\x97\xE5\xBA\x93\xEF\xBC\x8C\xE8\xAF\xB7\xE6\x8D\xA2\xE4\xB8\x80\xE4"
        "\xB8\xAA\xE5\xAD\x97");
}

TEST(GbkText, SearchesRunOverWholeCharacters) {
    // 癩 is B0 5D ... its trail byte is "]"; 王 is CD F5 and "F5 D0" is not a character here.
    EXPECT_EQ(gbk_find("癩]", "]"), 2u);
    EXPECT_EQ(gbk_find("王小", "\xF5\xD0"), std::string_view::npos);
    EXPECT_EQ(gbk_char_count("王a小"), 3u);
    EXPECT_EQ(gbk_replace_all("邹永 邹松", "邹", "王"), "王永 王松");
    const auto parts = gbk_split("a/癩/", "/");
    ASSERT_EQ(parts.size(), 3u);
    EXPECT_EQ(parts[1], "癩");
    EXPECT_EQ(parts[2], "");
    EXPECT_EQ(read_leading_number("  42abc"), 42);
    EXPECT_EQ(read_leading_number("x42"), 0);
}

TEST(GbkText, StrayLeadByteNeverHidesTheByteAfterIt) {
    // A lead byte before a byte that cannot be a trail byte is a character of its own; the
    // byte after it stays visible to searches, splits and escapes.
    struct Case {
        std::string_view text, needle;
        std::size_t found;
    } cases[] = {
        {"\xF8/2071", "/", 1},   {"a\x81\"b", "\"", 2},   {"\x81\n", "\n", 1},
        {"\x81\x7F", "\x7F", 1}, {"\x81\xFF", "\xFF", 1}, {"\x81\x81\x81/", "/", 3},
        {"\x81@/", "/", 2},  // "@" (0x40) is a trail byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(gbk_find(c.text, c.needle), c.found) << test::u(c.text);
        // Searching from inside the text finds the same place.
        EXPECT_EQ(gbk_find(c.text, c.needle, c.found), c.found) << test::u(c.text);
    }
    EXPECT_EQ(gbk_char_count("\xF8/"), 2u);
    EXPECT_EQ(gbk_split("\xF8/x", "/").size(), 2u);
}

// Blanks go as whole characters: a full-width blank is taken out, while the trail byte of one
// character and the lead byte of the next that spell one (啊 is B0 A1, ° is A1 E3) stay.
// "<br>" in any case becomes CR LF, nothing else.
TEST(GbkText, BlanksAndLineBreakTags) {
    const std::pair<std::string_view, std::string_view> blanks[] = {
        {" 欧 阳\t", "欧阳"}, {"小　明", "小明"}, {"啊°", "啊°"}, {"　\t ", ""}, {"", ""}};
    for (const auto& [text, want] : blanks) EXPECT_EQ(without_blanks(text), want) << test::u(text);
    const std::pair<std::string_view, std::string_view> breaks[] = {
        {"一<br>二<BR>三<bR>", "一\r\n二\r\n三\r\n"},
        {"<b r><br/><br", "<b r><br/><br"},
        {"癩<br>", "癩\r\n"}};
    for (const auto& [text, want] : breaks) EXPECT_EQ(br_to_crlf(text), want) << test::u(text);
}

// A table of readings: rows of Chinese characters, digits and "|" separators.
std::string table_text(int rows) {
    std::string text;
    for (int i = 0; i < rows; ++i) {
        const std::string number = std::to_string(100000 + i);  // every row equally long
        text += "癩王|" + number + "|小明]\r\n";
    }
    return text;
}

TEST(GbkText, SplitsAndRepeatedSearchesCostTheLengthOfTheText) {
    struct Work {
        std::size_t split, finds;
    };
    auto measure = [](const std::string& text) {
        Work w{};
        std::size_t before = gbk_search_steps();
        const auto pieces = gbk_split(text, "|");
        w.split = gbk_search_steps() - before;
        EXPECT_EQ(pieces.size(), 1 + 2 * (text.size() / table_text(1).size()));
        // Every separator in turn, each search starting after the last: one pass in all.
        before = gbk_search_steps();
        std::size_t found = 0;
        for (std::size_t at = gbk_find(text, "|"); at != std::string_view::npos;
             at = gbk_find(text, "|", at + 1))
            ++found;
        w.finds = gbk_search_steps() - before;
        EXPECT_EQ(found, pieces.size() - 1);
        return w;
    };
    const Work small = measure(table_text(2000));
    const Work large = measure(table_text(8000));
    EXPECT_LE(large.split, small.split * 4 + 16);
    EXPECT_LE(large.finds, small.finds * 4 + 16);
    EXPECT_GT(small.split, 0u);

    // A search that starts inside a character starts at the next boundary.
    EXPECT_EQ(gbk_find("癩]癩]", "]", 1), 2u);
    EXPECT_EQ(gbk_find("癩]癩]", "]", 3), 5u);
    EXPECT_EQ(gbk_find("王王", "\xF5\xCD", 1), std::string_view::npos);
    EXPECT_EQ(gbk_find("王王", "王", 1), 2u);
    EXPECT_EQ(gbk_find("a", "a", 5), std::string_view::npos);
}

}  // namespace
}  // namespace lancheng
