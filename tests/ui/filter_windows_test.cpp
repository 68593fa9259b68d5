// The two "设置筛选条件" windows and the two selectors (the list filter itself runs in the
// high-score run service, tested with it).
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include "base/data_directory.h"
#include "base/settings.h"
#include "filters/super_filter.h"
#include "filters/ui/filter_window.h"
#include "filters/ui/selector_windows.h"
#include "tests/support/ui_test.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"

using namespace lancheng;
using namespace Qt::Literals::StringLiterals;

namespace {

// Only the surname and the two-character flag are set, and the flag defaults to false.
NamingInputs inputs(const std::string& surname, bool two_characters = false) {
    NamingInputs in;
    in.surname = surname;
    in.two_characters = two_characters;
    return in;
}

// Check boxes are named 选择框 followed by a number, and a missing one gives nullptr.
QCheckBox* box(QWidget* w, int n) {
    return w->findChild<QCheckBox*>(u"选择框"_s + QString::number(n));
}

// Builds rows from names alone: ResultRow::make works out each row's elements, and the stated
// elements only confirm the fixture.
ResultList rows(std::initializer_list<std::pair<const char*, const char*>> names) {
    ResultList list;
    for (const auto& [name, elements] : names) {
        // A row's elements come from its characters; the table states them for the reader.
        list.rows.push_back(ResultRow::make(name, {}, 0, 0, 0));
        // A mismatch aborts the run, so no test filters rows whose elements differ from what the
        // table claims.
        if (list.rows.back().text(kElementsColumn) != elements) qFatal("fixture elements differ");
    }
    return list;
}

// Counts the top-level items that are checked in column 0.
int checkedRows(QTreeWidget* list) {
    int n = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        n += list->topLevelItem(i)->checkState(0) == Qt::Checked;
    return n;
}

}  // namespace

class FilterWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once, so the data directory and the quiet message boxes hold for every test.
    void initTestCase() {
        establish_data_directory();
        MessageBox::setAnswerAllQuietly(true);
    }
    // Each test starts with an empty message log, so a test can compare the whole log.
    void init() { MessageBox::clearShown(); }

    void surnameLockAndCaption() {
        // Both kinds lock the surname's element: for 林, box 21 is ticked, box 27 is unticked, and
        // both are disabled.
        for (auto kind : {FilterWindow::Kind::List, FilterWindow::Kind::Classic}) {
            FilterWindow w(kind, inputs("林"));
            QCOMPARE(w.windowTitle(), u"设置筛选条件(姓氏林的属性为木,因此为固定选项)"_s);
            QVERIFY(box(&w, 21)->isChecked() && !box(&w, 21)->isEnabled());
            QVERIFY(!box(&w, 27)->isChecked() && !box(&w, 27)->isEnabled());
            // Clicking 19 and 25 enables the other boxes of their groups, while the locked boxes
            // stay fixed.
            box(&w, 19)->click();
            box(&w, 25)->click();
            QVERIFY(box(&w, 20)->isEnabled() && !box(&w, 21)->isEnabled());
            QVERIFY(box(&w, 26)->isEnabled() && !box(&w, 27)->isEnabled());
            // Two more clicks on 19 still leave 21 locked.
            box(&w, 19)->click();
            box(&w, 19)->click();
            QVERIFY(!box(&w, 21)->isEnabled());
            auto* tabs = w.findChild<QTabWidget*>();
            // Only tab 0 carries the surname note in the title; other tabs show the plain title.
            tabs->setCurrentIndex(1);
            QCOMPARE(w.windowTitle(), u"设置筛选条件"_s);
            tabs->setCurrentIndex(0);
            QVERIFY(w.windowTitle().contains(u"林的属性为木"_s));
        }
    }

    // The list filter's empty element page keeps every row; required 木 holds through 林.
    void listFilterEmptyElementPageAndRequired() {
        // FilterWindow::list returns a window without a parent, and the QPointer shows when it has
        // deleted itself.
        FilterWindow* w = FilterWindow::list(inputs("林"), false, nullptr);
        QPointer<FilterWindow> alive(w);
        RowTest test;
        connect(w, &FilterWindow::filterRequested, [&](const RowTest& t) { test = t; });
        w->show();
        // 按钮1 emits filterRequested with a RowTest.
        w->findChild<QPushButton*>(u"按钮1"_s)->click();
        QVERIFY(test);
        ResultList list = rows({{"林浩明", "木水火"}, {"林明", "木火"}, {"林金坤", "木金土"}});
        // With nothing ticked on the element page, all three rows pass.
        QCOMPARE(filter_result_list(list, "林", test), std::size_t(3));
        // After filtering, the window is deleted and the QPointer becomes null.
        QTRY_VERIFY(alive.isNull());  // closed and gone
    }

    // "寓意包含" keeps the rows whose given characters hold the word; the classic filter has no
    // such box.
    void listFilterKeepsNamesByMeaning() {
        FilterWindow* w = FilterWindow::list(inputs("林"), false, nullptr);
        RowTest test;
        connect(w, &FilterWindow::filterRequested, [&](const RowTest& t) { test = t; });
        // Tab 3 holds the 寓意编辑框 box.
        w->findChild<QTabWidget*>()->setCurrentIndex(3);
        w->findChild<QLineEdit*>(u"寓意编辑框"_s)->setText(u"玉"_s);
        w->findChild<QPushButton*>(u"按钮1"_s)->click();
        QVERIFY(test);
        ResultList list = rows({{"林浩明", "木水火"}, {"林琳", "木火"}, {"林明瑶", "木火土"}});
        // Only the rows whose given characters' meanings contain 玉 stay, in their original order.
        QCOMPARE(filter_result_list(list, "林", test), std::size_t(2));
        QCOMPARE(list.rows.at(0).name(), std::string("林琳"));
        QCOMPARE(list.rows.at(1).name(), std::string("林明瑶"));
        FilterWindow classic(FilterWindow::Kind::Classic, inputs("林"));
        // The classic window has no such box.
        QVERIFY(!classic.findChild<QLineEdit*>(u"寓意编辑框"_s));
    }

    // "按喜用神": 2008-09-10 15h favours 木火 and fears 金. For 林 (wood) the preset ticks 木火
    // for both given characters and forbids 金; the user may still change a tick; the filter
    // then keeps the names that fit.
    void favourablePresetTicksTheFilter() {
        NamingInputs in = inputs("林");
        // BirthInfo holds the birth as text fields: kind, year, month, day and hour.
        in.birth = BirthInfo{BirthKind::Birthday, "2008", "9", "10", "15"};
        FilterWindow* w = FilterWindow::list(in, false, nullptr);
        QPointer<FilterWindow> alive(w);
        RowTest test;
        connect(w, &FilterWindow::filterRequested, [&](const RowTest& t) { test = t; });
        w->show();
        // 按喜用神 ticks groups 4, 5 and 25 and leaves 19 unticked.
        w->findChild<QPushButton*>(u"按喜用神"_s)->click();
        for (int group : {4, 5, 25}) QVERIFY(box(w, group)->isChecked());
        QVERIFY(!box(w, 19)->isChecked());
        // Joins the labels of the ticked boxes among the five that start at first; for example,
        // first = 8 covers boxes 8 to 12.
        auto ticked = [&](int first) {
            QString t;
            for (int e = 0; e < 5; ++e)
                if (box(w, first + e)->isChecked()) t += box(w, first + e)->text();
            return t;
        };
        QCOMPARE(ticked(8), u"木火"_s);
        QCOMPARE(ticked(13), u"木火"_s);
        QCOMPARE(ticked(26), u"金"_s);
        QVERIFY(w->findChild<QLabel*>(u"喜用神说明"_s)->text().contains(u"喜用神木火，忌神金"_s));
        box(w, 15)->click();  // the user adds 水 for the second given character
        QCOMPARE(ticked(13), u"木水火"_s);
        w->findChild<QPushButton*>(u"按钮1"_s)->click();
        QVERIFY(test);
        ResultList list = rows({{"林浩明", "木水火"}, {"林明", "木火"}, {"林金坤", "木金土"}});
        // 林浩明 fails because 浩 is 水 and the first given character allows only 木火, and 林金坤 holds the
        // forbidden 金.
        QCOMPARE(filter_result_list(list, "林", test), std::size_t(1));  // 林明
        // 林森浩 now passes because 水 was added for the second character, 林明 passes, and 林铭 is
        // removed for its 金, which leaves two.
        list = rows({{"林森浩", "木木水"}, {"林明", "木火"}, {"林铭", "木金"}});
        QCOMPARE(filter_result_list(list, "林", test), std::size_t(2));
        QTRY_VERIFY(alive.isNull());

        // Without a birth the preset says why and ticks nothing.
        FilterWindow none(FilterWindow::Kind::Classic, inputs("林"));
        none.findChild<QPushButton*>(u"按喜用神"_s)->click();
        QVERIFY(MessageBox::shown().last().contains(u"没有宝宝的出生日期"_s));
        QVERIFY(!box(&none, 4)->isChecked());
    }

    void fourthRequiredElementRefused() {
        FilterWindow list(FilterWindow::Kind::List, inputs("王"));  // 王: 土
        FilterWindow classic(FilterWindow::Kind::Classic, inputs("王"));
        for (FilterWindow* w : {&list, &classic}) {
            MessageBox::clearShown();
            // With 土 locked, the three clicks after 19 would make four elements, so one click is
            // refused with a single error.
            box(w, 19)->click();
            for (int n : {20, 21, 22}) box(w, n)->click();  // with 土 locked: four
            QCOMPARE(MessageBox::shown(), QStringList{u"错误|选择的五行属性总数不能超过3个"_s});
        }
        // The list window unticks the refused box, while the classic window leaves it ticked.
        QVERIFY(!box(&list, 22)->isChecked());
        QVERIFY(box(&classic, 22)->isChecked());
    }

    void twoCharacterStrokePage() {
        FilterWindow* w = FilterWindow::list(inputs("王", true), false, nullptr);
        // For two-character names, boxes 3, 7, 5 and 18 are disabled.
        for (int n : {3, 7, 5, 18}) QVERIFY(!box(w, n)->isEnabled());
        w->findChild<QTabWidget*>()->setCurrentIndex(1);
        // On tab 1 with 单选框1, 组合框4 starts disabled at 5, and 组合框1 reads 45.
        w->findChild<QRadioButton*>(u"单选框1"_s)->click();
        auto* from = w->findChild<QComboBox*>(u"组合框4"_s);
        QVERIFY(!from->isEnabled());
        QCOMPARE(from->currentText(), u"5"_s);
        QCOMPARE(w->findChild<QComboBox*>(u"组合框1"_s)->currentText(), u"45"_s);
        // Box 2 enables 组合框4.
        box(w, 2)->click();
        QVERIFY(from->isEnabled());
        from->setCurrentIndex(7);  // 8
        // 组合框3 is also set to index 7.
        w->findChild<QComboBox*>(u"组合框3"_s)->setCurrentIndex(7);
        RowTest test;
        connect(w, &FilterWindow::filterRequested, [&](const RowTest& t) { test = t; });
        w->findChild<QPushButton*>(u"按钮1"_s)->click();
        QVERIFY(test);
        ResultList list = rows({{"王明", "土火"}, {"王浩", "土水"}, {"王林", "土木"}});
        QCOMPARE(filter_result_list(list, "王", test), std::size_t(2));  // 明 8, 林 8; 浩 10
        // Surviving rows keep their order, so 王林 is second.
        QCOMPARE(list.rows[1].name(), std::string("王林"));
        // Filtering with 单选框1 saves 真 under kStrokeKindKey.
        QCOMPARE(settings_read(kStrokeKindKey), std::string("真"));
    }

    void strokeKindIsRemembered() {
        {
            // The inner scope destroys the window after 按钮2, before the setting is read.
            FilterWindow w(FilterWindow::Kind::Classic, inputs("王"));
            QCOMPARE(w.findChild<QComboBox*>(u"组合框3"_s)->currentText(), u"15"_s);
            w.findChild<QRadioButton*>(u"单选框2"_s)->click();
            w.findChild<QPushButton*>(u"按钮2"_s)->click();
        }
        // 单选框2 saved 假, and the next window of the other kind opens with it checked.
        QCOMPARE(settings_read(kStrokeKindKey), std::string("假"));
        FilterWindow again(FilterWindow::Kind::List, inputs("王"));
        QVERIFY(again.findChild<QRadioButton*>(u"单选框2"_s)->isChecked());
        again.findChild<QRadioButton*>(u"单选框1"_s)->click();
        again.reject();
    }

    void restorePage() {
        FilterWindow* w = FilterWindow::list(inputs("王"), false, nullptr);
        QPointer<FilterWindow> alive(w);
        w->show();
        int restores = 0, filters = 0;
        connect(w, &FilterWindow::restoreRequested, [&] { ++restores; });
        connect(w, &FilterWindow::filterRequested, [&] { ++filters; });
        // On tab 4 of a list window, 按钮1 emits nothing and the window stays open.
        w->findChild<QTabWidget*>()->setCurrentIndex(4);
        w->findChild<QPushButton*>(u"按钮1"_s)->click();  // does nothing on this page
        QVERIFY(w->isVisible());
        MessageBox::setNextAnswer(QMessageBox::No);
        // 按钮3 asks first, and a No answer emits nothing.
        w->findChild<QPushButton*>(u"按钮3"_s)->click();
        QCOMPARE(restores, 0);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        w->findChild<QPushButton*>(u"按钮3"_s)->click();
        // A Yes answer emits restoreRequested once and never filterRequested, and the window then
        // deletes itself.
        QCOMPARE(restores, 1);
        QCOMPARE(filters, 0);
        QTRY_VERIFY(alive.isNull());
    }

    void busyRunRefusesTheListFilter() {
        // With true as the busy argument, 按钮3 is disabled and 按钮1 only shows a hint.
        FilterWindow* w = FilterWindow::list(inputs("王"), true, nullptr);
        QVERIFY(!w->findChild<QPushButton*>(u"按钮3"_s)->isEnabled());
        int filters = 0;
        connect(w, &FilterWindow::filterRequested, [&] { ++filters; });
        w->findChild<QPushButton*>(u"按钮1"_s)->click();
        QCOMPARE(filters, 0);
        QCOMPARE(MessageBox::shown(), QStringList{u"提示|请在全部运算后完再进行筛选!"_s});
    }

    void classicGenerationPage() {
        // The classic window filters the text it is given, with names separated by blanks and a
        // CRLF.
        FilterWindow* w =
            FilterWindow::classic(inputs("王"), "王浩明  王子明 \r\n王浩杰 ", nullptr);
        // On tab 4, boxes 31 and 32 cannot both be ticked: the second click records an error and
        // leaves both unticked.
        w->findChild<QTabWidget*>()->setCurrentIndex(4);
        box(w, 31)->click();
        box(w, 32)->click();
        QCOMPARE(MessageBox::shown(), QStringList{u"错误|辈份只能限定一个字"_s});
        QVERIFY(!box(w, 31)->isChecked() && !box(w, 32)->isChecked());
        box(w, 31)->click();
        // With 31 ticked and 德 typed in, each name's middle character becomes 德, so 王浩明 and 王子明
        // both give 王德明, kept once, and 王浩杰 gives 王德杰, each followed by one space.
        w->findChild<QLineEdit*>(u"编辑框5"_s)->setText(u"德"_s);
        QString text;
        connect(w, &FilterWindow::classicFiltered, [&](const QString& t) { text = t; });
        w->findChild<QPushButton*>(u"按钮1"_s)->click();
        QCOMPARE(text, u"王德明 王德杰 "_s);

        // Compound surnames get a hint instead of a filtered text.
        FilterWindow* compound = FilterWindow::classic(inputs("欧阳"), "欧阳明杰 ", nullptr);
        MessageBox::clearShown();
        compound->findChild<QPushButton*>(u"按钮1"_s)->click();
        QCOMPARE(MessageBox::shown(), QStringList{u"提示|筛选功能暂时只对单姓开放,不支持复姓"_s});
    }

    void classicCheckedEmptyGroupRemovesEverything() {
        FilterWindow* w = FilterWindow::classic(inputs("王"), "王浩明 王子明 ", nullptr);
        // Box 4 is ticked with none of its group's choices, and every name is removed, so the
        // emitted text is empty.
        box(w, 4)->click();
        QString text = u"unset"_s;
        connect(w, &FilterWindow::classicFiltered, [&](const QString& t) { text = t; });
        w->findChild<QPushButton*>(u"按钮1"_s)->click();
        QCOMPARE(text, QString());
    }

    void textOutsideGbkIsRefused() {
        FilterWindow w(FilterWindow::Kind::List, inputs("王"));
        w.findChild<QTabWidget*>()->setCurrentIndex(3);
        // Refused as it arrives: the box keeps its text and the message names the character.
        auto* edit = w.findChild<QLineEdit*>(u"编辑框1"_s);
        edit->setText(u"an"_s);
        edit->setText(u"an😀"_s);
        // The edit keeps the text it had before the refused input.
        QCOMPARE(edit->text(), u"an"_s);
        const QString refusal = u"提示|「😀」超出本软件字库，请换一个字"_s;
        QTRY_COMPARE(MessageBox::shown(), QStringList{refusal});
        // A text that reaches the filter some other way is refused by the same rule.
        std::string gbk = "kept";
        // gbkFromEdit returns false and leaves its output string untouched.
        QVERIFY(!gbkFromEdit(&w, u"😀"_s, gbk));
        QCOMPARE(gbk, std::string("kept"));
        QCOMPARE(MessageBox::shown(), (QStringList{refusal, refusal}));
    }

    void selectorsWithTheDefaultLists() {
        // The default talent list has 125 rows with 39 checked, and the selection ends each entry
        // with a comma, so it has 39 commas.
        SelectorWindow talents(SelectorWindow::Kind::Talents, fromGbk(kDefaultTalentList), false);
        QCOMPARE(talents.list()->topLevelItemCount(), 125);
        QCOMPARE(checkedRows(talents.list()), 39);
        QCOMPARE(talents.selection().count(u","_s), 39);
        talents.findChild<QCheckBox*>(u"选择框2"_s)->click();  // 吉 on: no change
        QCOMPARE(checkedRows(talents.list()), 39);
        talents.findChild<QCheckBox*>(u"选择框2"_s)->click();  // 吉 off: only the 13 平 stay
        QCOMPARE(checkedRows(talents.list()), 13);
        // 选择框4 checks 86 more rows, 99 in all.
        talents.findChild<QCheckBox*>(u"选择框4"_s)->click();
        QCOMPARE(checkedRows(talents.list()), 13 + 86);

        SelectorWindow numbers(SelectorWindow::Kind::Numbers, fromGbk(kDefaultGridList), false);
        QCOMPARE(numbers.list()->topLevelItemCount(), 81);
        // The default grid list checks 46 of the 81 numbers, and the selection returns it
        // unchanged.
        QCOMPARE(checkedRows(numbers.list()), 46);
        QCOMPARE(numbers.selection(), fromGbk(kDefaultGridList));
        QVERIFY(!numbers.findChild<QLabel*>(u"透明标签1"_s)->isVisibleTo(&numbers));

        // With true as the last argument, 按钮1 is disabled and 透明标签1 is shown.
        SelectorWindow few(SelectorWindow::Kind::Numbers, u"1,3,5"_s, true);
        QCOMPARE(checkedRows(few.list()), 3);
        // The selection ends with a trailing comma.
        QCOMPARE(few.selection(), u"1,3,5,"_s);
        QVERIFY(!few.findChild<QPushButton*>(u"按钮1"_s)->isEnabled());
        QVERIFY(few.findChild<QLabel*>(u"透明标签1"_s)->isVisibleTo(&few));

        few.show();
        // Double-clicking row 6, the number 7, shows its details in a single message.
        emit few.list()->itemDoubleClicked(few.list()->topLevelItem(6), 0);
        QCOMPARE(MessageBox::shown().size(), 1);
        QVERIFY(
            MessageBox::shown()[0].startsWith(u"灵动数7的详细信息|【灵动数】7\r\n\r\n【凶吉】"_s));
    }

    void pickersKeepTheListWhenClosed() {
        // pick_numbers blocks until its window closes, so the zero-delay timer runs inside that
        // wait and closes the visible selector.
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<SelectorWindow*>(w); s && s->isVisible()) s->close();
        });
        // Closing without confirming returns the list that was passed in.
        QCOMPARE(pick_numbers(u"1,3,"_s, false, nullptr), u"1,3,"_s);
        QTimer::singleShot(0, [] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* s = qobject_cast<SelectorWindow*>(w); s && s->isVisible()) {
                    s->findChild<QCheckBox*>(u"选择框5"_s)->click();  // 平
                    // 按钮1 confirms the pick and closes the selector.
                    s->findChild<QPushButton*>(u"按钮1"_s)->click();
                }
        });
        // Starting from an empty list, the confirmed pick returns the 13 rows, one comma each.
        QCOMPARE(pick_talents(QString(), nullptr).count(u","_s), 13);
    }
};

LANCHENG_UI_TEST(FilterWindowsTest)
#include "filter_windows_test.moc"
