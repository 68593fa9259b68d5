// The high-score run service on its own, with no window: a run to its end, pause, continue and
// stop, a query changed under a paused run, the restore from the store and the list filter, each
// with the states it passes through.
#include "generation/ui/high_score_run_service.h"

#include <QtTest>
#include <map>
#include <set>

#include "base/data_directory.h"
#include "filters/filter_settings.h"
#include "generation/candidate_settings.h"
#include "generation/generation_parameters.h"
#include "generation/generation_run.h"
#include "generation/result_store.h"
#include "generation/ui/result_list_page.h"
#include "platform/file_io.h"
#include "tests/support/ui_test.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"

using namespace lancheng;
using namespace Qt::Literals::StringLiterals;
using State = HighScoreRunService::State;

namespace {

NamingInputs inputs(const std::string& surname, bool male, bool two_characters) {
    NamingInputs in;
    in.surname = surname;
    in.male = male;
    in.two_characters = two_characters;
    return in;
}

// What the service said: its states in order, the last text of each status pane, the orders
// it gave the list.
struct Heard {
    explicit Heard(HighScoreRunService& run) {
        QObject::connect(&run, &HighScoreRunService::stateChanged, &run,
                         [this](State s) { states.push_back(s); });
        QObject::connect(&run, &HighScoreRunService::statusChanged, &run,
                         [this](StatusPane p, const QString& t) { status[p] = t; });
        QObject::connect(&run, &HighScoreRunService::listOrderChanged, &run,
                         [this](int column, bool descending) {
                             orders.push_back({column, descending});
                         });
    }
    std::vector<State> states;
    std::map<StatusPane, QString> status;
    std::vector<std::pair<int, bool>> orders;
};

bool bestFirst(const ResultList& list) {
    for (std::size_t i = 1; i < list.rows.size(); ++i)
        if (list.rows[i - 1].score < list.rows[i].score) return false;
    return true;
}

}  // namespace

class HighScoreRunServiceTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        establish_data_directory();
        set_generation_parameters(shipped_generation_parameters());
        MessageBox::setAnswerAllQuietly(true);
    }

    void init() { MessageBox::clearShown(); }

    // Nothing runs before the parameter record is there; then a run that keeps no rows goes
    // to its end, sorts its whole list and shows it best first.
    void runsToItsEnd() {
        const NamingInputs in = inputs("王", false, true);
        HighScoreRunService run([&] { return in; }, nullptr);
        Heard heard(run);
        QCOMPARE(run.state(), State::Waiting);
        QVERIFY(!run.start());
        run.setReady();

        QVERIFY(run.start());
        QVERIFY(!run.start());  // one run at a time
        QTRY_COMPARE_WITH_TIMEOUT(run.state(), State::Finished, 20000);
        QCOMPARE(heard.states,
                 (std::vector{State::Idle, State::Running, State::Sorting, State::Finished}));
        QCOMPARE(heard.status[StatusPane::Message], u"计算完成!"_s);
        QVERIFY(heard.status[StatusPane::Progress].startsWith(u"已计算 "_s));
        QCOMPARE(heard.orders,
                 (std::vector<std::pair<int, bool>>{{-1, false}, {kScoreColumn, true}}));

        GenerationRun whole({"王", false, false, {}, ""},
                            candidate_settings(generation_parameters(), false, false, {}));
        whole.prepare();
        RunControl control;
        GenerationReporter quiet;
        const RunOutcome expected = whole.run(control, quiet);
        QVERIFY(!expected.list.rows.empty());
        QCOMPARE(run.model()->list().rows, expected.list.rows);
        QVERIFY(bestFirst(run.model()->list()));
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // Pause holds the run and continue lets it go on to its end; a paused run can have its list
    // restored and stays paused; a stop ends a paused run where it is; a query changed under a
    // paused run ends it, empties the list and says why.
    void pauseContinueStopAndAChangedQuery() {
        NamingInputs in = inputs("林", true, false);
        QVERIFY(run_is_stored(in));
        const std::string store = result_store_path(in);
        delete_result_store(store);
        HighScoreRunService run([&] { return in; }, nullptr);
        run.setReady();
        Heard heard(run);

        QVERIFY(run.start());
        run.pause();
        QCOMPARE(run.state(), State::Paused);
        QVERIFY(run.runBusy());
        const std::size_t held = run.model()->list().rows.size();
        QTest::qWait(300);
        QCOMPARE(run.model()->list().rows.size(), held);  // nothing moves while paused
        run.generate();                                   // continues
        QCOMPARE(run.state(), State::Running);
        QTRY_COMPARE_WITH_TIMEOUT(run.state(), State::Finished, 20000);
        QVERIFY(run.model()->list().rows.size() > held);
        QCOMPARE(heard.states,
                 (std::vector{State::Running, State::Paused, State::Running, State::Finished}));

        // A paused run refuses the list filter; a restore reads the store and leaves the run
        // paused; a stop then ends it.
        heard.states.clear();
        QVERIFY(run.start());
        run.pause();
        QVERIFY(!run.filter([](const ResultRow&, std::string_view) { return true; }));
        QVERIFY(run.restore());
        QTRY_COMPARE(run.state(), State::Paused);
        QVERIFY(!run.model()->list().rows.empty());
        run.stop();
        QTRY_COMPARE_WITH_TIMEOUT(run.state(), State::Idle, 5000);
        QCOMPARE(heard.states, (std::vector{State::Running, State::Paused, State::Restoring,
                                            State::Paused, State::Idle}));

        // Paused, then the hour changes: continuing ends the run instead.
        heard.states.clear();
        QVERIFY(run.start());
        run.pause();
        // Assigned as a string: GCC 12 takes a literal's copy here for an overflow (a false alarm).
        in.birth.hour = std::string("5");
        run.continueRun();
        QCOMPARE(run.state(), State::Idle);
        QCOMPARE(run.model()->rowCount(), 0);
        QCOMPARE(heard.states, (std::vector{State::Running, State::Paused, State::Idle}));
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().first().startsWith(u"提示|在『高分模式』运行过程中"_s));
        delete_result_store(store);
    }

    // "还原" reads the list back from the store, shows it best first and says how many rows
    // it loaded; the list filter thins it on the worker. One list job at a time, none while a
    // run works, and each ends in the state it began in.
    void restoresFromItsStoreAndFilters() {
        const NamingInputs in = inputs("林", false, false);
        const RunInputs run_inputs{in.surname, in.male, true, {}, result_store_path(in)};
        const CandidateSettings settings =
            candidate_settings(generation_parameters(), in.male, true, {});
        delete_result_store(run_inputs.store_path);
        {
            ResultStore store;
            QVERIFY(
                store.open(run_inputs.store_path, result_store_signature(run_inputs, settings)));
            // Elements 木水火, 木金土 and 木火土, stored in the order found.
            const std::pair<const char*, double> rows[] = {
                {"林浩明", 80}, {"林金坤", 95}, {"林明瑶", 90}};
            for (const auto& [name, score] : rows)
                store.insert_row(ResultRow::make(name, {}, 0, 0, score));
            store.complete_first_char("浩");
        }
        HighScoreRunService run([&] { return in; }, nullptr);
        run.setReady();
        Heard heard(run);

        QVERIFY(run.restore());
        QCOMPARE(run.state(), State::Restoring);
        QVERIFY(!run.restore());
        QVERIFY(!run.filter([](const ResultRow&, std::string_view) { return true; }));
        QVERIFY(!run.start());
        QTRY_COMPARE(run.state(), State::Finished);
        QCOMPARE(heard.states, (std::vector{State::Restoring, State::Finished}));
        QCOMPARE(heard.orders,
                 (std::vector<std::pair<int, bool>>{{-1, false}, {kScoreColumn, true}}));
        QStringList names;
        for (const ResultRow& r : run.model()->list().rows) names << fromGbk(r.name());
        QCOMPARE(names.join(u' '), u"林金坤 林明瑶 林浩明"_s);
        QCOMPARE(heard.status[StatusPane::Progress], u"载入历史记录.. 3"_s);
        QCOMPARE(heard.status[StatusPane::Count], u"结果数 3"_s);
        QCOMPARE(heard.status[StatusPane::Message], u"还原完成!"_s);

        // No earth among the elements: only 林浩明 stays.
        FilterSettings s;
        s.forbidden_elements = ElementSet::from_text("土");
        heard.states.clear();
        QVERIFY(run.filter(list_row_test(s)));
        QVERIFY(!run.restore());  // one at a time
        QTRY_COMPARE(run.state(), State::Finished);
        QCOMPARE(heard.states, (std::vector{State::Filtering, State::Finished}));
        names.clear();
        for (const ResultRow& r : run.model()->list().rows) names << fromGbk(r.name());
        QCOMPARE(names.join(u' '), u"林浩明"_s);
        QCOMPARE(heard.status[StatusPane::Count], u"剩余结果数 1"_s);
        delete_result_store(run_inputs.store_path);

        // A run that keeps no rows has nothing to restore: the list stays empty.
        NamingInputs two = inputs("林", true, true);
        HighScoreRunService short_run([&] { return two; }, nullptr);
        short_run.setReady();
        short_run.model()->setList(run.model()->list());
        QVERIFY(short_run.restore());
        QTRY_COMPARE(short_run.state(), State::Finished);
        QVERIFY(short_run.model()->list().rows.empty());
    }
};

LANCHENG_UI_TEST(HighScoreRunServiceTest)
#include "high_score_run_service_test.moc"
