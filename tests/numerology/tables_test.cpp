// The shipped numerology tables: every row present, verdict companions in agreement.
#include <gtest/gtest.h>

#include <map>

#include "numerology/number_table.h"
#include "numerology/relation_table.h"
#include "numerology/table_text.h"
#include "numerology/talent_table.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Every table must end in CR LF. The split therefore leaves an empty last part, which is checked
// and then removed.
std::vector<std::string> lines_of(std::string_view table) {
    auto lines = gbk_split(table, "\r\n");
    EXPECT_EQ(lines.back(), "") << "the last line ends in CR LF";
    lines.pop_back();
    return lines;
}

TEST(NumerologyTables, NumberTableHasEveryNumberInOrder) {
    const auto lines = lines_of(number_table_text());
    ASSERT_EQ(lines.size(), 81u);
    for (int n = 1; n <= 81; ++n) {
        // Seven fields: empty before the first bar, the number, the short text, further columns,
        // and empty after the last bar.
        const auto f = gbk_split(lines[n - 1], "|");
        ASSERT_EQ(f.size(), 7u) << n;
        EXPECT_EQ(f[1], std::to_string(n));
        const NumberEntry e = read_number_entry(n);
        EXPECT_EQ(e.short_text, f[2]) << n;
        EXPECT_TRUE(e.short_text.starts_with("（")) << n;
        EXPECT_EQ(e.verdict, read_number_verdict(n)) << n;
        EXPECT_FALSE(e.hint.empty()) << n;
        EXPECT_TRUE(e.long_text.starts_with("诗曰：")) << n;
        for (const char* heading : {"<BR>基业：", "<BR>家庭：", "<BR>健康：", "<BR>含义："})
            EXPECT_NE(gbk_find(e.long_text, heading), std::string_view::npos) << n << heading;
    }
    EXPECT_TRUE(read_number_entry(1).short_text.starts_with(
        "（太极之数）太极之数，万物开泰，生发无穷，利禄亨通。"));
    // Numbers outside 1..81, and an empty table text passed in, both give an empty entry.
    EXPECT_EQ(read_number_entry(0).short_text, "");
    EXPECT_EQ(read_number_entry(82).short_text, "");
    EXPECT_EQ(read_number_entry(1, "").short_text, "");
}

TEST(NumerologyTables, ShortTextListForm) {
    const std::string short41 = read_number_entry(41).short_text;
    ASSERT_TRUE(short41.ends_with("此数为最大好运数。"));
    const std::string list = short_text_list_form(short41);
    EXPECT_EQ(gbk_find(list, "此数为最大好运数"), std::string_view::npos);
    EXPECT_EQ(gbk_find(list, "。"), std::string_view::npos);
    // The list form drops every full stop and the sentences about the largest fortune and about
    // women, keeping the bracketed heading.
    EXPECT_EQ(short_text_list_form("（某数）甲。乙。女性不宜此数。"), "（某数）甲乙");
}

TEST(NumerologyTables, TalentTableHasEveryCombination) {
    const std::string_view table = talent_table_text();
    EXPECT_TRUE(table.starts_with(
        "|金金火|\r\n虽得成功发展,但因心身过刚而易生脑溢血、肺病等。境遇不安,离乱灾祸,变动殊多。"));
    const auto verdicts = lines_of(talent_verdict_table());
    ASSERT_EQ(verdicts.size(), 125u);
    std::string order;
    for (const auto& line : verdicts) {
        const auto v = gbk_split(line, "|");
        // Six fields: empty, the element key, the talent, base-luck and success-luck verdicts, and
        // empty.
        ASSERT_EQ(v.size(), 6u) << test::u(line);
        order += v[1] + ",";
        const TalentEntry e = read_talent_entry(v[1]);
        const std::string key = test::u(v[1]);
        EXPECT_EQ(e.talent_verdict, v[2]) << key;
        EXPECT_EQ(e.base_verdict, v[3]) << key;
        EXPECT_EQ(e.success_verdict, v[4]) << key;
        // The texts of these two combinations stand on one line. All the others begin with CR LF.
        const bool one_line = v[1] == "土金木" || v[1] == "金金木";
        for (const std::string* text :
             {&e.talent_text, &e.long_text, &e.base_text, &e.success_text})
            EXPECT_EQ(text->starts_with("\r\n"), !one_line) << key;
        EXPECT_TRUE(e.talent_text.ends_with("　　")) << key;
        EXPECT_NE(gbk_find(e.long_text, "<br />    12、老运:"), std::string_view::npos) << key;
        // Every field holds text of its own, none reads like a stand-in.
        for (const std::string* text :
             {&e.talent_text, &e.long_text, &e.base_text, &e.success_text})
            EXPECT_EQ(gbk_find(*text, "示例"), std::string_view::npos) << key;
    }
    // The table keeps its own fixed order, which the search depends on, not a sorted one.
    EXPECT_TRUE(order.starts_with("金金火,火水木,火水火,火水土,火水金,火水水,土木木,"));
    // Each of the 125 combinations once.
    for (const char* h : {"金", "木", "水", "火", "土"})
        for (const char* p : {"金", "木", "水", "火", "土"})
            for (const char* e : {"金", "木", "水", "火", "土"}) {
                const std::string key = std::string(h) + p + e;
                // A second search starting one byte after the first hit must find nothing, so each
                // of the 5·5·5 = 125 keys appears once.
                const std::size_t at = gbk_find(order, key + ",");
                EXPECT_NE(at, std::string_view::npos) << test::u(key);
                EXPECT_EQ(gbk_find(order, key + ",", at + 1), std::string_view::npos)
                    << test::u(key);
            }
}

// The verdict columns hold the counts of the table's description and its example rows.
TEST(NumerologyTables, TalentVerdictCountsAndExamples) {
    std::map<std::string, int> counts[3];
    for (const auto& line : lines_of(talent_verdict_table())) {
        const auto v = gbk_split(line, "|");
        ASSERT_EQ(v.size(), 6u);
        // Counts each verdict in the three verdict columns.
        for (int i = 0; i < 3; ++i) ++counts[i][v[2 + i]];
    }
    // Each column sums to 125: 26+86+13, 50+70+5 and 50+65+10.
    const std::map<std::string, int> expected[3] = {
        {{"吉", 26}, {"凶", 86}, {"平", 13}},
        {{"吉", 50}, {"凶", 70}, {"平", 5}},
        {{"吉", 50}, {"凶", 65}, {"平", 10}},
    };
    const char* columns[3] = {"talent", "base luck", "success luck"};
    for (int i = 0; i < 3; ++i) EXPECT_EQ(counts[i], expected[i]) << columns[i];
    const std::string table(talent_verdict_table());
    for (const char* row : {"|金金火|凶|凶|凶|", "|土木木|平|吉|凶|", "|火火火|平|吉|平|",
                            "|木火土|吉|吉|吉|", "|木木木|吉|吉|吉|"})
        EXPECT_NE(gbk_find(table, row), std::string_view::npos) << test::u(row);
}

TEST(NumerologyTables, RelationAndTraitTables) {
    const auto lines = lines_of(relation_table_text());
    const auto verdicts = lines_of(relation_verdict_table());
    ASSERT_EQ(lines.size(), 100u);
    ASSERT_EQ(verdicts.size(), 100u);
    EXPECT_EQ(lines[0],
              "|3|8|虚荣心强，快热快冷，无感情倾向，多受外部刺激，易浪费，易外伤。数佳者，可安全。"
              "　　|平|");
    // Marks each digit pair; a second sighting fails. With 100 lines, every pair from 0..9 by 0..9
    // must appear once.
    bool seen[10][10] = {};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const auto f = gbk_split(lines[i], "|");
        ASSERT_EQ(f.size(), 6u) << i;
        const int a = static_cast<int>(read_leading_number(f[1]));
        const int b = static_cast<int>(read_leading_number(f[2]));
        EXPECT_FALSE(seen[a][b]) << a << b;
        seen[a][b] = true;
        EXPECT_TRUE(f[3].ends_with("　　")) << a << b;
        // The verdict in the text table, the verdict list and the relation entry must all agree.
        EXPECT_EQ(f[4], read_relation_verdict(a, b)) << a << b;
        EXPECT_EQ(read_relation_entry(a, b).verdict, f[4]);
    }
    // Each outer digit 0..9 has a trait text, held on a single line.
    for (int d = 0; d <= 9; ++d) EXPECT_FALSE(read_trait_text(d).empty()) << d;
    EXPECT_TRUE(read_trait_text(6).starts_with("其表面温和，内心刚毅。"));
    EXPECT_EQ(gbk_find(read_trait_text(6), "\r\n"), std::string_view::npos);
}

// The split table answers every key exactly as the search through the text does: the verdict
// tables, and a text with a character whose trail byte is the bar, stray lead bytes and keys of
// one and two cells that are present, repeated or absent.
TEST(NumerologyTables, KeyedTableAnswersAsTheSearch) {
    const std::string tricky = "x|1|a|\x81|\x95|b|1|c||d|\x81|e\xFE|\x81|2|\r\n|1|2|z";
    const std::string_view tables[] = {number_verdict_list(), talent_verdict_table(),
                                       relation_verdict_table(), tricky};
    for (std::string_view table : tables) {
        const KeyedTable keyed(table);
        // Besides every part and every pair of neighbouring parts joined by a bar, the keys
        // include empty, a bare bar, absent and repeated keys.
        std::vector<std::string> keys = {"", "|", "absent", "\x81", "1|", "\x81|\x95", "99"};
        const auto parts = gbk_split(table, "|");
        for (std::size_t i = 0; i < parts.size(); ++i) {
            keys.push_back(parts[i]);
            if (i + 1 < parts.size()) keys.push_back(parts[i] + "|" + parts[i + 1]);
        }
        int differences = 0;
        for (const std::string& key : keys)
            for (std::size_t count : {0, 1, 3, 7})
                differences +=
                    keyed.fields(key, count) != fields_after_key(table, "|" + key + "|", count);
        EXPECT_EQ(differences, 0) << to_utf8(table.substr(0, 40));
    }
}

}  // namespace
}  // namespace lancheng
