// The result store opened from any file content, in a scratch folder: a store that is not sound
// is moved aside and replaced, never read as rows; whatever was opened takes new rows, and a
// reopen finds exactly the rows it held plus the new ones.
//   LANCHENG_STORE_SEED=<file> ./fuzz_store   writes a sound store with a few rows and exits.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "generation/result_store.h"
#include "platform/file_io.h"

namespace {

using lancheng::ResultRow;
using lancheng::ResultStore;

constexpr std::string_view kSignature = "fuzz";

// A folder of this process, made for each input and removed after it (libFuzzer ends a run
// without running exit handlers).
const std::filesystem::path& scratch_dir() {
    static const std::filesystem::path dir = [] {
        const char* tmp = std::getenv("TMPDIR");
        return std::filesystem::path(tmp && *tmp ? tmp : "/tmp") /
               ("lancheng-fuzz-store-" + std::to_string(getpid()));
    }();
    return dir;
}

void clear_scratch() {
    std::error_code ec;
    std::filesystem::remove_all(scratch_dir(), ec);
}

std::vector<ResultRow> new_rows() {
    // 林宇, 林佑美, 林一
    return {ResultRow::make("\xC1\xD6\xD3\xEE", {}, 14, 14, 90.5),
            ResultRow::make("\xC1\xD6\xD3\xD3\xC3\xC0", {}, 23, 24, 88.0),
            ResultRow::make("\xC1\xD6\xD2\xBB", {}, 9, 9, 71.5)};
}

bool write_rows(ResultStore& store) {
    for (const ResultRow& row : new_rows())
        if (!store.insert_row(row)) return false;
    return store.complete_first_char("\xD3\xEE") && store.commit();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const char* seed = std::getenv("LANCHENG_STORE_SEED");
    if (!seed || !*seed) return 0;
    ResultStore store;
    if (!store.open(seed, kSignature) || !write_rows(store)) std::abort();
    store.close();
    std::exit(0);
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    clear_scratch();
    std::filesystem::create_directories(scratch_dir());
    const std::string path = (scratch_dir() / "store.db").string();
    if (!lancheng::write_file(path, {reinterpret_cast<const char*>(data), size})) std::abort();

    std::vector<ResultRow> kept;
    {
        ResultStore store;
        // A regular file in a writable folder always ends as an open store.
        if (!store.open(path, kSignature)) std::abort();
        if (!store.load_rows(kept)) {
            if (!store.replace_damaged() || !store.load_rows(kept) || !kept.empty()) std::abort();
        }
        (void)store.completed_first_chars();
        if (!write_rows(store)) std::abort();
    }
    ResultStore again;
    if (!again.open(path, kSignature) || again.found() != ResultStore::Found::kStore) std::abort();
    std::vector<ResultRow> rows;
    if (!again.load_rows(rows) || rows.size() != kept.size() + new_rows().size()) std::abort();
    for (std::size_t i = 0; i < kept.size(); ++i)
        if (rows[i].name() != kept[i].name() || rows[i].score != kept[i].score) std::abort();
    if (rows.back().name() != new_rows().back().name()) std::abort();
    if (again.completed_first_chars().find("\xD3\xEE") == std::string::npos) std::abort();
    again.close();
    clear_scratch();
    return 0;
}
