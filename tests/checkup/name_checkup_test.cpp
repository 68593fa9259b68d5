// The name check-up: each finding on a name that has it and not on one that lacks it.
#include "checkup/name_checkup.h"

#include <gtest/gtest.h>

#include <regex>

#include "checkup/checkup_page.h"
#include "checkup/element_findings.h"
#include "generation/generation_parameters.h"
#include "numerology/name_score.h"
#include "platform/data_access.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

using test::u;

std::string describe(const NameCheckup& c) {
    std::string s = u(c.surname + c.given) + " tones " + c.tones + ":";
    for (const Finding& f : c.findings)
        s += "\n  " + f.code + " " + std::string(severity_name(f.severity)) + " " + u(f.text);
    return s;
}

const Finding* find(const NameCheckup& c, std::string_view code) {
    for (const Finding& f : c.findings)
        if (f.code == code) return &f;
    return nullptr;
}

struct Case {
    const char* name;
    ChildSex sex;
    const char* code;
    Severity severity;  // of the finding on the name that has it
    const char* clean;  // a name without the finding
};

TEST(NameCheckup, EachFindingShowsOnANameThatHasItOnly) {
    const Case cases[] = {
        {"杜子腾", ChildSex::Unknown, "homophone", Severity::Bad, "王雅琪"},
        {"范统", ChildSex::Unknown, "homophone", Severity::Bad, "李沐阳"},
        {"史珍香", ChildSex::Unknown, "homophone", Severity::Bad, "张子涵"},
        {"吴仁耀", ChildSex::Unknown, "homophone", Severity::Bad, "王雅琪"},
        // 猪一群: the same syllables, other tones.
        {"朱逸群", ChildSex::Unknown, "homophone", Severity::Warn, "李沐阳"},
        {"杨伟", ChildSex::Unknown, "homophone", Severity::Bad, "杨帆"},
        {"宋忠", ChildSex::Unknown, "homophone", Severity::Bad, "宋明"},
        {"邓亮硕", ChildSex::Unknown, "same-tone", Severity::Warn, "王雅琪"},
        {"张京生", ChildSex::Unknown, "same-tone", Severity::Info, "张子涵"},
        {"端木亮硕", ChildSex::Unknown, "same-tone", Severity::Warn, "端木亮"},
        {"王喆", ChildSex::Unknown, "same-tone", Severity::Info, "王雅琪"},
        {"张志忠", ChildSex::Unknown, "alliteration", Severity::Warn, "张子涵"},
        {"王刚强", ChildSex::Unknown, "rhyme", Severity::Warn, "王雅琪"},
        {"李丽莉", ChildSex::Unknown, "repeat-syllable", Severity::Warn, "王菲菲"},
        {"单明", ChildSex::Unknown, "polyphone", Severity::Info, "王明"},
        {"王丂", ChildSex::Unknown, "rare-char", Severity::Warn, "王雅琪"},
        {"王喆", ChildSex::Unknown, "rare-char", Severity::Info, "王哲"},
        {"王懿", ChildSex::Unknown, "many-strokes", Severity::Info, "王雅琪"},
        {"王病", ChildSex::Unknown, "avoided-char", Severity::Bad, "病明"},
        {"王懒", ChildSex::Unknown, "meaning", Severity::Warn, "懒明"},
        {"王美玲", ChildSex::Boy, "other-sex", Severity::Warn, "王浩然"},
        {"王鹏飞", ChildSex::Girl, "other-sex", Severity::Warn, "王美玲"},
        {"王鹏丽", ChildSex::Unknown, "other-sex", Severity::Warn, "王美玲"},
    };
    for (const Case& c : cases) {
        CheckupOptions options;
        options.sex = c.sex;
        const NameCheckup with = check_full_name(c.name, options);
        const Finding* f = find(with, c.code);
        ASSERT_NE(f, nullptr) << c.code << " missing on " << describe(with);
        EXPECT_EQ(f->severity, c.severity) << describe(with);
        EXPECT_FALSE(f->text.empty());
        const NameCheckup without = check_full_name(c.clean, options);
        EXPECT_FALSE(without.has(c.code)) << c.code << " on " << describe(without);
    }
}

// A girl's name warns of every grid whose number reading says it does not suit women; the
// score, which leaves the sex out, stays as it is.
TEST(NameCheckup, GirlsNamesWarnOfGridsThatDoNotSuitWomen) {
    struct Case {
        const char* name;
        const char* grids;  // as the finding names them; empty: no finding
    } cases[] = {
        {"林娟慧", "总格 33"},
        {"王雅琪", "总格 29"},
        {"李沐阳", ""},
    };
    CheckupOptions girl, boy;
    girl.sex = ChildSex::Girl;
    boy.sex = ChildSex::Boy;
    for (const Case& c : cases) {
        const NameCheckup as_girl = check_full_name(c.name, girl);
        const Finding* f = find(as_girl, "female-unsuited");
        if (*c.grids == 0) {
            EXPECT_EQ(f, nullptr) << describe(as_girl);
            continue;
        }
        ASSERT_NE(f, nullptr) << describe(as_girl);
        EXPECT_EQ(f->severity, Severity::Warn);
        EXPECT_NE(f->text.find(c.grids), std::string::npos) << describe(as_girl);
        EXPECT_NE(f->text.find("女性不宜"), std::string::npos) << describe(as_girl);
        EXPECT_FALSE(check_full_name(c.name, boy).has("female-unsuited"));
        EXPECT_FALSE(check_full_name(c.name).has("female-unsuited"));
        // The lists' check-up column counts it.
        const auto [surname, given] = split_full_name(c.name);
        EXPECT_EQ(checkup_warning_count(surname, given, ChildSex::Girl), as_girl.warnings());
    }
    EXPECT_EQ(score_name("林", "娟慧").score, 99);
}

TEST(NameCheckup, PopularNamesPassClean) {
    for (const char* name : {"王雅琪", "李沐阳", "张子涵"}) {
        const NameCheckup c = check_full_name(name);
        EXPECT_TRUE(c.findings.empty()) << describe(c);
        EXPECT_EQ(c.warnings(), 0);
    }
}

TEST(NameCheckup, TonesAndReadingsFollowTheSurnameReading) {
    const NameCheckup c = check_full_name("单明");
    EXPECT_EQ(c.tones, "42");
    EXPECT_EQ(c.readings, (std::vector<std::string>{"shan4", "ming2"}));
    // The surname's own reading is named beside the character's readings.
    EXPECT_NE(find(c, "polyphone")->text.find("作姓读 shàn"), std::string::npos);
    EXPECT_EQ(check_full_name("王雅琪").tones, "232");
}

TEST(NameCheckup, SoundFindingsLeaveMeantRepetitionsAlone) {
    // A reduplicated given name is chosen so; the same syllable apart is only noted.
    EXPECT_FALSE(check_full_name("王菲菲").has("repeat-syllable"));
    const NameCheckup apart = check_full_name("王思旺");
    ASSERT_TRUE(apart.has("repeat-syllable")) << describe(apart);
    EXPECT_EQ(find(apart, "repeat-syllable")->severity, Severity::Info);
    // 李丽莉 is one repeated syllable, not three findings of the same fault.
    const NameCheckup twister = check_full_name("李丽莉");
    EXPECT_FALSE(twister.has("alliteration") || twister.has("rhyme")) << describe(twister);
    // A polyphone repeated in the given name is named once.
    const NameCheckup twice = check_full_name("欧阳娜娜");
    EXPECT_EQ(std::count_if(twice.findings.begin(), twice.findings.end(),
                            [](const Finding& f) { return f.code == "polyphone"; }),
              1)
        << describe(twice);
}

TEST(NameCheckup, HomophoneSeverityFollowsWhereAndHowItMatches) {
    struct Row {
        const char* name;
        Severity severity;
    } rows[] = {
        {"马彤", Severity::Warn},    // a coarse word, other tones, the whole name
        {"赵思琪", Severity::Info},  // 找死 in a pair, other tones
        {"王菲菲", Severity::Info},  // 狒狒, other tones
    };
    for (const Row& r : rows) {
        const NameCheckup c = check_full_name(r.name);
        ASSERT_TRUE(c.has("homophone")) << describe(c);
        EXPECT_EQ(find(c, "homophone")->severity, r.severity) << describe(c);
    }
    // The longest matching run is reported, not the shorter runs inside it (肚子 in 肚子疼).
    const NameCheckup c = check_full_name("杜子腾");
    EXPECT_EQ(c.findings.size(), 1u) << describe(c);
}

TEST(NameCheckup, CharacterChecksLookAtTheGivenNameOnly) {
    // 仇 is avoided in a given name, but a surname is not a choice.
    EXPECT_FALSE(check_full_name("仇明").has("avoided-char"));
    EXPECT_TRUE(check_full_name("王仇").has("avoided-char"));
    EXPECT_FALSE(check_full_name("丂明").has("rare-char"));
}

TEST(NameCheckup, IllMeaningQuotesTheGlossOnceBesideTheAvoidedList) {
    const NameCheckup lazy = check_full_name("王懒");
    ASSERT_TRUE(lazy.has("meaning")) << describe(lazy);
    EXPECT_NE(find(lazy, "meaning")->text.find("懒惰"), std::string::npos) << describe(lazy);
    // A character the avoided list already names is not reported a second time.
    const NameCheckup ill = check_full_name("王病");
    EXPECT_TRUE(ill.has("avoided-char"));
    EXPECT_FALSE(ill.has("meaning")) << describe(ill);
}

TEST(NameCheckup, ElementsTellWhatTheGivenNameSupplies) {
    CheckupOptions options;
    // 2008-09-10 15h: 戊子 辛酉 癸丑 庚申, lacking wood and fire.
    ASSERT_TRUE(
        set_checkup_birth(options, BirthInfo{BirthKind::Birthday, "2008", "9", "10", "15"}));
    EXPECT_EQ(options.lacking, "木火");
    const NameCheckup both = check_full_name("王林炎", options);
    EXPECT_EQ(both.supplies, "木火");
    EXPECT_EQ(find(both, "elements")->severity, Severity::Info);
    EXPECT_EQ(check_full_name("王雅琪", options).supplies, "");
    // The surname supplies nothing: only the given name is chosen.
    EXPECT_EQ(check_full_name("林明", options).supplies, "火");
    EXPECT_FALSE(check_full_name("王林炎").has("elements"));
    CheckupOptions untouched;
    EXPECT_FALSE(
        set_checkup_birth(untouched, BirthInfo{BirthKind::Birthday, "2009", "2", "29", "1"}));
    EXPECT_FALSE(untouched.birth_known);
}

// 2008-09-10: 癸 water, strong; favourable 木火, unfavourable 金 - from four pillars and from
// the date alone alike.
TEST(NameCheckup, FavourableElementsOfTheBirth) {
    auto checked = [](const char* name, const ElementBalance& b) {
        NameCheckup c = check_full_name(name);
        add_element_findings(c, b);
        return c;
    };
    for (const char* hour : {"15", "未知"}) {
        SCOPED_TRACE(hour);
        const auto balance =
            element_balance_of_birth(BirthInfo{BirthKind::Birthday, "2008", "9", "10", hour});
        ASSERT_TRUE(balance);
        EXPECT_EQ(balance->date_only, std::string_view(hour) == "未知");

        const NameCheckup lin = checked("王林炎", *balance);
        ASSERT_TRUE(find(lin, "favourable-element")) << describe(lin);
        EXPECT_EQ(find(lin, "favourable-element")->severity, Severity::Info);
        EXPECT_FALSE(lin.has("unfavourable-element"));

        const NameCheckup ming = checked("王铭", *balance);
        ASSERT_TRUE(find(ming, "unfavourable-element")) << describe(ming);
        EXPECT_EQ(find(ming, "unfavourable-element")->severity, Severity::Warn);
        EXPECT_EQ(find(ming, "unfavourable-element")->text, "名字中「铭」属金，是八字的忌神");
        EXPECT_EQ(ming.warnings(), check_full_name("王铭").warnings() + 1);
        // The surname is not chosen: 金 in it is no warning.
        EXPECT_FALSE(checked("金林", *balance).has("unfavourable-element"));

        // A parent's own elements win.
        const auto custom = element_balance_of_birth(
            BirthInfo{BirthKind::Birthday, "2008", "9", "10", hour}, ElementChoice{"金", "木"});
        ASSERT_TRUE(custom);
        EXPECT_EQ(find(checked("王林", *custom), "unfavourable-element")->text,
                  "名字中「林」属木，是自定的忌神");
    }
    EXPECT_FALSE(check_full_name("王铭").has("favourable-element"));
}

TEST(NameCheckup, FullNamesSplitAtACompoundSurname) {
    using P = std::pair<std::string, std::string>;
    EXPECT_EQ(split_full_name("欧阳娜娜"), P("欧阳", "娜娜"));
    EXPECT_EQ(split_full_name("司马光"), P("司马", "光"));
    EXPECT_EQ(split_full_name("欧阳"), P("欧", "阳"));
    EXPECT_EQ(split_full_name("王小明"), P("王", "小明"));
    EXPECT_EQ(split_full_name(""), P());
}

TEST(NameCheckup, NamesOutsideTheCheckableShapeAreRefused) {
    EXPECT_EQ(checkup_name_problem("王雅琪"), "");
    EXPECT_EQ(checkup_name_problem("欧阳娜娜"), "");
    for (const char* bad : {"", "王", "王a", "王，明", "王小明明明"})
        EXPECT_NE(checkup_name_problem(bad), "") << u(bad);
}

TEST(CheckupPage, ShowsEachCharacterItsReadingAndTheFindings) {
    const std::string html = checkup_page_html(check_full_name("朱逸群"), "没有出生日期");
    for (const char* part : {"<b>朱</b>", "<b>逸</b>", "<b>群</b>", "zhū", "猪一群", "注意",
                             "有 1 处需要注意", "没有出生日期", "charset=gb2312"})
        EXPECT_NE(html.find(part), std::string::npos) << u(part);
    const std::string clean = checkup_page_html(check_full_name("王雅琪"));
    EXPECT_NE(clean.find("没有需要注意的问题"), std::string::npos);
    // Tips only: the headline does not say there is nothing, for something is shown below it.
    const NameCheckup tips_only = check_full_name("张京生");
    ASSERT_EQ(tips_only.warnings(), 0);
    ASSERT_FALSE(tips_only.findings.empty());
    const std::string tips = checkup_page_html(tips_only);
    EXPECT_EQ(tips.find("没有需要注意的问题"), std::string::npos);
    EXPECT_NE(tips.find("有 " + std::to_string(tips_only.findings.size()) + " 条提示"),
              std::string::npos);
    // Texts from outside are escaped.
    const std::string message = checkup_message_html("名字里有不是汉字的字符：<b>");
    EXPECT_EQ(message.find("<b>"), std::string::npos);
    EXPECT_NE(message.find("&lt;b&gt;"), std::string::npos);
}

// The lists: sizes, shapes, and the pinyin columns agreeing with each other.
TEST(CheckupLists, WordsAvoidedAndCommonCharactersAreComplete) {
    const CheckupListSizes sizes = checkup_list_sizes();
    EXPECT_GE(sizes.words, 400);
    EXPECT_GE(sizes.avoided, 100);
    EXPECT_EQ(sizes.common_level1, 3500);
    EXPECT_GT(sizes.common_level2, 2900);
    EXPECT_GT(sizes.common_level3, 1000);

    const std::regex toned("[a-z]+[1-5]");
    int lines = 0;
    for (const std::string& line : gbk_split(embedded_data("checkup/homophone_words.txt"), "\n")) {
        if (line.empty() || line[0] == '#') continue;
        ++lines;
        const auto f = gbk_split(line, "|");
        ASSERT_EQ(f.size(), 5u) << u(line);
        const auto toneless = gbk_split(f[1], " "), tones = gbk_split(f[2], " ");
        ASSERT_EQ(toneless.size(), gbk_char_count(f[0])) << u(line);
        ASSERT_EQ(tones.size(), toneless.size()) << u(line);
        for (std::size_t i = 0; i < tones.size(); ++i) {
            EXPECT_TRUE(std::regex_match(tones[i], toned)) << u(line);
            EXPECT_EQ(tones[i].substr(0, tones[i].size() - 1), toneless[i]) << u(line);
        }
        EXPECT_TRUE(f[4] == "1" || f[4] == "2") << u(line);
    }
    EXPECT_EQ(lines, sizes.words);
}

TEST(CheckupLists, NoPoolCharacterIsAvoided) {
    const GenerationParameters shipped = shipped_generation_parameters();
    for (const bool male : {true, false})
        for (const std::string& ch : pool_for_sex(shipped, male))
            EXPECT_FALSE(check_name("王", ch).has("avoided-char") ||
                         check_name("王", ch).has("meaning"))
                << u(ch);
}

}  // namespace
}  // namespace lancheng
