// The shipped generation data and the small rules every mode shares.
#include <gtest/gtest.h>

#include <set>

#include "chars/char_lookup.h"
#include "generation/allowed_lists.h"
#include "generation/classic_list.h"
#include "generation/generation_char.h"
#include "generation/generation_mode.h"
#include "generation/generation_parameters.h"
#include "generation/stroke_cache.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Linear search, used for the membership checks on pools.
bool contains(const std::vector<std::string>& v, std::string_view s) {
    return std::find(v.begin(), v.end(), s) != v.end();
}

// The shipped record must load. Field 3 is the comma-terminated list of auspicious numbers. The
// boys' pool has 356 characters and the girls' pool 602, each without duplicates and each entry
// two bytes, one double-byte character.
TEST(GenerationParameters, ShippedRecordHasBothPools) {
    const GenerationParameters p = shipped_generation_parameters();
    ASSERT_TRUE(p.loaded());
    EXPECT_EQ(p.field(1), "继续");
    EXPECT_EQ(p.field(3),
              "1,3,5,7,8,11,13,15,16,18,21,23,24,25,31,32,33,35,37,39,41,45,47,48,52,57,61,63,"
              "65,67,81,");
    EXPECT_EQ(p.field(5), "|\\1\\2\\3\\5\\格");
    const auto boys = pool_for_sex(p, true);
    const auto girls = pool_for_sex(p, false);
    EXPECT_EQ(boys.size(), 356u);
    EXPECT_EQ(girls.size(), 602u);
    for (const auto* pool : {&boys, &girls}) {
        EXPECT_EQ(std::set<std::string>(pool->begin(), pool->end()).size(), pool->size());
        for (const std::string& ch : *pool) EXPECT_EQ(ch.size(), 2u) << test::u(ch);
    }
    for (std::string_view ch : {"依", "豪", "雷", "逸", "若", "博"})
        EXPECT_TRUE(contains(boys, ch));
    for (std::string_view ch : {"嫦", "曦", "美", "琳", "佑", "怡"})
        EXPECT_TRUE(contains(girls, ch));
}

TEST(GenerationParameters, EveryPoolCharacterHasAKangxiCount) {
    for (bool male : {true, false})
        for (const std::string& ch : pool_for_sex(shipped_generation_parameters(), male))
            EXPECT_GT(lookup_kangxi_strokes(ch), 0) << test::u(ch);
}

// The character list is the surname's characters, then the generation character, then the pool.
// Duplicates are kept, so 玉 appears twice. The text form is |character|count| with counts
// zero-padded to two digits. A character not in the cache gives 0, and an empty generation
// character adds nothing.
TEST(StrokeCache, TextFormAndLookups) {
    StrokeCache cache;
    cache.build(stroke_cache_characters("欧阳", "玉", {"一", "鑫", "玉"}));
    EXPECT_EQ(cache.text(), "|欧|" + std::to_string(lookup_kangxi_strokes("欧")) + "|阳|" +
                                std::to_string(lookup_kangxi_strokes("阳")) + "|玉|05|一|01|鑫|" +
                                std::to_string(lookup_kangxi_strokes("鑫")) + "|玉|05|");
    EXPECT_EQ(cache.strokes("玉"), 5);
    EXPECT_EQ(cache.strokes("一"), 1);
    EXPECT_EQ(cache.strokes("王"), 0);  // not in the cache
    EXPECT_EQ(stroke_cache_characters("王", "", {"一"}), (std::vector<std::string>{"王", "一"}));
}

TEST(GenerationParameters, PoolSplitsOnCharacterBoundaries) {
    // The trail byte of 乗 is the byte of "\": splitting bytes would cut the character.
    const auto p = parse_generation_parameters("继续/4/1,/乗\\明\\{|}乗\\/x\r\n");
    EXPECT_EQ(pool_for_sex(p, true), (std::vector<std::string>{"乗", "明"}));
    EXPECT_EQ(pool_for_sex(p, false), (std::vector<std::string>{"乗"}));
    EXPECT_EQ(p.field(5), "x");
    EXPECT_FALSE(parse_generation_parameters("").loaded());
    // A record with an empty first field does not load. A pool without the {|} divider gives an
    // empty girls' pool.
    EXPECT_FALSE(parse_generation_parameters("/4/1,").loaded());
    EXPECT_TRUE(pool_for_sex(parse_generation_parameters("继续/4/1,/明\\"), false).empty());
}

TEST(AllowedLists, ShippedListsAndSetsAgreeWithTextMembership) {
    EXPECT_EQ(gbk_split(auspicious_talents_list(), ",").size(), 27u);
    EXPECT_TRUE(
        all_talents_list().starts_with("金金火,火水木,火水火,火水土,火水金,火水水,土木木,"));
    // All 125 = 5 × 5 × 5 element triples are in the full list.
    EXPECT_EQ(TalentSet(all_talents_list()).size(), 125);
    EXPECT_EQ(TalentSet(auspicious_talents_list()).size(), 26);
    EXPECT_TRUE(all_numbers_list().starts_with("1,2,3,"));
    EXPECT_TRUE(all_numbers_list().ends_with(",80,81,"));

    const std::string auspicious = shipped_generation_parameters().field(3);
    // NumberSet must agree with plain text membership for every n from -2 to 299, including
    // negatives and values past 81.
    for (std::string_view list : {std::string_view(auspicious), all_numbers_list()}) {
        const NumberSet set(list);
        for (int n = -2; n < 300; ++n)
            EXPECT_EQ(set.contains(n), list_contains(list, std::to_string(n))) << n;
    }
    const TalentSet talents(auspicious_talents_list());
    const char* elements[] = {"金", "木", "水", "火", "土"};
    for (const char* a : elements)
        for (const char* b : elements)
            for (const char* c : elements) {
                const std::string key = std::string(a) + b + c;
                EXPECT_EQ(talents.contains(talent_index(key)),
                          list_contains(auspicious_talents_list(), key));
            }
    // A triple containing 未 has no index.
    EXPECT_EQ(talent_index("未金木"), -1);
}

TEST(SurnameCheck, CleansAndMeasures) {
    struct Case {
        std::string_view typed, surname, message;
    } cases[] = {
        {" 1王a ", "王", ""},
        {"欧阳", "欧阳", ""},
        {"(Z)王?=+", "王", ""},
        {"   ", "", "请输入姓氏"},
        {"abc123", "", "请输入姓氏"},
        {"欧阳小明", "欧阳小明", "姓氏长度不对"},
        {"王小明", "王小明", "姓氏长度不对"},
        {"#", "#", "姓氏长度不对"},
        // A trail byte that looks like "\" stays part of its character; the stroke tables do
        // not count this one, so it is named.
        {"乗", "乗", "「乗」不在本软件的字库中，无法计算笔画"},
        // Chinese characters only: these used to pass and share a store with another surname.
        {"##", "##", kSurnameNotChineseMessage},
        {"林\t", "林\t", kSurnameNotChineseMessage},
        {"林\x01", "林\x01", kSurnameNotChineseMessage},
        {"＃林", "＃林", kSurnameNotChineseMessage},
        {"Ａ", "Ａ", kSurnameNotChineseMessage},
        {"\xA2\xA1", "\xA2\xA1", kSurnameNotChineseMessage},                       // a numeral sign
        {"\x81\x40", "\x81\x40", "「\x81\x40」不在本软件的字库中，无法计算笔画"},  // GBK/3
        {"喆", "喆", ""},  // a GBK/3 character the tables count
    };
    // An empty message means the surname was accepted. Otherwise surname holds the text that was
    // checked, which is also the text a character-table message names.
    for (const Case& c : cases) {
        const SurnameCheck check = check_surname(c.typed);
        EXPECT_EQ(check.surname, c.surname) << test::u(c.typed);
        EXPECT_EQ(check.message, c.message) << test::u(c.typed);
    }
}

TEST(GenerationChar, InForceOnlyForThreeCharactersWithACharacter) {
    struct Case {
        GenerationCharSetting setting;
        bool three;
        int position;
        const char* tip;  // the marker's tool tip
    } cases[] = {
        {{2, "玉"}, true, 2, "设置辈份字：第2字限定为玉"},
        {{3, "松"}, true, 3, "设置辈份字：第3字限定为松"},
        {{2, "玉"}, false, 0, "设置辈份字：第2字限定为玉（三字名时生效）"},
        {{2, ""}, true, 0, "设置辈份字"},
        {{0, "玉"}, true, 0, "设置辈份字"},
        {{5, "玉"}, true, 0, "设置辈份字"},
    };
    // A position is in force only with three characters, a non-empty character and a position of 2
    // or 3; otherwise it is 0. The tool tip and the marker colour both follow that result.
    for (const Case& c : cases) {
        EXPECT_EQ(generation_char_position(c.setting, c.three), c.position);
        EXPECT_EQ(generation_marker_tip(c.setting, c.three), c.tip);
        EXPECT_EQ(generation_marker_colour(c.setting, c.three),
                  c.position ? kGenerationMarkerOn : kGenerationMarkerOff);
    }
    // Choice 1 gives no character. Choice 3 takes the second candidate at position 3.
    EXPECT_EQ(generation_char_from_choice(1, "玉", "松").character, "");
    EXPECT_EQ(generation_char_from_choice(3, "玉", "松").character, "松");
    EXPECT_EQ(generation_char_from_choice(3, "玉", "松").position, 3);
}

TEST(ClassicData, ShippedListsAreUsable) {
    struct Case {
        std::string_view key, begins;
        std::size_t at_least, at_most;
    } cases[] = {
        {"男2", "邹永 邹松 邹翔 ", 800, 900},
        {"女2", "邹", 300, 400},
        {"男3", "邹国龙  邹金傲  ", 90, 110},
        {"女3", "邹", 90, 110},
    };
    // Each shipped list must begin as shown and hold a count within its range, with no duplicate
    // names. Every name starts with the placeholder surname and is 4 bytes for the "2" keys and 6
    // for the "3" keys, that is two or three double-byte characters.
    for (const Case& c : cases) {
        const std::string_view list = shipped_classic_list(c.key);
        EXPECT_TRUE(list.starts_with(c.begins)) << test::u(c.key);
        std::vector<std::string> names;
        for (std::string& s : gbk_split(gbk_replace_all(list, "  ", " "), " ")) names.push_back(s);
        EXPECT_GE(names.size(), c.at_least);
        EXPECT_LE(names.size(), c.at_most);
        EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
        for (const std::string& name : names) {
            EXPECT_TRUE(name.starts_with(kPlaceholderSurname)) << test::u(name);
            EXPECT_EQ(name.size(), c.key.ends_with("2") ? 4u : 6u) << test::u(name);
        }
    }
}

}  // namespace
}  // namespace lancheng
