// The per-query result store.
#include "generation/result_store.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <random>

#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Builds a row whose fields other than name and score are fixed, so two calls with the same name
// and score give rows that compare equal, which the reopened-store check relies on.
ResultRow stored_row(std::string name, double score) {
    return ResultRow::make(name, {11, 18, 12, 23, 6}, 20, 25, score);
}

// Each call puts the store inside test::fresh_directory(dir), converted by gbk_path, under a file
// name of Chinese characters. The tests expect the first open of such a path to find no rows and
// no completed characters.
std::string store_path(std::string_view dir) {
    return gbk_path(test::fresh_directory(dir)) + "/王51202431.dat";
}

// Two connections in turn: the first writes rows and completed characters and closes as it leaves
// scope, and the second reads them back. Rows return in insertion order. The completed list holds
// characters in the order first completed, and a repeat adds nothing: 依, 豪, 依 gives 依豪.
TEST(ResultStore, KeepsRowsAndHistoryAcrossConnections) {
    const std::string path = store_path("store");
    {
        ResultStore store;
        ASSERT_TRUE(store.open(path));
        EXPECT_TRUE(store.load_rows().empty());
        EXPECT_EQ(store.completed_first_chars(), "");
        ASSERT_TRUE(store.insert_row(stored_row("王依豪", 95.5)));
        // A name holding a quote, a bracket and an SQL comment mark must be stored as plain data
        // and read back unchanged.
        ASSERT_TRUE(store.insert_row(stored_row("王');--", 100)));
        ASSERT_TRUE(store.complete_first_char("依"));
        ASSERT_TRUE(store.insert_row(stored_row("王豪依", 90)));
        ASSERT_TRUE(store.complete_first_char("豪"));
        ASSERT_TRUE(store.complete_first_char("依"));  // already there: unchanged
    }
    // A new object on the same path, so everything checked below comes from the file, not from the
    // first object's memory.
    ResultStore store;
    ASSERT_TRUE(store.open(path));
    const auto rows = store.load_rows();
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[0], stored_row("王依豪", 95.5));
    EXPECT_EQ(rows[1].name(), "王');--");
    EXPECT_EQ(rows[2].name(), "王豪依");
    EXPECT_EQ(store.completed_first_chars(), "依豪");
}

// One more row is added after the explicit commit, while 豪 is still open. All three rows come back
// because closing commits, but 豪 never reaches the completed list since only 依 was completed.
TEST(ResultStore, UncommittedRowsOfAnOpenCharacterAreNotKept) {
    const std::string path = store_path("open_char");
    {
        ResultStore store;
        ASSERT_TRUE(store.open(path));
        store.insert_row(stored_row("王依豪", 95.5));
        store.complete_first_char("依");
        store.insert_row(stored_row("王豪依", 90));
        store.commit();  // a pause keeps what was listed so far
        store.insert_row(stored_row("王豪雷", 91));
        // Closing commits too; a killed process would not: see the run tests.
    }
    ResultStore store;
    ASSERT_TRUE(store.open(path));
    EXPECT_EQ(store.load_rows().size(), 3u);
    EXPECT_EQ(store.completed_first_chars(), "依");
}

// restore_result_list reads a store only when its second argument is true. With false it returns
// no rows and leaves the disk alone; with true on a missing path it makes an empty store. The
// callback receives the count of rows loaded so far.
TEST(ResultStore, RestoreGivesStoredRowsOnlyForStoredRuns) {
    const std::string path = store_path("restore");
    {
        ResultStore store;
        ASSERT_TRUE(store.open(path));
        // Names 王0 to 王119 let the last row's name confirm that order survives the restore.
        for (int i = 0; i < 120; ++i) store.insert_row(stored_row("王" + std::to_string(i), 95));
        store.complete_first_char("依");
    }
    std::vector<int> reported;
    const ResultList list =
        restore_result_list(path, true, [&](int loaded, int) { reported.push_back(loaded); });
    ASSERT_EQ(list.rows.size(), 120u);
    EXPECT_EQ(list.rows[119].name(), "王119");
    // Progress is reported after every 50 rows and once more at the end: 120 rows give 50, 100,
    // 120.
    EXPECT_EQ(reported, (std::vector<int>{50, 100, 120}));
    EXPECT_TRUE(restore_result_list(path, false).rows.empty());  // a two-character run
    // A run that keeps no rows never makes a store.
    const std::string unstored = store_path("restore_unstored");
    EXPECT_TRUE(restore_result_list(unstored, false).rows.empty());
    EXPECT_FALSE(file_exists(unstored));
    const std::string fresh = store_path("restore_missing");
    EXPECT_TRUE(restore_result_list(fresh, true).rows.empty());
    EXPECT_TRUE(file_exists(fresh));
}

// After delete_result_store removes the file, the same object can reopen the path and gets a new,
// empty store.
TEST(ResultStore, DeletesWithItsJournals) {
    const std::string dir = gbk_path(test::fresh_directory("delete"));
    const std::string path = dir + "/x.dat";
    ResultStore fresh;
    ASSERT_TRUE(fresh.open(path));
    // kCreated: the path had no file, so open made one.
    EXPECT_EQ(fresh.found(), ResultStore::Found::kCreated);
    fresh.insert_row(stored_row("王依豪", 95.5));
    fresh.complete_first_char("依");
    fresh.close();
    EXPECT_TRUE(delete_result_store(path));
    EXPECT_FALSE(file_exists(path));
    ASSERT_TRUE(fresh.open(path));
    EXPECT_TRUE(fresh.load_rows().empty());
    EXPECT_EQ(fresh.completed_first_chars(), "");

    ResultStore nowhere;
    // open does not make missing folders, so a path under absent directories fails.
    EXPECT_FALSE(nowhere.open(dir + "/missing/folder/x.dat"));
}

// The committed state of an open store, as a process killed at this moment leaves it: the
// store file and its journal copied aside.
std::string killed_copy(const std::string& path, const std::string& copy) {
    // The journal is copied when present, so opening the copy can roll back a transaction that was
    // in progress, as SQLite does with a leftover journal. A file that cannot be read, such as an
    // absent journal, is skipped.
    for (const char* suffix : {"", "-journal"}) {
        std::string bytes;
        if (read_file(path + suffix, bytes)) {
            EXPECT_TRUE(write_file(copy + suffix, bytes));
        }
    }
    return copy;
}

// Rows go in 60 per first character for 300 characters, 18000 rows in all, cycling through six
// characters. Commits are expected to be grouped, and every committed state must end on a
// character boundary: whole groups of 60 rows and a completed list that matches them.
TEST(ResultStore, BatchesCommitsWithTheirFinishedCharacters) {
    const std::string dir = gbk_path(test::fresh_directory("batches"));
    const std::string path = dir + "/王.dat";
    ResultStore store;
    ASSERT_TRUE(store.open(path, "王的查询"));
    // 300 first characters of 60 rows each, done quickly: a few commits, not 300.
    const std::string chars = "依豪雷松明华";
    for (int c = 0; c < 300; ++c) {
        for (int r = 0; r < 60; ++r)
            ASSERT_TRUE(store.insert_row(stored_row("王" + std::to_string(c), 90)));
        // Each character takes two bytes in this string, so c selects bytes 2*(c%6) and 2*(c%6)+1:
        // c = 7 gives 2*1, the second character, 豪.
        ASSERT_TRUE(store.complete_first_char(chars.substr(2 * (c % 6), 2)));
    }
    // At most 8 commits for 300 completed characters shows that commits are batched rather than
    // made once per character.
    EXPECT_LE(store.commits(), 8);
    EXPECT_GE(store.commits(), 1);  // 18000 rows make at least one full batch
    // Whatever a kill now leaves has the rows of exactly the characters it lists as done.
    {
        ResultStore after;
        ASSERT_TRUE(after.open(killed_copy(path, dir + "/killed.dat"), "王的查询"));
        EXPECT_EQ(after.found(), ResultStore::Found::kStore);
        EXPECT_EQ(after.load_rows().size() % 60, 0u);
        EXPECT_GT(after.load_rows().size(), 0u);
        // All six characters appear in the committed list exactly once, although each was
        // completed 50 times.
        EXPECT_EQ(after.completed_first_chars(), chars);
    }
    // Rows of a character not finished are kept only by an explicit commit (a pause).
    for (int r = 0; r < 7; ++r) store.insert_row(stored_row("王x", 90));
    {
        ResultStore after;
        ASSERT_TRUE(after.open(killed_copy(path, dir + "/killed2.dat"), "王的查询"));
        EXPECT_EQ(after.load_rows().size() % 60, 0u);
    }
    ASSERT_TRUE(store.commit());
    {
        ResultStore after;
        ASSERT_TRUE(after.open(killed_copy(path, dir + "/killed3.dat"), "王的查询"));
        // After the explicit commit the file holds all 18000 rows plus the 7 open ones: 18007.
        EXPECT_EQ(after.load_rows().size(), 18007u);
    }
}

// Bytes of a store file, changed in place.
void damage_at(const std::string& path, std::size_t at, std::string_view bytes) {
    std::string content;
    ASSERT_TRUE(read_file(path, content));
    // The bytes overwrite in place and must fit inside the file, so the file's length never
    // changes here. A failed ASSERT returns only from this helper, and the calling test goes on.
    ASSERT_LE(at + bytes.size(), content.size());
    content.replace(at, bytes.size(), bytes);
    ASSERT_TRUE(write_file(path, content));
}

// Two runs starting at once on a fresh store: both open the one store placed first, neither
// takes it for damaged nor fails to make it (what they write then is one run's matter). They used
// to share one temporary name, so one removed the other's half-made store (a false disk-full
// message) or renamed its own over the store the other had open (a false "damaged").
TEST(ResultStore, TwoStartsOnAFreshStoreBothOpenIt) {
    // Up to 60 rounds, stopped early once two seconds pass. Each round uses a new directory and
    // forks two children that open the same missing store at once. A child exits 0 for a store
    // created or found, 1 for a failed open and 2 for any other Found value.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    int rounds = 0, failures = 0, damaged = 0;
    for (; rounds < 60 && std::chrono::steady_clock::now() < end; ++rounds) {
        const std::string path = store_path("two-starts");
        pid_t children[2];
        for (pid_t& child : children) {
            child = fork();
            if (child == 0) {
                ResultStore store;
                // _exit ends the child at once, without returning into the test framework or
                // running exit handlers copied from the parent.
                if (!store.open(path, "query")) _exit(1);
                if (store.found() != ResultStore::Found::kCreated &&
                    store.found() != ResultStore::Found::kStore)
                    _exit(2);
                _exit(0);
            }
        }
        for (pid_t child : children) {
            int status = 0;
            waitpid(child, &status, 0);
            // A child that did not exit normally, such as one ended by a signal, gives -1 and
            // counts as a failure.
            const int code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            failures += code == 1 || code == -1;
            damaged += code == 2;
        }
        // Whichever child placed the file, the parent must then find a sound store there.
        ResultStore store;
        ASSERT_TRUE(store.open(path, "query"));
        EXPECT_EQ(store.found(), ResultStore::Found::kStore) << "round " << rounds;
    }
    EXPECT_EQ(failures, 0) << "in " << rounds << " rounds";
    EXPECT_EQ(damaged, 0) << "in " << rounds << " rounds";
}

// Each case builds a sound store of 3000 rows, damages it one way, then opens it. The open must
// still succeed, move the damaged file to path + ".damaged", and leave an empty store that a
// second open accepts as sound.
TEST(ResultStore, DamagedStoresAreMovedAsideAndReplaced) {
    const std::string dir = gbk_path(test::fresh_directory("damaged"));
    const std::string signature = "王的查询";
    // The store closes when the lambda's object leaves scope, so the file is complete before the
    // damage is applied.
    auto sound_store = [&](const std::string& path) {
        ResultStore store;
        ASSERT_TRUE(store.open(path, signature));
        for (int i = 0; i < 3000; ++i) store.insert_row(stored_row("王" + std::to_string(i), 95));
        store.complete_first_char("依");
    };
    std::string page_size_text;
    struct Case {
        const char* what;
        std::function<void(const std::string&)> damage;
        ResultStore::Found found;
    } cases[] = {
        {"truncated",
         [](const std::string& p) {
             std::string c;
             ASSERT_TRUE(read_file(p, c));
             // Keeps the first half of the file plus 100 bytes.
             ASSERT_TRUE(write_file(p, c.substr(0, c.size() / 2 + 100)));
         },
         ResultStore::Found::kDamaged},
        {"emptied file", [](const std::string& p) { ASSERT_TRUE(write_file(p, "")); },
         ResultStore::Found::kDamaged},
        {"bad header", [](const std::string& p) { damage_at(p, 0, "not a store at all"); },
         ResultStore::Found::kDamaged},
        {"a directory",
         [](const std::string& p) {
             remove_file(p);
             // A directory with a subdirectory stands where the file was, so the path cannot be
             // opened as a file and the directory is not empty.
             std::filesystem::create_directories(native_path(p) / "inside");
         },
         ResultStore::Found::kDamaged},
        {"a future version",
         [](const std::string& p) { EXPECT_TRUE(test::run_sql(p, u8"PRAGMA user_version = 99")); },
         ResultStore::Found::kDamaged},
        {"a store of the previous layout, one row per name",
         [](const std::string& p) {
             remove_file(p);
             // Tables of another layout, versioned 2 and holding a row per name, must be reported
             // as damaged rather than read.
             EXPECT_TRUE(test::run_sql(
                 p,
                 u8"CREATE TABLE StoreVersion (version INTEGER NOT NULL);"
                 u8"INSERT INTO StoreVersion VALUES (2);"
                 u8"CREATE TABLE StoreQuery (signature BLOB NOT NULL, rows INTEGER NOT NULL);"
                 u8"INSERT INTO StoreQuery VALUES ('x', 0);"
                 u8"CREATE TABLE GfNameCom (id INTEGER PRIMARY KEY, 姓名 BLOB NOT NULL,"
                 u8" 五格 INTEGER NOT NULL, 简体笔画 INTEGER NOT NULL, 康熙笔画 INTEGER NOT NULL,"
                 u8" 评分 REAL NOT NULL, 校验 INTEGER NOT NULL);"
                 u8"CREATE TABLE WordHs (id INTEGER PRIMARY KEY, WordHistory BLOB NOT NULL);"));
         },
         ResultStore::Found::kDamaged},
        {"random page bytes",
         [](const std::string& p) {
             // A fixed seed gives the same 700 bytes of noise on every run, written over the
             // middle of the file.
             std::mt19937 rng(7);
             std::string noise(700, '\0');
             for (char& b : noise) b = static_cast<char>(rng());
             std::string c;
             ASSERT_TRUE(read_file(p, c));
             damage_at(p, c.size() / 2, noise);
         },
         ResultStore::Found::kDamaged},
        {"a zeroed page",
         [](const std::string& p) { damage_at(p, 4096 * 2, std::string(4096, '\0')); },
         ResultStore::Found::kDamaged},
        {"emptied rows, history kept",
         [](const std::string& p) { EXPECT_TRUE(test::run_sql(p, u8"DELETE FROM GfNameCom")); },
         ResultStore::Found::kDamaged},
        {"batches renumbered",
         [](const std::string& p) {
             EXPECT_TRUE(test::run_sql(p, u8"UPDATE GfNameCom SET id = id + 1"));
         },
         ResultStore::Found::kDamaged},
        {"a batch cut short, its counts in step",
         [](const std::string& p) {
             // Each batch's record is cut to 320 bytes while its row count and the total are set
             // to agree, so the test expects the damage to be found by more than the counts.
             EXPECT_TRUE(
                 test::run_sql(p,
                               u8"UPDATE GfNameCom SET 记录 = substr(记录, 1, 320), 行数 = 10;"
                               u8"UPDATE StoreQuery SET rows = (SELECT SUM(行数) FROM GfNameCom)"));
         },
         ResultStore::Found::kDamaged},
        {"a trigger that empties the rows at the next insert",
         [](const std::string& p) {
             // The trigger would do nothing until the next insert, yet the case expects the store
             // to be reported as damaged at the open.
             EXPECT_TRUE(test::run_sql(p,
                                       u8"CREATE TRIGGER t AFTER INSERT ON GfNameCom "
                                       u8"BEGIN DELETE FROM GfNameCom; END"));
         },
         ResultStore::Found::kDamaged},
    };
    int n = 0;
    for (const Case& c : cases) {
        // Each case gets its own file: s1.dat, s2.dat and so on.
        const std::string path = dir + "/s" + std::to_string(++n) + ".dat";
        sound_store(path);
        c.damage(path);
        ResultStore store;
        ASSERT_TRUE(store.open(path, signature)) << c.what;
        // Damage inside the rows' records shows at the first read instead of at the open.
        std::vector<ResultRow> rows;
        // When the damage is not seen at the open, found() still gives kStore. The first
        // load_rows(rows) must then fail and leave rows empty, and replace_damaged() does the
        // moving aside, after which found() gives the case's value.
        if (store.found() == ResultStore::Found::kStore) {
            EXPECT_FALSE(store.load_rows(rows)) << c.what;
            EXPECT_TRUE(rows.empty()) << c.what;
            ASSERT_TRUE(store.replace_damaged()) << c.what;
        }
        EXPECT_EQ(store.found(), c.found) << c.what;
        EXPECT_EQ(store.moved_aside(), path + ".damaged") << c.what;
        EXPECT_TRUE(std::filesystem::exists(native_path(store.moved_aside()))) << c.what;
        EXPECT_TRUE(store.load_rows().empty()) << c.what;
        EXPECT_EQ(store.completed_first_chars(), "") << c.what;
        store.close();
        // The fresh store is sound: the next open keeps it.
        ASSERT_TRUE(store.open(path, signature)) << c.what;
        EXPECT_EQ(store.found(), ResultStore::Found::kStore) << c.what;
    }

    // Another query's sound store is not damaged: it is not opened, moved or written.
    const std::string other = dir + "/other.dat";
    // A store whose saved signature differs from the one asked for belongs to another query. open
    // refuses it, moves nothing and changes no byte, and the same file opens normally under its
    // own signature 'x'.
    sound_store(other);
    EXPECT_TRUE(test::run_sql(other, u8"UPDATE StoreQuery SET signature = 'x'"));
    std::string before, after;
    ASSERT_TRUE(read_file(other, before));
    ResultStore store;
    EXPECT_FALSE(store.open(other, signature));
    EXPECT_EQ(store.found(), ResultStore::Found::kOtherQuery);
    EXPECT_FALSE(store.is_open());
    EXPECT_EQ(store.moved_aside(), "");
    EXPECT_FALSE(file_exists(other + ".damaged"));
    ASSERT_TRUE(read_file(other, after));
    EXPECT_TRUE(before == after);
    EXPECT_TRUE(store.open(other, "x"));
    EXPECT_EQ(store.found(), ResultStore::Found::kStore);
}
}  // namespace
}  // namespace lancheng
