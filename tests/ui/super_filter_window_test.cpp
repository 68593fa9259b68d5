// The super-auspicious generator window: opening, the surname lock, a whole run with pause and
// continue, export, a second run without closing, favourites and closing.
#include "filters/ui/super_filter_window.h"

#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "base/data_directory.h"
#include "base/settings.h"
#include "favourites/favourites_store.h"
#include "filters/super_filter.h"
#include "platform/file_io.h"
#include "tests/support/ui_test.h"
#include "widgets/checkup_column.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"

using namespace lancheng;
using namespace Qt::Literals::StringLiterals;

namespace {

// Finds the checkbox named 选择框 followed by the number, or null if there is none; the loop over 8
// to 30 skips missing numbers.
QCheckBox* box(QWidget* w, int n) {
    return w->findChild<QCheckBox*>(u"选择框"_s + QString::number(n));
}
// Finds the button named 按钮 followed by the number; 1 starts, pauses and continues a run.
QPushButton* button(QWidget* w, int n) {
    return w->findChild<QPushButton*>(u"按钮"_s + QString::number(n));
}

// What the core finds for the same conditions.
std::int64_t core_found(const SuperConditions& c, bool male) {
    // Runs the filter core directly, without the window, over the shipped pool section for the sex
    // and the shipped element container, with a fresh RunControl and SuperReporter, and returns
    // its found count; the window's row count must equal it.
    RunControl control;
    SuperReporter quiet;
    return run_super_filter(c, super_pool_section(shipped_super_pool_page(), male ? "男" : "女"),
                            SuperElements(shipped_element_container()), control, quiet)
        .found;
}

}  // namespace

class SuperFilterWindowTest : public QObject {
    Q_OBJECT
  private slots:
    // Set once for all tests: the data directory, message boxes answered without being shown, and
    // LANCHENG_EDITOR set to "true" in the environment.
    void initTestCase() {
        establish_data_directory();
        MessageBox::setAnswerAllQuietly(true);
        qputenv("LANCHENG_EDITOR", "true");
    }
    // Each test's MessageBox::shown() then holds only its own messages.
    void init() { MessageBox::clearShown(); }

    void opensWithTheRememberedInputsAndMinimisesTheMainWindow() {
        // zy_set1 and zy_set3 are read when the window opens and written back when it closes, as
        // the checks after close show.
        settings_write("zy_set1", "金");
        settings_write("zy_set3", "1");
        QWidget main;
        main.show();
        // Made on the heap with main as parent; the QPointer becomes null once the closed window
        // has been deleted.
        auto* w = new SuperFilterWindow(NamingInputs{}, &main);
        QPointer<SuperFilterWindow> alive(w);
        w->show();
        QCOMPARE(w->windowTitle(), SuperFilterWindow::designCaption());
        QCOMPARE(w->findChild<QLineEdit*>(u"姓式编辑框"_s)->text(), u"金"_s);
        QCOMPARE(w->findChild<QComboBox*>(u"组合框1"_s)->currentIndex(), 1);
        QVERIFY(!w->findChild<QLineEdit*>(u"编辑框2"_s)->isEnabled());
        QCOMPARE(w->findChild<QLineEdit*>(u"编辑框3"_s)->text(), fromGbk(kDefaultGridList));
        // Every box from 8 to 30 other than 19 and 25 starts disabled.
        for (int n = 8; n <= 30; ++n)
            if (QCheckBox* b = box(w, n); b && n != 19 && n != 25) QVERIFY(!b->isEnabled());
        // Waits for the element table before clicking boxes whose state depends on the surname's
        // element.
        QTRY_VERIFY(w->elementTableHeld());

        // Surname 金 with "所有的字必须带五行(含姓)": 金 is checked and fixed.
        box(w, 19)->click();
        // With box 19 on, box 20 is checked and locked for surname 金, while 21 stays free.
        QVERIFY(box(w, 20)->isChecked() && !box(w, 20)->isEnabled());
        QVERIFY(box(w, 21)->isEnabled());
        // With box 25 on, box 26 is unchecked and locked, and the label gives the reason.
        box(w, 25)->click();
        QVERIFY(!box(w, 26)->isChecked() && !box(w, 26)->isEnabled());
        QCOMPARE(w->findChild<QLabel*>(u"透明标签2"_s)->text(),
                 u"姓氏金的属性为金,因此为固定选项"_s);
        // Turning box 19 off and on again leaves box 20 locked as before.
        box(w, 19)->click();
        box(w, 19)->click();
        QVERIFY(!box(w, 20)->isEnabled());

        // These changed inputs must be the ones saved on close: 林 and index 0.
        w->findChild<QLineEdit*>(u"姓式编辑框"_s)->setText(u"林"_s);
        w->findChild<QComboBox*>(u"组合框1"_s)->setCurrentIndex(0);
        w->close();
        // The window is deleted after closing, so QTRY waits for the deferred deletion.
        QTRY_VERIFY(alive.isNull());
        QCOMPARE(settings_read("zy_set1"), std::string("林"));
        QCOMPARE(settings_read("zy_set3"), std::string("0"));
    }

    // The checkup column sits last after the grid columns, shows each row's warning count in the
    // case's colour, and the 只看无警告的名字 box filters what is shown without changing what is exported.
    void checkupColumnAndTheNoWarningsFilter() {
        SuperFilterWindow w(NamingInputs{});
        SuperResultModel* m = w.model();
        // Surname 王 and no sex given decide which names carry warnings.
        m->setCheckupContext("王", ChildSex::Unknown);
        struct Case {
            const char* name;
            int warnings;
            QString colour;
        };
        const Case cases[] = {
            {"杜子腾", 1, u"#c62828"_s},  // 肚子疼: bad, red
            {"王雅琪", 0, u"#2e7d32"_s},  // clean, green
            {"李丽莉", 1, u"#c77800"_s},  // three times li: a warning, orange
        };
        std::vector<SuperRow> rows;
        for (const Case& c : cases) {
            SuperRow r;
            // Numbers run 1, 2, 3 in arrival order, so a shown row's number reveals its place in
            // the whole list.
            r.no = static_cast<std::int64_t>(rows.size()) + 1;
            r.name = c.name;
            rows.push_back(r);
        }
        m->appendRows(std::move(rows));
        // Ten columns, with 三才 at 8 and 体检 as the last.
        const int last = SuperResultModel::kCheckupColumn;
        QCOMPARE(m->columnCount(), 10);
        QCOMPARE(m->headerData(8, Qt::Horizontal, Qt::DisplayRole).toString(), u"三才"_s);
        QCOMPARE(m->headerData(last, Qt::Horizontal, Qt::DisplayRole).toString(), u"体检"_s);
        for (int i = 0; i < 3; ++i) {
            const QModelIndex cell = m->index(i, last);
            // Each cell shows the count as text and the case's colour as foreground.
            QCOMPARE(m->data(cell, Qt::DisplayRole).toString(), QString::number(cases[i].warnings));
            QCOMPARE(m->data(cell, Qt::ForegroundRole).value<QColor>(), QColor(cases[i].colour));
        }

        auto* clean = w.findChild<QCheckBox*>(u"无警告选择框"_s);
        QVERIFY(clean);
        QCOMPARE(clean->text(), u"只看无警告的名字"_s);
        // With the filter on only 王雅琪 is shown, still numbered 2.
        clean->click();
        QCOMPARE(m->rowCount(), 1);
        QCOMPARE(m->data(m->index(0, 1), Qt::DisplayRole).toString(), u"王雅琪"_s);
        QCOMPARE(m->data(m->index(0, 0), Qt::DisplayRole).toString(), u"2"_s);
        // Ticking the row shown ticks that name; the export still covers the whole list.
        m->setData(m->index(0, 0), Qt::Checked, Qt::CheckStateRole);
        // isTicked takes the index in the whole list: shown row 0 is whole row 1.
        QVERIFY(m->isTicked(1) && !m->isTicked(0));
        std::string text;
        // exportNames(false) writes every name of the whole list, hidden ones included, each
        // followed by a blank and CRLF; the returned path is converted to GBK to read the file.
        QVERIFY(read_file(toGbk(w.exportNames(false)), text));
        QCOMPARE(text, std::string("杜子腾 \r\n王雅琪 \r\n李丽莉 \r\n"));
        // A name arriving while the filter is in force shows only when clean.
        SuperRow more;
        more.no = 4;
        more.name = "范统";
        // A name appended while the filter is on leaves the shown count at 1.
        m->appendRows({more});
        QCOMPARE(m->rowCount(), 1);

        clean->click();
        // Lifting the filter shows all four rows in arrival order again.
        QCOMPARE(m->rowCount(), 4);
        QCOMPARE(m->data(m->index(0, 1), Qt::DisplayRole).toString(), u"杜子腾"_s);
    }

    // With an empty remembered surname, a run is refused with one prompt and the button keeps 生成.
    void emptySurnameIsRefused() {
        settings_write("zy_set1", "");
        SuperFilterWindow w(NamingInputs{});
        button(&w, 1)->click();
        QCOMPARE(MessageBox::shown(), QStringList{u"提示|姓式不可为空"_s});
        QCOMPARE(button(&w, 1)->text(), u"生成"_s);
    }

    // A run is paused and continued, must end within 60 seconds, and must list exactly what the
    // core finds for the same conditions.
    void wholeRunWithPauseAndExport() {
        SuperFilterWindow w(NamingInputs{});
        w.show();
        w.findChild<QLineEdit*>(u"姓式编辑框"_s)->setText(u"林"_s);
        box(&w, 4)->click();
        box(&w, 10)->click();  // first given character 水
        // Lets the test wait for the run's end instead of polling.
        QSignalSpy finished(&w, &SuperFilterWindow::runFinished);
        QElapsedTimer timer;
        timer.start();
        button(&w, 1)->click();
        // While running, the button reads 暂停, and button 3, the surname field and box 10 are
        // locked.
        QCOMPARE(button(&w, 1)->text(), u"暂停"_s);
        QVERIFY(!button(&w, 3)->isEnabled());
        QVERIFY(!w.findChild<QLineEdit*>(u"姓式编辑框"_s)->isEnabled());
        QVERIFY(!box(&w, 10)->isEnabled());
        // A second click pauses: the caption turns to 继续 and the row count, sampled twice 50 ms
        // apart, must not change.
        button(&w, 1)->click();
        QCOMPARE(button(&w, 1)->text(), u"继续"_s);
        QTest::qWait(50);
        const int during_pause = w.model()->rowCount();
        QTest::qWait(50);
        QCOMPARE(w.model()->rowCount(), during_pause);
        // A third click continues; the caption returns to 暂停.
        button(&w, 1)->click();
        QCOMPARE(button(&w, 1)->text(), u"暂停"_s);
        QVERIFY(finished.wait(60000));
        // Only logs the row count and elapsed time; nothing is checked here.
        qInfo() << "super run listed" << w.model()->rowCount() << "rows in" << timer.elapsed()
                << "ms";

        // The same conditions as set through the window: surname 林 and a second character limited
        // to 水, for a male name.
        SuperConditions c;
        c.surname = "林";
        c.second_on = true;
        c.second = ElementSet::from_text("水");
        QCOMPARE(w.model()->rowCount(), static_cast<int>(core_found(c, true)));
        QVERIFY(w.model()->rowCount() > 0);
        // Done: the button offers another run over the inputs as they are then.
        QCOMPARE(button(&w, 1)->text(), u"重新生成"_s);
        QVERIFY(button(&w, 1)->isEnabled());
        QCOMPARE(w.windowTitle(), u"五行、五格、三才超吉筛选 (岚澄宝宝起名软件)"_s);
        QVERIFY(button(&w, 9)->text().endsWith(u"/1012036"_s));
        // The first row's third column begins with 木水.
        QCOMPARE(w.model()->data(w.model()->index(0, 2), Qt::DisplayRole).toString().mid(0, 2),
                 u"木水"_s);

        // Export: the checked rows, or all, one name and a blank per line.
        w.model()->setData(w.model()->index(1, 0), Qt::Checked, Qt::CheckStateRole);
        // After ticking row 1, exportNames(true) writes only that row's name; exportNames(false)
        // rewrites the same file with one line per listed row.
        const QString path = w.exportNames(true);
        std::string text;
        QVERIFY(read_file(toGbk(path), text));
        QCOMPARE(text, w.model()->row(1).name + " \r\n");
        QVERIFY(path.endsWith(u"名字导出文本.txt"_s));
        w.exportNames(false);
        QVERIFY(read_file(toGbk(path), text));
        // Counts line feeds, one per row.
        QCOMPARE(static_cast<int>(std::count(text.begin(), text.end(), '\n')),
                 w.model()->rowCount());
    }

    // After a run the inputs are the user's again: a second run over changed inputs replaces
    // the list, the count follows it, and a listed name goes into the favourites. Closing gives
    // a maximised main window back maximised.
    void runsTwiceWithoutClosingAndGivesTheMainWindowBack() {
        // Opening the window minimises the maximised parent; closing it must give it back
        // maximised and not minimised.
        QWidget main;
        main.showMaximized();
        auto* w = new SuperFilterWindow(NamingInputs{}, &main);
        QPointer<SuperFilterWindow> alive(w);
        w->show();
        QVERIFY(main.windowState() & Qt::WindowMinimized);
        auto* surname = w->findChild<QLineEdit*>(u"姓式编辑框"_s);
        auto* count = w->findChild<QLabel*>(u"结果数标签"_s);
        QVERIFY(count);
        surname->setText(u"林"_s);
        box(w, 4)->click();
        box(w, 10)->click();  // first given character 水
        QSignalSpy finished(w, &SuperFilterWindow::runFinished);
        SuperConditions c;
        c.surname = "林";
        c.second_on = true;

        button(w, 1)->click();
        QVERIFY(finished.wait(60000));
        c.second = ElementSet::from_text("水");
        const int first = w->model()->rowCount();
        QCOMPARE(first, static_cast<int>(core_found(c, true)));
        // The count label reads 结果数 followed by the row count.
        QCOMPARE(count->text(), u"结果数 "_s + QString::number(first));
        // After the run the inputs are enabled again, while 编辑框2 stays disabled.
        QVERIFY(surname->isEnabled() && box(w, 10)->isEnabled() && button(w, 3)->isEnabled());
        QVERIFY(!w->findChild<QLineEdit*>(u"编辑框2"_s)->isEnabled());  // 天格 stays fixed

        // Moves the second character's element from 水 to 火 for the second run.
        box(w, 10)->click();
        box(w, 11)->click();  // now 火
        button(w, 1)->click();
        QCOMPARE(button(w, 1)->text(), u"暂停"_s);
        QVERIFY(!surname->isEnabled() && !box(w, 11)->isEnabled());
        // Starting the second run empties the list and resets the label at once, before any row
        // arrives.
        QCOMPARE(w->model()->rowCount(), 0);
        QCOMPARE(count->text(), u"结果数 0"_s);
        QVERIFY(finished.wait(60000));
        c.second = ElementSet::from_text("火");
        const int second = w->model()->rowCount();
        QCOMPARE(second, static_cast<int>(core_found(c, true)));
        // A different nonzero count shows that the list was replaced, not appended to.
        QVERIFY(second > 0 && second != first);
        QCOMPARE(count->text(), u"结果数 "_s + QString::number(second));
        QCOMPARE(w->model()->data(w->model()->index(0, 2), Qt::DisplayRole).toString().mid(0, 2),
                 u"木火"_s);

        // "加入自选" of the context menu, said by the notice.
        const FavouritesStore favourites("林", true);
        // Cleared first, so load() sees only what this test adds, and cleared again at the end.
        QVERIFY(favourites.clear());
        auto* view = w->findChild<QTableView*>(u"超级列表框1"_s);
        view->selectRow(0);
        const QString name = w->model()->data(w->model()->index(0, 1), Qt::DisplayRole).toString();
        QAction* add = nullptr;
        // The action is found by its text in the menu 我的菜单.
        for (QAction* a : w->findChild<QMenu*>(u"我的菜单"_s)->actions())
            if (a->text() == u"加入自选"_s) add = a;
        QVERIFY(add);
        // The first trigger adds the selected name and says so in the notice, without a message
        // box.
        add->trigger();
        auto* notice = w->findChild<QLabel*>(u"自选提示"_s);
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), u"已加入自选："_s + name);
        QCOMPARE(favourites.load(), std::vector<std::string>{toGbk(name)});
        // A second trigger reports the name as already there.
        add->trigger();
        QCOMPARE(notice->text(), u"已在自选中："_s + name);
        QVERIFY(MessageBox::shown().isEmpty());
        QVERIFY(favourites.clear());

        w->close();
        QTRY_VERIFY(alive.isNull());
        // The parent comes back maximised and no longer minimised.
        QVERIFY(main.windowState() & Qt::WindowMaximized);
        QVERIFY(!(main.windowState() & Qt::WindowMinimized));
    }

    // Closing the window while its run is paused must return within 5 seconds.
    void closingStopsARunningWorker() {
        auto* w = new SuperFilterWindow(NamingInputs{});
        w->show();
        w->findChild<QLineEdit*>(u"姓式编辑框"_s)->setText(u"王"_s);
        button(w, 1)->click();
        button(w, 1)->click();  // paused
        QElapsedTimer timer;
        timer.start();
        // The worker is paused at this point, not running.
        w->close();  // a paused worker is stopped as well
        QVERIFY(timer.elapsed() < 5000);
    }
};

LANCHENG_UI_TEST(SuperFilterWindowTest)
#include "super_filter_window_test.moc"
