/*
 * Drives the main window's name-scoring page and the score window through their widgets: a test
 * types names, clicks a button, then checks the text shown, the report files written, the messages
 * recorded and the state of the button. init runs before each test and removes the settings file
 * and the three report files, clears the startup fetch and empties the recorded messages, so no
 * test sees another's files or messages. Tests that build a MainWindow wait for startupFinished
 * before touching the scoring page. MessageBox records each message as "caption|text" and answers
 * from a preset answer, so a click never waits on a dialog.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "app/main_window.h"
#include "base/data_directory.h"
#include "numerology/ui/result_viewer.h"
#include "numerology/ui/score_window.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tests/support/ui_test.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"

using lancheng::MainWindow;
using lancheng::MessageBox;
using lancheng::ScoreWindow;
using namespace Qt::Literals::StringLiterals;

namespace {

// Joins the data subdirectory and a report file name by plain concatenation; no separator is added
// here.
std::string report_file(const char* name) {
    return lancheng::data_subdirectory() + name;
}

// The report bytes pass through to_utf8 before becoming a QString, so their Chinese text can be
// compared with the u""_s literals used in the checks.
QString file_text(const std::string& path) {
    std::string bytes;
    lancheng::read_file(path, bytes);
    return QString::fromStdString(lancheng::to_utf8(bytes));
}

}  // namespace

class ScoringTest : public QObject {
    Q_OBJECT
  private slots:
    // Setting an empty startup fetch means no parameter record is supplied unless a test installs
    // one, as buttonRefusals does.
    void init() {
        lancheng::establish_data_directory();
        lancheng::remove_file(lancheng::settings_file());
        for (const char* f : {"NamePf.htm", "NamePf2011.htm", "NamePf.txt"})
            lancheng::remove_file(report_file(f));
        MainWindow::setStartupFetch({});
        MessageBox::clearShown();
    }

    // Blanks typed around and inside the names are expected to be stripped from the fields
    // themselves: " 王" becomes "王" and "小 明" becomes "小明".
    void scoringANameWritesAndShowsTheReport() {
        MainWindow w;
        QTRY_VERIFY(w.startupFinished());
        w.page(MainWindow::Page::Scoring);
        w.findChild<QLineEdit*>(u"编辑框4"_s)->setText(u" 王"_s);
        w.findChild<QLineEdit*>(u"编辑框5"_s)->setText(u"小 明"_s);
        auto* button = w.findChild<QPushButton*>(u"按钮2"_s);

        // The window is modal: look at it from a timer while it runs, then close it.
        QString shown_html;
        QString caption_while_open;
        // button->click() returns only once the modal score window has closed, so this timer,
        // firing every 20 ms inside that modal loop, is what inspects the window and then closes
        // it.
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&] {
            auto* window = qobject_cast<ScoreWindow*>(QApplication::activeModalWidget());
            // Ticks are ignored until the active modal widget is a ScoreWindow whose first view
            // has content, so the captured caption and text come from a loaded report.
            if (!window || window->view(0)->isBlank()) return;
            // The button caption is read while the window is still open, which is the only time it
            // shows "请稍等..."; after the click it must read "名字评分" again.
            caption_while_open = button->text();
            shown_html = window->view(0)->toPlainText();
            window->close();
        });
        poll.start();
        button->click();
        // Stopped only after click() has returned, that is after the window was closed from the
        // callback.
        poll.stop();

        QCOMPARE(w.findChild<QLineEdit*>(u"编辑框4"_s)->text(), u"王"_s);
        QCOMPARE(w.findChild<QLineEdit*>(u"编辑框5"_s)->text(), u"小明"_s);
        QCOMPARE(caption_while_open, u"请稍等..."_s);
        QCOMPARE(button->text(), u"名字评分"_s);
        QVERIFY(button->isEnabled());
        // Each of the three report files must exist after a successful scoring.
        for (const char* f : {"NamePf.htm", "NamePf2011.htm", "NamePf.txt"})
            QVERIFY2(lancheng::file_exists(report_file(f)), f);
        // The view shows the page written to "NamePf.htm".
        for (const QString& part : {u"王"_s, u"小"_s, u"明"_s, u"总格"_s})
            QVERIFY2(shown_html.contains(part), qPrintable(part));
        // The same word found in the view and in NamePf.htm ties what was shown to the file
        // written.
        QVERIFY(file_text(report_file("NamePf.htm")).contains(u"总格"_s));
    }

    // For each of three sizes, the tab widget and the first report view must end inside the
    // window's width.
    void reportViewsStayInsideTheWindowWhenResized() {
        lancheng::ScoreWindow window(lancheng::ScoringInput{"李", "沐阳", 2012, 5, 6});
        window.show();
        for (const QSize size : {QSize(900, 720), QSize(640, 420), QSize(1200, 900)}) {
            window.resize(size);
            // Lets the resize and relayout take effect before any geometry is read.
            QApplication::processEvents();
            auto* tabs = window.findChild<QTabWidget*>(u"选择夹1"_s);
            // right() is the last pixel column, so it must be strictly below the window width.
            QVERIFY(tabs->geometry().right() < window.width());
            const QWidget* page = window.view(0);
            QVERIFY(page->width() <= tabs->width());
            // Maps the view's right-most pixel into window coordinates, catching a view that fits
            // the tab widget's width but is placed past the window's edge.
            QVERIFY(page->mapTo(&window, QPoint(page->width() - 1, 0)).x() < window.width());
        }
    }

    // Each row gives the startup record, the surname and given name typed, and the one message
    // expected. The first three rows share a record; the last has none, which must yield the
    // connection-failure prompt.
    void buttonRefusals_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("message");
        const QString record = u"继续/4/1,3,/x{|}y/|\\1\\2\\3\\5\\格"_s;
        QTest::newRow("death character")
            << record << u"王"_s << u"死"_s << u"评分结果|您输入的名字得分为:0分"_s;
        QTest::newRow("in the surname")
            << record << u"死王"_s << u"明"_s << u"评分结果|您输入的名字得分为:0分"_s;
        QTest::newRow("empty given name")
            << record << u"王"_s << u"  "_s << u"提示|请输入完整的姓名"_s;
        QTest::newRow("no parameters")
            << QString() << u"王"_s << u"明"_s << u"提示|连接服务器失败,请检查您的网络!"_s;
    }
    void buttonRefusals() {
        QFETCH(QString, record);
        QFETCH(QString, surname);
        QFETCH(QString, given);
        QFETCH(QString, message);
        // The record is converted to GBK bytes; the lambda captures them by value, so the fetch
        // still holds them after this test function returns.
        const std::string bytes = lancheng::toGbk(record);
        MainWindow::setStartupFetch([bytes] { return bytes; });
        MainWindow w;
        QTRY_VERIFY(w.startupFinished());
        w.page(MainWindow::Page::Scoring);
        w.findChild<QLineEdit*>(u"编辑框4"_s)->setText(surname);
        w.findChild<QLineEdit*>(u"编辑框5"_s)->setText(given);
        // A preset answer lets the message box be recorded without waiting for the user.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        w.findChild<QPushButton*>(u"按钮2"_s)->click();
        // Exactly one message, no report written, and the button enabled again afterwards.
        QCOMPARE(MessageBox::shown(), QStringList{message});
        QVERIFY(!lancheng::file_exists(report_file("NamePf.htm")));
        QVERIFY(w.findChild<QPushButton*>(u"按钮2"_s)->isEnabled());
    }

    // A one-character surname and a one-character given name leave tabs 2 and 4 as "-". Choosing
    // either of them is turned back: from tab 3, selecting 2 leaves 3 current, and so does
    // selecting 4.
    void singleCharacterTabsAreSkipped() {
        ScoreWindow window({"王", "明", 2008, 9, 10});
        window.show();
        QTabWidget* tabs = window.tabs();
        QCOMPARE(tabs->tabText(1), u"王"_s);
        QCOMPARE(tabs->tabText(2), u"-"_s);
        QCOMPARE(tabs->tabText(3), u"明"_s);
        QCOMPARE(tabs->tabText(4), u"-"_s);
        // Start from the real character tab so the refused moves have a known tab to return to.
        tabs->setCurrentIndex(3);
        tabs->setCurrentIndex(2);
        QCOMPARE(tabs->currentIndex(), 3);
        tabs->setCurrentIndex(4);
        QCOMPARE(tabs->currentIndex(), 3);
        // The report in view 0 fills later, so QTRY waits for it.
        QTRY_VERIFY(!window.view(0)->isBlank());
    }

    // With a two-character surname every tab holds a character, and character and surname pages
    // load only when first selected; zero year, month and day are accepted here.
    void characterAndSurnameTabsLoadOnFirstSelection() {
        ScoreWindow window({"欧阳", "子轩", 0, 0, 0});
        window.show();
        QTabWidget* tabs = window.tabs();
        QCOMPARE(tabs->tabText(1), u"欧"_s);
        QCOMPARE(tabs->tabText(2), u"阳"_s);
        QCOMPARE(tabs->tabText(4), u"轩"_s);
        // View 4 stays blank until its tab has been selected.
        QVERIFY(window.view(4)->isBlank());
        auto* dictionary = window.findChild<QPushButton*>(u"按钮4"_s);
        // The dictionary button follows the current tab: disabled on the report tab, enabled on a
        // character tab.
        QVERIFY(!dictionary->isEnabled());  // the report tab has no character
        tabs->setCurrentIndex(4);
        QVERIFY(dictionary->isEnabled());
        dictionary->click();
        auto* opened = window.findChild<QWidget*>(u"新华字典"_s);
        QVERIFY(opened && opened->isVisible());
        // Selecting tab 4 has loaded its character page, which includes 康熙笔画 and 軒.
        QVERIFY(window.view(4)->toPlainText().contains(u"康熙笔画"_s));
        QVERIFY(window.view(4)->toPlainText().contains(u"軒"_s));
        QVERIFY(window.view(5)->isBlank());
        tabs->setCurrentIndex(5);
        QVERIFY(window.view(5)->toPlainText().contains(u"欧阳"_s));
        QTRY_VERIFY(!window.view(0)->isBlank());
    }

    // Two paths to a ResultViewer: forWorkingPage shows tmp.htm from the given folder under the
    // title 评分结果 and calls the callback when closed; the 今日运势 button opens one titled with the
    // trimmed full name and "_今日运势".
    void resultViewers() {
        const std::string folder = lancheng::data_subdirectory();
        QVERIFY(lancheng::write_file(folder + "tmp.htm", "<p>运势页</p>"));
        bool closed = false;
        // The callback sets closed, checked after first->close().
        auto* first = lancheng::ResultViewer::forWorkingPage(
            folder, [&] { closed = true; }, nullptr);
        QCOMPARE(first->windowTitle(), u"评分结果"_s);
        QCOMPARE(first->view()->toPlainText(), u"运势页"_s);
        first->close();
        QVERIFY(closed);

        MainWindow w;
        QTRY_VERIFY(w.startupFinished());
        w.page(MainWindow::Page::Scoring);
        // The trailing blank is expected to be stripped from the field as well as from the
        // viewer's title.
        w.findChild<QLineEdit*>(u"编辑框4"_s)->setText(u"王 "_s);
        w.findChild<QLineEdit*>(u"编辑框5"_s)->setText(u"小明"_s);
        w.findChild<QPushButton*>(u"今日运势"_s)->click();
        auto* second = w.findChild<lancheng::ResultViewer*>();
        QVERIFY(second);
        QCOMPARE(second->windowTitle(), u"王小明_今日运势"_s);
        QCOMPARE(w.findChild<QLineEdit*>(u"编辑框4"_s)->text(), u"王"_s);
        QVERIFY(w.findChild<QPushButton*>(u"今日运势"_s)->isEnabled());
    }

    // Each row pairs the English name typed with the expected start of the one message; blanks and
    // digits are dropped from the name shown, and input with no letters at all gives the error
    // prompt.
    void englishNameReading_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("moves on from 28") << u"Eva"_s << u"您用英文名Eva测得结果如下|"_s;
        QTest::newRow("blanks and digits dropped")
            << u"B o b 7"_s << u"您用英文名Bob测得结果如下|"_s;
        QTest::newRow("no letters") << u"123"_s << u"提示|您输入的英位名有误,请检查"_s;
    }
    // After the click, exactly one message must have been shown, and the button must be enabled
    // again.
    void englishNameReading() {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        MainWindow w;
        QTRY_VERIFY(w.startupFinished());
        w.page(MainWindow::Page::Scoring);
        w.findChild<QLineEdit*>(u"编辑框3"_s)->setText(name);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        w.findChild<QPushButton*>(u"按钮19"_s)->click();
        QCOMPARE(MessageBox::shown().size(), 1);
        // Only the start of the message is compared; on failure the whole message is printed.
        QVERIFY2(MessageBox::shown().first().startsWith(shown),
                 qPrintable(MessageBox::shown().first()));
        QVERIFY(w.findChild<QPushButton*>(u"按钮19"_s)->isEnabled());
    }
};

LANCHENG_UI_TEST(ScoringTest)
#include "scoring_test.moc"
