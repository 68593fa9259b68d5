// Combination, nickname and English-name naming.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "base/local_service.h"
#include "generation/result_list.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"
#include "tools/combination.h"
#include "tools/english_names.h"
#include "tools/nickname.h"
#include "wiring/local_routes.h"

namespace lancheng {
namespace {

using test::u;

// Concatenates the extracted GBK characters so they can be compared with one expected string.
std::string joined(const std::vector<std::string>& chars) {
    std::string s;
    for (const auto& c : chars) s += c;
    return s;
}

// ---------------------------------------------------------------- combination

TEST(Combination, ThreeCharactersGiveNineNamesBestFirst) {
    // Every ordered pair of the three characters, repeats included, after the surname: 3 × 3 = 9
    // names.
    const ResultList list = generate_combinations("王", {"天", "佑", "诚"});
    std::set<std::string> names;
    for (const auto& r : list.rows) names.insert(r.name());
    const std::set<std::string> expected{"王天天", "王天佑", "王天诚", "王佑天", "王佑佑",
                                         "王佑诚", "王诚天", "王诚佑", "王诚诚"};
    EXPECT_EQ(names, expected);
    ASSERT_EQ(list.rows.size(), 9u);
    // Rows must come in non-increasing score order.
    for (std::size_t i = 1; i < list.rows.size(); ++i)
        EXPECT_GE(list.rows[i - 1].score, list.rows[i].score) << i;
    // Every row carries the same figures as a single row built on its own.
    for (const auto& r : list.rows)
        EXPECT_EQ(r, combination_row("王", r.name().substr(2, 2), r.name().substr(4, 2)))
            << u(r.name());
}

TEST(Combination, ExtractionKeepsOnlyChineseCharactersOnce) {
    struct Case {
        std::string input, chars;
    } cases[] = {
        {"天佑诚", "天佑诚"},
        {"天, 佑 (诚)，天", "天佑诚"},
        {"（天）【佑】\r\n“诚”、天；", "天佑诚"},
        {"abcXYZ 0123456789 ?!.()[]{};:,<>|\\/-+=", ""},
        {"ＡＢＣ１２３ａｂｃ！", ""},  // full-width letters become ASCII and go
        {"天a佑1诚Z", "天佑诚"},
        {"", ""},
    };
    for (const auto& c : cases) {
        // Extraction runs on the cleaned text, as in the program.
        const std::string cleaned = clean_combination_text(c.input);
        EXPECT_EQ(u(joined(extract_combination_chars(cleaned))), u(c.chars)) << u(c.input);
        // Each character left after cleaning must be two bytes long, so no blank, ASCII character
        // or line break remains.
        for (std::string_view ch : gbk_chars(cleaned)) EXPECT_EQ(ch.size(), 2u) << u(cleaned);
    }
    // Blanks, CR LF and full-width punctuation all go, leaving only the three characters.
    EXPECT_EQ(u(clean_combination_text("天 佑\r\n诚，。")), u("天佑诚"));
    // Four full-width characters turn into four single bytes; the ideographic space becomes an
    // ASCII blank.
    EXPECT_EQ(to_half_width("ＡＢ１　"), "AB1 ");
}

TEST(Combination, NinetyNineCharactersGiveAllPairs) {
    // 99 distinct GB2312 characters from the rows 0xB0 and 0xB1, between blanks and commas.
    std::string text;
    // Byte pairs step through the second byte and then move to the next first byte: i = 93 gives
    // 0xB0 0xFE, i = 94 gives 0xB1 0xA1, and i = 98 gives 0xB1 0xA5; the separators alternate
    // between " " and ", ".
    for (int i = 0; i < 99; ++i)
        text += std::string{static_cast<char>(0xB0 + i / 94), static_cast<char>(0xA1 + i % 94)} +
                (i % 2 ? ", " : " ");
    const auto chars = extract_combination_chars(clean_combination_text(text));
    // All 99 are distinct, so none is dropped as a repeat.
    ASSERT_EQ(chars.size(), 99u);
    std::size_t last_done = 0, calls = 0;
    const ResultList list =
        generate_combinations("王", chars, [&](std::size_t done, std::size_t total) {
            // 99 × 99 = 9801 ordered pairs.
            EXPECT_EQ(total, 9801u);
            EXPECT_GT(done, last_done);
            last_done = done;
            ++calls;
        });
    EXPECT_EQ(list.rows.size(), 9801u);
    EXPECT_EQ(last_done, 9801u);
    // Progress is reported 99 times, rising strictly and ending at 9801.
    EXPECT_EQ(calls, 99u);
}

TEST(Combination, StopEndsEarly) {
    RunControl stopped;
    // Stopped before the call starts, the generation returns no rows.
    stopped.stop();
    EXPECT_TRUE(generate_combinations("王", {"天", "佑"}, {}, &stopped).rows.empty());
}

TEST(Combination, ArchiveHoldsTheCleanedCharacters) {
    // Nothing has been written yet in this run's fresh home, so the archive reads as empty.
    EXPECT_EQ(read_combination_archive(), "");
    ASSERT_TRUE(write_combination_archive({"天", "佑", "诚"}));
    EXPECT_EQ(u(read_combination_archive()), u("天佑诚"));
}

TEST(Combination, ListedNameGivesTheGivenName) {
    struct Case {
        std::string name, surname, given;
    } cases[] = {
        {"王天王", "王", "天王"},
        {"欧阳天佑", "欧阳", "天佑"},
        {"王天佑", "李", ""},
        {"王天佑", "", ""},
    };
    // Only a leading surname is taken off (王天王 keeps its second 王); a surname that is not a
    // prefix, or an empty one, gives an empty given name.
    for (const auto& c : cases)
        EXPECT_EQ(u(listed_given_name(c.name, c.surname)), u(c.given)) << u(c.name);
}

TEST(Combination, ExportUsesTheSharedFormat) {
    ResultList list = generate_combinations("王", {"天", "佑"});
    const std::string text = result_export_text(list);
    // The export lists each name followed by its score text in parentheses.
    EXPECT_NE(text.find(list.rows[0].name() + "(" + list.rows[0].text(kScoreColumn) + ")"),
              std::string::npos);
}

// ---------------------------------------------------------------- nickname

std::vector<std::string> nicknames_of(const ReportList& list) {
    std::vector<std::string> out;
    for (const auto& r : list.rows) out.push_back(r[kNickNameColumn]);
    return out;
}

TEST(Nickname, ShippedListHasTheDocumentedShape) {
    std::vector<std::string> lines = gbk_split(nickname_list_text(), "\n");
    // Strips CR so that a list with CRLF line ends compares equal.
    for (auto& l : lines)
        if (!l.empty() && l.back() == '\r') l.pop_back();
    // The final newline leaves an empty last piece, which is not a nickname.
    if (!lines.empty() && lines.back().empty()) lines.pop_back();
    ASSERT_GT(lines.size(), 1250u);
    const std::vector<std::string> first(lines.begin(), lines.begin() + 7);
    const std::vector<std::string> expected{"阿峰", "阿慧", "阿静", "阿美", "艾艾", "爱爱", "安安"};
    EXPECT_EQ(first, expected);
    // Every character of every nickname gives a row: readings and strokes are all known.
    for (const auto& l : lines) {
        // Scored with 4 surname strokes, the value surname_nickname_strokes gives for 王; a total
        // of zero strokes would show as "=0" in the strokes column.
        auto row = score_nickname(l, 4);
        ASSERT_TRUE(row.has_value()) << u(l);
        EXPECT_EQ((*row)[kNickStrokesColumn].find("=0"), std::string::npos) << u(l);
    }
}

TEST(Nickname, DoubledWithFormalNameBestFirst) {
    // The formal name "王 雨萱" loses the surname and the blank; its characters add 雨雨 and 萱萱, each
    // listed once.
    const ReportList list = generate_nicknames("王", NicknameType::doubled, "王 雨萱");
    const auto names = nicknames_of(list);
    EXPECT_EQ(std::count(names.begin(), names.end(), "雨雨"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "萱萱"), 1);
    EXPECT_EQ(std::count(names.begin(), names.end(), "贝贝"), 1);
    EXPECT_GT(names.size(), 500u);
    bool seen_other = false;
    // Rows are numbered from 1 in order, and every 大吉 row comes before any other verdict.
    for (std::size_t i = 0; i < list.rows.size(); ++i) {
        const auto& r = list.rows[i];
        EXPECT_EQ(r[kNickNumberColumn], std::to_string(i + 1));
        EXPECT_TRUE(matches_nickname_type(r[kNickNameColumn], NicknameType::doubled));
        if (r[kNickVerdictColumn] != "大吉")
            seen_other = true;
        else
            EXPECT_FALSE(seen_other) << "大吉 after another verdict at " << i;
    }
    // Values may not rise down the list.
    for (std::size_t i = 1; i < list.rows.size(); ++i)
        EXPECT_GE(std::stoi(list.rows[i - 1][kNickValueColumn]),
                  std::stoi(list.rows[i][kNickValueColumn]));
}

TEST(Nickname, ExcludedAndRepeatedCandidates) {
    const auto xiao = nicknames_of(generate_nicknames("王", NicknameType::xiao, ""));
    // 小二 and 小米 are in the list but occur in the exclusion text.
    EXPECT_TRUE(excluded_nickname("小二"));
    EXPECT_TRUE(excluded_nickname("小米"));
    EXPECT_EQ(std::count(xiao.begin(), xiao.end(), "小二"), 0);
    EXPECT_EQ(std::count(xiao.begin(), xiao.end(), "小米"), 0);
    EXPECT_EQ(std::count(xiao.begin(), xiao.end(), "小雪"), 1);
    EXPECT_FALSE(excluded_nickname("贝贝"));
    // The formal name 贝 adds 贝贝 again: listed once.
    const auto doubled = nicknames_of(generate_nicknames("王", NicknameType::doubled, "贝"));
    EXPECT_EQ(std::count(doubled.begin(), doubled.end(), "贝贝"), 1);
    // The er type joins 儿 to each character of the formal name: 雨儿 and 萱儿.
    const auto er = nicknames_of(generate_nicknames("王", NicknameType::er, "雨萱"));
    EXPECT_EQ(std::count(er.begin(), er.end(), "雨儿"), 1);
    EXPECT_EQ(std::count(er.begin(), er.end(), "萱儿"), 1);
}

TEST(Nickname, PatternMatching) {
    struct Case {
        std::string nick;
        bool doubled, xiao, er;
    } cases[] = {
        {"贝贝", true, false, false}, {"小雪", false, true, false},    {"月儿", false, false, true},
        {"小小", true, true, false},  {"贝贝贝", false, false, false}, {"aa", false, false, false},
        {"", false, false, false},
    };
    // 小小 matches both doubled and xiao; three characters, ASCII text and an empty text match no
    // type.
    for (const auto& c : cases) {
        EXPECT_EQ(matches_nickname_type(c.nick, NicknameType::doubled), c.doubled) << u(c.nick);
        EXPECT_EQ(matches_nickname_type(c.nick, NicknameType::xiao), c.xiao) << u(c.nick);
        EXPECT_EQ(matches_nickname_type(c.nick, NicknameType::er), c.er) << u(c.nick);
    }
}

TEST(Nickname, CustomNicknameRows) {
    // The blank between the characters is dropped, giving one row for 贝贝.
    const ReportList beibei = custom_nickname_list("王", "贝 贝");
    ASSERT_EQ(beibei.rows.size(), 1u);
    const auto& r = beibei.rows[0];
    EXPECT_EQ(r[kNickNumberColumn], "1");
    EXPECT_EQ(r[kNickNameColumn], "贝贝");
    EXPECT_EQ(u(r[kNickReadingsColumn]), u("bèi bèi "));
    EXPECT_EQ(u(r[kNickElementsColumn]), u("金金"));
    EXPECT_EQ(r[kNickStrokesColumn], "7+7=14");
    // The value column holds verdict_value of the row's verdict.
    EXPECT_EQ(std::to_string(verdict_value(r[kNickVerdictColumn])), r[kNickValueColumn]);
    EXPECT_EQ(r[kNickEvaluationColumn].find("。"), std::string::npos);

    // ASCII letters or digits, a lone letter, and a text ending in a single high byte each give no
    // row.
    for (const char* bad : {"小a", "9儿", "a", "贝\xB0"})
        EXPECT_TRUE(custom_nickname_list("王", bad).rows.empty()) << u(bad);
}

TEST(Nickname, SurnameChangesTheNumberNotTheStrokes) {
    // 王 4 strokes, 欧阳 15 + 17: 贝贝 (14) gives 18 and 46.
    EXPECT_EQ(surname_nickname_strokes("王"), 4);
    // 15 + 17 = 32, so 贝贝 gives 14 + 32 = 46 here against 14 + 4 = 18 for 王.
    EXPECT_EQ(surname_nickname_strokes("欧阳"), 32);
    const auto wang = *score_nickname("贝贝", surname_nickname_strokes("王"));
    const auto ouyang = *score_nickname("贝贝", surname_nickname_strokes("欧阳"));
    EXPECT_EQ(wang[kNickStrokesColumn], ouyang[kNickStrokesColumn]);
    EXPECT_EQ(u(wang[kNickReadingsColumn]), u("bèi bèi "));  // tone-marked, as other lists
    // Only the number from the surname differs (18 against 46), so only the evaluation changes.
    EXPECT_NE(wang[kNickEvaluationColumn], ouyang[kNickEvaluationColumn]);
}

TEST(Nickname, NumbersBeyondTheTable) {
    const auto row = *score_nickname("鑫鑫鑫鑫", 4);  // 4 x 24 + 4 = 100
    // A number past the table gives the fixed text, verdict 无 and value 0.
    EXPECT_EQ(u(row[kNickEvaluationColumn]), u(kBeyondTableText));
    EXPECT_EQ(u(row[kNickVerdictColumn]), u("无"));
    EXPECT_EQ(row[kNickValueColumn], "0");
}

TEST(Nickname, VerdictValues) {
    const std::pair<std::string, int> cases[] = {{"大凶", 1}, {"凶", 2},   {"平", 3}, {"半吉", 4},
                                                 {"吉", 5},   {"大吉", 6}, {"无", 0}, {"", 0}};
    // Verdict texts rank from 1 to 6; 无 and any unknown or empty text give 0.
    for (const auto& [v, n] : cases) EXPECT_EQ(verdict_value(v), n) << u(v);
}

TEST(Nickname, FormalNameTakesOffSurnameAndBlanks) {
    // The surname is taken off the front and every blank is removed; a name without the surname is
    // kept as it is.
    EXPECT_EQ(u(formal_given_name(" 王 雨 萱 ", "王")), u("雨萱"));
    EXPECT_EQ(u(formal_given_name("雨萱", "王")), u("雨萱"));
    EXPECT_EQ(u(formal_given_name("欧阳娜娜", "欧阳")), u("娜娜"));
}

// ---------------------------------------------------------------- English names

TEST(EnglishNames, InitialKeysFromTheGivenName) {
    struct Case {
        std::string given;
        InitialKeys keys;
    } cases[] = {
        {"晓雪", {"sh", "x"}},    {"子涵", {"z", "th"}}, {"安琪", {"a", "i"}}, {"琪", {"ch", "q"}},
        {"可", {"k", "ch"}},      {"俊杰", {"j", "g"}},  {"欧", {"o", "a"}},   {"雨", {"y", "e"}},
        {"才", {"c", "s"}},       {"明", {"m", "m"}},    {"小明明", {"", ""}}, {"", {"", ""}},
        {" 晓 雪 ", {"sh", "x"}},
    };
    // Each given name yields two keys; a three-character or empty given name yields two empty
    // keys, and blanks are ignored.
    for (const auto& c : cases) EXPECT_EQ(initial_keys(c.given), c.keys) << u(c.given);
}

TEST(EnglishNames, GenderKeyLastCheckedWins) {
    EXPECT_EQ(u(gender_key(true, false, false)), u("男"));
    EXPECT_EQ(u(gender_key(false, true, false)), u("女"));
    // With all three boxes checked, the last one, 中性, decides.
    EXPECT_EQ(u(gender_key(true, true, true)), u("中性"));
}

TEST(EnglishNames, AnswerLinesByLengthAndFields) {
    const std::string answer =
        "Al/艾尔/男/英语/名人甲/注一\r\n"              // 2 letters: too short
        "Amy/埃米/女/拉丁语/埃米·亚当斯/被爱的\r\n"    // 3: kept
        "Maximiliam/马克西/男//<br>意为最大\r\n"       // 10 with "<br>": kept, no 来源
        "Christopher/克里斯托弗/男/希腊语/名人/x\r\n"  // 11: too long
        "Five/五/男/拉丁语/名人\r\n"                   // five fields: ignored
        "\r\n";
    // Names from 3 to 10 letters long inclusive are kept; a line must have six "/" fields to
    // count.
    const auto rows = parse_english_answer(answer, 3, 10);
    ASSERT_EQ(rows.size(), 2u);
    // The description joins "来源：" with the origin, "名人：" with the famous person, and then the
    // meaning, each followed by a blank.
    EXPECT_EQ(rows[0], (EnglishNameRow{"Amy", "埃米", "来源：拉丁语 名人：埃米·亚当斯 被爱的 "}));
    // Empty origin and famous-person fields are left out, and "<br>" is removed from the meaning.
    EXPECT_EQ(rows[1], (EnglishNameRow{"Maximiliam", "马克西", "意为最大 "}));
    // A minimum above the maximum keeps nothing.
    EXPECT_TRUE(parse_english_answer(answer, 10, 3).empty());
    EXPECT_TRUE(parse_english_answer("", 3, 10).empty());
}

TEST(EnglishNames, PageShowsRowsAsText) {
    const std::string page = english_name_page({{"Amy", "埃米", "<b>x</b>"}});
    EXPECT_NE(page.find("charset=gb2312"), std::string::npos);
    EXPECT_NE(page.find("<title>英文名</title>"), std::string::npos);
    EXPECT_NE(page.find("backpic2.gif"), std::string::npos);
    EXPECT_NE(page.find("#FF3300\">Amy<"), std::string::npos);
    // Row text is HTML-escaped, so markup in a meaning shows as text.
    EXPECT_NE(page.find("&lt;b&gt;x&lt;/b&gt;"), std::string::npos);
    EXPECT_EQ(page.find("替换"), std::string::npos);
    // The background bytes begin with the GIF89a header.
    EXPECT_EQ(english_page_background().substr(0, 6), "GIF89a");
}

TEST(EnglishNames, ShippedTableAndLocalService) {
    const auto& names = english_names();
    EXPECT_GE(names.size(), 1500u);
    for (const auto& n : names) {
        EXPECT_TRUE(n.sex == "男" || n.sex == "女" || n.sex == "中性") << n.name;
        EXPECT_FALSE(n.chinese.empty() || n.origin.empty() || n.meaning.empty()) << n.name;
    }
    install_local_service();
    const std::string answer = local_service_answer(
        english_query_path(initial_keys("子涵"), gender_key(true, false, false)));
    // A length range of 1 to 40 keeps every returned name.
    const auto rows = parse_english_answer(answer, 1, 40);
    std::set<std::string> found;
    for (const auto& r : rows) found.insert(r.name);
    EXPECT_TRUE(found.count("Thomas") && found.count("Zachary")) << answer.size();
    EXPECT_FALSE(found.count("James"));  // 詹姆斯 begins with "zh", not "z"
    EXPECT_FALSE(found.count("Zoe"));    // a girl's name
    // A query without keys answers no name, yet the answer is not empty (the service is there).
    const std::string none = local_service_answer(english_query_path({}, "女"));
    EXPECT_FALSE(none.empty());
    EXPECT_TRUE(parse_english_answer(none, 1, 40).empty());
    // 中性 answers the neutral names only.
    for (const auto& r :
         parse_english_answer(local_service_answer(english_query_path({"t", "t"}, "中性")), 1, 40))
        EXPECT_NE(
            std::find_if(names.begin(), names.end(),
                         [&](const EnglishName& n) { return n.name == r.name && n.sex == "中性"; }),
            names.end())
            << r.name;
    // The how-to page is served in gb2312 like the name page.
    EXPECT_NE(local_service_answer(kEnglishHowToPath).find("charset=gb2312"), std::string::npos);
}

}  // namespace
}  // namespace lancheng
