#pragma once
// The per-query result store of a high-score run: an SQLite file with the listed names
// ("GfNameCom": one row per committed batch, holding the batch's rows as packed 32-byte
// records with their count and a check value), the first given characters whose combinations
// are all evaluated ("WordHs"), and the query the store belongs to with the number of rows it
// has committed ("StoreQuery").
//
// Writes are batched: rows wait in memory and are written, with the finished first characters,
// in one transaction once the batch holds enough rows or about 100 ms of work, always at the
// end of a first character, so a run that dies at any moment leaves the rows of finished
// characters together with their history entries, plus the rows a pause committed (by
// commit()), and nothing else.
//
// A store is trusted only when it opens as this version's schema, passes SQLite's quick check,
// belongs to the query asked for and holds exactly the rows it recorded, each batch agreeing
// with its check value. A damaged store is moved aside (one copy per store: an older copy is
// replaced) and a fresh store takes its place; a sound store of another query is left as it is
// and not opened.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "generation/result_list.h"
#include "platform/sqlite_db.h"

namespace lancheng {

// Said (titled "提示"; on the command line a warning on stderr) when a damaged store was moved
// aside and the run computed afresh.
inline constexpr std::string_view kStoreDamagedMessage = "结果库已损坏，已重新计算";
// Said the same way when the query's store file holds the rows of other generation settings
// (another parameter record or other stroke corrections): it is kept as it is and this run
// keeps nothing.
inline constexpr std::string_view kStoreOtherQueryMessage =
    "结果库是按另一套生成参数保存的，已原样保留，本次结果不保存";

class ResultStore {
  public:
    // What open() found at the path.
    enum class Found {
        kNothing,     // not opened yet, or it failed
        kStore,       // a sound store of this query
        kCreated,     // no file: a fresh store
        kDamaged,     // a damaged store, moved aside; a fresh store replaces it
        kOtherQuery,  // the sound store of another query, left alone; nothing is open
    };

    ResultStore() = default;
    ~ResultStore();
    ResultStore(const ResultStore&) = delete;
    ResultStore& operator=(const ResultStore&) = delete;

    // Opens the store of the query whose signature is given (an empty signature accepts any
    // sound store), creating it first when the file does not exist and replacing it when it is
    // damaged. False when no store can be made at the path, or when the path holds another
    // query's store (found() says kOtherQuery; the file is not touched).
    bool open(std::string_view gbk_path, std::string_view signature = {});
    bool is_open() const { return db_.is_open(); }
    Found found() const { return found_; }
    // Where a replaced store was moved (the path + ".damaged"); empty when none was.
    const std::string& moved_aside() const { return moved_aside_; }
    // Commits pending rows and closes the connection.
    void close();

    // Every stored row in insertion order; false when a row cannot be read (the store is then
    // not to be trusted: see replace_damaged()).
    bool load_rows(std::vector<ResultRow>& rows);
    std::vector<ResultRow> load_rows();
    // "WordHistory": the completed first characters, concatenated; empty when none.
    const std::string& completed_first_chars() const { return history_; }
    // True when ch (one or more characters) occurs in the history.
    bool completed(std::string_view ch) const;

    // Adds a row to the batch being gathered; it is written by the batch's commit.
    bool insert_row(const ResultRow& row);
    // Appends ch to the history unless it is there; commits the batch with it when the batch
    // is large or old enough.
    bool complete_first_char(std::string_view ch);
    // Commits pending rows and history (before a pause or a stop).
    bool commit();

    // Stops trusting an open store: moves it aside and opens a fresh one in its place.
    bool replace_damaged();

    // Commits issued so far by this connection (for the tests of batching).
    int commits() const { return commits_; }

  private:
    // The statements a connection keeps prepared for its commits.
    enum Statement {
        kBegin,
        kCommit,
        kRollback,
        kInsertBatch,
        kDropHistory,
        kPutHistory,
        kSetRows
    };
    static constexpr int kStatementCount = kSetRows + 1;

    bool step(Statement which);
    bool connect(std::string_view signature);
    bool move_aside_and_create(Found why);
    void start_batch();
    void add_to_history(std::string_view ch);

    std::string path_, signature_;
    SqliteDatabase db_;
    SqliteStatement statements_[kStatementCount];  // after db_: they go first
    Found found_ = Found::kNothing;
    std::string moved_aside_;
    std::string history_;
    bool history_dirty_ = false;
    std::vector<bool> completed_codes_;  // by GBK code: the single characters of the history
    bool batch_open_ = false;
    long long committed_rows_ = 0;
    long long batches_ = 0;  // committed batches; the next one is numbered batches_ + 1
    std::vector<ResultRow> pending_;
    std::string packed_;  // the records of the batch being written
    int commits_ = 0;
    std::chrono::steady_clock::time_point batch_started_;
};

// The list rebuilt from a store after filtering: every stored row of the query whose signature
// is given, for a stored run (creating the store when it is missing); an empty list for any
// other run, which never opens a store. progress gets the rows loaded so far and the row count,
// after every 50th row and once at the end. A damaged store is moved aside and gives an empty
// list; another query's store is left alone and gives an empty list.
ResultList restore_result_list(std::string_view gbk_path, bool stored_run,
                               const std::function<void(int, int)>& progress = {},
                               std::string_view signature = {});

// Deletes a store file with its journal files. True when no store file is left.
bool delete_result_store(std::string_view gbk_path);

// The store version this build writes; a store of any other version is not read.
inline constexpr int kResultStoreVersion = 3;

}  // namespace lancheng
