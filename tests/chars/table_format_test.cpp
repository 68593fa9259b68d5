// The shipped tables keep the layouts the searches rely on.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "chars/char_lookup.h"
#include "chars/char_tables.h"
#include "chars/table_search.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

using test::u;

// The keys of a name table ("√" + key + "|"...), in order.
std::vector<std::string> keys(std::string_view table) {
    // Splitting on √ leaves an empty piece before the first entry. The key is the first two bytes,
    // one double-byte character.
    std::vector<std::string> out;
    for (const std::string& entry : gbk_split(table, "√")) {
        if (!entry.empty()) out.push_back(entry.substr(0, 2));
    }
    return out;
}

TEST(TableFormat, NameTables) {
    const std::string_view same = kangxi_same_form_table();
    const std::string_view trad = kangxi_traditional_table();
    EXPECT_TRUE(same.starts_with("√健|11|√柏|9|√金|8|√傲|13|√煜|13|√祺|13|"));
    EXPECT_TRUE(same.ends_with("√罐|24|"));
    EXPECT_TRUE(trad.starts_with("√轩|軒|10|√泽|澤|17|√荣|榮|14|√鹏|鵬|19|"));
    EXPECT_TRUE(trad.ends_with("√鹦|鸚|28|"));
    // The shared set makes a key that appears in both tables fail as well. Any repeat would be
    // dead data, because the first entry of a key wins.
    std::set<std::string> seen;
    for (const auto& k : keys(same)) EXPECT_TRUE(seen.insert(k).second) << "twice: " << u(k);
    for (const auto& k : keys(trad)) EXPECT_TRUE(seen.insert(k).second) << "twice: " << u(k);
    EXPECT_GT(seen.size(), 1000u);
}

// The GB table is fixed five-byte units: a two-byte character, a two-byte count padded with a
// leading blank, and a blank, as in "哎 8 ". The one irregular unit ends its count in CR LF
// instead.
TEST(TableFormat, GbTableUnits) {
    const std::string_view gb = kangxi_gb_table();
    EXPECT_TRUE(gb.starts_with("啊16 阿13 埃10 挨11 哎 8 哎11 唉10 "));
    EXPECT_TRUE(gb.ends_with("黛17 颃13 炜13 "));
    ASSERT_EQ(gb.size() % 5, 0u);
    int crlf_units = 0;
    for (std::size_t i = 0; i < gb.size(); i += 5) {
        const std::string_view unit = gb.substr(i, 5);
        ASSERT_TRUE(is_double_byte_char(unit.substr(0, 2))) << i;
        if (unit.ends_with("\r\n")) {
            EXPECT_EQ(unit, "祁8\r\n");
            ++crlf_units;
        } else {
            EXPECT_EQ(unit[4], ' ') << u(unit);
            EXPECT_GT(read_leading_number(unit.substr(2, 2)), 0) << u(unit);
        }
    }
    EXPECT_EQ(crlf_units, 1);
}

TEST(TableFormat, ElementTableSections) {
    // Section headers {n} must rise. Each member line has a quote mark in bytes 0 to 1, the label
    // in bytes 2 to 3, the closing quote and colon in bytes 4 to 7, and members from byte 8 on.
    int last_section = 0;
    std::set<std::string> members;
    int own_groups = 0;
    for (const std::string& line : gbk_split(element_table(), "\r\n")) {
        if (line.empty()) continue;
        if (line.front() == '{') {
            const int n = static_cast<int>(read_leading_number(std::string_view(line).substr(1)));
            EXPECT_GT(n, last_section) << line;
            last_section = n;
            continue;
        }
        ASSERT_TRUE(line.starts_with("“")) << u(line);
        const std::string label = line.substr(2, 2);
        EXPECT_EQ(line.substr(4, 4), "”：") << u(line);
        for (std::string_view ch : gbk_chars(std::string_view(line).substr(8))) {
            EXPECT_TRUE(members.emplace(ch).second) << "twice: " << u(ch);
            // A member's section number must equal its Kangxi count, and a member may appear only
            // once in the whole table.
            EXPECT_EQ(lookup_kangxi_strokes(ch), last_section) << u(ch);
            if (ch == "金" || ch == "木" || ch == "水" || ch == "火" || ch == "土") {
                EXPECT_EQ(ch, label);
                ++own_groups;
            }
        }
    }
    // Every GB2312 hanzi has an element; the five element characters sit in their own groups.
    for (int b1 = 0xB0; b1 <= 0xF7; ++b1) {
        for (int b2 = 0xA1; b2 <= 0xFE; ++b2) {
            const std::string ch{char(b1), char(b2)};
            // Points with a count of 0 hold no character and are skipped; every positive-count
            // GB2312 hanzi must have a group.
            if (lookup_simplified_strokes(ch) > 0) {
                EXPECT_TRUE(members.count(ch)) << u(ch);
            }
        }
    }
    EXPECT_EQ(own_groups, 5);
}

TEST(TableFormat, PinyinLines) {
    const std::string_view table = pinyin_table();
    // A line is a syllable with its tone digit, a blank, its characters and CR LF.
    EXPECT_TRUE(table.starts_with("a1 阿啊呵腌吖锕\r\na2 啊呵嗄\r\n"));
    EXPECT_TRUE(table.ends_with("\r\n"));
    EXPECT_NE(table.find("\r\nyu4 "), std::string_view::npos);
    // The line after yu4 holds 蜮 alone with no syllable, which is why 蜮 reads as empty.
    const std::size_t yu4_end = table.find("\r\n", table.find("\r\nyu4 ") + 2);
    EXPECT_EQ(table.substr(yu4_end, 6), "\r\n蜮\r\n");
    for (const char* s : {"hng5", "m2", "n2", "n3", "n4", "ng2", "ng3", "ng4", "lv3", "lv4", "lve4",
                          "nv3", "nve4"}) {
        EXPECT_NE(table.find("\r\n" + std::string(s) + " "), std::string_view::npos) << s;
    }
    // The first LF must be part of a CR LF pair.
    EXPECT_EQ(table.find("\n", 0), table.find("\r\n", 0) + 1);
}

}  // namespace
}  // namespace lancheng
