/*
 * Drives the main window's Bazi page through its object-named widgets: the birth lists, the
 * toolbar action, the manual-date radio buttons, the Nayin button, the print action, the
 * element-balance part with its choice dialog, and the star-sign table. Before each test, init
 * prepares the data directory, deletes the settings file, fixes today's date and empties the
 * message-box log, so nothing saved by an earlier test reaches the page. The birth 2008-09-10 15h
 * is used throughout, and the expected pillars and element figures are those of that birth.
 */
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QtTest>

#include "app/main_window.h"
#include "base/data_directory.h"
#include "birth/ui/bazi_print_window.h"
#include "birth/ui/element_balance_view.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tests/support/ui_test.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"
#include "widgets/today.h"
#include "widgets/web_viewer.h"

using lancheng::MainWindow;
using lancheng::MessageBox;
using namespace Qt::Literals::StringLiterals;

namespace {

// Returns nullptr when no QComboBox child has that object name.
QComboBox* box(QObject* w, const QString& name) {
    return w->findChild<QComboBox*>(name);
}
// The reading is the plain text of the 八字编辑框 editor, which stays empty until something computes
// it.
QString reading(QObject* w) {
    return w->findChild<QPlainTextEdit*>(u"八字编辑框"_s)->toPlainText();
}

void choose(QObject* w, const QString& name, const QString& item) {
    QComboBox* b = box(w, name);
    // findText returns -1 for an item not in the list, and index -1 clears the selection.
    b->setCurrentIndex(b->findText(item));
    emit b->activated(b->currentIndex());  // as a user's choice does
}

// The main window's birth lists set to 2008-09-10 15h (戊子 辛酉 癸丑 庚申).
void chooseMainBirth(QObject* w) {
    // setCurrentText emits no activated signal, so these choices compute nothing until a page
    // trigger reads them.
    box(w, u"组合框_年"_s)->setCurrentText(u"2008"_s);
    box(w, u"组合框_月"_s)->setCurrentText(u"9"_s);
    box(w, u"组合框_日"_s)->setCurrentText(u"10"_s);
    box(w, u"组合框_时"_s)->setCurrentText(u"15"_s);
}

// Generated pages are stored in the platform code page; to_utf8 converts the bytes before they
// become a QString.
QString file_text(const std::string& path) {
    std::string bytes;
    lancheng::read_file(path, bytes);
    return QString::fromStdString(lancheng::to_utf8(bytes));
}

}  // namespace

class BaziPageTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        lancheng::establish_data_directory();
        // Deleting the settings file keeps saved choices, such as a custom element choice, from
        // carrying over between tests.
        lancheng::remove_file(lancheng::settings_file());
        // Pins the date the widgets treat as today, so date-dependent content does not change from
        // one run to the next.
        lancheng::setToday(QDate(2026, 5, 6));
        MessageBox::clearShown();
    }

    void readingFollowsItsTriggers() {
        MainWindow w;
        w.page(MainWindow::Page::Bazi);  // built, not shown
        // Waits until the window's startup work has finished before the lists are used.
        QTRY_VERIFY(w.startupFinished());
        box(&w, u"组合框_年"_s)->setCurrentText(u"2008"_s);
        box(&w, u"组合框_月"_s)->setCurrentText(u"9"_s);
        box(&w, u"组合框_日"_s)->setCurrentText(u"10"_s);
        box(&w, u"组合框_时"_s)->setCurrentText(u"15"_s);
        // Choosing in the main lists alone computes nothing.
        QCOMPARE(reading(&w), QString());

        w.findChild<QAction*>(u"工具条1.生辰八字"_s)->trigger();
        // The action switches the page stack to index 2.
        QCOMPARE(w.pages()->currentIndex(), 2);
        QVERIFY2(reading(&w).contains(u"八字：戊子 辛酉 癸丑 庚申"_s), qPrintable(reading(&w)));
        QCOMPARE(w.findChild<QLabel*>(u"透明标签53"_s)->text(), u"2008年9月10日15时"_s);
        // While the main lists are in use, the manual year list 组合框18 stays disabled.
        QVERIFY(!box(&w, u"组合框18"_s)->isEnabled());

        // The page is current already; the command still reads again.
        box(&w, u"组合框_时"_s)->setCurrentText(u"未知"_s);
        w.findChild<QAction*>(u"工具条1.生辰八字"_s)->trigger();
        // With the hour 未知, the reading is 所选时间不存在 instead of pillars.
        QCOMPARE(reading(&w), u"所选时间不存在"_s);

        // Manual lists: enabled and read once "手工输入生日" is clicked.
        box(&w, u"组合框18"_s)->setCurrentText(u"2008"_s);
        box(&w, u"组合框21"_s)->setCurrentText(u"9"_s);
        box(&w, u"组合框22"_s)->setCurrentText(u"10"_s);
        box(&w, u"组合框23"_s)->setCurrentText(u"15"_s);
        // Clicking 单选框2 enables the manual lists and reads from them at once.
        w.findChild<QRadioButton*>(u"单选框2"_s)->click();
        QVERIFY(box(&w, u"组合框18"_s)->isEnabled());
        QVERIFY(reading(&w).contains(u"戊子 辛酉 癸丑 庚申"_s));

        // The day list offers the chosen month's days only: a day beyond them moves to the
        // month's last, so the reading is of a date that exists.
        choose(&w, u"组合框22"_s, u"30"_s);
        // Day 30 is chosen first and then February 2008, so the day list shrinks to 29 entries and
        // the day drops to 29, the last day of that month.
        choose(&w, u"组合框21"_s, u"2"_s);
        QCOMPARE(box(&w, u"组合框22"_s)->count(), 29);
        QVERIFY(reading(&w).startsWith(u"公历：2008年2月29日15时"_s));
        // The year 2007 cuts February to 28 days, so day 29 becomes 28.
        choose(&w, u"组合框18"_s, u"2007"_s);
        QCOMPARE(box(&w, u"组合框22"_s)->count(), 28);
        QVERIFY(reading(&w).startsWith(u"公历：2007年2月28日15时"_s));
        // Going back to 2008 restores 29 entries, but the day stays 28 until 29 is chosen again.
        choose(&w, u"组合框18"_s, u"2008"_s);
        choose(&w, u"组合框22"_s, u"29"_s);
        QVERIFY(reading(&w).startsWith(u"公历：2008年2月29日15时"_s));

        // 单选框1 disables the manual lists and reads the main lists again, whose hour is still 未知.
        w.findChild<QRadioButton*>(u"单选框1"_s)->click();
        QVERIFY(!box(&w, u"组合框18"_s)->isEnabled());
        QCOMPARE(reading(&w), u"所选时间不存在"_s);
    }

    void dueDateReadsTheKeptHour() {
        MainWindow w;
        box(&w, u"组合框_年"_s)->setCurrentText(u"2008"_s);
        box(&w, u"组合框_月"_s)->setCurrentText(u"9"_s);
        box(&w, u"组合框_日"_s)->setCurrentText(u"10"_s);
        box(&w, u"组合框_时"_s)->setCurrentText(u"15"_s);
        // Index 1 of 组合框9 disables the hour list, yet the reading still has the hour pillar 庚申
        // from the hour left in it.
        box(&w, u"组合框9"_s)->setCurrentIndex(1);
        QVERIFY(!box(&w, u"组合框_时"_s)->isEnabled());
        w.showPage(MainWindow::Page::Bazi);
        QVERIFY(reading(&w).contains(u"庚申"_s));
        // The page is shown before waiting, so it is read while startup may still be running.
        QTRY_VERIFY(w.startupFinished());
    }

    void nayinPageAndPrintWindowUseTheReading() {
        MainWindow w;
        QTRY_VERIFY(w.startupFinished());
        chooseMainBirth(&w);
        w.showPage(MainWindow::Page::Bazi);
        w.findChild<QPushButton*>(u"甲子纳音"_s)->click();
        // The Nayin button writes jzny.htm under the data root, and that page must hold exactly
        // one 公历： line, the one for the chosen date.
        const QString page = file_text(lancheng::data_root() + "jzny.htm");
        QCOMPARE(page.count(u"公历："_s), 1);
        QVERIFY(page.contains(u"公历：2008年9月10日15时"_s));
        QVERIFY(page.contains(u"霹雳火"_s));  // 戊子
        // The same page is shown in a WebViewer child of the main window, titled 甲子纳音.
        auto* viewer = w.findChild<lancheng::WebViewer*>();
        QVERIFY(viewer);
        QCOMPARE(viewer->windowTitle(), u"甲子纳音"_s);
        QVERIFY(viewer->view()->toPlainText().contains(u"霹雳火"_s));

        // The print action opens a BaziPrintWindow as a child that shows the same pillars.
        w.findChild<QAction*>(u"打印生辰八字"_s)->trigger();
        auto* print = w.findChild<lancheng::BaziPrintWindow*>();
        QVERIFY(print);
        QVERIFY(print->view()->toPlainText().contains(u"戊子 辛酉 癸丑 庚申"_s));
    }

    // The part "日主与喜用神" follows the reading, and a parent's own elements replace the
    // computed ones on the page, in the print window and in the settings.
    void dayMasterPartAndCustomElements() {
        MainWindow w;
        QTRY_VERIFY(w.startupFinished());
        chooseMainBirth(&w);
        w.showPage(MainWindow::Page::Bazi);
        auto* part = w.findChild<lancheng::ElementBalanceView*>(u"日主与喜用神"_s);
        QVERIFY(part && !part->isHidden());
        // Five values in tenths, one per bar, two of them zero for this birth.
        QCOMPARE(part->bars()->tenths(), (std::array<int, 5>{47, 0, 26, 0, 17}));
        auto label = [&](const QString& name) { return part->findChild<QLabel*>(name)->text(); };
        QVERIFY2(label(u"日主强弱"_s).startsWith(u"日主：水　身强"_s),
                 qPrintable(label(u"日主强弱"_s)));
        QCOMPARE(label(u"喜用神"_s), u"喜用神：木火　忌神：金"_s);

        // 自定喜用神 opens an ElementChoiceDialog as a child of the part; 喜用神木 is unticked because no
        // custom choice has been saved yet.
        part->findChild<QPushButton*>(u"自定喜用神"_s)->click();
        auto* dialog = part->findChild<lancheng::ElementChoiceDialog*>();
        QVERIFY(dialog);
        QVERIFY(dialog->findChild<QCheckBox*>(u"喜用神木"_s)->isChecked() == false);
        // Ticking 水 as favourable and 火 as avoided, then pressing 确定, marks the label （自定） and
        // saves the choice in the settings.
        dialog->findChild<QCheckBox*>(u"喜用神水"_s)->click();
        dialog->findChild<QCheckBox*>(u"忌神火"_s)->click();
        dialog->findChild<QPushButton*>(u"确定"_s)->click();
        QCOMPARE(label(u"喜用神"_s), u"喜用神：水　忌神：火（自定）"_s);
        QCOMPARE(lancheng::saved_element_choice(), (lancheng::ElementChoice{"水", "火"}));
        // The print window uses the saved custom choice as well.
        w.findChild<QAction*>(u"打印生辰八字"_s)->trigger();
        auto* print = w.findChild<lancheng::BaziPrintWindow*>();
        QVERIFY(print);
        const QString printed = print->view()->toPlainText();
        QVERIFY2(printed.contains(u"喜用神：水"_s) && printed.contains(u"忌神：火（自定）"_s),
                 qPrintable(printed));

        // Reopening the dialog shows the saved ticks, and 按八字计算 restores the computed 木火 and 金.
        part->findChild<QPushButton*>(u"自定喜用神"_s)->click();
        dialog = part->findChild<lancheng::ElementChoiceDialog*>();
        QVERIFY(dialog->findChild<QCheckBox*>(u"喜用神水"_s)->isChecked());
        dialog->findChild<QPushButton*>(u"按八字计算"_s)->click();
        QCOMPARE(label(u"喜用神"_s), u"喜用神：木火　忌神：金"_s);

        // A reading that fails clears the part.
        box(&w, u"组合框_时"_s)->setCurrentText(u"未知"_s);
        w.findChild<QAction*>(u"工具条1.生辰八字"_s)->trigger();
        // A failed reading sets all five bars to zero and empties the label.
        QCOMPARE(part->bars()->tenths(), (std::array<int, 5>{}));
        QCOMPARE(label(u"喜用神"_s), QString());
    }

    void starSignTable() {
        MainWindow w;
        QTRY_VERIFY(w.startupFinished());
        // The table is shown through MessageBox, which records its text; the prepared Ok answer
        // closes it without any user.
        MessageBox::setNextAnswer(QMessageBox::Ok);
        w.findChild<QAction*>(u"生日对应星座"_s)->trigger();
        QCOMPARE(MessageBox::shown().size(), 1);
        const QString text = MessageBox::shown().first();
        // Each recorded entry is the title and the text joined by |.
        QVERIFY(text.startsWith(u"生日对应星座|白羊座 03月21日-04月19日"_s));
        QVERIFY(text.contains(u"摩羯座 12月22日-01月19日"_s));
    }
};

LANCHENG_UI_TEST(BaziPageTest)
#include "bazi_page_test.moc"
