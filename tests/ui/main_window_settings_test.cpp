// The inputs the main window keeps between two starts: a settings file as the program has
// always written it restores into every control, and a close writes it back byte for byte,
// whichever pages were opened; every entry changed in the window survives a restart.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QtTest>

#include "app/main_window.h"
#include "base/data_directory.h"
#include "platform/file_io.h"
#include "tests/support/ui_test.h"
#include "widgets/message_box.h"
#include "widgets/today.h"

using lancheng::MainWindow;
using namespace Qt::Literals::StringLiterals;

namespace {

// A settings file written by a close of the window, every key away from its default. The
// fun-tools keys (组合框7/8/15-20, 编辑框9-11) belong to inputs this build does not show.
const std::string kStored =
    "[岚澄宝宝起名软件]\r\n"
    "编辑框1.内容=欧阳\r\n"
    "单选框1.选中=假\r\n"
    "单选框4.选中=真\r\n"
    "编辑框4.内容=王\r\n"
    "编辑框5.内容=小明\r\n"
    "组合框1.现行选中项=1\r\n"
    "组合框2.现行选中项=100\r\n"
    "组合框3.现行选中项=6\r\n"
    "组合框4.现行选中项=14\r\n"
    "组合框7.现行选中项=3\r\n"
    "组合框8.现行选中项=1\r\n"
    "编辑框9.内容=甲\r\n"
    "编辑框10.内容=乙\r\n"
    "编辑框11.内容=丙\r\n"
    "窗口位置=3\r\n"
    "组合框9.现行选中项=1\r\n"
    "组合框10.现行选中项=38\r\n"
    "组合框11.现行选中项=1\r\n"
    "组合框13.现行选中项=28\r\n"
    "组合框14.现行选中项=24\r\n"
    "组合框18.现行选中项=50\r\n"
    "组合框21.现行选中项=11\r\n"
    "组合框22.现行选中项=30\r\n"
    "组合框23.现行选中项=23\r\n"
    "组合框15.现行选中项=70\r\n"
    "组合框16.现行选中项=2\r\n"
    "组合框17.现行选中项=3\r\n"
    "组合框19.现行选中项=4\r\n"
    "组合框20.现行选中项=5\r\n"
    "编辑框3.内容=Eva\r\n"
    "二字名提示模式=真\r\n";

// What the window shows of kStored: the control and its text (a list's chosen item, a box's
// text, "checked" for a checked radio button or menu item).
struct Shown {
    // One row of kShown: control is the object name looked up with findChild, and value is the
    // text shownValue must report for it.
    QString control, value;
};
// Each value follows from kStored's index into the list's own items. 组合框2=100 is 2013 in a list
// starting at 1913, and 组合框3=6 is 7 in a list starting at 1. 组合框_时 is stored as 组合框14, so its 24
// picks the last item, 未知.
const Shown kShown[] = {
    {u"姓式编辑框"_s, u"欧阳"_s},
    {u"单选框女"_s, u"checked"_s},
    {u"单选框二字"_s, u"checked"_s},
    {u"组合框个数"_s, u"二字"_s},
    {u"编辑框4"_s, u"王"_s},
    {u"编辑框5"_s, u"小明"_s},
    {u"组合框1"_s, u"女"_s},
    {u"组合框2"_s, u"2013"_s},
    {u"组合框3"_s, u"7"_s},
    {u"组合框4"_s, u"15"_s},
    {u"组合框9"_s, u"预产期"_s},
    {u"组合框_年"_s, u"2008"_s},
    {u"组合框_月"_s, u"2"_s},
    {u"组合框_日"_s, u"29"_s},
    {u"组合框_时"_s, u"未知"_s},
    {u"组合框18"_s, u"2020"_s},
    {u"组合框21"_s, u"12"_s},
    {u"组合框22"_s, u"31"_s},
    {u"组合框23"_s, u"23"_s},
    {u"编辑框3"_s, u"Eva"_s},
    {u"非高分模式时提醒"_s, u"checked"_s},
};

// Reads the settings file whole, as stored. A failed read returns a marker that no expected
// content equals, so the comparison fails and prints it.
std::string settingsBytes() {
    std::string bytes;
    if (!lancheng::read_file(lancheng::settings_file(), bytes)) return "(unreadable)";
    return bytes;
}

// Finds a control by object name among all descendants of w, actions included, and renders its
// state as text. Each miss returns its own bracketed marker, so a failure message shows which
// lookup went wrong.
QString shownValue(QObject* w, const QString& name) {
    QObject* c = w->findChild<QObject*>(name);
    if (!c) return u"(no control)"_s;
    if (auto* list = qobject_cast<QComboBox*>(c)) return list->currentText();
    if (auto* edit = qobject_cast<QLineEdit*>(c)) return edit->text();
    if (auto* radio = qobject_cast<QRadioButton*>(c))
        return radio->isChecked() ? u"checked"_s : u"unchecked"_s;
    if (auto* action = qobject_cast<QAction*>(c))
        return action->isChecked() ? u"checked"_s : u"unchecked"_s;
    return u"(unknown control)"_s;
}

// Every page in turn, as the user reaches them.
void visitEveryPage(MainWindow& w) {
    // Pages other than the naming page are built when first shown, so their controls exist, and
    // carry restored values, only after this walk.
    for (auto page : {MainWindow::Page::Classic, MainWindow::Page::Bazi, MainWindow::Page::Scoring,
                      MainWindow::Page::HighScore, MainWindow::Page::Tools,
                      MainWindow::Page::Combination, MainWindow::Page::Naming})
        w.showPage(page);
}

}  // namespace

class MainWindowSettingsTest : public QObject {
    Q_OBJECT
  private slots:
    // Each test starts without a settings file and with today fixed at 6 May 2026, so values that
    // follow today come out the same every run. The startup fetch is reset to an empty function
    // and the recorded message boxes are cleared, keeping one test's setup out of the next.
    void init() {
        lancheng::establish_data_directory();
        lancheng::remove_file(lancheng::settings_file());
        lancheng::setToday(QDate(2026, 5, 6));
        MainWindow::setStartupFetch({});
        lancheng::MessageBox::clearShown();
    }

    // The round trip runs twice. Once the lazily built pages stay unbuilt, checking that the
    // entries of controls never created still come out as they were read; once every page is built
    // and checked against kShown.
    void storedSettingsRestoreAndAreWrittenBackAsTheyWere_data() {
        QTest::addColumn<bool>("visitPages");
        QTest::newRow("pages left unopened") << false;
        QTest::newRow("every page opened") << true;
    }
    void storedSettingsRestoreAndAreWrittenBackAsTheyWere() {
        QFETCH(bool, visitPages);
        // The file is written before the window is constructed, because the window reads it as it
        // comes up.
        QVERIFY(lancheng::write_file(lancheng::settings_file(), kStored));
        {
            MainWindow w;
            w.showRestored();
            QTRY_VERIFY_WITH_TIMEOUT(w.startupFinished(), 5000);
            // The stored 窗口位置=3 must bring the window up maximized through showRestored.
            QVERIFY(w.isMaximized());
            if (visitPages) {
                visitEveryPage(w);
                // The failure message names the control and what it actually shows.
                for (const Shown& s : kShown)
                    QVERIFY2(shownValue(&w, s.control) == s.value,
                             qPrintable(s.control + u": "_s + shownValue(&w, s.control)));
            }
            // Closing writes the settings; the enclosing block then destroys the window before the
            // file is compared.
            w.close();
        }
        // Byte equality also covers the CRLF line ends, the key order and the fun-tools keys no
        // shown control holds, all of which must come back as they were read.
        QCOMPARE(settingsBytes(), kStored);
    }

    // A first start writes the defaults, the keys in the order the program has always used.
    void aFirstStartWritesTheDefaults() {
        {
            // The window is never shown, yet closing it still writes the file.
            MainWindow w;
            QTRY_VERIFY_WITH_TIMEOUT(w.startupFinished(), 5000);
            w.close();
        }
        // The defaults match the first-start values: 组合框2=68 is 1981 in a list from 1913, 单选框1 is
        // checked and 单选框4 is not. The 二字名提示模式 line that ends kStored is absent here.
        QCOMPARE(settingsBytes(), std::string("[岚澄宝宝起名软件]\r\n"
                                              "编辑框1.内容=\r\n"
                                              "单选框1.选中=真\r\n"
                                              "单选框4.选中=假\r\n"
                                              "编辑框4.内容=\r\n"
                                              "编辑框5.内容=\r\n"
                                              "组合框1.现行选中项=0\r\n"
                                              "组合框2.现行选中项=68\r\n"
                                              "组合框3.现行选中项=0\r\n"
                                              "组合框4.现行选中项=0\r\n"
                                              "组合框7.现行选中项=0\r\n"
                                              "组合框8.现行选中项=0\r\n"
                                              "编辑框9.内容=\r\n"
                                              "编辑框10.内容=\r\n"
                                              "编辑框11.内容=\r\n"
                                              "窗口位置=0\r\n"
                                              "组合框9.现行选中项=0\r\n"
                                              "组合框10.现行选中项=56\r\n"
                                              "组合框11.现行选中项=4\r\n"
                                              "组合框13.现行选中项=5\r\n"
                                              "组合框14.现行选中项=0\r\n"
                                              "组合框18.现行选中项=56\r\n"
                                              "组合框21.现行选中项=4\r\n"
                                              "组合框22.现行选中项=5\r\n"
                                              "组合框23.现行选中项=0\r\n"
                                              "组合框15.现行选中项=68\r\n"
                                              "组合框16.现行选中项=0\r\n"
                                              "组合框17.现行选中项=0\r\n"
                                              "组合框19.现行选中项=0\r\n"
                                              "组合框20.现行选中项=0\r\n"
                                              "编辑框3.内容=\r\n"));
    }

    // Every entry the window shows, changed there, comes back after a restart.
    void everyShownEntrySurvivesARestart() {
        {
            MainWindow w;
            QTRY_VERIFY_WITH_TIMEOUT(w.startupFinished(), 5000);
            // Every page is built so each control in kShown exists before it is set.
            visitEveryPage(w);
            for (const Shown& s : kShown) {
                QObject* c = w.findChild<QObject*>(s.control);
                QVERIFY2(c, qPrintable(s.control));
                // A list takes the index of the wanted text. A radio button is clicked and the
                // reminder action is triggered, each turning on from its default, since the
                // restart must show them checked.
                if (auto* list = qobject_cast<QComboBox*>(c))
                    list->setCurrentIndex(list->findText(s.value));
                else if (auto* edit = qobject_cast<QLineEdit*>(c))
                    edit->setText(s.value);
                else if (auto* radio = qobject_cast<QRadioButton*>(c))
                    radio->click();
                else if (auto* action = qobject_cast<QAction*>(c))
                    action->trigger();
            }
            // The window is maximized before the close so the restart can be checked for restoring
            // it.
            w.showMaximized();
            w.close();
        }
        // The second window is built only after the first was destroyed at the end of the block,
        // so it reads the file that the first close wrote.
        MainWindow w;
        w.showRestored();
        QVERIFY(w.isMaximized());
        visitEveryPage(w);
        for (const Shown& s : kShown)
            QVERIFY2(shownValue(&w, s.control) == s.value,
                     qPrintable(s.control + u": "_s + shownValue(&w, s.control)));
        // Startup is awaited last, so the restored values above are checked while the startup task
        // may still be running and must not depend on it.
        QTRY_VERIFY_WITH_TIMEOUT(w.startupFinished(), 5000);
    }
};

LANCHENG_UI_TEST(MainWindowSettingsTest)
#include "main_window_settings_test.moc"
