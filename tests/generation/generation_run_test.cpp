// The high-score run: evaluation, the three enumeration shapes, the store and resuming.
#include "generation/generation_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <thread>

#include "base/data_directory.h"
#include "base/working_files.h"
#include "generation/allowed_lists.h"
#include "numerology/name_score.h"
#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Computes the shipped generation parameters once, on the first call, and hands every test the
// same object; the function-local static is initialized only once even if tests run on several
// threads.
const GenerationParameters& shipped() {
    static const GenerationParameters p = shipped_generation_parameters();
    return p;
}

// Keeps the rows' order, so comparing two of these vectors checks order as well as content.
std::vector<std::string> names(const ResultList& list) {
    std::vector<std::string> out;
    for (const ResultRow& r : list.rows) out.push_back(r.name());
    return out;
}

// Calls prepare before run, the order every test here keeps. It ignores prepare's result, so a run
// whose store cannot be opened still lists. The fresh RunControl is never paused or stopped, and a
// default GenerationReporter stands in when no listener is given.
RunOutcome run_once(RunInputs inputs, CandidateSettings settings,
                    GenerationReporter* listener = nullptr) {
    GenerationRun run(std::move(inputs), std::move(settings));
    run.prepare();
    RunControl control;
    GenerationReporter quiet;
    return run.run(control, listener ? *listener : quiet);
}

// Pins what candidate_settings derives. A stored three-character query gets threshold 90, the
// person numbers from parameter field 3, the auspicious talents and a 356-character pool. The
// second case, two characters for a girl, lists everything at threshold 0 from 602 characters.
TEST(CandidateSettings, RowsOfTheTable) {
    const CandidateSettings stored = candidate_settings(shipped(), true, true, {});
    EXPECT_EQ(stored.threshold, 90);
    EXPECT_EQ(stored.person_numbers, shipped().field(3));
    EXPECT_EQ(stored.talents, auspicious_talents_list());
    EXPECT_EQ(stored.hint, "");
    EXPECT_EQ(stored.pool.size(), 356u);

    // A generation setting is passed here, yet with two characters the hint is still the
    // two-character one.
    const CandidateSettings two = candidate_settings(shipped(), false, false, {2, "玉"});
    EXPECT_EQ(two.threshold, 0);
    EXPECT_EQ(two.total_numbers, all_numbers_list());
    EXPECT_EQ(two.talents, all_talents_list());
    EXPECT_EQ(two.hint, kTwoCharacterHint);
    EXPECT_EQ(two.pool.size(), 602u);

    // A generation character drops the threshold to 0, but one with an empty character, as on the
    // next line, keeps 90 like having none.
    const CandidateSettings fixed = candidate_settings(shipped(), true, true, {3, "松"});
    EXPECT_EQ(fixed.threshold, 0);
    EXPECT_EQ(fixed.hint, kGenerationCharHint);
    EXPECT_EQ(candidate_settings(shipped(), true, true, {3, ""}).threshold, 90);
}

TEST(QuerySignature, HourChangesTheQueryButNotTheStore) {
    // The signature is the pieces run together with no separator: 王, then 真 for the true flag,
    // then 1, 54, 4, 5 and 3, giving 王真154453; changing only the last number from 3 to 4 changes
    // it.
    EXPECT_EQ(query_signature("王", true, 1, 54, 4, 5, 3), "王真154453");
    EXPECT_NE(query_signature("王", true, 1, 54, 4, 5, 3),
              query_signature("王", true, 1, 54, 4, 5, 4));
    // The store name has no hour; a different day is a different store.
    EXPECT_EQ(result_store_path("王", true, false, "2024", "5", "6"),
              result_store_path("王", true, false, "2024", "5", "6"));
    EXPECT_NE(result_store_path("王", true, false, "2024", "5", "6"),
              result_store_path("王", true, false, "2024", "5", "7"));
}

// Every input that decides the rows of a stored run is in its store's name or signature, so no
// two queries share a store; runs that keep no rows never create or touch one.
TEST(ResultStoreQuery, NoTwoQueriesShareAStore) {
    const std::string dir = gbk_path(test::fresh_directory("store_per_query"));
    NamingInputs base;
    base.surname = "林";
    base.male = false;
    // The base query is a girl with a birthday and an unknown hour, three characters and no
    // generation character; each variant changes one thing from it.
    base.birth = {BirthKind::Birthday, "2012", "5", "6", "未知"};
    struct Variant {
        const char* what;
        std::function<void(NamingInputs&)> change;
    } variants[] = {
        {"as it is", [](NamingInputs&) {}},
        {"surname", [](NamingInputs& i) { i.surname = "王"; }},
        {"compound surname", [](NamingInputs& i) { i.surname = "欧阳"; }},
        {"sex", [](NamingInputs& i) { i.male = true; }},
        {"two characters", [](NamingInputs& i) { i.two_characters = true; }},
        {"year", [](NamingInputs& i) { i.birth.year = "2013"; }},
        {"month", [](NamingInputs& i) { i.birth.month = "11"; }},
        {"day", [](NamingInputs& i) { i.birth.day = "16"; }},
        {"month and day run together",
         [](NamingInputs& i) {
             // Month 1 with day 16 and month 11 with day 6 (the month variant above) both read 116
             // when run together, so this variant fails if the store name joins month and day
             // without telling them apart.
             i.birth.month = "1";
             i.birth.day = "16";
         }},
        {"generation character 2",
         [](NamingInputs& i) {
             // Position 2 and position 3 with the same character, and position 3 with another
             // character, must each have a store of their own.
             i.generation_char = {2, "雷"};
         }},
        {"generation character 3",
         [](NamingInputs& i) {
             i.generation_char = {3, "雷"};
         }},
        {"generation character 3, another",
         [](NamingInputs& i) {
             i.generation_char = {3, "松"};
         }},
    };
    // Maps each (store path, signature) pair to the variant that first used it; emplace returning
    // false means two variants share a store, and the message names the earlier one.
    std::map<std::pair<std::string, std::string>, std::string> owner;
    for (const Variant& v : variants) {
        NamingInputs in = base;
        v.change(in);
        // The run and the settings take a three-character flag, the inverse of two_characters.
        const bool three = !in.two_characters;
        // result_store_path(in) starts with the data subdirectory; cutting that prefix and putting
        // the test directory in its place keeps the file name while moving the store here.
        RunInputs run{in.surname, in.male, three, in.generation_char,
                      dir + "/" + result_store_path(in).substr(data_subdirectory().size())};
        const CandidateSettings settings =
            candidate_settings(shipped(), in.male, three, in.generation_char);
        const auto key = std::make_pair(run.store_path, result_store_signature(run, settings));
        EXPECT_TRUE(owner.emplace(key, v.what).second)
            << v.what << " shares a store with " << owner[key];

        // Only a stored run makes its file; the others leave whatever is there as it is.
        std::string before, after;
        // Records whether a file was there, and its bytes, before prepare, so a run that keeps no
        // rows can be shown to leave both unchanged.
        const bool existed = read_file(run.store_path, before);
        GenerationRun r(run, settings);
        ASSERT_TRUE(r.prepare()) << v.what;
        // For a stored query, prepare alone must have created the file; the run itself is not
        // needed for that check, so the loop moves on.
        if (run_is_stored(in)) {
            EXPECT_TRUE(file_exists(run.store_path)) << v.what;
            continue;
        }
        RunControl control;
        GenerationReporter quiet;
        // The remaining checks apply to queries that keep no rows: no store notice, nothing
        // restored for the query, the file's existence and bytes as before, and no .damaged file
        // beside it.
        r.run(control, quiet);
        EXPECT_EQ(r.store_notice(), "") << v.what;
        EXPECT_TRUE(restore_query_results(in).rows.empty()) << v.what;
        EXPECT_EQ(read_file(run.store_path, after), existed) << v.what;
        EXPECT_TRUE(before == after) << v.what;
        EXPECT_FALSE(file_exists(run.store_path + ".damaged")) << v.what;
    }
    // Another parameter record makes another query: its rows are never read as this one's.
    NamingInputs in = base;
    // An empty store path: only the signature is compared, so no file is involved.
    RunInputs run{in.surname, in.male, true, {}, ""};
    CandidateSettings other = candidate_settings(shipped(), false, true, {});
    // Raising only the threshold, from the shipped 90 to 95, must change the signature.
    other.threshold = 95;
    EXPECT_NE(result_store_signature(run, other),
              result_store_signature(run, candidate_settings(shipped(), false, true, {})));
}

TEST(GenerationRun, ThresholdListsNinetyButNotEightyNinePointFive) {
    // These two asserts fix the scores the test depends on: one name exactly at 90, one just below
    // it.
    ASSERT_EQ(score_name("王", "雅阳").score, 90);
    ASSERT_EQ(score_name("王", "阳真").score, 89.5);
    CandidateSettings s = candidate_settings(shipped(), true, true, {});
    // Every number and combination allowed, so that only the threshold decides.
    s.person_numbers = s.earth_numbers = s.total_numbers = std::string(all_numbers_list());
    s.talents = std::string(all_talents_list());
    // Three characters taken two at a time with repeats give 3 × 3 = 9 candidates, which the total
    // and computed counts at the end check.
    s.pool = {"雅", "阳", "真"};
    const RunOutcome out = run_once({"王", true, true, {}, ""}, s);
    const auto listed = names(out.list);
    EXPECT_NE(std::find(listed.begin(), listed.end(), "王雅阳"), listed.end());
    EXPECT_EQ(std::find(listed.begin(), listed.end(), "王阳真"), listed.end());
    // Every listed row is at or above 90, so a score equal to the threshold passes.
    for (const ResultRow& r : out.list.rows) EXPECT_GE(r.score, 90.0) << test::u(r.name());
    EXPECT_EQ(out.total, 9);
    EXPECT_EQ(out.computed, 9);
}

TEST(GenerationRun, RowTextsMatchTheScoringOfTheName) {
    CandidateSettings s = candidate_settings(shipped(), false, true, {});
    // Forty pool characters keep the run short.
    s.pool.resize(40);
    const RunOutcome out = run_once({"欧阳", false, true, {}, ""}, s);
    ASSERT_FALSE(out.list.rows.empty());
    for (const ResultRow& r : out.list.rows) {
        // Names are byte text with two bytes per character here: dropping 4 bytes removes 欧阳, and
        // the given name splits at byte 2 into its two characters.
        const std::string given = r.name().substr(4);
        const NameScore score = score_name("欧阳", given);
        EXPECT_EQ(r.text(kScoreColumn), format_score(score.score)) << test::u(r.name());
        EXPECT_EQ(r.text(kTalentsColumn), score.talents);
        const FiveGrids& g = score.grids;
        // The grid column is heaven, person, earth, total and outer, joined by commas.
        EXPECT_EQ(r.text(kGridsColumn), std::to_string(g.heaven) + "," + std::to_string(g.person) +
                                            "," + std::to_string(g.earth) + "," +
                                            std::to_string(g.total) + "," +
                                            std::to_string(g.outer));
        // Every listed row must pass the shipped filters: its person number in parameter field 3
        // and its talents among the auspicious ones.
        EXPECT_TRUE(list_contains(shipped().field(3), std::to_string(g.person)));
        EXPECT_TRUE(list_contains(auspicious_talents_list(), r.text(kTalentsColumn)));
        // The stroke columns are sums over all four characters, surname included, and the element
        // column is their elements concatenated in name order.
        int kangxi = 0, simplified = 0;
        std::string elements;
        const std::string chars[] = {"欧", "阳", given.substr(0, 2), given.substr(2)};
        for (const std::string& ch : chars) {
            const CharInfo info = describe_char(ch);
            kangxi += info.kangxi_strokes;
            simplified += info.simplified_strokes;
            elements += info.element;
        }
        EXPECT_EQ(r.text(kKangxiColumn), std::to_string(kangxi));
        EXPECT_EQ(r.text(kSimplifiedColumn), std::to_string(simplified));
        EXPECT_EQ(r.text(kElementsColumn), elements);
    }
}

TEST(GenerationRun, TwoCharacterNamesListEverySortedWithTiesReversed) {
    const CandidateSettings s = candidate_settings(shipped(), true, false, {});
    const RunOutcome out = run_once({"王", true, false, {}, ""}, s);
    EXPECT_TRUE(out.finished);
    // A single given character over the 356-character pool gives 356 candidates, and the row count
    // shows every one was listed.
    EXPECT_EQ(out.total, 356);
    EXPECT_EQ(out.list.rows.size(), 356u);  // all grids of a one-character given name are small
    // Full name to pool position, used to check how equal scores are ordered.
    std::map<std::string, int> pool_index;
    for (std::size_t i = 0; i < s.pool.size(); ++i)
        pool_index["王" + s.pool[i]] = static_cast<int>(i);
    for (std::size_t i = 1; i < out.list.rows.size(); ++i) {
        const ResultRow& a = out.list.rows[i - 1];
        const ResultRow& b = out.list.rows[i];
        ASSERT_GE(a.score, b.score) << i;
        if (a.score == b.score) {
            // Equal scores must come in reverse pool order, the later pool character first.
            EXPECT_GT(pool_index[a.name()], pool_index[b.name()]);
        }
    }
}

TEST(GenerationRun, GenerationCharacterGivesOneCandidatePerPoolCharacter) {
    for (int position : {2, 3}) {
        // Position 2 puts 玉 before each pool character and position 3 after it, so there is
        // exactly one candidate per pool character: 356.
        const GenerationCharSetting setting{position, "玉"};
        const CandidateSettings s = candidate_settings(shipped(), true, true, setting);
        const RunOutcome out = run_once({"王", true, true, setting, ""}, s);
        EXPECT_EQ(out.total, 356);
        EXPECT_EQ(out.computed, 356);
        std::set<std::string> expected;
        for (const std::string& ch : s.pool)
            expected.insert(position == 2 ? "王玉" + ch : "王" + ch + "玉");
        const auto listed = names(out.list);
        EXPECT_EQ(std::set<std::string>(listed.begin(), listed.end()), expected);
        // The set comparison ignores duplicates, so this size check makes sure no name is listed
        // twice.
        EXPECT_EQ(listed.size(), expected.size());
    }
}

// Pauses the run at a chosen candidate and tells the test when the worker waits.
class PausingListener : public GenerationReporter {
  public:
    // control_ is a reference, so the RunControl must outlive the listener. The worker thread
    // calls progress and phase while the test thread blocks in wait_until_paused.
    PausingListener(RunControl& control, int pause_at) : control_(control), pause_at_(pause_at) {}
    void progress(std::int64_t computed, std::int64_t, std::int64_t) override {
        // Asks for a pause when the computed count reaches exactly pause_at_; the reporter is
        // called from inside the run, so the pause takes effect there.
        if (computed == pause_at_) control_.pause();
    }
    void phase(RunPhase now) override {
        // Only the Paused phase wakes the test. waiting_ is set under the mutex so the test cannot
        // miss a notification sent before it starts waiting.
        if (now != RunPhase::Paused) return;
        std::lock_guard lock(mutex_);
        waiting_ = true;
        cv_.notify_all();
    }
    void wait_until_paused() {
        std::unique_lock lock(mutex_);
        // The predicate returns at once if the pause already happened and guards against spurious
        // wakeups.
        cv_.wait(lock, [this] { return waiting_; });
    }

  private:
    RunControl& control_;
    int pause_at_;
    std::mutex mutex_;
    std::condition_variable cv_;
    bool waiting_ = false;
};

TEST(GenerationRun, StoppedRunResumesFromItsStoreWithoutRepeats) {
    const std::string dir = gbk_path(test::fresh_directory("resume"));
    CandidateSettings s = candidate_settings(shipped(), false, true, {});
    // 30 pool characters give 30 × 30 = 900 candidates, counted first character by first
    // character.
    s.pool.resize(30);
    // Every candidate listed, so that the interrupted character surely has stored rows.
    s.person_numbers = s.earth_numbers = s.total_numbers = std::string(all_numbers_list());
    s.talents = std::string(all_talents_list());
    s.threshold = 0;
    // The store path lies under the test directory, so the second and third runs of the same
    // inputs find the first run's store.
    const RunInputs inputs{"王", false, true, {}, dir + "/王1020241.dat"};

    // First run: paused in the middle of the fourth first character (100 = 3 × 30 + 10),
    // then stopped as a changed query stops it.
    GenerationRun first(inputs, s);
    ASSERT_TRUE(first.prepare());
    RunControl control;
    // Pausing at 100 = 3 × 30 + 10 leaves three first characters complete and ten candidates of
    // the fourth done.
    PausingListener pauser(control, 100);
    RunOutcome stopped;
    // stopped is written by the worker thread and read only after join.
    std::thread worker([&] { stopped = first.run(control, pauser); });
    pauser.wait_until_paused();
    // The stop is issued while the worker is paused; join then waits for run to return its
    // outcome.
    control.stop();
    worker.join();
    EXPECT_FALSE(stopped.finished);
    EXPECT_EQ(stopped.computed, 100);
    {
        ResultStore store;
        ASSERT_TRUE(store.open(inputs.store_path));
        // Only the three complete first characters are recorded as done, concatenated in pool
        // order. The rows in the store match the 100 the stopped run listed, the fourth
        // character's ten included.
        EXPECT_EQ(store.completed_first_chars(), s.pool[0] + s.pool[1] + s.pool[2]);
        EXPECT_EQ(store.load_rows().size(), stopped.list.rows.size());
    }

    // Second run of the same query: the stored rows first, then only the missing characters.
    const RunOutcome resumed = run_once(inputs, s);
    EXPECT_TRUE(resumed.finished);
    EXPECT_EQ(resumed.loaded, static_cast<int>(stopped.list.rows.size()));
    EXPECT_EQ(resumed.evaluated, 900 - 90);
    EXPECT_EQ(resumed.computed, 900);
    EXPECT_EQ(stopped.list.rows.size(), 100u);
    EXPECT_EQ(resumed.repeats, 10);  // the fourth character's rows stored before the stop
    EXPECT_EQ(resumed.list.rows.size(), 900u);
    const auto resumed_names = names(resumed.list);
    // The stored rows come first, in the order the stopped run listed them.
    EXPECT_TRUE(
        std::equal(stopped.list.rows.begin(), stopped.list.rows.end(), resumed.list.rows.begin()));

    // The same names as one uninterrupted run, each once.
    const RunOutcome whole = run_once({"王", false, true, {}, ""}, s);
    const auto whole_names = names(whole.list);
    EXPECT_EQ(std::multiset<std::string>(resumed_names.begin(), resumed_names.end()),
              std::multiset<std::string>(whole_names.begin(), whole_names.end()));

    // A third run finds everything done.
    const RunOutcome again = run_once(inputs, s);
    EXPECT_EQ(again.evaluated, 0);
    EXPECT_EQ(again.computed, 900);
    EXPECT_EQ(again.list.rows.size(), whole.list.rows.size());
}

TEST(GenerationRun, UnusableStoreStillLists) {
    const std::string dir = gbk_path(test::fresh_directory("no_store"));
    CandidateSettings s = candidate_settings(shipped(), true, true, {});
    s.pool.resize(60);
    // The folder does not exist, so the store cannot be made; prepare reports false, yet the run
    // goes on without a store.
    GenerationRun run({"王", true, true, {}, dir + "/missing/folder/bad.dat"}, s);
    EXPECT_FALSE(run.prepare());
    RunControl control;
    GenerationReporter quiet;
    const RunOutcome out = run.run(control, quiet);
    EXPECT_TRUE(out.finished);
    // 60 pool characters give 60 × 60 = 3600 candidates, all computed.
    EXPECT_EQ(out.computed, 3600);
}

// A store whose rows were changed, or that another query wrote, is never read: the run lists
// exactly what a run without a store lists. A changed store is moved aside and replaced;
// another query's store is left as it is, and the run keeps nothing.
TEST(GenerationRun, NeverTrustsAStoreThatIsNotItsOwnAsItWasWritten) {
    const std::string dir = gbk_path(test::fresh_directory("wrong_store"));
    CandidateSettings s = candidate_settings(shipped(), false, true, {});
    s.pool.resize(120);
    // What a storeless run lists for this query; each case must list exactly these names in this
    // order.
    const auto expected = names(run_once({"林", false, true, {}, ""}, s).list);
    ASSERT_GT(expected.size(), 10u);
    // Each case first runs writer into a fresh store, then may edit it with SQL. With 32-byte rows
    // and 1-based substr, the first edit replaces bytes 65 to 68, the first four bytes of the
    // third row. The second replaces bytes 37 to 42, starting four bytes into the second row. The
    // third drops the last 32 bytes of the highest id and lowers both row counts so they agree.
    struct Case {
        const char* what;
        RunInputs writer;  // who wrote the store first
        const char8_t* tamper;
        bool damaged;
    } cases[] = {
        // Rows are 32-byte records: the score's bits first, then the character codes.
        {"a score changed",
         {"林", false, true, {}, ""},
         u8"UPDATE GfNameCom SET 记录 = CAST(substr(记录, 1, 64) || X'0000C642' ||"
         u8" substr(记录, 69) AS BLOB) WHERE id = 1",
         true},
        {"a name changed",
         {"林", false, true, {}, ""},
         u8"UPDATE GfNameCom SET 记录 = CAST(substr(记录, 1, 36) || X'D6C1D6C1D6C1' ||"
         u8" substr(记录, 43) AS BLOB) WHERE id = 1",
         true},
        {"a row removed, the counts kept in step",
         {"林", false, true, {}, ""},
         u8"UPDATE GfNameCom SET 记录 = substr(记录, 1, length(记录) - 32), 行数 = 行数 - 1"
         u8" WHERE id = (SELECT MAX(id) FROM GfNameCom); UPDATE StoreQuery SET rows = rows - 1",
         true},
        {"another surname's store", {"王", false, true, {}, ""}, u8"", false},
        {"the other sex's store", {"林", true, true, {}, ""}, u8"", false},
    };
    int n = 0;
    for (Case c : cases) {
        const std::string path = dir + "/s" + std::to_string(++n) + ".dat";
        c.writer.store_path = path;
        run_once(c.writer, s);
        // An empty tamper text leaves the writer's store as written; the last two cases rely on
        // the store coming from another query.
        if (*c.tamper) {
            EXPECT_TRUE(test::run_sql(path, c.tamper));
        }
        // The run under test is always the female three-character 林 query, whatever wrote the
        // store.
        GenerationRun run({"林", false, true, {}, path}, s);
        ASSERT_TRUE(run.prepare()) << c.what;
        RunControl control;
        GenerationReporter quiet;
        const RunOutcome out = run.run(control, quiet);
        EXPECT_EQ(names(out.list), expected) << c.what;
        EXPECT_EQ(out.loaded, 0) << c.what;
        // The notice tells which of the two cases was found, and only a changed store is moved
        // aside to path.damaged.
        EXPECT_EQ(run.store_notice(), c.damaged ? kStoreDamagedMessage : kStoreOtherQueryMessage)
            << c.what;
        EXPECT_EQ(file_exists(path + ".damaged"), c.damaged) << c.what;
        // A second run against the same path shows what was left behind.
        const RunOutcome again = run_once({"林", false, true, {}, path}, s);
        if (c.damaged) {
            // The replacement holds this run's rows and is taken as it is next time.
            EXPECT_EQ(again.loaded, static_cast<int>(expected.size())) << c.what;
            EXPECT_EQ(again.evaluated, 0) << c.what;
        } else {
            // The writer's store is untouched: its own query still resumes from it.
            EXPECT_EQ(again.loaded, 0) << c.what;
            // Rerunning the writer's own query loads rows and evaluates nothing, so the foreign
            // run neither overwrote nor moved its store.
            const RunOutcome writer = run_once(c.writer, s);
            EXPECT_GT(writer.loaded, 0) << c.what;
            EXPECT_EQ(writer.evaluated, 0) << c.what;
        }
    }
}

TEST(ProgressText, CountsAndPercent) {
    // The percent is computed / total × 100 rounded to two decimals. 100 / 126736 is 0.0789% and
    // shows 0.08; 300 / 600 shows a whole 50 with no decimals; 100 / 300 shows 33.33.
    EXPECT_EQ(progress_text(100, 126736), "已计算 100 / 总数 126736 - 0.08%");
    EXPECT_EQ(progress_text(300, 600), "已计算 300 / 总数 600 - 50%");
    EXPECT_EQ(progress_text(100, 300), "已计算 100 / 总数 300 - 33.33%");
    // The finished text keeps both counts but drops the percent.
    EXPECT_EQ(finished_text(356, 356), "已计算 356 / 总数 356");
}

}  // namespace
}  // namespace lancheng
