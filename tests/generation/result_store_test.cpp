// The per-query result store.
#include "generation/result_store.h"

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

ResultRow row(std::string name, std::string score) {
    return {std::move(name), "20", "25", "木火土", "11,18,12,23,6", "木金木", std::move(score)};
}

std::string store_path(std::string_view dir) {
    return gbk_path(test::fresh_directory(dir)) + "/王51202431.dat";
}

TEST(ResultStore, KeepsRowsAndHistoryAcrossConnections) {
    const std::string path = store_path("store");
    {
        ResultStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_TRUE(store.load_rows().empty());
        EXPECT_EQ(store.completed_first_chars(), "");
        ASSERT_TRUE(store.insert_row(row("王依豪", "95.5")));
        ASSERT_TRUE(store.insert_row(row("王依'); DROP TABLE GfNameCom;--", "100")));
        ASSERT_TRUE(store.complete_first_char("依"));
        ASSERT_TRUE(store.insert_row(row("王豪依", "90")));
        ASSERT_TRUE(store.complete_first_char("豪"));
        ASSERT_TRUE(store.complete_first_char("依"));  // already there: unchanged
    }
    ResultStore store;
    ASSERT_TRUE(store.open(path));
    const auto rows = store.load_rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], row("王依豪", "95.5"));
    EXPECT_EQ(rows[1].name, "王依'); DROP TABLE GfNameCom;--");
    EXPECT_EQ(rows[2].name, "王豪依");
    EXPECT_EQ(store.completed_first_chars(), "依豪");
}

TEST(ResultStore, UncommittedRowsOfAnOpenCharacterAreNotKept) {
    const std::string path = store_path("open_char");
    {
        ResultStore store;
        ASSERT_TRUE(store.open(path));
        store.insert_row(row("王依豪", "95.5"));
        store.complete_first_char("依");
        store.insert_row(row("王豪依", "90"));
        store.commit();  // a pause keeps what was listed so far
        store.insert_row(row("王豪雷", "91"));
        // Closing commits too; a killed process would not: see the run tests.
    }
    ResultStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.load_rows().size(), 3u);
    EXPECT_EQ(store.completed_first_chars(), "依");
}

TEST(ResultStore, RestoreGivesStoredRowsOnlyForStoredRuns) {
    const std::string path = store_path("restore");
    {
        ResultStore store;
        ASSERT_TRUE(store.open(path));
        for (int i = 0; i < 120; ++i) store.insert_row(row("王" + std::to_string(i), "95"));
        store.complete_first_char("依");
    }
    std::vector<int> reported;
    const ResultList list =
        restore_result_list(path, true, [&](int loaded, int) { reported.push_back(loaded); });
    ASSERT_EQ(list.rows.size(), 120u);
    EXPECT_EQ(list.rows[119].name, "王119");
    EXPECT_EQ(reported, (std::vector<int>{50, 100, 120}));
    EXPECT_TRUE(restore_result_list(path, false).rows.empty());  // a two-character run
    const std::string fresh = store_path("restore_missing");
    EXPECT_TRUE(restore_result_list(fresh, true).rows.empty());
    EXPECT_TRUE(file_exists(fresh));
}

TEST(ResultStore, RefusesAForeignFileAndDeletes) {
    const std::string dir = gbk_path(test::fresh_directory("foreign"));
    const std::string path = dir + "/damaged.dat";
    ASSERT_TRUE(write_file(path, "not a database at all, just some bytes of text........"));
    ResultStore store;
    EXPECT_FALSE(store.open(path));
    EXPECT_FALSE(store.is_open());
    EXPECT_TRUE(delete_result_store(path));

    ResultStore fresh;
    ASSERT_TRUE(fresh.open(path));
    fresh.insert_row(row("王依豪", "95.5"));
    fresh.complete_first_char("依");
    fresh.close();
    EXPECT_TRUE(delete_result_store(path));
    EXPECT_FALSE(file_exists(path));
    ASSERT_TRUE(fresh.open(path));
    EXPECT_TRUE(fresh.load_rows().empty());
    EXPECT_EQ(fresh.completed_first_chars(), "");

    ResultStore nowhere;
    EXPECT_FALSE(nowhere.open(dir + "/missing/folder/x.dat"));
}

}  // namespace
}  // namespace lancheng
