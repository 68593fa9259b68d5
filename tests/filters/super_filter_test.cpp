// The super-auspicious enumeration, its pools and its vendor pages.
#include "filters/super_filter.h"

#include <gtest/gtest.h>

#include <set>

#include "base/local_service.h"
#include "chars/char_lookup.h"
#include "generation/allowed_lists.h"
#include "numerology/number_table.h"
#include "numerology/talent_table.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"
#include "wiring/local_routes.h"

namespace lancheng {
namespace {

using test::u;

// Collects every reported row across batches. It counts how many times rows is called and keeps
// only the first progress argument, so tests can check the batch count and the last tried count.
// The other two progress arguments are ignored.
struct Collect : SuperReporter {
    std::vector<SuperRow> all;
    int batches = 0;
    std::int64_t last_tried = 0;
    // Each batch is appended in the order it arrives, so the index of a row in all matches the
    // order the filter emitted it. The no check near the end relies on this.
    void rows(std::vector<SuperRow> batch) override {
        ++batches;
        for (auto& r : batch) all.push_back(std::move(r));
    }
    void progress(std::int64_t tried, std::int64_t, std::int64_t) override { last_tried = tried; }
};

// Uses a fresh RunControl that is never stopped, and builds the element table from the shipped
// container. Element lookups in these runs therefore go through the held table, not the bare
// SuperElements fallback.
SuperOutcome run(const SuperConditions& c, const std::vector<std::string>& pool, Collect& out) {
    RunControl control;
    return run_super_filter(c, pool, SuperElements(shipped_element_container()), control, out);
}

std::vector<std::string> shipped_pool(bool male) {
    return super_pool_section(shipped_super_pool_page(), male ? "男" : "女");
}

// A section is written key{a/b/...}. Empty entries between slashes are dropped, so "a//b/" gives
// just a and b. A key absent from the page gives an empty list, and so does a section whose
// closing brace is missing.
TEST(SuperPools, PageSections) {
    EXPECT_EQ(super_pool_section("男{a//b/}女{c}", "男"), (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(super_pool_section("男{a}女{c/d}男{e}", "女"), (std::vector<std::string>{"c", "d"}));
    EXPECT_TRUE(super_pool_section("男{a}", "女").empty());
    EXPECT_TRUE(super_pool_section("男{a", "男").empty());
}

// Checks both sexes. Each pool must have at least 1000 entries and no duplicates. Every entry must
// be exactly one GBK character, with a positive Kangxi count and an element other than 未.
TEST(SuperPools, ShippedPoolsAreLargeAndKnown) {
    for (bool male : {true, false}) {
        const std::vector<std::string> pool = shipped_pool(male);
        EXPECT_GE(pool.size(), 1000u);
        EXPECT_EQ(std::set<std::string>(pool.begin(), pool.end()).size(), pool.size());
        for (const std::string& ch : pool) {
            EXPECT_EQ(gbk_char_count(ch), 1u) << u(ch);
            EXPECT_GT(lookup_kangxi_strokes(ch), 0) << u(ch);
            EXPECT_NE(lookup_element(ch), "未") << u(ch);
        }
    }
}

// After install_local_service, the served pages must equal the shipped data byte for byte.
// fetch_super_inputs(false) must succeed and return the same list as shipped_pool(false).
TEST(SuperPools, LocalPages) {
    install_local_service();
    const std::string page = local_service_answer(kSuperPoolPath);
    EXPECT_EQ(super_pool_section(page, "男"), shipped_pool(true));
    const std::string container = local_service_answer(kElementContainerPath);
    EXPECT_EQ(container, shipped_element_container());
    const SuperFetch f = fetch_super_inputs(false);
    EXPECT_FALSE(f.failed);
    EXPECT_EQ(f.pool, shipped_pool(false));
}

// With no table held, a bare element character maps to itself and any other character gives 未.
// Once the container is held, ordinary characters get real elements.
TEST(SuperElements, WithoutTheTableOnlyTheElementsThemselves) {
    const SuperElements none;
    EXPECT_FALSE(none.held());
    EXPECT_EQ(none.element("金"), "金");
    EXPECT_EQ(none.element("林"), "未");
    const SuperElements held(shipped_element_container());
    EXPECT_EQ(held.element("林"), "木");
    EXPECT_EQ(held.element("浩"), "水");
}

// With the default lists, a candidate is listed exactly when person, earth, outer and total are
// 大吉/吉/半吉 and the three talents 吉/平; heaven is never tested.
TEST(SuperRun, ListsExactlyTheAuspiciousCandidates) {
    const std::vector<std::string> all = shipped_pool(true);
    // Takes the first 60 pool characters, which gives 60 × 60 = 3600 ordered pairs. Nothing stops
    // this run, so total and tried must both reach 3600.
    const std::vector<std::string> pool(all.begin(), all.begin() + 60);
    // Includes a two-character surname, so the byte-based substr on the row name must strip 欧阳
    // whole.
    for (std::string surname : {"乙", "林", "欧阳"}) {
        SuperConditions c;
        c.surname = surname;
        Collect out;
        const SuperOutcome o = run(c, pool, out);
        EXPECT_EQ(o.total, 3600);
        EXPECT_EQ(o.tried, 3600);
        EXPECT_EQ(o.found, static_cast<std::int64_t>(out.all.size()));
        std::set<std::string> listed;
        for (const SuperRow& r : out.all) listed.insert(r.name);
        // Mirrors the default person, earth, outer and total lists by verdict rather than by
        // number.
        auto good = [](int n) {
            const std::string v = read_number_verdict(n);
            return v == "大吉" || v == "吉" || v == "半吉";
        };
        // Recomputes every ordered pair on its own, including a character paired with itself, and
        // compares the result with membership in the listed set. A missed row and an extra row
        // both fail here.
        for (const std::string& a : pool) {
            for (const std::string& b : pool) {
                const FiveGrids g = compute_five_grids(surname, a + b);
                const std::string t = read_talent_verdicts(three_talents_of(g)).talent;
                const bool expected = good(g.person) && good(g.earth) && good(g.outer) &&
                                      good(g.total) && (t == "吉" || t == "平");
                EXPECT_EQ(listed.count(surname + a + b) == 1, expected) << u(surname + a + b);
            }
        }
        if (surname == "乙") {  // heaven 2 is 大凶 and still listed
            // The assertion stops the test before out.all[0] is read on an empty result.
            ASSERT_FALSE(out.all.empty());
            EXPECT_EQ(read_number_verdict(out.all[0].grids.heaven), "大凶");
        }
        // Rows must be numbered from 1 in emission order. Their grids and talents must be
        // recomputable from the given name alone.
        for (std::size_t i = 0; i < out.all.size(); ++i) {
            const SuperRow& r = out.all[i];
            EXPECT_EQ(r.no, static_cast<std::int64_t>(i + 1));
            EXPECT_EQ(r.grids, compute_five_grids(surname, r.name.substr(surname.size())));
            EXPECT_EQ(r.talents, three_talents_of(r.grids));
        }
    }
}

// With every number and every talent allowed and no element group switched on, all 3 × 3 = 9
// ordered pairs are listed. The first character varies slowest: 浩浩, 浩明, 浩金, then 明浩, 明明 at index
// 4.
TEST(SuperRun, EveryPairIncludingRepeats) {
    SuperConditions c;
    c.surname = "林";
    c.person_list = c.earth_list = c.outer_list = c.total_list = all_numbers_list();
    c.talent_list = all_talents_list();
    Collect out;
    const SuperOutcome o = run(c, {"浩", "明", "金"}, out);
    EXPECT_EQ(o.found, 9);
    ASSERT_EQ(out.all.size(), 9u);
    EXPECT_EQ(out.all[0].name, "林浩浩");
    EXPECT_EQ(out.all[1].name, "林浩明");
    EXPECT_EQ(out.all[4].name, "林明明");
    // Elements are given as surname, then first given character, then second: 林 is 木, 浩 is 水, 明 is
    // 火.
    EXPECT_EQ(out.all[1].elements, "木水火");
    // Here the number of batches equals the number of first characters, and the final progress
    // call reports all 9 pairs as tried.
    EXPECT_EQ(out.batches, 3);
    EXPECT_EQ(out.last_tried, 9);
}

TEST(SuperRun, ElementConditions) {
    // Five characters, one per element, so 25 pairs in all. Only the second element of each pair
    // varies in the second group, so 水火 keeps 2 × 5 = 10 pairs. Adding 金土 as the third group keeps
    // 1 × 2 = 2. Requiring 金 with surname 林 leaves 25 − 16 = 9 pairs that contain 金. Forbidding 水
    // leaves 4 × 4 = 16.
    const std::vector<std::string> pool = {"浩", "明", "金", "森", "坤"};  // 水 火 金 木 土
    struct Case {
        const char* surname;
        bool second_on;
        const char* second;
        bool third_on;
        const char* third;
        bool required_on;
        const char* required;
        bool forbidden_on;
        const char* forbidden;
        int found;
    } cases[] = {
        {"林", false, "", false, "", false, "", false, "", 25},
        {"林", true, "", false, "", false, "", false, "", 0},  // an empty group skips everything
        {"林", true, "水火", false, "", false, "", false, "", 10},
        {"林", true, "水", true, "金土", false, "", false, "", 2},
        {"金", false, "", false, "", true, "金", false, "", 25},  // the surname brings 金
        {"林", false, "", false, "", true, "金", false, "", 9},
        {"林", false, "", false, "", false, "", true, "木", 0},
        {"林", false, "", false, "", false, "", true, "水", 16},
        {"林", false, "", false, "", true, "水火", false, "", 2},
        {"林", false, "", false, "", false, "金木水火土", false, "", 25},  // group off
    };
    // Forbidding 木 gives 0 because the surname 林 is itself 木, so the surname's element counts for
    // forbidden just as it does for required. Requiring both 水 and 火 leaves only 浩明 and 明浩.
    for (const Case& k : cases) {
        SuperConditions c;
        c.surname = k.surname;
        c.person_list = c.earth_list = c.outer_list = c.total_list = all_numbers_list();
        c.talent_list = all_talents_list();
        c.second_on = k.second_on;
        c.second = ElementSet::from_text(k.second);
        c.third_on = k.third_on;
        c.third = ElementSet::from_text(k.third);
        c.required_on = k.required_on;
        c.required = ElementSet::from_text(k.required);
        c.forbidden_on = k.forbidden_on;
        c.forbidden = ElementSet::from_text(k.forbidden);
        Collect out;
        EXPECT_EQ(run(c, pool, out).found, k.found)
            << u(k.surname) << u(k.second) << u(k.third) << u(k.required) << u(k.forbidden);
    }
}

// stop() is called before the run starts, so the filter must check it before its first candidate.
// It must report stopped with nothing tried. No element table is given because nothing gets
// graded.
TEST(SuperRun, StopsBetweenCandidates) {
    SuperConditions c;
    c.surname = "林";
    RunControl control;
    control.stop();
    Collect out;
    const SuperOutcome o = run_super_filter(c, shipped_pool(true), SuperElements(), control, out);
    EXPECT_TRUE(o.stopped);
    EXPECT_EQ(o.tried, 0);
}

// The default heaven list runs from 1 to 81, comma-separated and with no trailing comma. The
// default talent list holds 39 combinations.
TEST(SuperLists, Defaults) {
    EXPECT_EQ(default_heaven_list().substr(0, 6), "1,2,3,");
    EXPECT_EQ(default_heaven_list().substr(default_heaven_list().size() - 3), ",81");
    EXPECT_EQ(TalentSet(kDefaultTalentList).size(), 39);
}

}  // namespace
}  // namespace lancheng
