#include "platform/sqlite_db.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tests/support/test_support.h"

namespace lancheng {
namespace {

SqliteDatabase memory_database(const char* script) {
    SqliteDatabase db;
    EXPECT_EQ(db.open(":memory:", SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE), SQLITE_OK);
    EXPECT_EQ(db.exec(script), SQLITE_OK) << db.error_message();
    return db;
}

std::vector<std::string> names(const SqliteDatabase& db) {
    std::vector<std::string> out;
    SqliteStatement st = db.prepare("SELECT name FROM t ORDER BY rowid");
    while (st.next_row()) out.emplace_back(st.column_text(0));
    return out;
}

// Failures come back as SQLite's codes and texts, never as a statement that silently does
// nothing: an open of a missing file, a statement that does not prepare, a step that breaks a
// constraint, and every use of an empty statement.
TEST(SqliteDb, FailuresAreSaidWithTheirCodes) {
    SqliteDatabase missing;
    const std::string path = (test::fresh_directory("sqlite_missing") / "no" / "x.db").string();
    EXPECT_EQ(missing.open(path, SQLITE_OPEN_READONLY), SQLITE_CANTOPEN);
    EXPECT_FALSE(missing.is_open());
    EXPECT_EQ(missing.error_code(), SQLITE_CANTOPEN);
    EXPECT_FALSE(missing.prepare("SELECT 1"));
    EXPECT_EQ(missing.exec("SELECT 1"), SQLITE_MISUSE);

    SqliteDatabase db = memory_database("CREATE TABLE t (name TEXT UNIQUE);");
    SqliteStatement bad = db.prepare("SELEC name FROM t");
    EXPECT_FALSE(bad);
    EXPECT_EQ(db.error_code(), SQLITE_ERROR);
    EXPECT_NE(db.error_message().find("syntax error"), std::string::npos) << db.error_message();
    EXPECT_FALSE(bad.bind_int(1, 1));
    EXPECT_EQ(bad.step(), SQLITE_MISUSE);
    EXPECT_TRUE(bad.column_blob(0).empty());

    SqliteStatement insert = db.prepare("INSERT INTO t (name) VALUES (?)");
    ASSERT_TRUE(insert.bind_text(1, "a"));
    EXPECT_TRUE(insert.run());
    insert.reset();
    ASSERT_TRUE(insert.bind_text(1, "a"));
    EXPECT_EQ(insert.step(), SQLITE_CONSTRAINT);
    EXPECT_EQ(db.error_code(), SQLITE_CONSTRAINT);
    EXPECT_FALSE(insert.bind_int(2, 1));  // no such parameter
}

// A reset statement starts again from its first row with no value bound (an unbound parameter
// is NULL); an empty text or blob is bound as itself, not as NULL.
TEST(SqliteDb, ResetStartsOverWithNothingBound) {
    SqliteDatabase db = memory_database(
        "CREATE TABLE t (name TEXT);"
        "INSERT INTO t VALUES ('a'), ('b'), ('c');");
    SqliteStatement st = db.prepare("SELECT name, ?1 IS NULL, typeof(?1) FROM t ORDER BY name");
    ASSERT_TRUE(st.bind_blob(1, std::string_view()));  // no bytes, and no pointer either
    ASSERT_TRUE(st.next_row());
    EXPECT_EQ(st.column_text(0), "a");
    EXPECT_EQ(st.column_int(1), 0);
    EXPECT_EQ(st.column_text(2), "blob");
    ASSERT_TRUE(st.next_row());
    EXPECT_EQ(st.column_text(0), "b");
    st.reset();
    ASSERT_TRUE(st.next_row());
    EXPECT_EQ(st.column_text(0), "a");
    EXPECT_EQ(st.column_int(1), 1);
    st.reset();
    ASSERT_TRUE(st.bind_text(1, ""));
    ASSERT_TRUE(st.next_row());
    EXPECT_EQ(st.column_text(2), "text");
}

// A statement is finalised when it goes (or is replaced, or moved from), so the connection can
// close; while one is alive the close is refused and the connection stays usable.
TEST(SqliteDb, StatementsAreFinalisedWhenTheyGo) {
    SqliteDatabase db = memory_database("CREATE TABLE t (name TEXT); INSERT INTO t VALUES ('a');");
    {
        SqliteStatement st = db.prepare("SELECT name FROM t");
        ASSERT_TRUE(st.next_row());
        EXPECT_EQ(db.close(), SQLITE_BUSY);
        EXPECT_TRUE(db.is_open());
        SqliteStatement moved = std::move(st);
        EXPECT_FALSE(st);
        EXPECT_EQ(moved.column_text(0), "a");
        moved = db.prepare("SELECT 2");
        ASSERT_TRUE(moved.next_row());
        EXPECT_EQ(moved.column_int(0), 2);
    }
    EXPECT_EQ(db.close(), SQLITE_OK);
    EXPECT_FALSE(db.is_open());
    EXPECT_EQ(db.close(), SQLITE_OK);
}

// A transaction keeps its rows only when committed: it is rolled back when its scope ends
// without a commit, also through an exception. A BEGIN that fails (one is open already) is
// said, and its end does not roll back the transaction that was there.
TEST(SqliteDb, TransactionsRollBackUnlessCommitted) {
    SqliteDatabase db = memory_database("CREATE TABLE t (name TEXT);");
    auto add = [&db](const char* name) {
        SqliteStatement st = db.prepare("INSERT INTO t (name) VALUES (?)");
        return st.bind_text(1, name) && st.run();
    };
    {
        SqliteTransaction transaction(db);
        ASSERT_EQ(transaction.begun(), SQLITE_OK);
        ASSERT_TRUE(add("kept"));
        EXPECT_EQ(transaction.commit(), SQLITE_OK);
    }
    {
        SqliteTransaction transaction(db);
        ASSERT_TRUE(add("dropped"));
    }
    EXPECT_THROW(
        {
            SqliteTransaction transaction(db);
            EXPECT_TRUE(add("thrown"));
            throw std::runtime_error("failed half way");
        },
        std::runtime_error);
    EXPECT_FALSE(db.in_transaction());
    EXPECT_EQ(names(db), std::vector<std::string>{"kept"});

    {
        SqliteTransaction outer(db);
        ASSERT_TRUE(add("outer"));
        {
            SqliteTransaction inner(db);
            EXPECT_EQ(inner.begun(), SQLITE_ERROR);
            EXPECT_EQ(inner.commit(), SQLITE_ERROR);
        }
        EXPECT_TRUE(db.in_transaction());
        EXPECT_EQ(outer.commit(), SQLITE_OK);
    }
    EXPECT_EQ(names(db), (std::vector<std::string>{"kept", "outer"}));
}

}  // namespace
}  // namespace lancheng
