/*
 * Drives a whole main window in each test through its named child controls and actions, and checks
 * what a user would see. The checks cover first-start defaults and list ranges, settings kept
 * across a restart, the shutdown order, anchored controls on resize, and the startup task that
 * holds back generation. They also cover the commands, tools, favourites and filters reached from
 * the pages. init gives every test the same ground: a fresh data directory without a settings
 * file, today fixed at 6 May 2026, an empty startup fetch and no recorded message boxes. Answers
 * to message boxes are preset through MessageBox before the action that raises one, and shown()
 * records each box as title|text.
 */
#include "app/main_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>
#include <condition_variable>
#include <mutex>

#include "base/data_directory.h"
#include "base/settings.h"
#include "base/working_files.h"
#include "chars/char_lookup.h"
#include "favourites/favourites_store.h"
#include "filters/ui/filter_window.h"
#include "generation/candidate_settings.h"
#include "generation/generation_char.h"
#include "generation/generation_parameters.h"
#include "generation/generation_run.h"
#include "generation/ui/high_score_run_service.h"
#include "generation/ui/result_list_page.h"
#include "numerology/scoring_parameters.h"
#include "platform/file_io.h"
#include "tests/support/ui_test.h"
#include "tools/poetry_corpus.h"
#include "widgets/favourite_notice.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"
#include "widgets/today.h"

using lancheng::MainWindow;
using namespace Qt::Literals::StringLiterals;

namespace {

// Looks a descendant up by type and object name and logs the name when nothing matches; callers
// use the result at once, so the warning names the control just before the test fails.
template <typename T>
T* child(QObject* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c) qWarning() << "no control" << name;
    return c;
}

// Text of the named combo box's chosen item; with no item chosen (index -1) this is empty.
QString selected(QObject* w, const QString& name) {
    return child<QComboBox>(w, name)->currentText();
}

// Waits up to five seconds for the startup task. On a timeout the macro returns from this helper,
// not from the calling test, so the caller goes on after the failure is recorded.
void waitForStartup(MainWindow& w) {
    QTRY_VERIFY_WITH_TIMEOUT(w.startupFinished(), 5000);
}

}  // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        lancheng::establish_data_directory();
        lancheng::remove_file(lancheng::settings_file());
        lancheng::setToday(QDate(2026, 5, 6));
        MainWindow::setStartupFetch({});
        lancheng::MessageBox::clearShown();
    }

    void firstStartShowsDefaults() {
        MainWindow w;
        // Pages other than the naming page are built when first shown or asked for.
        w.page(MainWindow::Page::Bazi);
        // Both pages are built so that every list checked below exists.
        w.page(MainWindow::Page::Scoring);
        QCOMPARE(child<QLineEdit>(&w, u"姓式编辑框"_s)->text(), QString());
        QVERIFY(child<QRadioButton>(&w, u"单选框男"_s)->isChecked());
        QVERIFY(!child<QRadioButton>(&w, u"单选框女"_s)->isChecked());
        // 三字 is the default length, and 单选框三字 mirrors it.
        QCOMPARE(selected(&w, u"组合框个数"_s), u"三字"_s);
        QVERIFY(child<QRadioButton>(&w, u"单选框三字"_s)->isChecked());
        QCOMPARE(selected(&w, u"组合框9"_s), u"生日"_s);
        // The birth lists default to today as fixed by init: 2026, 5, 6, hour 0.
        QCOMPARE(selected(&w, u"组合框_年"_s), u"2026"_s);
        QCOMPARE(selected(&w, u"组合框_月"_s), u"5"_s);
        QCOMPARE(selected(&w, u"组合框_日"_s), u"6"_s);
        QCOMPARE(selected(&w, u"组合框_时"_s), u"0"_s);
        QCOMPARE(selected(&w, u"组合框18"_s), u"2026"_s);
        QCOMPARE(selected(&w, u"组合框23"_s), u"0"_s);
        // 1981 is index 68 of a list starting at 1913, the same 68 a first start writes for 组合框2.
        QCOMPARE(selected(&w, u"组合框2"_s), u"1981"_s);
        QCOMPARE(selected(&w, u"组合框3"_s), u"1"_s);
        QVERIFY(child<QRadioButton>(&w, u"单选框7"_s)->isChecked());
        QCOMPARE(w.mode(), lancheng::GenerationMode::Classic);
        QCOMPARE(w.pages()->currentIndex(), 0);
        QVERIFY(w.pages()->tabBar()->isHidden());

        // The lists hold exactly their ranges.
        QCOMPARE(child<QComboBox>(&w, u"组合框_年"_s)->count(), 61);
        // Hours 0 to 23 plus 未知 at index 24 make 25 items, while 组合框23 holds only the 24 hours.
        QCOMPARE(child<QComboBox>(&w, u"组合框_时"_s)->count(), 25);
        QCOMPARE(child<QComboBox>(&w, u"组合框_时"_s)->itemText(24), u"未知"_s);
        QCOMPARE(child<QComboBox>(&w, u"组合框23"_s)->count(), 24);
        QCOMPARE(child<QComboBox>(&w, u"组合框2"_s)->itemText(0), u"1913"_s);
        // 1913 to 2036 inclusive gives 124 items.
        QCOMPARE(child<QComboBox>(&w, u"组合框2"_s)->count(), 2036 - 1913 + 1);
        // Startup is awaited only after the checks, so the defaults must be in place as soon as
        // the window is constructed.
        waitForStartup(w);
    }

    void yearOutsideTheListsIsNotPreselected() {
        // With 61 items and index 38 being 2008, the year list runs from 1970 to 2030. 2040 lies
        // outside it, so no year is preselected, while the month still follows today.
        lancheng::setToday(QDate(2040, 1, 1));
        MainWindow w;
        QCOMPARE(child<QComboBox>(&w, u"组合框_年"_s)->currentIndex(), -1);
        QCOMPARE(selected(&w, u"组合框_月"_s), u"1"_s);
        waitForStartup(w);
    }

    void settingsSurviveARestart() {
        {
            MainWindow w;
            waitForStartup(w);
            // The pages are built after startup so their controls exist to be changed.
            w.page(MainWindow::Page::Bazi);
            w.page(MainWindow::Page::Scoring);
            child<QLineEdit>(&w, u"姓式编辑框"_s)->setText(u"欧阳"_s);
            child<QRadioButton>(&w, u"单选框女"_s)->click();
            // Index 0 is 二字 and index 1 is 三字.
            child<QComboBox>(&w, u"组合框个数"_s)->setCurrentIndex(0);
            // Index 1 of the birth kind is 预产期 and index 24 of the hour list is 未知. Index 29 of
            // 组合框22 reads back as day 30, and index 100 of 组合框2 as 2013.
            child<QComboBox>(&w, u"组合框9"_s)->setCurrentIndex(1);
            child<QComboBox>(&w, u"组合框_年"_s)->setCurrentIndex(38);
            child<QComboBox>(&w, u"组合框_时"_s)->setCurrentIndex(24);
            child<QComboBox>(&w, u"组合框22"_s)->setCurrentIndex(29);
            child<QLineEdit>(&w, u"编辑框4"_s)->setText(u"王"_s);
            child<QLineEdit>(&w, u"编辑框5"_s)->setText(u"小明"_s);
            child<QComboBox>(&w, u"组合框2"_s)->setCurrentIndex(100);
            child<QLineEdit>(&w, u"编辑框3"_s)->setText(u"Eva"_s);
            w.close();
        }
        // Choosing 女 stores 单选框1 unchecked, and the hour list's index 24 lands under 组合框14. 组合框15
        // is never touched and keeps its first-start 68.
        QCOMPARE(lancheng::settings_read("单选框1.选中"), std::string("假"));
        QCOMPARE(lancheng::settings_read("组合框14.现行选中项"), std::string("24"));
        QCOMPARE(lancheng::settings_read("组合框15.现行选中项"), std::string("68"));

        MainWindow w;
        w.page(MainWindow::Page::Bazi);
        w.page(MainWindow::Page::Scoring);
        QCOMPARE(child<QLineEdit>(&w, u"姓式编辑框"_s)->text(), u"欧阳"_s);
        QVERIFY(child<QRadioButton>(&w, u"单选框女"_s)->isChecked());
        QVERIFY(!child<QRadioButton>(&w, u"单选框男"_s)->isChecked());
        QCOMPARE(selected(&w, u"组合框个数"_s), u"二字"_s);
        QVERIFY(child<QRadioButton>(&w, u"单选框二字"_s)->isChecked());
        QCOMPARE(selected(&w, u"组合框9"_s), u"预产期"_s);
        // 预产期 leaves the hour list disabled once restored, as birthKindEnablesTheLists shows for
        // index 1.
        QVERIFY(!child<QComboBox>(&w, u"组合框_时"_s)->isEnabled());
        QCOMPARE(selected(&w, u"组合框_年"_s), u"2008"_s);
        QCOMPARE(selected(&w, u"组合框_时"_s), u"未知"_s);
        QCOMPARE(selected(&w, u"组合框22"_s), u"30"_s);
        QCOMPARE(child<QLineEdit>(&w, u"编辑框4"_s)->text(), u"王"_s);
        QCOMPARE(child<QLineEdit>(&w, u"编辑框5"_s)->text(), u"小明"_s);
        QCOMPARE(selected(&w, u"组合框2"_s), u"2013"_s);
        QCOMPARE(child<QLineEdit>(&w, u"编辑框3"_s)->text(), u"Eva"_s);
        // The mode is never stored: every start begins in classic mode.
        QCOMPARE(w.mode(), lancheng::GenerationMode::Classic);
        waitForStartup(w);
    }

    // The close must write the settings before it asks the workers to stop, and must ask only
    // once. The slot reads the stored surname at the moment the signal fires.
    void shutDownSavesBeforeStoppingWorkers() {
        MainWindow w;
        waitForStartup(w);
        child<QLineEdit>(&w, u"姓式编辑框"_s)->setText(u"张"_s);
        std::string saved_when_stopping;
        int stops = 0;
        connect(&w, &MainWindow::stopWorkersRequested, [&] {
            ++stops;
            saved_when_stopping = lancheng::settings_read("编辑框1.内容");
        });
        w.close();
        QCOMPARE(stops, 1);
        QCOMPARE(saved_when_stopping, std::string("张"));
    }

    // Enlarging the window must keep the generate button's size and its distance to the page's
    // right and bottom edges. It must also keep all four margins of 外形框1, which therefore grows
    // with the page.
    void resizingKeepsTheAnchoredControlsInPlace() {
        MainWindow w;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        waitForStartup(w);
        auto* generate = child<QPushButton>(&w, u"生成按钮OLD"_s);
        auto* intro = child<QWidget>(&w, u"外形框1"_s);
        auto* page = generate->parentWidget();
        // Gives the distance from c to each edge of its page. QRect::right() is x + width - 1,
        // hence the extra -1: a control at x 700, width 80, on a page 800 wide has right() 779 and
        // a right margin of 20.
        auto margins = [&](QWidget* c) {
            return QMargins(c->x(), c->y(), page->width() - c->geometry().right() - 1,
                            page->height() - c->geometry().bottom() - 1);
        };
        const QMargins generate_before = margins(generate);
        const QMargins intro_before = margins(intro);
        const QSize generate_size = generate->size();
        const QSize page_before = page->size();
        w.resize(w.width() + 120, w.height() + 80);
        // The new size reaches the page through events, so it is polled for rather than read at
        // once.
        QTRY_COMPARE(page->size(), page_before + QSize(120, 80));
        QCOMPARE(generate->size(), generate_size);
        QCOMPARE(margins(generate).right(), generate_before.right());
        QCOMPARE(margins(generate).bottom(), generate_before.bottom());
        QCOMPARE(margins(intro), intro_before);
    }

    // abc is no index, so the birth kind falls back to 生日. 999 lies past the year list's 61 items,
    // which leaves no year chosen rather than today's.
    void damagedSettingsRestoreDefaults() {
        lancheng::settings_write("组合框9.现行选中项", "abc");
        lancheng::settings_write("组合框10.现行选中项", "999");
        MainWindow w;
        QCOMPARE(selected(&w, u"组合框9"_s), u"生日"_s);
        QCOMPARE(child<QComboBox>(&w, u"组合框_年"_s)->currentIndex(), -1);
        waitForStartup(w);
    }

    void generationWaitsForTheStartupTask() {
        std::mutex m;
        std::condition_variable cv;
        bool release = false;
        // The fetch blocks until release is set, holding the window in its waiting state for as
        // long as the test needs. It must run away from the UI thread, since the test keeps
        // driving the window while it blocks. m, cv and release are declared before w and so
        // outlive it.
        MainWindow::setStartupFetch([&] {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return release; });
            return std::string("继续/4/1,3,/x{|}y/|\\1\\2\\3\\5\\格");
        });
        MainWindow w;
        w.page(MainWindow::Page::Classic);
        w.page(MainWindow::Page::HighScore);
        auto* old_button = child<QPushButton>(&w, u"生成按钮OLD"_s);
        auto* run_button = child<QPushButton>(&w, u"生成按钮"_s);
        // Lets queued events run; the fetch is still held, so startup cannot have finished.
        QTest::qWait(50);
        QVERIFY(!old_button->isEnabled());
        QVERIFY(!run_button->isEnabled());
        QVERIFY(!w.startupFinished());
        // Before the task ends an input change leaves the classic page alone.
        child<QPushButton>(&w, u"按钮5"_s)->show();
        child<QRadioButton>(&w, u"单选框女"_s)->click();
        QVERIFY(!child<QPushButton>(&w, u"按钮5"_s)->isHidden());
        {
            // release is set under the lock and notify_all follows, so the wait's predicate sees
            // it and the fetch returns its reply.
            std::lock_guard lock(m);
            release = true;
        }
        cv.notify_all();
        waitForStartup(w);
        QVERIFY(old_button->isEnabled());
        QVERIFY(run_button->isEnabled());
        // Fields of the reply reach the generation and scoring parameters once startup ends.
        QCOMPARE(lancheng::generation_parameters().field(1), std::string("继续"));
        QCOMPARE(lancheng::scoring_parameters().p5, 5);
        QCOMPARE(w.windowTitle(), u"岚澄宝宝起名软件 v8.0"_s);
    }

    void slowStartupShowsTheHint() {
        std::mutex m;
        std::condition_variable cv;
        bool release = false;
        MainWindow::setStartupFetch([&] {
            std::unique_lock lock(m);
            cv.wait(lock, [&] { return release; });
            return std::string("继续/4");
        });
        MainWindow w;
        // After 300 ms the hint is not yet shown. It must appear within the next 3 seconds while
        // the fetch is held, and be cleared once startup ends.
        QTest::qWait(300);
        QCOMPARE(w.status(lancheng::StatusPane::Message), QString());
        QTRY_COMPARE_WITH_TIMEOUT(w.status(lancheng::StatusPane::Message),
                                  u"正在检测网上有无新版本,稍等..."_s, 3000);
        {
            std::lock_guard lock(m);
            release = true;
        }
        cv.notify_all();
        waitForStartup(w);
        QCOMPARE(w.status(lancheng::StatusPane::Message), QString());
    }

    void inputChangesResetTheClassicPage_data() {
        QTest::addColumn<QString>("control");
        QTest::newRow("sex") << u"单选框女"_s;
        QTest::newRow("length") << u"组合框个数"_s;
        QTest::newRow("surname") << u"姓式编辑框"_s;
        QTest::newRow("year") << u"组合框_年"_s;
        QTest::newRow("hour") << u"组合框_时"_s;
        QTest::newRow("kind") << u"组合框9"_s;
    }
    void inputChangesResetTheClassicPage() {
        QFETCH(QString, control);
        MainWindow w;
        waitForStartup(w);
        // The four result buttons shown and the generate button hidden stand for the page after a
        // classic run. A change to any one input listed in the data must hide the results and
        // bring generate back.
        const QStringList classic = {u"按钮5"_s, u"按钮8"_s, u"按钮20"_s, u"按钮22"_s};
        // As after a classic run.
        w.page(MainWindow::Page::Classic);
        for (const auto& name : classic) child<QPushButton>(&w, name)->show();
        child<QPushButton>(&w, u"生成按钮OLD"_s)->hide();

        QObject* c = w.findChild<QObject*>(control);
        QVERIFY(c);
        if (auto* r = qobject_cast<QRadioButton*>(c))
            r->click();
        else if (auto* e = qobject_cast<QLineEdit*>(c))
            e->setText(u"李"_s);
        else if (auto* b = qobject_cast<QComboBox*>(c))
            b->setCurrentIndex(b->currentIndex() == 0 ? 1 : 0);

        for (const auto& name : classic)
            QVERIFY2(child<QPushButton>(&w, name)->isHidden(), qPrintable(name));
        QVERIFY(!child<QPushButton>(&w, u"生成按钮OLD"_s)->isHidden());
    }

    // The classic filter reads the names as the box shows them, generation character and all.
    void classicFilterTestsTheNamesAsShown() {
        // Every message box the run or the filter raises is answered without waiting on the user;
        // this is turned off again at the end.
        lancheng::MessageBox::setAnswerAllQuietly(true);
        MainWindow w;
        waitForStartup(w);
        child<QLineEdit>(&w, u"姓式编辑框"_s)->setText(u"张"_s);
        // Index 1 is 三字, so a generation character set for the third place is in force (see
        // generationCharacterMarker).
        child<QComboBox>(&w, u"组合框个数"_s)->setCurrentIndex(1);
        // Puts 松 in the third place, so every name in the result box must end with it.
        lancheng::set_generation_char_setting({3, "松"});
        child<QPushButton>(&w, u"生成按钮OLD"_s)->click();
        auto* box = child<QPlainTextEdit>(&w, u"编辑框2"_s);
        // 按钮5 showing marks the end of the classic run.
        QTRY_VERIFY_WITH_TIMEOUT(!child<QPushButton>(&w, u"按钮5"_s)->isHidden(), 5000);
        const QStringList shown = box->toPlainText().split(u' ', Qt::SkipEmptyParts);
        QVERIFY(shown.size() > 10);
        for (const QString& name : shown)
            QVERIFY2(name.trimmed().endsWith(u"松"_s), qPrintable(name));

        child<QPushButton>(&w, u"按钮5"_s)->click();
        auto* filter = w.findChild<lancheng::FilterWindow*>();
        QVERIFY(filter);
        // The filter is set through its second tab, check box 选择框7 and the text song, then applied
        // with 按钮1, after which the box is read back.
        filter->findChild<QTabWidget*>()->setCurrentIndex(1);
        filter->findChild<QCheckBox*>(u"选择框7"_s)->click();
        filter->findChild<QLineEdit*>(u"编辑框3"_s)->setText(u"song"_s);
        filter->findChild<QPushButton*>(u"按钮1"_s)->click();
        const QStringList kept = box->toPlainText().split(u' ', Qt::SkipEmptyParts);
        // The global settings are restored before the last QCOMPARE. That macro returns from the
        // test on failure and would otherwise leave them set for the tests that follow.
        lancheng::set_generation_char_setting({});
        lancheng::MessageBox::setAnswerAllQuietly(false);
        QCOMPARE(kept.size(), shown.size());
    }

    void lengthListKeepsItsMirrorsInStep() {
        MainWindow w;
        waitForStartup(w);
        auto* length = child<QComboBox>(&w, u"组合框个数"_s);
        // The length list and the 单选框二字/三字 buttons mirror each other, and namingInputs follows the
        // list.
        length->setCurrentIndex(0);
        QVERIFY(child<QRadioButton>(&w, u"单选框二字"_s)->isChecked());
        QVERIFY(w.namingInputs().two_characters);
        length->setCurrentIndex(1);
        QVERIFY(child<QRadioButton>(&w, u"单选框三字"_s)->isChecked());
    }

    void generationCharacterMarker() {
        MainWindow w;
        waitForStartup(w);
        auto* marker = child<QLabel>(&w, u"透明标签68"_s);
        auto* length = child<QComboBox>(&w, u"组合框个数"_s);
        // Limits the second character to 子. At index 0 (二字) the marker is greyed and its tip says
        // the limit takes effect for three-character names; index 1 turns it orange.
        lancheng::set_generation_char_setting({2, "子"});
        length->setCurrentIndex(0);
        QCOMPARE(marker->styleSheet(), u"color: #c0c0c0;"_s);  // two characters: not in force
        QCOMPARE(marker->toolTip(), u"设置辈份字：第2字限定为子（三字名时生效）"_s);
        length->setCurrentIndex(1);
        QCOMPARE(marker->styleSheet(), u"color: #ff8000;"_s);
        QCOMPARE(marker->toolTip(), u"设置辈份字：第2字限定为子"_s);
        lancheng::set_generation_char_setting({});
        // With the setting cleared, an input change (the click on 女) leaves the marker grey with
        // the bare tip.
        child<QRadioButton>(&w, u"单选框女"_s)->click();
        QCOMPARE(marker->styleSheet(), u"color: #c0c0c0;"_s);
        QCOMPARE(marker->toolTip(), u"设置辈份字"_s);
    }

    // A name put into the favourites from the high-score list is said in the status bar for a
    // moment, once as added and then as there already; nothing asks for an answer.
    void addingAFavouriteFromAListIsSaidInPassing() {
        MainWindow w;
        w.show();
        waitForStartup(w);
        child<QLineEdit>(&w, u"姓式编辑框"_s)->setText(u"王"_s);
        // The store is opened for the surname in GBK, the store the window writes to for 王. Its
        // file is removed first so the first request adds the name rather than finding it.
        const lancheng::FavouritesStore store(lancheng::toGbk(u"王"_s), true);
        lancheng::remove_file(store.path());
        auto* notice = w.findChild<lancheng::FavouriteNotice*>();
        auto* list = w.page(MainWindow::Page::HighScore)->findChild<lancheng::ResultListPage*>();
        QVERIFY(notice && !notice->isVisible());
        // The signal is emitted directly, as the list would emit it on a user's request.
        emit list->addFavouriteRequested(u"王一一"_s);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), u"已加入自选：王一一"_s);
        emit list->addFavouriteRequested(u"王一一"_s);
        QCOMPARE(notice->text(), u"已在自选中：王一一"_s);
        // Two requests for the same name leave a single entry.
        QCOMPARE(store.load().size(), 1u);
        QVERIFY(lancheng::MessageBox::shown().isEmpty());
        // The notice hides by itself within twice its shown time.
        QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 2 * lancheng::FavouriteNotice::kShownMs);
    }

    // The day lists offer the days of the chosen month: no impossible date can be chosen.
    void dayListsFollowTheMonth() {
        MainWindow w;
        waitForStartup(w);
        w.page(MainWindow::Page::Bazi);
        // Both sets follow the same rule: 组合框_年/月/日 and 组合框18/21/22.
        const std::pair<QString, QString> sets[] = {{u"组合框_年"_s, u"组合框_月"_s},
                                                    {u"组合框18"_s, u"组合框21"_s}};
        const QString days[] = {u"组合框_日"_s, u"组合框22"_s};
        for (int i = 0; i < 2; ++i) {
            auto* year = child<QComboBox>(&w, sets[i].first);
            auto* month = child<QComboBox>(&w, sets[i].second);
            auto* day = child<QComboBox>(&w, days[i]);
            // 2024 is a leap year: January gives 31 days, and February gives 29, pulling the
            // chosen 31 down to 29. 2023 then makes it 28. April offers 30 days, and the chosen 28
            // stays.
            year->setCurrentText(u"2024"_s);
            month->setCurrentText(u"1"_s);
            day->setCurrentText(u"31"_s);
            QCOMPARE(day->count(), 31);
            month->setCurrentText(u"2"_s);
            QCOMPARE(day->count(), 29);
            QCOMPARE(day->currentText(), u"29"_s);
            year->setCurrentText(u"2023"_s);
            QCOMPARE(day->count(), 28);
            QCOMPARE(day->currentText(), u"28"_s);
            month->setCurrentText(u"4"_s);
            QCOMPARE(day->count(), 30);
            QCOMPARE(day->itemText(29), u"30"_s);
            QCOMPARE(day->currentText(), u"28"_s);  // a day that exists stays
        }
        // Both sets end on day 28, so namingInputs reads 28 whichever set it takes the birth day
        // from.
        QCOMPARE(w.namingInputs().birth.day, std::string("28"));
    }

    // The poetry mode says how many poets and poems the poem database holds.
    void poetryModeSaysTheDatabaseCounts() {
        MainWindow w;
        waitForStartup(w);
        // The poem database must be loaded and large. Clicking 单选框9 writes its poet and poem
        // counts into the message pane.
        QVERIFY(lancheng::poetry_poem_count() > 100000);
        child<QRadioButton>(&w, u"单选框9"_s)->click();
        QCOMPARE(w.status(lancheng::StatusPane::Message),
                 u"诗词模式:收录%1位诗人共%2首诗词用于取名"_s.arg(lancheng::poetry_poet_count())
                     .arg(lancheng::poetry_poem_count()));
    }

    // "还原" reloads the list from the store and says so in the progress pane.
    void restoreWritesItsProgress() {
        MainWindow w;
        waitForStartup(w);
        child<QLineEdit>(&w, u"姓式编辑框"_s)->setText(u"林"_s);
        child<QComboBox>(&w, u"组合框个数"_s)->setCurrentIndex(1);
        const lancheng::NamingInputs in = w.namingInputs();
        // A result store is built at the path, and with the signature, derived from the window's
        // own naming inputs for 林, so that a restore accepts it. It gets 120 rows and the first
        // character 浩 marked complete. The store object is destroyed at the end of the block,
        // before the window reads it.
        const lancheng::RunInputs run{
            in.surname, in.male, true, {}, lancheng::result_store_path(in)};
        const lancheng::CandidateSettings settings =
            lancheng::candidate_settings(lancheng::generation_parameters(), in.male, true, {});
        {
            lancheng::ResultStore store;
            QVERIFY(store.open(run.store_path, lancheng::result_store_signature(run, settings)));
            for (int i = 0; i < 120; ++i)
                store.insert_row(lancheng::ResultRow::make("林浩明", {}, 0, 0, 90));
            store.complete_first_char("浩");
        }
        w.page(MainWindow::Page::HighScore);
        // 筛选按钮 opens the filter window, whose restore request is then emitted directly.
        child<QPushButton>(&w, u"筛选按钮"_s)->click();
        auto* filter = w.findChild<lancheng::FilterWindow*>();
        QVERIFY(filter);
        emit filter->restoreRequested();
        // The progress pane reports the 120 rows loaded, and the model must end up holding them.
        QTRY_COMPARE(w.status(lancheng::StatusPane::Progress), u"载入历史记录.. 120"_s);
        QTRY_COMPARE(w.highScoreRun()->model()->rowCount(), 120);
        // The store is deleted so that later tests do not find it.
        lancheng::delete_result_store(run.store_path);
    }

    void birthKindEnablesTheLists() {
        MainWindow w;
        waitForStartup(w);
        w.page(MainWindow::Page::Bazi);
        auto* kind = child<QComboBox>(&w, u"组合框9"_s);
        const QStringList lists = {u"组合框_年"_s, u"组合框_月"_s, u"组合框_日"_s, u"组合框_时"_s};
        // Index 2 disables all four birth lists, index 1 enables the date lists but not the hour,
        // and index 0 enables all four.
        kind->setCurrentIndex(2);
        for (const auto& l : lists) QVERIFY(!child<QComboBox>(&w, l)->isEnabled());
        kind->setCurrentIndex(1);
        QVERIFY(child<QComboBox>(&w, u"组合框_年"_s)->isEnabled());
        QVERIFY(!child<QComboBox>(&w, u"组合框_时"_s)->isEnabled());
        kind->setCurrentIndex(0);
        for (const auto& l : lists) QVERIFY(child<QComboBox>(&w, l)->isEnabled());
        // 透明标签53 shows the chosen birth time: today as fixed by init, with hour 0.
        QCOMPARE(child<QLabel>(&w, u"透明标签53"_s)->text(), u"2026年5月6日0时"_s);
    }

    void surnameCheckBeforeAnyMode_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("cleaned");
        QTest::addColumn<QString>("message");
        // Each row gives what is typed, what the box holds after the click, and the one message
        // expected (title|text), or none when the mode may start. Blanks clear to empty and ask
        // for a surname, and four characters stay but are refused for length. The space, letter,
        // digit and dash around 王 are stripped, and two characters pass.
        QTest::newRow("empty") << u"  "_s << QString() << u"提示|请输入姓氏"_s;
        QTest::newRow("four characters")
            << u"欧阳欧阳"_s << u"欧阳欧阳"_s << u"提示|姓氏长度不对"_s;
        QTest::newRow("noise around one") << u" a1王-"_s << u"王"_s << QString();
        QTest::newRow("two characters") << u"司马"_s << u"司马"_s << QString();
    }
    void surnameCheckBeforeAnyMode() {
        QFETCH(QString, typed);
        QFETCH(QString, cleaned);
        QFETCH(QString, message);
        MainWindow w;
        waitForStartup(w);
        QSignalSpy started(&w, &MainWindow::modeStartRequested);
        child<QLineEdit>(&w, u"姓式编辑框"_s)->setText(typed);
        // Quiet answering is set only around the click, so it does not reach later tests.
        lancheng::MessageBox::setAnswerAllQuietly(true);
        child<QPushButton>(&w, u"生成按钮OLD"_s)->click();
        lancheng::MessageBox::setAnswerAllQuietly(false);
        QCOMPARE(child<QLineEdit>(&w, u"姓式编辑框"_s)->text(), cleaned);
        if (message.isEmpty()) {
            // Starting is signalled once when the surname passes, and not at all when a message is
            // raised.
            QCOMPARE(started.count(), 1);
            QVERIFY(lancheng::MessageBox::shown().isEmpty());
        } else {
            QCOMPARE(started.count(), 0);
            QCOMPARE(lancheng::MessageBox::shown(), QStringList{message});
        }
    }

    void commands() {
        MainWindow w;
        waitForStartup(w);
        auto trigger = [&](const QString& name) {
            auto* a = w.findChild<QAction*>(name);
            QVERIFY2(a, qPrintable(name));
            a->trigger();
        };
        // 名字评分 opens page 3 and 趣味工具 opens page 5.
        trigger(u"工具条1.名字评分"_s);
        QCOMPARE(w.pages()->currentIndex(), 3);
        trigger(u"工具条1.趣味工具"_s);
        QCOMPARE(w.pages()->currentIndex(), 5);
        // The progress bar and panes are filled first, so the switch back to 模式选择 (page 0) can be
        // seen to clear them.
        w.progressBar()->show();
        w.setStatus(lancheng::StatusPane::Progress, u"已计算 5"_s);
        w.setStatus(lancheng::StatusPane::Count, u"结果数 5"_s);
        trigger(u"工具条1.模式选择"_s);
        QCOMPARE(w.pages()->currentIndex(), 0);
        QVERIFY(w.progressBar()->isHidden());
        QCOMPARE(w.status(lancheng::StatusPane::Progress), QString());
        QCOMPARE(w.status(lancheng::StatusPane::Count), QString());

        // The reminder toggle is written at once.
        trigger(u"非高分模式时提醒"_s);
        // The first trigger stores 真 and the second 假.
        QCOMPARE(lancheng::settings_read("二字名提示模式"), std::string("真"));
        trigger(u"非高分模式时提醒"_s);
        QCOMPARE(lancheng::settings_read("二字名提示模式"), std::string("假"));

        // Each answer is set before the trigger that raises its message box.
        lancheng::MessageBox::setNextAnswer(QMessageBox::Ok);
        trigger(u"其他打印"_s);
        QCOMPARE(lancheng::MessageBox::shown().last(),
                 u"提示|需要打印各类文章时,只要在文章上点鼠标右键,就有打印按钮"_s);

        // Without any calculator or editor installed the user is told so.
        const QByteArray path = qgetenv("PATH");
        // With PATH pointing nowhere, neither program can be found, and each trigger must report
        // an error beginning 找不到. PATH is put back afterwards.
        qputenv("PATH", "/nonexistent");
        for (const QString& program : {u"计算器"_s, u"记事本"_s}) {
            lancheng::MessageBox::setNextAnswer(QMessageBox::Ok);
            trigger(program);
            QVERIFY2(lancheng::MessageBox::shown().last().startsWith(u"错误|找不到"_s),
                     qPrintable(lancheng::MessageBox::shown().last()));
        }
        qputenv("PATH", path);

        // Answering No opens nothing.
        lancheng::MessageBox::setNextAnswer(QMessageBox::No);
        trigger(u"修复软件"_s);
        // On No, no dialog named 检测修复软件 is created; on Yes it is.
        QVERIFY(!w.findChild<QDialog*>(u"检测修复软件"_s));
        lancheng::MessageBox::setNextAnswer(QMessageBox::Yes);
        trigger(u"修复软件"_s);
        QVERIFY(w.findChild<QDialog*>(u"检测修复软件"_s));
    }

    void strokeQuery() {
        MainWindow w;
        waitForStartup(w);
        w.page(MainWindow::Page::Tools);
        auto* input = child<QLineEdit>(&w, u"编辑框15"_s);
        auto* output = child<QPlainTextEdit>(&w, u"编辑框16"_s);
        // The space and the letter are skipped; each remaining character is listed with its count
        // from lookup_kangxi_strokes.
        input->setText(u"王 a明"_s);
        child<QPushButton>(&w, u"按钮23"_s)->click();
        const QString expected = u"王(%1) 明(%2)"_s.arg(lancheng::lookup_kangxi_strokes("王"))
                                     .arg(lancheng::lookup_kangxi_strokes("明"));
        QCOMPARE(output->toPlainText(), expected);
        QVERIFY(child<QPushButton>(&w, u"按钮23"_s)->isEnabled());

        // An empty input raises one prompt and leaves the previous output in place.
        input->clear();
        lancheng::MessageBox::setNextAnswer(QMessageBox::Ok);
        child<QPushButton>(&w, u"按钮23"_s)->click();
        QCOMPARE(lancheng::MessageBox::shown(), QStringList{u"提示|请输入至少一个字"_s});
        QCOMPARE(output->toPlainText(), expected);
    }

    void ageCalculatorBook() {
        // The test starts from an empty birthday book.
        lancheng::remove_file(lancheng::birthday_book_path());
        MainWindow w;
        waitForStartup(w);
        child<QLineEdit>(&w, u"姓式编辑框"_s)->setText(u"王"_s);
        child<QComboBox>(&w, u"组合框_年"_s)->setCurrentText(u"2025"_s);
        w.findChild<QAction*>(u"工具条1.趣味工具"_s)->trigger();
        // Row 1 of 卷帘菜单 opens the age calculator. It copies the surname and birth date from the
        // naming inputs: year 2025 as set, and month 5 and day 6 from today's defaults.
        child<QListWidget>(&w, u"卷帘菜单"_s)->setCurrentRow(1);
        QCOMPARE(child<QLineEdit>(&w, u"编辑框18"_s)->text(), u"王"_s);
        QCOMPARE(child<QLineEdit>(&w, u"编辑框19"_s)->text(), u"2025"_s);
        QCOMPARE(child<QLineEdit>(&w, u"编辑框20"_s)->text(), u"5"_s);
        QCOMPARE(child<QLineEdit>(&w, u"编辑框21"_s)->text(), u"6"_s);

        auto* list = child<QTreeWidget>(&w, u"超级列表框_年龄"_s);
        auto* modify = child<QPushButton>(&w, u"修改"_s);
        QVERIFY(!modify->isEnabled());
        child<QPushButton>(&w, u"添加"_s)->click();
        QCOMPARE(list->topLevelItemCount(), 1);
        // Born on 6 May 2025 and counted to today, 6 May 2026, gives one full year, and 365 days
        // because 2025 is no leap year.
        QCOMPARE(list->topLevelItem(0)->text(1), u"2025年5月6日"_s);
        QCOMPARE(list->topLevelItem(0)->text(3), u"1周岁"_s);
        QCOMPARE(list->topLevelItem(0)->text(5), u"365天"_s);

        lancheng::MessageBox::setNextAnswer(QMessageBox::Ok);
        // Adding the same record again is refused with a prompt and still leaves one row.
        child<QPushButton>(&w, u"添加"_s)->click();
        QCOMPARE(lancheng::MessageBox::shown(), QStringList{u"提示|已存在相同记录"_s});
        QCOMPARE(list->topLevelItemCount(), 1);

        // Selecting a row enables 修改, and renaming rewrites column 0. Deleting the selected row
        // then empties the list and disables 修改 again.
        list->setCurrentItem(list->topLevelItem(0));
        QVERIFY(modify->isEnabled());
        child<QLineEdit>(&w, u"编辑框18"_s)->setText(u"王小明"_s);
        modify->click();
        QCOMPARE(list->topLevelItem(0)->text(0), u"王小明"_s);
        list->setCurrentItem(list->topLevelItem(0));
        child<QPushButton>(&w, u"删除"_s)->click();
        QCOMPARE(list->topLevelItemCount(), 0);
        QVERIFY(!modify->isEnabled());
    }

    void repairDeletesTheQueryStore() {
        MainWindow w;
        waitForStartup(w);
        child<QLineEdit>(&w, u"姓式编辑框"_s)->setText(u"王"_s);
        // This is the high-score query store's path for 王 with today's birth date. A one-byte file
        // is written there so that its removal can be seen.
        const std::string store = lancheng::result_store_path("王", true, false, "2026", "5", "6");
        QVERIFY(lancheng::write_file(store, "x"));
        // Yes opens the repair dialog, and Ok answers the completion message its 修复高分模式数据库 button
        // raises.
        lancheng::MessageBox::setNextAnswer(QMessageBox::Yes);
        w.findChild<QAction*>(u"修复软件"_s)->trigger();
        lancheng::MessageBox::setNextAnswer(QMessageBox::Ok);
        child<QPushButton>(&w, u"修复高分模式数据库"_s)->click();
        QVERIFY(!lancheng::file_exists(store));
        // It says so and ends the program, so no run goes on with the deleted store.
        QCOMPARE(lancheng::MessageBox::shown().last(), u"提示|修复完成，请重打开软件!"_s);
        QVERIFY(!w.isVisible());
    }
};

LANCHENG_UI_TEST(MainWindowTest)
#include "main_window_test.moc"
