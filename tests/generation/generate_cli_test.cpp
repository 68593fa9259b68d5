// lancheng-cli generate: a run killed at any moment resumes from its store without losing or
// repeating names.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Literals here are GBK; the command line speaks UTF-8.
std::string u8(std::string_view gbk) {
    return to_utf8(gbk);
}

using test::run_cli;
using Result = test::ProgramRun;

std::vector<std::string> query(const std::string& day) {
    return {"generate", "--surname", "王",   "--sex",   "男", "--length", "3", "--mode",
            "high",     "--year",    "2024", "--month", "5",  "--day",    day, "--json"};
}

std::multiset<std::string> listed_names(const std::string& json_text) {
    std::multiset<std::string> names;
    for (const auto& row : nlohmann::json::parse(json_text))
        names.insert(row["name"].get<std::string>());
    return names;
}

TEST(GenerateCommand, KilledRunResumesWithoutLossOrRepeats) {
    // Reference: one uninterrupted run of an equal query with a store of its own.
    const Result whole = run_cli(query("7"));
    ASSERT_EQ(whole.status, 0) << whole.err;
    const auto expected = listed_names(whole.out);
    ASSERT_GT(expected.size(), 100u);
    EXPECT_NE(
        whole.err.find("computed 126736 / total 126736, listed " + std::to_string(expected.size())),
        std::string::npos)
        << whole.err;

    // Killed in the middle of a late first character (350 × 356 = 124600 < 124700): the batches
    // before it are committed with their finished characters, the current one is not.
    auto held = query("6");
    held.insert(held.end(), {"--hold-at", "124700"});
    const Result killed = run_cli(held, {}, "holding at");
    ASSERT_TRUE(WIFSIGNALED(killed.status)) << killed.err;

    const Result resumed = run_cli(query("6"));
    ASSERT_EQ(resumed.status, 0) << resumed.err;
    EXPECT_EQ(listed_names(resumed.out), expected);
    EXPECT_NE(resumed.err.find("from the store"), std::string::npos) << resumed.err;

    // Everything is done now: a further run only loads.
    const Result again = run_cli(query("6"));
    EXPECT_EQ(listed_names(again.out), expected);
    EXPECT_NE(again.err.find("(" + std::to_string(expected.size()) + " from the store"),
              std::string::npos)
        << again.err;
}

TEST(GenerateCommand, DamagedStoreIsSaidAndRecomputed) {
    const Result first = run_cli(query("8"));
    ASSERT_EQ(first.status, 0) << first.err;
    // 王 + month 5 + boy + 2024 + three characters + day 8.
    std::filesystem::path store;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::test_home()))
        if (entry.path().filename() == native_path("王51202418.dat").filename())
            store = entry.path();
    ASSERT_FALSE(store.empty());
    {
        std::ofstream damage(store, std::ios::binary | std::ios::in | std::ios::out);
        damage.seekp(0);
        damage << "not a store any more";
    }
    const Result again = run_cli(query("8"));
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_NE(again.err.find(u8("结果库已损坏，已重新计算")), std::string::npos) << again.err;
    EXPECT_EQ(again.err.find("from the store"), std::string::npos) << again.err;
    EXPECT_EQ(listed_names(again.out), listed_names(first.out));
    EXPECT_TRUE(std::filesystem::exists(store.string() + ".damaged"));

    // Damaged again: the one copy kept is the latest, copies never pile up.
    {
        std::ofstream damage(store, std::ios::binary | std::ios::in | std::ios::out);
        damage << "damaged a second time";
    }
    ASSERT_EQ(run_cli(query("8")).status, 0);
    int copies = 0;
    for (const auto& entry : std::filesystem::directory_iterator(store.parent_path()))
        copies += entry.path().filename().string().starts_with(store.filename().string() + ".");
    EXPECT_EQ(copies, 1);
}

// A run with a generation character keeps no rows: it never opens, moves or writes the store of
// the query's stored run, which goes on resuming as before.
TEST(GenerateCommand, GenerationCharacterRunLeavesTheStoreAlone) {
    const Result first = run_cli(query("9"));
    ASSERT_EQ(first.status, 0) << first.err;
    std::filesystem::path store;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::test_home()))
        if (entry.path().filename() == native_path("王51202419.dat").filename())
            store = entry.path();
    ASSERT_FALSE(store.empty());
    const auto listing = [&] {
        std::set<std::pair<std::string, std::uintmax_t>> files;
        for (const auto& entry : std::filesystem::directory_iterator(store.parent_path()))
            if (entry.path().filename().string().starts_with(store.filename().string()))
                files.insert({entry.path().filename().string(), entry.file_size()});
        return files;
    };
    const auto before = listing();
    const auto written = std::filesystem::last_write_time(store);

    for (const char* pos : {"2", "3"}) {
        auto with_char = query("9");
        with_char.insert(with_char.end(), {"--gen-char", "雷", "--gen-pos", pos});
        const Result r = run_cli(with_char);
        ASSERT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.err.find(u8("结果库")), std::string::npos) << r.err;
    }
    EXPECT_EQ(listing(), before);
    EXPECT_EQ(std::filesystem::last_write_time(store), written);

    const Result again = run_cli(query("9"));
    ASSERT_EQ(again.status, 0) << again.err;
    EXPECT_EQ(listed_names(again.out), listed_names(first.out));
    EXPECT_NE(again.err.find(" from the store"), std::string::npos) << again.err;
}

// A date that does not exist is refused before anything runs or any store is made.
TEST(GenerateCommand, ImpossibleDatesAreRefused) {
    for (const auto& [month, day] : {std::pair{"2", "31"}, {"2", "30"}, {"4", "31"}}) {
        const Result r =
            run_cli({"generate", "--surname", "张", "--sex", "男", "--length", "3", "--mode",
                     "high", "--year", "2012", "--month", month, "--day", day});
        EXPECT_EQ(r.exit_code, 2) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_NE(r.err.find(u8("日期不存在")), std::string::npos) << r.err;
    }
    std::set<std::string> stores;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(test::test_home()))
        if (entry.path().filename().string().starts_with(u8("张2")))
            stores.insert(entry.path().filename().string());
    EXPECT_TRUE(stores.empty());
}

TEST(GenerateCommand, PoolsAndClassicList) {
    const Result boys = run_cli({"pool", "男"});
    EXPECT_EQ(std::count(boys.out.begin(), boys.out.end(), '\n'), 356);
    const Result classic =
        run_cli({"generate", "--surname", "张", "--sex", "男", "--length", "3", "--mode", "classic",
                 "--gen-char", "玉", "--gen-pos", "2", "--limit", "5"});
    ASSERT_EQ(classic.status, 0) << classic.err;
    EXPECT_EQ(std::count(classic.out.begin(), classic.out.end(), '\n'), 5);
    EXPECT_EQ(classic.out.rfind(u8("张玉"), 0), 0u);
    const Result bad = run_cli({"generate", "--surname", "王小明", "--mode", "high"});
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.err.find(u8("姓氏长度不对")), std::string::npos);
}

}  // namespace
}  // namespace lancheng
