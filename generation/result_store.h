#pragma once
// The per-query result store of a high-score run: an SQLite file with the listed names
// ("GfNameCom") and the first given characters whose combinations are all evaluated
// ("WordHs"). Texts are held as UTF-8 in the file and handed out as GBK.
//
// Writes are grouped: rows inserted for a first character stay in one open transaction that
// complete_first_char() commits together with the character's history entry, so a run that
// dies at any moment leaves either a finished character with all its rows or the rows
// committed before (by commit()) and no history entry for it.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "generation/result_list.h"

struct sqlite3;
struct sqlite3_stmt;

namespace lancheng {

class ResultStore {
  public:
    ResultStore() = default;
    ~ResultStore();
    ResultStore(const ResultStore&) = delete;
    ResultStore& operator=(const ResultStore&) = delete;

    // Opens the store, creating it from the schema first when the file does not exist.
    // False when the file cannot be created or is not a store.
    bool open(std::string_view gbk_path);
    bool is_open() const { return db_ != nullptr; }
    // Commits pending rows and closes the connection.
    void close();

    // Every stored row in insertion order.
    std::vector<ResultRow> load_rows();
    // "WordHistory": the completed first characters, concatenated; empty when none.
    std::string completed_first_chars();

    // Adds a row to the open transaction (starting one when needed).
    bool insert_row(const ResultRow& row);
    // Appends ch to the history unless it is there, and commits it with every pending row.
    bool complete_first_char(std::string_view ch);
    // Commits pending rows (before a pause or a stop).
    bool commit();

  private:
    bool begin();
    bool exec(const char* sql);
    sqlite3_stmt* prepare(const char* sql);

    sqlite3* db_ = nullptr;
    sqlite3_stmt* insert_ = nullptr;
    bool in_transaction_ = false;
};

// The list rebuilt from a store after filtering: every stored row for a stored run (creating
// the store when it is missing), an empty list for any other run. progress gets the rows
// loaded so far and the row count, after every 50th row and once at the end.
ResultList restore_result_list(std::string_view gbk_path, bool stored_run,
                               const std::function<void(int, int)>& progress = {});

// Deletes a store file with its journal files. True when no store file is left.
bool delete_result_store(std::string_view gbk_path);

// The store version this build writes.
inline constexpr int kResultStoreVersion = 1;

}  // namespace lancheng
