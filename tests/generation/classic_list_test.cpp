// The classic mode: the name-list page, the per-query cache and the display of the list.
#include "generation/classic_list.h"

#include <gtest/gtest.h>

#include "base/vendor_service.h"
#include "base/working_files.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Double spaces are collapsed to single ones before splitting, so the same helper reads both the
// single-spaced source text and the double-spaced display form. gbk_split keeps double-byte
// characters whole, and empty pieces are dropped.
std::vector<std::string> names_of(std::string_view text) {
    std::vector<std::string> out;
    for (std::string& s : gbk_split(gbk_replace_all(text, "  ", " "), " "))
        if (!s.empty()) out.push_back(s);
    return out;
}

// Shuffled outputs are compared as sorted copies, so only the multiset of names matters.
std::vector<std::string> sorted(std::vector<std::string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// extract_and_shuffle prefixes 邹 to each entry of the key's section, so 明 becomes 邹明 and 邹华
// becomes 邹邹华. Each name is followed by two spaces. The key must match whole: 男3_1 and 男3_2 are
// told apart.
TEST(ClassicPage, ExtractsOneKeyAndShufflesIt) {
    const std::string page = "x男2{明/邹华/}男3_1{国龙}男3_2{}女2{";
    std::mt19937 rng(7);
    const std::string part = extract_and_shuffle(page, "男2", rng);
    EXPECT_TRUE(part.ends_with("  "));
    EXPECT_EQ(sorted(names_of(part)), sorted({"邹明", "邹邹华"}));
    EXPECT_EQ(extract_and_shuffle(page, "男3_1", rng), "邹国龙  ");
    EXPECT_EQ(extract_and_shuffle(page, "男3_2", rng), "");  // empty section
    EXPECT_EQ(extract_and_shuffle(page, "女2", rng), "");    // no closing brace
    EXPECT_EQ(extract_and_shuffle(page, "女3_1", rng), "");  // missing key
}

// Each category part is shuffled with its own seeded generator. Concatenated, the parts for one
// sex and length must hold exactly the names of the shipped list for key 男/女 followed by "2" or
// "3".
TEST(ClassicPage, LocalServiceServesTheShippedLists) {
    const std::string page = fetch_url_bytes(classic_name_page_path());
    ASSERT_NE(gbk_find(page, "男"), std::string::npos);
    for (bool male : {true, false}) {
        for (bool two : {true, false}) {
            std::string all;
            for (const std::string& key : classic_category_keys(male, two)) {
                std::mt19937 rng(1);
                const std::string part = extract_and_shuffle(page, key, rng);
                EXPECT_FALSE(part.empty()) << test::u(key);
                all += part;
            }
            const std::string key = std::string(male ? "男" : "女") + (two ? "2" : "3");
            EXPECT_EQ(sorted(names_of(all)), sorted(names_of(shipped_classic_list(key))));
        }
    }
}

// The cache path is built from every query field. Changing only the hour must therefore miss the
// cache and give a different shuffle of the same names.
TEST(ClassicRun, CacheKeepsTheOrderOfAQuery) {
    set_vendor_server_address("");
    ClassicQuery q{"欧阳", true, true, "2024", "5", "6", "未知"};
    const ClassicListResult first = produce_classic_list(q);
    ASSERT_FALSE(first.failed);
    EXPECT_FALSE(first.from_cache);
    const auto names = names_of(first.text);
    // The 欧阳 list has as many names as the shipped 男2 list, and the placeholder surname is
    // replaced in every name.
    EXPECT_EQ(names.size(), names_of(shipped_classic_list("男2")).size());
    for (const std::string& name : names) EXPECT_TRUE(name.starts_with("欧阳")) << test::u(name);

    std::string cached;
    ASSERT_TRUE(
        read_file(classic_cache_path("欧阳", true, true, "2024", "5", "6", "未知"), cached));
    EXPECT_EQ(cached, first.text);
    const ClassicListResult again = produce_classic_list(q);
    EXPECT_TRUE(again.from_cache);
    EXPECT_EQ(again.text, first.text);

    q.hour = "子时";
    const ClassicListResult other = produce_classic_list(q);
    EXPECT_FALSE(other.from_cache);
    EXPECT_NE(other.text, first.text);
    EXPECT_EQ(sorted(names_of(other.text)), sorted(names));

    // Two-character lists: the first part always comes before the second.
    q.two_characters = false;
    // Maps each name back to the placeholder and checks that the first (n + 1) / 2 shipped names,
    // for example 51 of 101, fill the first positions. Each half is therefore shuffled only within
    // itself.
    const auto two = names_of(produce_classic_list(q).text);
    const auto shipped = names_of(shipped_classic_list("男3"));
    ASSERT_EQ(two.size(), shipped.size());
    const std::set<std::string> first_half(shipped.begin(),
                                           shipped.begin() + (shipped.size() + 1) / 2);
    for (std::size_t i = 0; i < two.size(); ++i)
        EXPECT_EQ(first_half.count(gbk_replace_all(two[i], "欧阳", "邹")) == 1,
                  i < first_half.size());
}

// A cache that is not the query's list (cut short, overwritten, another surname's) is never
// shown: the list is made again and the cache rewritten. It used to be shown as it was.
TEST(ClassicRun, ADamagedCacheIsMadeAgain) {
    set_vendor_server_address("");
    const ClassicQuery q{"李", false, true, "2024", "3", "3", "未知"};
    const std::string cache = classic_cache_path("李", false, true, "2024", "3", "3", "未知");
    const std::string sound = produce_classic_list(q).text;
    const auto all = sorted(names_of(sound));
    ASSERT_FALSE(all.empty());
    // 3000 bytes of a fixed, repeatable pattern that cannot parse as a list.
    std::string noise(3000, '\0');
    for (std::size_t i = 0; i < noise.size(); ++i) noise[i] = static_cast<char>(i * 131 + 7);
    const std::string cases[] = {sound.substr(0, sound.size() / 3),   // cut short
                                 noise,                               // overwritten
                                 gbk_replace_all(sound, "李", "王"),  // another surname's
                                 sound.substr(0, sound.size() - 2) + "  李白  "};  // a name added
    // For each damaged cache, the result must not come from the cache. It must still hold the full
    // set of names, and the cache file must be rewritten to hold exactly the new text.
    for (const std::string& bad : cases) {
        ASSERT_TRUE(write_file(cache, bad));
        const ClassicListResult r = produce_classic_list(q);
        EXPECT_FALSE(r.from_cache);
        EXPECT_EQ(sorted(names_of(r.text)), all);
        std::string rewritten;
        ASSERT_TRUE(read_file(cache, rewritten));
        EXPECT_EQ(rewritten, r.text);
    }
    // Without the page, a cache that cannot be a list is not shown either.
    ASSERT_TRUE(write_file(cache, noise));
    // Drops the held page and points the vendor at an address that cannot serve it. Without the
    // page, a noise cache yields empty text, but a sound cache is still served from the cache.
    forget_classic_name_page();
    set_vendor_server_address("127.0.0.1:9");
    EXPECT_TRUE(produce_classic_list(q).text.empty());
    ASSERT_TRUE(write_file(cache, sound));
    EXPECT_TRUE(produce_classic_list(q).from_cache);  // a sound one is
    set_vendor_server_address("");
}

// The held page is dropped first, so this query has to fetch. The failure is not remembered: once
// the address is restored, the next call fetches and succeeds.
TEST(ClassicRun, UnreachableServiceFailsAndWritesNoCache) {
    forget_classic_name_page();
    set_vendor_server_address("127.0.0.1:9");
    const ClassicQuery q{"王", false, true, "2024", "1", "1", "未知"};
    const ClassicListResult r = produce_classic_list(q);
    EXPECT_TRUE(r.failed);
    EXPECT_TRUE(r.text.empty());
    EXPECT_FALSE(file_exists(classic_cache_path("王", false, true, "2024", "1", "1", "未知")));
    set_vendor_server_address("");
    EXPECT_FALSE(produce_classic_list(q).failed);  // an empty answer is fetched again
}

TEST(ClassicDisplay, GenerationCharacterReplacesAndCollapses) {
    struct Case {
        std::string_view names;
        GenerationCharSetting setting;
        bool three;
        std::string_view shown;
    } cases[] = {
        {"张明松 ", {2, "玉"}, true, "张玉松  "},
        {"张明华 张明松 张红松 ", {3, "松"}, true, "张明松  张红松  "},
        {"欧阳明华 ", {2, "玉"}, true, "欧阳玉华  "},
        {"张明华 张明松 ", {3, "松"}, false, "张明华  张明松  "},  // two-character lists ignore it
        {"张明华  张明松  ", {0, ""}, true, "张明华  张明松  "},
    };
    // Per these cases, position 2 replaces the character after the surname, even after the
    // two-character surname 欧阳. Position 3 keeps only the names whose last character is already
    // the given one. A width of 10000 keeps everything on one line.
    for (const Case& c : cases)
        EXPECT_EQ(wrap_classic_names(c.names, c.setting, c.three, 10000), c.shown)
            << test::u(c.names);
}

TEST(ClassicDisplay, WrapsByBoxWidth) {
    // Three-character names: (3 + 1) × 13 = 52 pixels a name, plus 10; the line ends after
    // the name that overfills it.
    const std::string names = "张一二 张三四 张五六 张七八 张九十 ";
    // Width 114: after two names the line is 10 + 52 + 52 = 114, which is not over, so a third
    // name fits and overfills it to 166. The line breaks after the third name.
    EXPECT_EQ(wrap_classic_names(names, {}, true, 114),
              "张一二  张三四  张五六  \r\n张七八  张九十  ");
    // Width 113: two names already reach 114 > 113, so each line holds two names.
    EXPECT_EQ(wrap_classic_names(names, {}, true, 113),
              "张一二  张三四  \r\n张五六  张七八  \r\n张九十  ");

    // The stored names text is returned single-spaced. show_classic_list applies the setting and
    // the width to produce the double-spaced display text.
    ClassicListState state;
    state.set_classic_names_text("张一二  张三四  ");
    state.show_classic_list({2, "玉"}, true, 1000);
    EXPECT_EQ(state.classic_names_text(), "张一二 张三四 ");
    EXPECT_EQ(state.classic_list_text(), "张玉二  张玉四  ");
}

}  // namespace
}  // namespace lancheng
