// The shipped poem corpus: poet list, poem lists and pages of the local service, the source
// lookup and the command line.
#include "tools/poetry_corpus.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/local_service.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"
#include "tools/poetry_naming.h"
#include "wiring/local_routes.h"

namespace lancheng {
namespace {

using test::u;

class PoetryCorpus : public ::testing::Test {
  protected:
    void SetUp() override {
        install_local_service();
        ASSERT_TRUE(poetry_corpus_available()) << poetry_database_path();
    }
    // The id of a poet's poem by title; 0 when absent.
    static std::int64_t id_of(std::string_view poet, std::string_view title) {
        for (const auto& p : poems_of_poet(poet))
            if (p.title == title) return p.id;
        return 0;
    }
};

TEST_F(PoetryCorpus, PoetListBeginsWithTheFamousAndIsComplete) {
    const auto& poets = poetry_poets();
    ASSERT_GE(poets.size(), 4852u);
    EXPECT_EQ(poets[0], "李白");
    EXPECT_EQ(poets[1], "白居易");
    EXPECT_EQ(poets[2], "李清照");
    // Every listed poet has poems.
    for (std::size_t i : {std::size_t{0}, poets.size() / 2, poets.size() - 1})
        EXPECT_FALSE(poems_of_poet(poets[i]).empty()) << u(poets[i]);
    const auto found = search_poets("清照");
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found[0], "李清照");
    EXPECT_EQ(search_poets("").size(), poets.size());
    EXPECT_TRUE(search_poets("没有这样的诗人").empty());
    // A search reads the list where it lies; it finds what filtering the whole list finds.
    for (std::string_view text : {"李", "白", "居易", "子", "a", "　", "李 白"}) {
        std::vector<std::string> filtered;
        for (const auto& p : poets)
            if (gbk_find(p, text) != std::string_view::npos) filtered.push_back(p);
        EXPECT_EQ(search_poets(text), filtered) << u(text);
    }
}

TEST_F(PoetryCorpus, PoemListAndPageOfTheLocalService) {
    const std::string list = local_service_answer(poem_list_request("李白"));
    const auto entries = parse_poem_list(list);
    EXPECT_EQ(entries.size(), poems_of_poet("李白").size());
    ASSERT_GT(entries.size(), 900u);
    const std::int64_t id = id_of("李白", "静夜思");
    ASSERT_GT(id, 0);
    EXPECT_NE(list.find("李白: 静夜思 /" + std::to_string(id) + "\r\n"), std::string::npos);

    const std::string page = local_service_answer(poem_page_request(std::to_string(id)));
    EXPECT_EQ(poem_page_title(page), "李白: 静夜思 ");
    EXPECT_EQ(poem_source_title(poem_page_title(page)), "李白《 静夜思 》");
    EXPECT_NE(poem_page_body(page).find("疑是地上霜。<br>\r\n"), std::string::npos) << u(page);

    EXPECT_EQ(local_service_answer(poem_list_request("没有这样的诗人")), "");
    EXPECT_EQ(local_service_answer(poem_page_request("999999999")), "");
    EXPECT_EQ(local_service_answer(poem_page_request("abc")), "");
}

TEST_F(PoetryCorpus, EveryPoemTextIsGbkAndSimplified) {
    const auto poem = find_poem(id_of("李白", "将进酒"));
    ASSERT_TRUE(poem);
    std::string all;
    for (const auto& l : poem->lines) all += l;
    EXPECT_NE(all.find("黄河之水天上来"), std::string::npos) << u(all);
    EXPECT_TRUE(gbk_to_utf8(all).lossless);
    EXPECT_FALSE(find_poem(0));
}

TEST_F(PoetryCorpus, SourceLookupPutsOneLineHitsFirst) {
    const auto hits = find_poem_sources("明月", 50);
    ASSERT_EQ(hits.size(), 50u);
    EXPECT_TRUE(hits.front().same_line);
    for (const auto& h : hits) {
        ASSERT_FALSE(h.lines.empty());
        for (const auto& l : h.lines)
            for (const char* c : {"明", "月"}) EXPECT_NE(gbk_find(l, c), std::string::npos) << u(l);
    }
    // Famous poems (lower ids) first within a group.
    for (std::size_t i = 1; i < hits.size(); ++i)
        if (hits[i].same_line == hits[i - 1].same_line) {
            EXPECT_LT(hits[i - 1].id, hits[i].id);
        }

    // Characters spread over lines: every hit holds each of them somewhere, after the one-line
    // hits.
    const auto spread = find_poem_sources("鲲鹏舟", 0);
    bool seen_spread = false;
    for (const auto& h : spread) {
        if (!h.same_line) seen_spread = true;
        EXPECT_FALSE(h.same_line && seen_spread);
        std::string text;
        for (const auto& l : h.lines) text += l;
        for (const char* c : {"鲲", "鹏", "舟"})
            EXPECT_NE(gbk_find(text, c), std::string::npos) << u(h.title);
    }
    EXPECT_TRUE(find_poem_sources("").empty());
    EXPECT_TRUE(find_poem_sources("ab").empty());
    EXPECT_EQ(find_poem_sources("明月明", 5).size(), 5u);
}

// The lookup stops reading once it has enough hits: a limited answer must be the head of the
// full one, whether the one-line group fills it (子轩 has 149 such poems), falls short (鲲鹏 has
// 91) or is empty (鲲鹏舟).
TEST_F(PoetryCorpus, LimitedSourceLookupIsTheHeadOfTheFullOne) {
    for (const char* given : {"子轩", "鲲鹏", "鲲鹏舟"}) {
        const auto all = find_poem_sources(given, 0);
        ASSERT_GT(all.size(), 3u) << u(given);
        for (std::size_t limit :
             {std::size_t{1}, std::size_t{3}, std::size_t{120}, all.size() + 5}) {
            const auto head = find_poem_sources(given, limit);
            ASSERT_EQ(head.size(), std::min(limit, all.size())) << u(given) << " " << limit;
            for (std::size_t i = 0; i < head.size(); ++i) {
                EXPECT_EQ(head[i].id, all[i].id) << u(given) << " " << limit << " #" << i;
                EXPECT_EQ(head[i].same_line, all[i].same_line);
                EXPECT_EQ(head[i].lines, all[i].lines);
            }
        }
    }
}

TEST_F(PoetryCorpus, CommandLineShapes) {
    auto run = test::run_cli({"poets", "--search", "清照"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out.substr(0, run.out.find('\n')), u("李清照"));

    const std::int64_t id = id_of("李白", "静夜思");
    run = test::run_cli({"poems", "李白"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find(u("李白: 静夜思 /") + std::to_string(id) + "\n"), std::string::npos);

    run = test::run_cli({"poems", "李白", "--json"});
    auto j = nlohmann::json::parse(run.out);
    ASSERT_TRUE(j.is_array());
    EXPECT_EQ(j[0]["author"], u("李白"));
    EXPECT_TRUE(j[0]["id"].is_number_integer());

    run = test::run_cli({"poem", std::to_string(id), "--json"});
    j = nlohmann::json::parse(run.out);
    EXPECT_EQ(j["title"], u("静夜思"));
    EXPECT_EQ(j["lines"].size(), poems_of_poet("李白").empty() ? 0u : find_poem(id)->lines.size());

    run = test::run_cli({"poetry", "--surname", "赵", "--chars", "星语月", "--json"});
    ASSERT_EQ(run.exit_code, 0) << run.err;
    j = nlohmann::json::parse(run.out);
    ASSERT_EQ(j.size(), 6u);
    EXPECT_EQ(j[0]["no"], 1);
    for (const char* key : {"name", "elements", "grids", "talents", "score"})
        EXPECT_TRUE(j[0].contains(key));

    run = test::run_cli({"poetry", "--surname", "赵", "--poem", std::to_string(id)});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_NE(run.out.find(u("赵")), std::string::npos);

    run = test::run_cli({"source", "望月", "--limit", "3", "--json"});
    j = nlohmann::json::parse(run.out);
    ASSERT_EQ(j.size(), 3u);
    for (const auto& hit : j)
        for (const char* key : {"id", "author", "title", "lines"}) EXPECT_TRUE(hit.contains(key));

    // Refusals: a bad id, an unknown poet, no characters.
    EXPECT_NE(test::run_cli({"poem", "x1"}).exit_code, 0);
    EXPECT_NE(test::run_cli({"poems", "没有这样的诗人"}).exit_code, 0);
    EXPECT_NE(test::run_cli({"poetry", "--surname", "赵", "--chars", "ab"}).exit_code, 0);
}

}  // namespace
}  // namespace lancheng

namespace lancheng {
namespace {

// A corpus with a damaged page is refused as a whole, with a message, never answered from in
// part (it gave 548 of a poet's 1,121 poems with no word). A sound copy is checked once per
// build of the file: the passed check is remembered beside it.
TEST(PoetryCorpusCheck, ADamagedCopyIsRefusedNotAnsweredFromInPart) {
    const auto dir = test::fresh_directory("corpus");
    const std::string sound = gbk_path(dir) + "/poems.db";
    ASSERT_TRUE(
        test::run_sql(sound,
                      "CREATE TABLE meta (key TEXT PRIMARY KEY, value TEXT);"
                      "INSERT INTO meta VALUES ('poems', '2000');"
                      "CREATE TABLE poems (id INTEGER PRIMARY KEY, poet BLOB, title BLOB,"
                      " collection BLOB, body BLOB);"
                      "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n"
                      " WHERE i < 2000) INSERT INTO poems SELECT i, CAST('Li Bai' AS BLOB),"
                      " CAST('T' || i AS BLOB), CAST('' AS BLOB), randomblob(300) FROM n;"));
    const std::string original = poetry_database_path();
    set_poetry_database_path(sound);
    EXPECT_EQ(poems_of_poet("Li Bai").size(), 2000u);
    EXPECT_TRUE(poetry_corpus_problem().empty());
    EXPECT_TRUE(file_exists(sound + ".checked"));

    std::string bytes;
    ASSERT_TRUE(read_file(sound, bytes));
    ASSERT_GT(bytes.size(), 60 * 4096u);
    for (std::size_t i = 0; i < 4096; ++i) bytes[50 * 4096 + i] = static_cast<char>(i * 13 + 1);
    const std::string damaged = gbk_path(dir) + "/damaged.db";
    ASSERT_TRUE(write_file(damaged, bytes));
    set_poetry_database_path(damaged);
    EXPECT_FALSE(poetry_corpus_available());
    EXPECT_TRUE(poems_of_poet("Li Bai").empty());
    EXPECT_FALSE(find_poem(1500).has_value());
    EXPECT_NE(poetry_corpus_problem().find("诗词库已损坏"), std::string::npos)
        << u(poetry_corpus_problem());
    EXPECT_NE(poem_sources_page("明月", 20).find("诗词库已损坏"), std::string::npos);
    set_poetry_database_path(original);
    EXPECT_TRUE(poetry_corpus_available());
}

}  // namespace
}  // namespace lancheng
