// The selectors' database and lists.
#include <gtest/gtest.h>

#include <map>

#include "base/data_directory.h"
#include "filters/selector_db.h"
#include "filters/super_filter.h"
#include "generation/allowed_lists.h"
#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Path of the selector database file inside a fresh test directory, as a GBK path.
std::string db_in(std::string_view dir) {
    return gbk_path(test::fresh_directory(dir)) + "/" + std::string(kSelectorDbName);
}

// The first read makes the file. It must then hold 125 talent rows and 81 number rows.
TEST(SelectorDb, IsWrittenOnceFromTheNumerologyTables) {
    const std::string path = db_in("selector_db");
    const auto talents = read_talent_selector_rows(path);
    const auto numbers = read_number_selector_rows(path);
    ASSERT_TRUE(file_exists(path));
    ASSERT_EQ(talents.size(), 125u);
    ASSERT_EQ(numbers.size(), 81u);

    std::map<std::string, int> talent_verdicts, number_verdicts;
    for (const auto& r : talents) ++talent_verdicts[r.verdict];
    for (const auto& r : numbers) ++number_verdicts[r.verdict];
    // The verdict counts add up to the row counts: 26 + 86 + 13 = 125 and 29 + 2 + 15 + 33 + 2 =
    // 81.
    EXPECT_EQ(talent_verdicts, (std::map<std::string, int>{{"吉", 26}, {"凶", 86}, {"平", 13}}));
    EXPECT_EQ(number_verdicts,
              (std::map<std::string, int>{
                  {"大吉", 29}, {"吉", 2}, {"半吉", 15}, {"凶", 33}, {"大凶", 2}}));
    // Number rows come back in numeric order, each holding its number as decimal text from "1" to
    // "81".
    for (int n = 1; n <= 81; ++n) EXPECT_EQ(numbers[n - 1].num, std::to_string(n));
    EXPECT_NE(numbers[0].summary.find("太极之数"), std::string::npos);
    EXPECT_FALSE(numbers[0].content.empty());

    // The default lists check exactly the 39 吉/平 combinations and the 46 good numbers.
    int talents_checked = 0, numbers_checked = 0;
    // The default talent list must hold exactly the 吉 and 平 titles, 26 + 13 = 39. The default grid
    // list must hold the 大吉, 吉 and 半吉 numbers, 29 + 2 + 15 = 46.
    for (const auto& r : talents) {
        const bool on = list_contains(kDefaultTalentList, r.title);
        talents_checked += on;
        EXPECT_EQ(on, r.verdict == "吉" || r.verdict == "平") << test::u(r.title);
    }
    for (const auto& r : numbers) {
        const bool on = list_contains(kDefaultGridList, r.num);
        numbers_checked += on;
        EXPECT_EQ(on, r.verdict == "大吉" || r.verdict == "吉" || r.verdict == "半吉") << r.num;
    }
    EXPECT_EQ(talents_checked, 39);
    EXPECT_EQ(numbers_checked, 46);

    // A second reading uses the file as it is.
    ASSERT_TRUE(write_file(path + ".marker", "x"));
    EXPECT_EQ(read_number_selector_rows(path).size(), 81u);
}

// A database that is not exactly ours (cut short, a page overwritten, another program's tables
// with our names) is moved aside and made again from the tables: its verdicts were shown as
// ours (number 1 as 大凶), or no rows at all, for good.
TEST(SelectorDb, ADamagedOrForeignDatabaseIsMadeAgain) {
    // A sound database is made once, and its bytes are used to build the damaged cases.
    const std::string source = db_in("selector_source");
    ASSERT_EQ(read_number_selector_rows(source).size(), 81u);
    std::string sound;
    ASSERT_TRUE(read_file(source, sound));
    std::string overwritten = sound;
    // Overwrites the second 4096-byte page, bytes 4096 to 8191, and stops early if the file is
    // shorter.
    for (std::size_t i = 4096; i < 8192 && i < overwritten.size(); ++i)
        overwritten[i] = static_cast<char>(i * 31);
    // Same table and column names, but a single N81 row with the verdict 'x'. A check on names
    // alone would accept this file.
    const std::string foreign = [] {
        const std::string path = db_in("selector_foreign");
        EXPECT_TRUE(test::run_sql(path,
                                  "CREATE TABLE SC (id INTEGER PRIMARY KEY, title TEXT, jx TEXT);"
                                  "CREATE TABLE N81 (id INTEGER PRIMARY KEY, num TEXT, jx TEXT,"
                                  " yy TEXT, \"as\" TEXT, content TEXT);"
                                  "INSERT INTO N81 (num, jx) VALUES ('1', 'x');"));
        std::string bytes;
        read_file(path, bytes);
        return bytes;
    }();
    // Four cases: the first half of a sound file, a page overwritten, the foreign tables, and an
    // empty file. Each must be read back as the full 81 rows with number 1 as 大吉.
    const std::string cases[] = {sound.substr(0, sound.size() / 2), overwritten, foreign, ""};
    int n = 0;
    for (const std::string& bad : cases) {
        const std::string path = db_in("selector_bad" + std::to_string(++n));
        ASSERT_TRUE(write_file(path, bad));
        const auto numbers = read_number_selector_rows(path);
        ASSERT_EQ(numbers.size(), 81u) << n;
        EXPECT_EQ(numbers[0].verdict, "大吉") << n;
        EXPECT_EQ(read_talent_selector_rows(path).size(), 125u) << n;
        // For the non-empty cases the original bytes must be kept unchanged at path +
        // ".damaged-1". The empty case is not checked for a copy.
        if (!bad.empty()) {
            std::string kept;
            ASSERT_TRUE(read_file(path + ".damaged-1", kept)) << n;
            EXPECT_EQ(kept, bad) << n;
        }
    }
}

// The directories "no/such" do not exist. Reading gives no rows and creates no file.
TEST(SelectorDb, UnwritablePlaceGivesNoRows) {
    const std::string path = gbk_path(test::fresh_directory("selector_missing")) + "/no/such/" +
                             std::string(kSelectorDbName);
    EXPECT_TRUE(read_talent_selector_rows(path).empty());
    EXPECT_FALSE(file_exists(path));
    EXPECT_EQ(selection_list({}), "");
}

// list_contains matches whole comma-separated keys, whether or not the list ends with a comma.
// selection_list puts a comma after every key, the last one included.
TEST(SelectionList, KeysWithAndWithoutTheTrailingComma) {
    for (std::string_view list : {"1,3,5", "1,3,5,"}) {
        for (std::string_view key : {"1", "3", "5"}) EXPECT_TRUE(list_contains(list, key)) << list;
        EXPECT_FALSE(list_contains(list, "35"));
    }
    EXPECT_EQ(selection_list({"土木木", "木火土"}), "土木木,木火土,");
    // The path is data_root() with the file name appended directly, with no separator added
    // between them.
    EXPECT_EQ(selector_db_path(), data_root() + "超吉筛选.db");
}

// The detail text lays out five labelled sections, each followed by a blank line. "<BR>" in any
// letter case becomes "\r\n".
TEST(SelectorDb, NumberDetail) {
    const NumberSelectorRow row{"7", "吉", "概<BR>论", "a<br>b", "c<Br>d"};
    EXPECT_EQ(number_detail_title(row), "灵动数7的详细信息");
    EXPECT_EQ(number_detail_text(row),
              "【灵动数】7\r\n\r\n【凶吉】吉\r\n\r\n【概论】概\r\n论\r\n\r\n【暗示】a\r\nb\r\n\r\n"
              "【详解】c\r\nd\r\n\r\n");
}

}  // namespace
}  // namespace lancheng
