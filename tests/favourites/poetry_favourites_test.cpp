// The poetry favourites store.
#include "favourites/poetry_favourites.h"

#include <gtest/gtest.h>

#include "favourites/favourites_store.h"
#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

std::string store_path(std::string_view dir) {
    return gbk_path(test::fresh_directory(dir)) + "/shicizixuan.db";
}

PoetryFavouriteRecord record(std::string surname, std::string name) {
    return {0,
            std::move(surname),
            std::move(name),
            "97",
            "李白《 静夜思 》",
            "举头望明月 床前明月光",
            "床前明月光\r\n疑是地上霜\r\n举头望明月\r\n低头思故乡\r\n"};
}

TEST(PoetryFavourites, AFreshStoreHoldsTheShippedExamples) {
    const std::string path = store_path("fresh");
    PoetryFavourites store;
    ASSERT_TRUE(store.open(path));
    EXPECT_TRUE(store.demonstration_rows().empty());
    for (const char* surname : {"赵", "钱", "孙", "李"}) {
        const auto rows = store.surname_rows(surname);
        ASSERT_EQ(rows.size(), 2u) << test::u(surname);
        for (const auto& r : rows) {
            EXPECT_TRUE(r.name.starts_with(surname));
            EXPECT_TRUE(r.source.find("《 ") != std::string::npos) << test::u(r.source);
            EXPECT_TRUE(r.full_text.find(r.excerpt.substr(0, r.excerpt.find(' '))) !=
                        std::string::npos);
            EXPECT_TRUE(r.full_text.ends_with("\r\n"));
            EXPECT_GT(std::stoi(r.score), 0);
        }
    }
    EXPECT_TRUE(store.surname_rows("王").empty());
    const auto first = store.surname_rows("赵").front();
    EXPECT_EQ(first.name, "赵星语");
    EXPECT_EQ(first.excerpt, "手可摘星辰 不敢高声语");
    EXPECT_EQ(first.source, "李白《 夜宿山寺 》");

    // The next id given is 34; reopening does not make the examples again.
    EXPECT_EQ(store.insert(record("王", "王望月")), 34);
    store.close();
    PoetryFavourites again;
    ASSERT_TRUE(again.open(path));
    EXPECT_EQ(again.surname_rows("赵").size(), 2u);
    EXPECT_EQ(again.surname_rows("王").size(), 1u);
}

TEST(PoetryFavourites, TextsAreStoredAsGivenNeverAsStatementText) {
    PoetryFavourites store;
    ASSERT_TRUE(store.open(store_path("quotes")));
    const std::vector<std::string> names = {"王'月", "王' OR '1'='1", "王\"; DELETE FROM zxlist;--",
                                            "王%_\\"};
    for (const std::string& name : names) {
        PoetryFavouriteRecord r = record("王'", name);
        r.id = store.insert(r);
        ASSERT_GT(r.id, 0) << test::u(name);
        EXPECT_EQ(store.read(r.id), r);
        EXPECT_TRUE(store.contains_name(name));
    }
    EXPECT_EQ(store.surname_rows("王'").size(), names.size());
    EXPECT_FALSE(store.contains_name("王"));  // no pattern matching either
    EXPECT_EQ(store.surname_rows("赵").size(), 2u);
}

TEST(PoetryFavourites, ReadDeleteAndDeleteAll) {
    PoetryFavourites store;
    ASSERT_TRUE(store.open(store_path("delete")));
    const int id = store.insert(record("王", "王望月"));
    ASSERT_TRUE(store.read(id).has_value());
    EXPECT_TRUE(store.remove(id));
    EXPECT_FALSE(store.read(id).has_value());
    EXPECT_FALSE(store.contains_name("王望月"));

    // Too long for the short text columns: refused, nothing stored.
    PoetryFavouriteRecord long_source = record("王", "王长句");
    long_source.source = std::string(51 * 2, '\0');
    for (std::size_t i = 0; i < long_source.source.size(); i += 2)
        long_source.source.replace(i, 2, "诗");
    EXPECT_EQ(store.insert(long_source), 0);
    EXPECT_FALSE(store.contains_name("王长句"));

    EXPECT_TRUE(store.remove_all());
    for (const char* surname : {"赵", "钱", "孙", "李"}) {
        EXPECT_TRUE(store.surname_rows(surname).empty());
    }
}

TEST(PoetryFavourites, ListNumbersDemonstrationAndOwnRows) {
    PoetryFavourites store;
    ASSERT_TRUE(store.open(store_path("list")));
    auto list = poetry_favourites_list(store, "李");
    ASSERT_EQ(list.size(), 2u);  // no demonstration rows, so no separator
    EXPECT_EQ(list[0].number, "自选 1");
    EXPECT_EQ(list[1].number, "自选 2");
    EXPECT_EQ(list[0].full_text_cell, "▽双击查看");
    EXPECT_GT(list[1].id, list[0].id);
    EXPECT_TRUE(poetry_favourites_list(store, "王").empty());
}

TEST(PoetryFavourites, ANameSavedUnderAnotherSurnameIsPresentButStillReachesTheList) {
    const std::filesystem::path dir = test::fresh_directory("save");
    PoetryFavourites store;
    ASSERT_TRUE(store.open(gbk_path(dir) + "/shicizixuan.db"));
    const std::string wang = gbk_path(dir) + "/王_男_Name.txt";
    // 赵星语 is one of 赵's example rows; saving it for the surname 王 stores no second row.
    EXPECT_EQ(save_poetry_favourite(store, wang, record("王", "赵星语")), PoetrySave::present);
    EXPECT_EQ(load_favourites(wang), std::vector<std::string>{"赵星语"});
    EXPECT_TRUE(store.surname_rows("王").empty());

    EXPECT_EQ(save_poetry_favourite(store, wang, record("王", "王望月")), PoetrySave::added);
    EXPECT_EQ(store.surname_rows("王").size(), 1u);
    EXPECT_EQ(load_favourites(wang), (std::vector<std::string>{"赵星语", "王望月"}));

    PoetryFavourites closed;
    EXPECT_EQ(save_poetry_favourite(closed, wang, record("王", "王明")), PoetrySave::failed);
}

TEST(PoetryFavourites, AForeignFileIsNotTakenForAStore) {
    const std::string path = store_path("foreign");
    ASSERT_TRUE(write_file(path, "not a database"));
    PoetryFavourites store;
    EXPECT_FALSE(store.open(path));
    std::string bytes;
    read_file(path, bytes);
    EXPECT_EQ(bytes, "not a database");  // never overwritten
}

}  // namespace
}  // namespace lancheng
