// The combination page and its input window, "宝宝起小名" and "取英文名".
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QtTest>

#include "base/data_directory.h"
#include "base/settings.h"
#include "generation/result_list.h"
#include "generation/ui/result_list_page.h"
#include "numerology/ui/score_window.h"
#include "platform/file_io.h"
#include "tests/support/ui_test.h"
#include "tools/combination.h"
#include "tools/english_names.h"
#include "tools/nickname.h"
#include "tools/ui/combination_page.h"
#include "tools/ui/english_name_window.h"
#include "tools/ui/input_box.h"
#include "tools/ui/nickname_window.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"
#include "widgets/scored_name_model.h"

using namespace lancheng;
using namespace Qt::Literals::StringLiterals;

namespace {

NamingInputs inputs_for(const char* surname, bool male = true) {
    NamingInputs in;
    in.surname = surname;
    in.male = male;
    in.birth.year = "2024";
    in.birth.month = "5";
    in.birth.day = "6";
    return in;
}

// A page whose input window is filled and confirmed by the test instead of a person.
class ScriptedPage : public CombinationPage {
  public:
    // The text placed in the input window's editor each time the page asks for characters.
    QString typed;
    // Replaces the modal exec with a scripted fill and a click on 确定按钮. The window's own result is
    // returned, so text the window refuses still reaches the page as a rejection.
    int execInput(CombinationInputWindow& window) override {
        window.editor()->setPlainText(typed);
        window.findChild<QPushButton*>(u"确定按钮"_s)->click();
        return window.result();
    }
};

// Saves a picture of the widget when LANCHENG_SCREENSHOT_DIR names a folder.
void screenshot(QWidget& w, const char* file) {
    const QByteArray dir = qgetenv("LANCHENG_SCREENSHOT_DIR");
    // An unset or empty variable makes this a no-op, so ordinary runs write no files.
    if (dir.isEmpty()) return;
    QTest::qWait(500);  // the HTML view lays long pages out in steps
    w.grab().save(QString::fromUtf8(dir) + u"/"_s + QString::fromUtf8(file));
}

}  // namespace

// QtTest runs each private slot as a test case in declaration order and calls init before every
// one.
class NamingToolsWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    // Deletes the settings file and the combination archive so remembered values cannot leak from
    // one test into the next. It also empties the shown-message record so shown().last() belongs
    // to the current test, and answers message boxes quietly so none of them blocks.
    void init() {
        establish_data_directory();
        remove_file(settings_file());
        remove_file(combination_archive_path());
        MessageBox::clearShown();
        MessageBox::setAnswerAllQuietly(true);
    }

    void inputWindowCleansAndRemembersTheCharacters() {
        {
            CombinationInputWindow first;
            // With no archive present, the editor starts with the default text.
            QCOMPARE(first.editor()->toPlainText(), fromGbk(kCombinationDefaultText));
            // Mixes punctuation, spaces, Latin letters, digits and a repeated 天 to exercise the
            // cleaning.
            first.editor()->setPlainText(u"天, 佑 (诚) 天abc123"_s);
            first.findChild<QPushButton*>(u"确定按钮"_s)->click();
            QCOMPARE(first.result(), int(QDialog::Accepted));
            // The box shows the cleaned text; the characters are taken once each.
            QCOMPARE(first.editor()->toPlainText(), u"天佑诚天"_s);
            // Three because 天 repeats: 天, 佑 and 诚.
            QCOMPARE(first.characters().size(), std::size_t(3));
        }
        // A new window reads the archive written by the first one and shows the distinct
        // characters without the repeat.
        CombinationInputWindow next;
        QCOMPARE(next.editor()->toPlainText(), u"天佑诚"_s);

        // 100 distinct characters: refused with the count, the window stays, the archive holds
        // them all the same.
        QString hundred;
        // Each i gives a distinct two-byte pair: lead byte 0xB0 + i/94 and trail byte 0xA1 + i%94.
        // For example, i = 95 gives 0xB1 then 0xA2, so the text holds 100 different characters.
        for (int i = 0; i < 100; ++i)
            hundred += fromGbk(
                std::string{static_cast<char>(0xB0 + i / 94), static_cast<char>(0xA1 + i % 94)});
        next.editor()->setPlainText(hundred);
        next.findChild<QPushButton*>(u"确定按钮"_s)->click();
        // A hundred characters is over the limit, so the window is not accepted and stays open.
        QVERIFY(next.result() != QDialog::Accepted);
        QCOMPARE(MessageBox::shown().last(),
                 u"提示|为保证正常运行,请不要输入超过100个汉字.当前字数:100"_s);
        // 200 is twice the 100 characters, matching the two-byte pairs they were built from.
        QCOMPARE(read_combination_archive().size(), std::size_t(200));
    }

    void pageGeneratesSortsAndOpensTheScoringWindow() {
        ScriptedPage page;
        page.setInputsSource([] { return inputs_for(" 王"); });
        QSignalSpy status(&page, &CombinationPage::statusText);
        QSignalSpy finished(&page, &CombinationPage::generationFinished);
        page.typed = u"天王"_s;
        // Export stays hidden until a generation has produced results.
        QVERIFY(page.exportButton()->isHidden());
        page.generateButton()->click();
        QTRY_COMPARE(finished.count(), 1);
        // Two characters give 2 × 2 = 4 combinations; the 99-character test below checks the same
        // square rule with 9801.
        QCOMPARE(page.model()->rowCount(), 4);
        QVERIFY(!page.exportButton()->isHidden());
        QVERIFY(page.generateButton()->isEnabled());
        QCOMPARE(page.generateButton()->text(), u"输入自定义汉字"_s);
        // Argument 1 of the statusText signal carries the message text. The first message
        // announces the total before the work starts, and the last reports completion.
        QCOMPARE(status.first().at(1).toString(), u"运算中,稍等...总数:4"_s);
        QCOMPARE(status.last().at(1).toString(), u"运算完成!"_s);
        const auto& rows = page.model()->list().rows;
        // Rows must come out in non-increasing score order.
        for (std::size_t i = 1; i < rows.size(); ++i) QVERIFY(rows[i - 1].score >= rows[i].score);

        // Double-click on 王天王: the scoring window opens with the given name 天王.
        int row = -1;
        // Finds the row whose full name is the surname followed by 天王.
        for (int i = 0; i < page.model()->rowCount(); ++i)
            if (rows[static_cast<std::size_t>(i)].name() == "王天王") row = i;
        QVERIFY(row >= 0);
        QStringList tabs;
        // Double-clicking opens the scoring window modally, so the emit would block. This timer
        // fires inside that modal loop, records the tab titles and closes the window, which lets
        // the emit return.
        QTimer poll;
        poll.setInterval(20);
        connect(&poll, &QTimer::timeout, [&] {
            auto* window = qobject_cast<ScoreWindow*>(QApplication::activeModalWidget());
            if (!window) return;
            for (int i = 0; i < window->tabs()->count(); ++i) tabs << window->tabs()->tabText(i);
            window->close();
        });
        poll.start();
        // Column 1 of the row is the one double-clicked.
        emit page.view()->doubleClicked(page.model()->index(row, 1));
        poll.stop();
        // Every tab title expected for surname 王 and given name 天王 (2 characters) must appear; on
        // failure, the titles that were seen are printed.
        for (const auto& title : character_tab_titles("王", "天王", 2))
            QVERIFY2(tabs.contains(fromGbk(title)), qPrintable(tabs.join(u',')));
    }

    // 99 characters is one below the refused count, so this is the largest accepted input.
    void ninetyNineCharactersKeepTheWindowResponsive() {
        ScriptedPage page;
        page.setInputsSource([] { return inputs_for("王"); });
        QSignalSpy finished(&page, &CombinationPage::generationFinished);
        QString text;
        for (int i = 0; i < 99; ++i)
            text += fromGbk(
                std::string{static_cast<char>(0xB0 + i / 94), static_cast<char>(0xA1 + i % 94)});
        page.typed = text;
        page.show();
        page.generateButton()->click();
        // The button is already disabled right after the click, so generation runs while the event
        // loop keeps turning.
        QVERIFY(!page.generateButton()->isEnabled());
        // 9801 combinations need a longer wait than the default QTRY timeout.
        QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 20000);
        QCOMPARE(page.model()->rowCount(), 9801);
    }

    void nicknameWindowListsSortsAndRemembers() {
        {
            NicknameWindow w(inputs_for("王"));
            // Inputs marked male select 单选框1 by default.
            QVERIFY(w.findChild<QRadioButton*>(u"单选框1"_s)->isChecked());
            w.findChild<QCheckBox*>(u"选择框1"_s)->setChecked(true);
            w.findChild<QLineEdit*>(u"编辑框1"_s)->setText(u"王 雨萱"_s);
            QSignalSpy finished(&w, &NicknameWindow::generationFinished);
            w.findChild<QPushButton*>(u"生成按钮"_s)->click();
            QTRY_COMPARE(finished.count(), 1);
            const auto& rows = w.model()->list().rows;
            // Results are sorted, so the first row carries the best verdict.
            QVERIFY(rows.size() > 500);
            QCOMPARE(fromGbk(rows.front()[kNickVerdictColumn]), u"大吉"_s);
            int found = 0;
            for (std::size_t i = 0; i < rows.size(); ++i) {
                // Counts the doubled forms of the given name's two characters. Exactly one row
                // each is expected.
                found += rows[i][kNickNameColumn] == "雨雨" || rows[i][kNickNameColumn] == "萱萱";
                // A row is flagged as warned exactly when its value column is below 3.
                QCOMPARE(nicknameWarned(w.model()->list(), static_cast<int>(i)),
                         std::stoi(rows[i][kNickValueColumn]) < 3);
            }
            QCOMPARE(found, 2);
            // After generation, a summary message opens with the surname.
            QVERIFY(MessageBox::shown().last().startsWith(u"提示|【宝宝姓氏】王；"_s));
            QCOMPARE(w.findChild<QPushButton*>(u"生成按钮"_s)->text(), u"生成(&C)"_s);
            QCOMPARE(w.findChild<QStatusBar*>()->currentMessage(),
                     u"共 %1 个小名"_s.arg(rows.size()));
            w.showNormal();
            w.resize(1000, 620);
            screenshot(w, "nickname-window.png");

            // Custom test: a Latin letter gives no row; 贝贝 one row, copied on double-click.
            InputBox::setNextAnswer(u"小a"_s);
            w.findChild<QPushButton*>(u"自定义测算按钮"_s)->click();
            // An answer containing a Latin letter yields no rows and an explanatory message
            // instead.
            QCOMPARE(w.model()->rowCount(), 0);
            QVERIFY(
                MessageBox::shown().last().contains(u"本功能提供有关【王】宝宝小名的自定义测算"_s));
            QCOMPARE(w.findChild<QStatusBar*>()->currentMessage(), u"共 0 个小名"_s);
            InputBox::setNextAnswer(u"贝贝"_s);
            w.findChild<QPushButton*>(u"自定义测算按钮"_s)->click();
            QCOMPARE(w.model()->rowCount(), 1);
            QCOMPARE(w.findChild<QStatusBar*>()->currentMessage(), u"共 1 个小名"_s);
            // Double-clicking copies the nickname, a space, then that row's evaluation text.
            emit w.findChild<QTableView*>(u"超级列表框1"_s)->doubleClicked(w.model()->index(0, 2));
            QCOMPARE(QApplication::clipboard()->text(),
                     u"贝贝 "_s + fromGbk(w.model()->list().rows[0][kNickEvaluationColumn]));
            // Closing saves the given-name text and the checkbox state, which the new window below
            // reads back.
            w.findChild<QPushButton*>(u"关闭按钮"_s)->click();
        }
        // Settings are stored as GBK bytes, hence the conversion before comparing.
        QCOMPARE(fromGbk(settings_read("已有大名")), u"雨萱"_s);
        QCOMPARE(fromGbk(settings_read("已有大名设置")), u"真"_s);
        // A fresh window restores both the checked state and the trimmed given name.
        NicknameWindow again(inputs_for("王"));
        QVERIFY(again.findChild<QCheckBox*>(u"选择框1"_s)->isChecked());
        QCOMPARE(again.findChild<QLineEdit*>(u"编辑框1"_s)->text(), u"雨萱"_s);
    }

    void englishWindowQueriesAndRemembers() {
        {
            EnglishNameWindow w(inputs_for("王", false));
            // Inputs with male = false select 单选框2.
            QVERIFY(w.findChild<QRadioButton*>(u"单选框2"_s)->isChecked());
            QCOMPARE(w.findChild<QComboBox*>(u"组合框1"_s)->currentText(), u"3"_s);
            QCOMPARE(w.findChild<QComboBox*>(u"组合框2"_s)->currentText(), u"10"_s);
            QVERIFY(w.browser()->toPlainText().contains(u"英文名"_s));  // the how-to page
            // Building the window places this picture in the data subdirectory.
            QVERIFY(file_exists(data_subdirectory() + "backpic2.gif"));

            auto* button = w.findChild<QPushButton*>(u"按钮1"_s);
            // An empty given name only raises a message, and the button is enabled again
            // afterwards.
            button->click();
            QCOMPARE(MessageBox::shown().last(), u"提示|"_s + fromGbk(kEnglishEmptyGivenMessage));
            QVERIFY(button->isEnabled());

            w.findChild<QLineEdit*>(u"编辑框2"_s)->setText(u"晓 雪"_s);
            w.findChild<QComboBox*>(u"组合框2"_s)->setCurrentIndex(2);  // at most 5 letters
            QSignalSpy finished(&w, &EnglishNameWindow::queryFinished);
            button->click();
            QTRY_COMPARE(finished.count(), 1);
            QVERIFY(button->isEnabled());
            // A query writes its page to ename.htm in the data subdirectory before showing it.
            QVERIFY(file_exists(data_subdirectory() + "ename.htm"));
            const QString shown = w.browser()->toPlainText();
            QVERIFY2(shown.contains(u"Sarah"_s), qPrintable(shown.left(300)));
            QVERIFY(!shown.contains(u"Charlotte"_s));  // nine letters
            // The answer's caption is the window's, the status bar no longer says it.
            QCOMPARE(w.windowTitle(), u"与『晓雪』相关的英文名，请选用一个您最满意的。"_s);
            QCOMPARE(w.findChild<QStatusBar*>(u"状态条"_s)->currentMessage(), QString());
            // A second query with a different letter limit; the spy's count rises to 2.
            w.findChild<QComboBox*>(u"组合框2"_s)->setCurrentIndex(7);
            button->click();
            QTRY_COMPARE(finished.count(), 2);
            w.showNormal();
            w.resize(1000, 620);
            screenshot(w, "english-name-window.png");
            w.findChild<QComboBox*>(u"组合框1"_s)->setCurrentIndex(1);
            w.reject();
        }
        QCOMPARE(settings_read("ename_z1"), std::string("1"));
        QCOMPARE(settings_read("ename_z2"), std::string("7"));
        // Unlike the nickname window, the English window keeps the given name exactly as typed,
        // space included.
        QCOMPARE(fromGbk(settings_read("ename_b2")), u"晓 雪"_s);
    }

    void combinationPagePicture() {
        // Only meaningful when pictures are wanted, so the test skips otherwise.
        if (qEnvironmentVariableIsEmpty("LANCHENG_SCREENSHOT_DIR")) QSKIP("no picture asked for");
        ScriptedPage page;
        page.setInputsSource([] { return inputs_for("王"); });
        QSignalSpy finished(&page, &CombinationPage::generationFinished);
        page.typed = fromGbk(kCombinationDefaultText);
        page.resize(820, 520);
        page.show();
        page.generateButton()->click();
        QTRY_COMPARE(finished.count(), 1);
        screenshot(page, "combination-page.png");
        // The input window is captured on its own, showing its default text.
        CombinationInputWindow input;
        input.show();
        screenshot(input, "combination-input.png");
    }
};

LANCHENG_UI_TEST(NamingToolsWindowsTest)
#include "naming_tools_windows_test.moc"
