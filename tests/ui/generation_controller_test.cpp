// Generation in the main window: the classic run, a high-score run stopped by a changed query
// and resumed from its store, and the list shown best first when a run ends or is restored.
// (The high-score run service on its own: high_score_run_service_test.cpp.)
#include "generation/ui/generation_controller.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>
#include <set>

#include "app/main_window.h"
#include "base/data_directory.h"
#include "base/local_service.h"
#include "base/settings.h"
#include "base/vendor_service.h"
#include "generation/candidate_settings.h"
#include "generation/classic_list.h"
#include "generation/generation_run.h"
#include "generation/naming_inputs.h"
#include "generation/result_store.h"
#include "generation/ui/high_score_page.h"
#include "generation/ui/result_list_page.h"
#include "platform/file_io.h"
#include "tests/support/held_server.h"
#include "tests/support/ui_test.h"
#include "widgets/gbk_qt.h"
#include "widgets/hint_box.h"
#include "widgets/message_box.h"
#include "widgets/today.h"

using namespace lancheng;
using namespace Qt::Literals::StringLiterals;

class GenerationControllerTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        establish_data_directory();
        remove_file(settings_file());
        setToday(QDate(2026, 5, 6));
        MessageBox::clearShown();
        MessageBox::setAnswerAllQuietly(true);
    }

    void classicRunShowsTheListOnPageOne() {
        MainWindow w;
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.startupFinished(), 5000);
        w.findChild<QLineEdit*>(u"姓式编辑框"_s)->setText(u"张"_s);
        w.findChild<QPushButton*>(u"生成按钮OLD"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(w.pages()->currentIndex(), 1, 5000);
        const QString shown = w.findChild<QPlainTextEdit*>(u"编辑框2"_s)->toPlainText();
        QVERIFY(shown.startsWith(u"张"_s));
        QVERIFY(shown.contains(u"\n"_s));  // wrapped to the box
        QVERIFY(w.findChild<QPushButton*>(u"按钮5"_s)->isVisible());
        QCOMPARE(w.findChild<QPushButton*>(u"按钮20"_s)->text(), u"张的姓氏起源"_s);
        const GenerationController* c = w.generationController();
        QCOMPARE(fromGbk(c->classicListText()).replace(u"\r\n"_s, u"\n"_s), shown);
    }

    // The list page comes from a configured server that takes its time: the window keeps
    // running meanwhile, and the list appears once the page arrives.
    void classicListWaitsForASlowServerWithoutHoldingTheWindow() {
        MainWindow w;
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.startupFinished(), 5000);
        forget_classic_name_page();
        test::HeldServer server(local_service_answer(classic_name_page_path()));
        set_vendor_server_address(server.address());
        w.findChild<QLineEdit*>(u"姓式编辑框"_s)->setText(u"李"_s);
        w.findChild<QPushButton*>(u"生成按钮OLD"_s)->click();
        QTRY_VERIFY(server.requested());
        QTest::qWait(1500);  // the progress bar has run out; the page is still held back
        QCOMPARE(w.pages()->currentIndex(), 0);
        QCOMPARE(MessageBox::shown(), QStringList{});
        server.release();
        QTRY_COMPARE_WITH_TIMEOUT(w.pages()->currentIndex(), 1, 5000);
        QVERIFY(w.findChild<QPlainTextEdit*>(u"编辑框2"_s)->toPlainText().startsWith(u"李"_s));
        QCOMPARE(MessageBox::shown(), QStringList{});
        set_vendor_server_address({});
        forget_classic_name_page();
    }

    void modesWithoutAWindowAreRefusedUntilOneRegisters() {
        MainWindow w;
        QTRY_VERIFY_WITH_TIMEOUT(w.startupFinished(), 5000);
        w.findChild<QLineEdit*>(u"姓式编辑框"_s)->setText(u"王"_s);
        w.pages()->widget(0)->findChild<QRadioButton*>(u"单选框11"_s)->click();
        QCOMPARE(w.mode(), GenerationMode::Nickname);
        // The main window registers the nickname window; without a handler the mode is refused.
        w.generationController()->setModeHandler(GenerationMode::Nickname, {});
        w.findChild<QPushButton*>(u"生成按钮OLD"_s)->click();
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(MessageBox::shown().last().startsWith(u"提示信息|此模式的窗口尚未提供"_s));
        int opened = 0;
        w.generationController()->setModeHandler(GenerationMode::Nickname, [&] { ++opened; });
        emit w.modeStartRequested(GenerationMode::Nickname);
        QCOMPARE(opened, 1);
        QCOMPARE(MessageBox::shown().size(), 1);
        w.generationController()->setModeHandler(GenerationMode::Nickname, {});
    }

    void changedHourStopsAPausedRunAndGenerateResumes() {
        MainWindow w;
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.startupFinished(), 5000);
        w.findChild<QLineEdit*>(u"姓式编辑框"_s)->setText(u"王"_s);
        w.findChild<QRadioButton*>(u"单选框女"_s)->click();
        w.findChild<QComboBox*>(u"组合框个数"_s)->setCurrentIndex(1);
        auto* hour = w.findChild<QComboBox*>(u"组合框_时"_s);
        hour->setCurrentIndex(3);
        w.page(MainWindow::Page::HighScore);
        auto* generate = w.findChild<QPushButton*>(u"生成按钮"_s);
        HighScoreRunService* run = w.highScoreRun();
        ResultListModel* model = run->model();

        generate->click();  // start
        generate->click();  // pause before the worker gets far
        QCOMPARE(generate->text(), u"继续"_s);
        QCOMPARE(run->state(), HighScoreRunService::State::Paused);
        QVERIFY(!w.findChild<QPushButton*>(u"导出按钮"_s)->isHidden());

        hour->setCurrentIndex(4);
        generate->click();  // continue with a changed query: stopped
        QCOMPARE(generate->text(), u"生成"_s);
        QCOMPARE(run->state(), HighScoreRunService::State::Idle);
        QCOMPARE(model->rowCount(), 0);
        QVERIFY(MessageBox::shown().last().startsWith(u"提示|在『高分模式』运行过程中"_s));

        generate->click();  // the store is the same: the run resumes from it
        QTRY_COMPARE_WITH_TIMEOUT(w.status(StatusPane::Message), u"计算完成!"_s, 20000);
        QCOMPARE(generate->text(), u"生成"_s);

        const CandidateSettings s =
            candidate_settings(shipped_generation_parameters(), false, true, {});
        GenerationRun whole({"王", false, true, {}, ""}, s);
        whole.prepare();
        RunControl control;
        GenerationReporter quiet;
        const RunOutcome expected = whole.run(control, quiet);
        QCOMPARE(model->rowCount(), static_cast<int>(expected.list.rows.size()));
        std::set<std::string> names;
        for (const ResultRow& r : model->list().rows) names.insert(r.name());
        QCOMPARE(names.size(), expected.list.rows.size());
        QCOMPARE(w.status(StatusPane::Count), u"结果数 "_s + QString::number(model->rowCount()));
    }

    // A stored run lists its rows as it finds them; when it ends, and when the list is restored
    // from the store after a filter, the list shows the best first while the store keeps the
    // order of finding.
    void storedRunEndsAndRestoresBestFirst() {
        MainWindow w;
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.startupFinished(), 5000);
        w.findChild<QLineEdit*>(u"姓式编辑框"_s)->setText(u"林"_s);
        w.findChild<QRadioButton*>(u"单选框女"_s)->click();
        w.findChild<QComboBox*>(u"组合框个数"_s)->setCurrentIndex(1);
        const NamingInputs inputs = w.namingInputs();
        QVERIFY(run_is_stored(inputs));
        const std::string store = result_store_path(inputs);
        remove_file(store);
        HighScoreRunService* run = w.highScoreRun();
        ResultListModel* model = run->model();
        w.page(MainWindow::Page::HighScore);
        QHeaderView* header =
            w.findChild<HighScorePage*>()->resultList()->view()->horizontalHeader();
        auto bestFirst = [&] {
            const std::vector<ResultRow>& rows = model->list().rows;
            for (std::size_t i = 1; i < rows.size(); ++i)
                if (rows[i - 1].score < rows[i].score) return false;
            return header->sortIndicatorSection() == kScoreColumn &&
                   header->sortIndicatorOrder() == Qt::DescendingOrder;
        };

        w.findChild<QPushButton*>(u"生成按钮"_s)->click();
        QTRY_COMPARE_WITH_TIMEOUT(w.status(StatusPane::Message), u"计算完成!"_s, 20000);
        QVERIFY(model->rowCount() > 20);
        QVERIFY(bestFirst());
        std::string stored_bytes;
        QVERIFY(read_file(store, stored_bytes));
        const ResultList found = restore_result_list(store, true);
        QCOMPARE(found.rows.size(), model->list().rows.size());
        QVERIFY(found.rows != model->list().rows);  // found in another order than best first

        // A header click still sorts by any column.
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(kNameColumn) + 5, header->height() / 2));
        QCOMPARE(header->sortIndicatorSection(), static_cast<int>(kNameColumn));
        QVERIFY(!bestFirst());

        QVERIFY(run->restore());
        QTRY_COMPARE(run->state(), HighScoreRunService::State::Finished);
        QCOMPARE(model->list().rows.size(), found.rows.size());
        QVERIFY(bestFirst());
        std::string after;
        QVERIFY(read_file(store, after));
        QVERIFY(after == stored_bytes);
        QCOMPARE(restore_result_list(store, true).rows, found.rows);
    }

    // The hint of a two-character run asks the user to think again: the question mark.
    void twoCharacterHintCarriesTheQuestionMark() {
        MainWindow w;
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.startupFinished(), 5000);
        w.findChild<QLineEdit*>(u"姓式编辑框"_s)->setText(u"王"_s);
        w.findChild<QComboBox*>(u"组合框个数"_s)->setCurrentIndex(0);  // "二字"
        w.highScoreRun()->setHintEnabled(true);                        // "非高分模式时提醒"
        MessageBox::clearShown();
        w.page(MainWindow::Page::HighScore);
        w.findChild<QPushButton*>(u"生成按钮"_s)->click();
        QCOMPARE(MessageBox::shown().value(0),
                 fromGbk(kHintTitle) + u'|' + fromGbk(kTwoCharacterHint));
        QCOMPARE(lancheng::lastMessageBoxIcon(), QMessageBox::Question);
        QTRY_COMPARE_WITH_TIMEOUT(w.status(StatusPane::Message), u"计算完成!"_s, 20000);
    }
};

LANCHENG_UI_TEST(GenerationControllerTest)
#include "generation_controller_test.moc"
