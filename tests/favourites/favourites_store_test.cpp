// The favourites file of a surname and sex.
#include "favourites/favourites_store.h"

#include <gtest/gtest.h>

#include "base/data_directory.h"
#include "base/working_files.h"
#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

using Names = std::vector<std::string>;

std::string list_path(std::string_view dir) {
    return gbk_path(test::fresh_directory(dir)) + "/张_男_Name.txt";
}

std::string file_text(const std::string& path) {
    std::string text;
    read_file(path, text);
    return text;
}

TEST(FavouritesStore, PresenceMeansAnEqualLine) {
    const std::string path = list_path("equal");
    EXPECT_TRUE(load_favourites(path).empty());  // no file yet
    EXPECT_EQ(add_favourite(path, "张三丰"), FavouriteAdd::added);
    EXPECT_EQ(add_favourite(path, "张三"), FavouriteAdd::added);  // contained in 张三丰
    EXPECT_EQ(add_favourite(path, "张三"), FavouriteAdd::present);
    EXPECT_EQ(add_favourite(path, "张三丰"), FavouriteAdd::present);
    EXPECT_EQ(file_text(path), "张三丰\r\n张三\r\n");
    EXPECT_EQ(load_favourites(path), (Names{"张三丰", "张三"}));
}

TEST(FavouritesStore, RemoveKeepsTheOtherLinesInOrder) {
    const std::string path = list_path("remove");
    ASSERT_TRUE(write_file(path, "张一\r\n张二\r\n\r\n张三\r\n张二\r\n张四\r\n"));
    EXPECT_TRUE(remove_favourite(path, "张二"));
    EXPECT_EQ(load_favourites(path), (Names{"张一", "张三", "张四"}));
    EXPECT_TRUE(remove_favourite(path, "张五"));  // absent: nothing changes
    EXPECT_EQ(load_favourites(path), (Names{"张一", "张三", "张四"}));
    EXPECT_TRUE(clear_favourites(path));
    EXPECT_TRUE(file_exists(path));
    EXPECT_EQ(file_text(path), "");
}

TEST(FavouritesStore, HandEditedFilesAndBadNames) {
    const std::string path = list_path("edited");
    ASSERT_TRUE(write_file(path, "张一"));  // no final line break
    EXPECT_EQ(add_favourite(path, "张二"), FavouriteAdd::added);
    EXPECT_EQ(file_text(path), "张一\r\n张二\r\n");
    // A line break inside a name would split it into two favourites.
    EXPECT_EQ(add_favourite(path, "张三\r\n张四"), FavouriteAdd::failed);
    EXPECT_EQ(add_favourite(path, ""), FavouriteAdd::failed);
    EXPECT_EQ(load_favourites(path), (Names{"张一", "张二"}));
}

TEST(FavouritesStore, AFailedWriteIsReportedAndLeavesTheListWhole) {
    const std::filesystem::path dir = test::fresh_directory("readonly");
    const std::string path = gbk_path(dir) + "/张_男_Name.txt";
    ASSERT_EQ(add_favourite(path, "张一"), FavouriteAdd::added);
    std::filesystem::permissions(
        dir, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    const bool writable = write_file(gbk_path(dir) + "/probe", "x");  // root ignores modes
    if (!writable) {
        EXPECT_EQ(add_favourite(path, "张二"), FavouriteAdd::failed);
        EXPECT_FALSE(clear_favourites(path));
        EXPECT_EQ(load_favourites(path), (Names{"张一"}));
    }
    std::filesystem::permissions(dir, std::filesystem::perms::owner_all);
}

TEST(FavouritesStore, EachSurnameAndSexHasItsOwnList) {
    establish_data_directory();
    const FavouritesStore boy("欧阳", true), girl("欧阳", false), other("王", true);
    boy.clear();
    girl.clear();
    other.clear();
    EXPECT_EQ(boy.path(), favourites_file_path("欧阳", true));
    EXPECT_EQ(boy.add("欧阳明"), FavouriteAdd::added);
    EXPECT_EQ(girl.add("欧阳月"), FavouriteAdd::added);
    EXPECT_EQ(boy.load(), (Names{"欧阳明"}));
    EXPECT_EQ(girl.load(), (Names{"欧阳月"}));
    EXPECT_TRUE(other.load().empty());
}

}  // namespace
}  // namespace lancheng
