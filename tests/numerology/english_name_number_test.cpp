/*
 * Checks how an English name is read. Only Latin letters are kept and summed to a number, which is
 * reduced into the table range: 162 reads 81. An even number whose verdict is unlucky is moved
 * forward until the verdict is not; an odd unlucky number stays as it is. The last two tests check
 * that text without letters gives no reading, and how the message and title are formatted.
 */
#include "numerology/english_name_number.h"

#include <gtest/gtest.h>

#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Searches for the character with a GBK-aware find, so any verdict that contains it counts as
// unlucky, including the stronger form.
bool unlucky(const std::string& verdict) {
    return gbk_find(verdict, "凶") != std::string::npos;
}

TEST(EnglishNameNumber, SumsLettersAndMovesOnFromEvenUnluckyNumbers) {
    struct Case {
        const char* text;
        const char* letters;
        int number;  // 0: the run moves on to the first number not unlucky after `from`
        int from;
    };
    const Case cases[] = {
        {"Eva", "Eva", 29, 0},          // 28 is unlucky and even
        {"Bob", "Bob", 19, 0},          // 19 is unlucky but odd: shown as it is
        {"b o-b!", "bob", 19, 0},       // other characters are dropped
        {"zzzc", "zzzc", 81, 0},        // 81
        {"zzzzzzf", "zzzzzzf", 81, 0},  // 162 reads 81 too
        {"b", "b", 0, 2},               // 2 (大凶, even)
        {"zh", "zh", 0, 34},            // 34 (大凶, even)
        {"王Eva", "Eva", 29, 0},        // Chinese characters never count as letters
    };
    for (const Case& c : cases) {
        const auto reading = read_english_name(c.text);
        ASSERT_TRUE(reading) << c.text;
        EXPECT_EQ(reading->letters, c.letters);
        // For the moving cases the exact number is left open. The test checks three things: the
        // reading lands past `from`, its own verdict is not unlucky, and every number skipped on
        // the way was unlucky.
        if (c.number != 0) {
            EXPECT_EQ(reading->number, c.number) << c.text;
        } else {
            EXPECT_GT(reading->number, c.from) << c.text;
            EXPECT_FALSE(unlucky(reading->entry.verdict)) << c.text;
            for (int n = c.from + 1; n < reading->number; ++n)
                EXPECT_TRUE(unlucky(read_number_entry(n).verdict)) << n;
        }
        EXPECT_FALSE(reading->entry.verdict.empty()) << c.text;
    }
    EXPECT_TRUE(unlucky(read_number_entry(28).verdict));
    // 28 is even and unlucky while 29's verdict holds no unlucky mark, which is why "Eva" ends at
    // 29.
    EXPECT_EQ(read_number_entry(29).verdict, "半吉");
}

TEST(EnglishNameNumber, NoLettersNoReading) {
    // Empty text, digits, blanks and Chinese-only text all leave no letters.
    for (const char* text : {"", "123", "  ", "王明"})
        EXPECT_FALSE(read_english_name(text)) << text;
}

TEST(EnglishNameNumber, MessageAndTitle) {
    EnglishNameReading r;
    r.letters = "Eva";
    r.entry.short_text = "智谋出众。女性不宜此数。";
    r.entry.verdict = "半吉";
    r.entry.hint = "一<br>二<BR>三";
    // The message is the list form of the short text, a space, the verdict in full-width brackets,
    // a blank line, then the hint with each break tag (either case) turned into CR LF.
    EXPECT_EQ(test::u(english_name_message(r)), test::u(short_text_list_form(r.entry.short_text) +
                                                        " （半吉）\r\n\r\n一\r\n二\r\n三"));
    EXPECT_EQ(test::u(english_name_title(r)), test::u("您用英文名Eva测得结果如下"));
}

}  // namespace
}  // namespace lancheng
