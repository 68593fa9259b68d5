// Every link of the report, the Eight Characters tab, the 评分 page, the classic page and the
// menus opens one of our pages in its viewer, answered by the local service.
#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStatusBar>
#include <QtTest>

#include "app/main_window.h"
#include "base/data_directory.h"
#include "numerology/ui/result_viewer.h"
#include "numerology/ui/score_window.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tests/support/ui_test.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"
#include "widgets/web_viewer.h"

using lancheng::HtmlView;
using lancheng::MainWindow;
using lancheng::WebViewer;
using namespace Qt::Literals::StringLiterals;

namespace {

// A page of ours is shown: text, and never the note of a page that could not be had.
void verifyShown(HtmlView* view, const QString& expected) {
    // QVERIFY inside this helper returns only from the helper, so the caller goes on after a
    // failure here.
    QVERIFY(view);
    const QString text = view->toPlainText();
    // The expected text is passed as the failure message, so a failing check names the page it was
    // looking at.
    QVERIFY2(!text.trimmed().isEmpty(), qPrintable(expected));
    QVERIFY2(!text.contains(u"页面暂时无法打开"_s), qPrintable(expected));
    // On a miss, the message joins the expected text to the first 200 characters of what the view
    // actually holds.
    QVERIFY2(text.contains(expected), qPrintable(expected + u" / "_s + text.left(200)));
}

// The viewer opened last, checked and closed.
void verifyViewer(MainWindow& w, const QString& name, const QString& title,
                  const QString& expected) {
    // The viewers are looked up as children of the main window, and the last one found is taken as
    // the one the action has just opened.
    const auto viewers = w.findChildren<WebViewer*>();
    QVERIFY(!viewers.isEmpty());
    WebViewer* viewer = viewers.last();
    QCOMPARE(viewer->objectName(), name);
    QCOMPARE(viewer->windowTitle(), title);
    verifyShown(viewer->view(), expected);
    // The status bar names the page, never a request path.
    QVERIFY(!viewer->statusBar()->currentMessage().startsWith(u'/'));
    // Deleting the viewer keeps it from being found as the last child by the next check.
    delete viewer;
}

// The item is chosen by its text. If the item is absent, findText gives -1 and setCurrentIndex(-1)
// clears the box instead of failing, so a wrong item shows up only in the later checks.
void choose(QObject* w, const QString& name, const QString& item) {
    auto* box = w->findChild<QComboBox*>(name);
    box->setCurrentIndex(box->findText(item));
}

}  // namespace

class OfflinePagesTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs before each test: the settings file is removed so every window starts from defaults,
    // and the record of shown messages is emptied so each test sees only its own.
    void init() {
        lancheng::establish_data_directory();
        lancheng::remove_file(lancheng::settings_file());
        lancheng::MessageBox::clearShown();
    }

    // Each menu action is found by object name and triggered. The viewer it opens is checked by
    // object name, title and a text it must contain. The first and third items expect the same
    // viewer name and title but different text.
    void menuItemsOpenTheGuides() {
        MainWindow w;
        // QTRY_VERIFY polls until startup has finished, so no menu is used on a window that is
        // still loading.
        QTRY_VERIFY(w.startupFinished());
        struct Item {
            QString action, name, title, expected;
        };
        const Item items[] = {
            {u"取名知识"_s, u"通用知识查看"_s, u"取名知识"_s, u"三才"_s},
            {u"育儿知识"_s, u"育儿知识天天读"_s, u"育儿知识天天读"_s, u"出生医学证明"_s},
            {u"使用说明"_s, u"通用知识查看"_s, u"取名知识"_s, u"使用步骤"_s},
            {u"关于"_s, u"关于"_s, u"关于"_s, u"资料来源与许可"_s},
        };
        for (const Item& item : items) {
            auto* action = w.findChild<QAction*>(item.action);
            // A missing action fails with its own name rather than crashing on a null pointer.
            QVERIFY2(action, qPrintable(item.action));
            action->trigger();
            verifyViewer(w, item.name, item.title, item.expected);
        }
    }

    void eightCharactersLinksAndTheirOwnLinks() {
        MainWindow w;
        QTRY_VERIFY(w.startupFinished());
        // The date and hour are set before the toolbar action, and the expected titles and texts
        // follow from them: 9月10日 in the titles, 处女座, 鼠, and 2008年9月 on the calendar.
        choose(&w, u"组合框_年"_s, u"2008"_s);
        choose(&w, u"组合框_月"_s, u"9"_s);
        choose(&w, u"组合框_日"_s, u"10"_s);
        choose(&w, u"组合框_时"_s, u"15"_s);
        w.findChild<QAction*>(u"工具条1.生辰八字"_s)->trigger();
        struct Link {
            QString button, title, expected;
        };
        const Link links[] = {
            {u"生日密码"_s, u"9月10日的生日密码"_s, u"2008年9月10日 星期三"_s},
            {u"星座密码"_s, u"处女座的星座密码"_s, u"土象星座"_s},
            {u"属相密码"_s, u"鼠的属相密码"_s, u"千手观音菩萨"_s},
            {u"万年历"_s, u"万年历"_s, u"万年历 2008年9月"_s},
            {u"历史上的今天"_s, u"历史上的今天9月10日"_s, u"不附带"_s},
        };
        for (const Link& link : links) {
            w.findChild<QPushButton*>(link.button)->click();
            const auto viewers = w.findChildren<WebViewer*>();
            QVERIFY(!viewers.isEmpty());
            HtmlView* view = viewers.last()->view();
            // Every link on the page leads to a page as well.
            const QRegularExpression href(u"href=\"(/[^\"]*)\""_s);
            const QString source = view->toHtml();
            QStringList targets;
            for (auto m = href.globalMatch(source); m.hasNext();)
                targets << m.next().captured(1).replace(u"&amp;"_s, u"&"_s);
            // Every page in the list must carry at least one such link, or there would be nothing
            // to follow.
            QVERIFY2(!targets.isEmpty(), qPrintable(link.button));
            // verifyViewer deletes the viewer, which is why the links are collected from it before
            // this call.
            verifyViewer(w, u"历史上的今天"_s, link.title, link.expected);
            for (const QString& target : targets) {
                // Each target is followed from a fresh viewer opened on /help/about.htm. Emitting
                // anchorClicked does what a click would, and verifyShown then checks only that a
                // real page arrived, with no particular text expected.
                auto* viewer = WebViewer::open(QString(), "/help/about.htm", &w);
                emit viewer->view()->anchorClicked(QUrl(target));
                verifyShown(viewer->view(), QString());
                delete viewer;
            }
        }
    }

    void fortuneButtonsAnswerHonestly() {
        MainWindow w;
        QTRY_VERIFY(w.startupFinished());
        w.page(MainWindow::Page::Scoring);
        w.findChild<QLineEdit*>(u"编辑框4"_s)->setText(u"王"_s);
        w.findChild<QLineEdit*>(u"编辑框5"_s)->setText(u"小明"_s);
        // Month 3 and day 25 give the sign 白羊座, which every fortune page is expected to name
        // together with the button's own text.
        choose(&w, u"组合框3"_s, u"3"_s);
        choose(&w, u"组合框4"_s, u"25"_s);
        for (const QString& button : {u"今日运势"_s, u"明日运势"_s, u"本周运势"_s, u"本月运势"_s}) {
            w.findChild<QPushButton*>(button)->click();
            // The newest ResultViewer child is taken as the one the button opened. It is deleted
            // after the checks so the next button's viewer is the last one found.
            auto* viewer = w.findChildren<lancheng::ResultViewer*>().last();
            QCOMPARE(viewer->windowTitle(), u"王小明_"_s + button);
            verifyShown(viewer->findChild<HtmlView*>(), u"白羊座"_s + button);
            verifyShown(viewer->findChild<HtmlView*>(), u"不做运势预测"_s);
            delete viewer;
        }
    }

    void originButtonShowsTheSurnamesOrigin() {
        MainWindow w;
        QTRY_VERIFY(w.startupFinished());
        w.findChild<QLineEdit*>(u"姓式编辑框"_s)->setText(u"林"_s);
        // The surname is typed before switching to the classic page, and 按钮20 reads it when
        // clicked: 林 leads to a page naming 比干.
        w.page(MainWindow::Page::Classic);
        w.findChild<QPushButton*>(u"按钮20"_s)->click();
        verifyViewer(w, u"姓氏起源"_s, u"姓氏起源"_s, u"比干"_s);
        // A surname outside the index gets the list of all of them.
        w.findChild<QLineEdit*>(u"姓式编辑框"_s)->setText(u"甲"_s);
        w.findChild<QPushButton*>(u"按钮20"_s)->click();
        verifyViewer(w, u"姓氏起源"_s, u"姓氏起源"_s, u"欧阳"_s);
    }

    void reportsPatronLinkAndSurnameTab() {
        MainWindow w;  // loads the scoring parameters
        QTRY_VERIFY(w.startupFinished());
        lancheng::ScoringInput input;
        input.surname = "林";
        input.given = "小明";
        input.year = 2008;
        input.month = 9;
        input.day = 10;
        // The ScoreWindow is built directly from the input. The test waits until its first view is
        // no longer blank before reading anything.
        lancheng::ScoreWindow window(input, &w);
        window.show();
        QTRY_VERIFY(!window.view(0)->isBlank());
        std::string report;
        // The patron link is taken from the report file NamePf.htm in the data subdirectory. It is
        // converted to UTF-8, and the first href whose target contains "bmf" is used.
        QVERIFY(lancheng::read_file(lancheng::data_subdirectory() + "NamePf.htm", report));
        const QString page = QString::fromStdString(lancheng::to_utf8(report));
        const QRegularExpression href(u"href=\"([^\"]*bmf[^\"]*)\""_s);
        const auto m = href.match(page);
        QVERIFY2(m.hasMatch(), "the report links its patron page");
        // The click is emitted on view 0 itself, so the patron page must replace the report in
        // that same view.
        emit window.view(0)->anchorClicked(QUrl(m.captured(1)));
        verifyShown(window.view(0), u"千手观音菩萨"_s);
        // Tab 5 is the surname tab. For 林 it shows the origin heading together with 比干.
        window.tabs()->setCurrentIndex(5);
        verifyShown(window.view(5), u"姓氏起源"_s);
        verifyShown(window.view(5), u"比干"_s);
    }
};

LANCHENG_UI_TEST(OfflinePagesTest)
#include "offline_pages_test.moc"
