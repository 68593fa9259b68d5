// What the program cannot hold is refused where it is typed: a character GBK lacks never turns
// into a "?" that is stored or used, and an impossible birthday is not saved as an empty row.
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QtTest>

#include "app/main_window.h"
#include "base/data_directory.h"
#include "base/settings.h"
#include "base/working_files.h"
#include "birth/ui/age_calculator_page.h"
#include "platform/file_io.h"
#include "tests/support/ui_test.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"

using lancheng::MainWindow;
using lancheng::MessageBox;
using namespace Qt::Literals::StringLiterals;

namespace {

// U+20000 lies outside the Basic Multilingual Plane, so in a QString it is a surrogate pair. The
// refusal is the exact message expected, in the same 提示|text form as the other expected messages.
const QString kOutside = u"𠀀"_s;  // U+20000
const QString kRefusal = u"提示|「𠀀」超出本软件字库，请换一个字"_s;

// The result of read_file is not checked here. The search for '?' runs on whatever text comes
// back.
std::string file_bytes(const std::string& path) {
    std::string bytes;
    lancheng::read_file(path, bytes);
    return bytes;
}

// The ways a character reaches a box: an input method's commit, a paste or a typed insert.
void commitByInputMethod(QLineEdit* edit, const QString& text) {
    // The event carries only a commit string and no preedit, which is how an input method hands
    // over finished text.
    QInputMethodEvent event;
    event.setCommitString(text);
    QApplication::sendEvent(edit, &event);
}
void insertAtCursor(QLineEdit* edit, const QString& text) {
    edit->insert(text);
}

}  // namespace

class OutsideGbkInputTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        lancheng::establish_data_directory();
        lancheng::remove_file(lancheng::settings_file());
        // The startup fetch is emptied and every message box answers quietly, so no dialog waits
        // for a user. cleanup turns the quiet answers off again.
        MainWindow::setStartupFetch({});
        MessageBox::clearShown();
        MessageBox::setAnswerAllQuietly(true);
    }
    void cleanup() { MessageBox::setAnswerAllQuietly(false); }

    // Three boxes are each reached through the input-method, insert and setText paths. In every
    // case the text is kOutside followed by 明 after a known starting text. The whole entry must be
    // refused, 明 included, with exactly one refusal message.
    void refusedAtTheSurnameAndScoringBoxesWithNothingStored() {
        const struct {
            QString box, before;
            void (*enter)(QLineEdit*, const QString&);
        } cases[] = {
            {u"姓式编辑框"_s, u"王"_s, commitByInputMethod},
            {u"姓式编辑框"_s, u"王"_s, insertAtCursor},
            {u"编辑框4"_s, u"李"_s, commitByInputMethod},
            {u"编辑框5"_s, u"小明"_s, insertAtCursor},
            {u"编辑框5"_s, u"小明"_s, [](QLineEdit* e, const QString& t) { e->setText(t); }},
        };
        for (const auto& c : cases) {
            // The settings are removed for each case, so a value saved by an earlier case cannot
            // stand in for this one.
            lancheng::remove_file(lancheng::settings_file());
            MessageBox::clearShown();
            {
                MainWindow w;
                QTRY_VERIFY(w.startupFinished());
                w.page(MainWindow::Page::Scoring);
                auto* edit = w.findChild<QLineEdit*>(c.box);
                QVERIFY(edit);
                edit->setText(c.before);
                edit->setFocus();
                c.enter(edit, kOutside + u"明"_s);
                QCOMPARE(edit->text(), c.before);
                QTRY_COMPARE(MessageBox::shown(), QStringList{kRefusal});
                w.close();
            }
            const std::string settings = file_bytes(lancheng::settings_file());
            QVERIFY(settings.find('?') == std::string::npos);
            // The surname box is saved under 编辑框1.内容. Every other box is saved under its own
            // GBK-encoded object name followed by .内容.
            const std::string key =
                c.box == u"姓式编辑框"_s ? "编辑框1.内容" : lancheng::toGbk(c.box) + ".内容";
            QCOMPARE(lancheng::fromGbk(lancheng::settings_read(key)), c.before);
        }
    }

    // The three dates fail for different reasons: month 13, 31 April, and 29 February in 2023,
    // which is not a leap year. Each must give exactly its message, leave the list empty and never
    // create the birthday book, which is removed at the start.
    void ageCalculatorRefusesImpossibleDates() {
        lancheng::remove_file(lancheng::birthday_book_path());
        lancheng::AgeCalculatorPage page;
        const struct {
            QString year, month, day, message;
        } cases[] = {
            {u"2023"_s, u"13"_s, u"1"_s, u"提示|“2023年13月1日”不是有效的日期，请检查年、月、日"_s},
            {u"2023"_s, u"4"_s, u"31"_s, u"提示|“2023年4月31日”不是有效的日期，请检查年、月、日"_s},
            {u"2023"_s, u"2"_s, u"29"_s, u"提示|“2023年2月29日”不是有效的日期，请检查年、月、日"_s},
        };
        auto* list = page.findChild<QTreeWidget*>(u"超级列表框_年龄"_s);
        for (const auto& c : cases) {
            MessageBox::clearShown();
            page.findChild<QLineEdit*>(u"编辑框18"_s)->setText(u"王小明"_s);
            page.findChild<QLineEdit*>(u"编辑框19"_s)->setText(c.year);
            page.findChild<QLineEdit*>(u"编辑框20"_s)->setText(c.month);
            page.findChild<QLineEdit*>(u"编辑框21"_s)->setText(c.day);
            page.findChild<QPushButton*>(u"添加"_s)->click();
            QCOMPARE(MessageBox::shown(), QStringList{c.message});
            QCOMPARE(list->topLevelItemCount(), 0);
            QVERIFY(!lancheng::file_exists(lancheng::birthday_book_path()));
        }
    }
};

LANCHENG_UI_TEST(OutsideGbkInputTest)
#include "outside_gbk_input_test.moc"
