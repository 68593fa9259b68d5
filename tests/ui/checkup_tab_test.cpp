// The "名字体检" tab of the scoring window and the "体检" column helper of the name lists.
#include <QApplication>
#include <QColor>
#include <QTabWidget>
#include <QtTest>

#include "base/data_directory.h"
#include "numerology/ui/score_window.h"
#include "tests/support/ui_test.h"
#include "widgets/checkup_column.h"
#include "widgets/html_view.h"

using lancheng::CheckupColumn;
using lancheng::ChildSex;
using lancheng::HtmlView;
using lancheng::ScoreWindow;
using lancheng::ScoringInput;
using namespace Qt::Literals::StringLiterals;

namespace {

// The text the tab shows once selected.
QString checkup_text(ScoreWindow& window) {
    // Selecting the tab is what fills its view; until then the view is blank, as the first test
    // checks.
    window.tabs()->setCurrentIndex(lancheng::kCheckupPage);
    auto* view = window.findChild<HtmlView*>(u"超文本浏览框7"_s);
    // Gives an empty string when no HtmlView named 超文本浏览框7 exists.
    return view ? view->toPlainText() : QString();
}

}  // namespace

class CheckupTabTest : public QObject {
    Q_OBJECT
  private slots:
    // Each ScoreWindow needs the data directory in place before it is built.
    void init() { lancheng::establish_data_directory(); }

    void tabFollowsThePartsTabsAndShowsTheFindings() {
        // The input holds surname, given name, year, month and day; the hour is left unset.
        ScoreWindow window(ScoringInput{"杜", "子腾", 2012, 5, 6});
        QTabWidget* tabs = window.findChild<QTabWidget*>(u"选择夹1"_s);
        QCOMPARE(tabs->count(), 8);  // the poem sources follow the check-up
        QCOMPARE(tabs->tabText(lancheng::kCheckupPage), u"名字体检"_s);
        // Tab 5 is 姓氏起源, while kCheckupPage holds 名字体检.
        QCOMPARE(tabs->tabText(5), u"姓氏起源"_s);
        // Before the tab is selected, its view has no content.
        QVERIFY(window.view(lancheng::kCheckupPage)->isBlank());
        const QString text = checkup_text(window);
        // A date without its hour: the favourable elements from three pillars, said so.
        for (const QString& part :
             {u"杜子腾"_s, u"肚子疼"_s, u"dù"_s, u"不宜"_s, u"有 1 处需要注意"_s,
              u"没有出生时辰，喜用神只按年、月、日三柱计算"_s, u"补了八字的喜用神"_s})
            QVERIFY2(text.contains(part), qPrintable(part + u" in "_s + text));
    }

    void cleanNameAndElementsOfABirth() {
        // With only a name and no date, the tab reports no problems and says there is no birth
        // date or hour.
        ScoreWindow clean(ScoringInput{"王", "雅琪"});
        const QString cleanText = checkup_text(clean);
        QVERIFY(cleanText.contains(u"没有需要注意的问题"_s));
        QVERIFY2(cleanText.contains(u"没有出生日期和时辰"_s), qPrintable(cleanText));

        // With the full birth 2008-09-10 15h, the tab must report both 八字五行缺木火 and 补上了木火 for this
        // name.
        ScoringInput input{"王", "林炎", 2008, 9, 10};
        input.hour = 15;
        ScoreWindow born(input);
        const QString text = checkup_text(born);
        QVERIFY2(text.contains(u"八字五行缺木火"_s) && text.contains(u"补上了木火"_s),
                 qPrintable(text));

        // February 30 does not exist, so the tab reports 出生时间不存在.
        input.month = 2;
        input.day = 30;
        ScoreWindow impossible(input);
        QVERIFY(checkup_text(impossible).contains(u"出生时间不存在"_s));
    }

    void sexOfTheOpenerReachesTheCheckup() {
        ScoringInput input{"王", "美玲"};
        // The boy's sex set in the input reaches the check, which marks this given name 只用于女孩名.
        input.sex = ChildSex::Boy;
        ScoreWindow window(input);
        QVERIFY(checkup_text(window).contains(u"只用于女孩名"_s));
    }

    void girlsTabWarnsOfGridsThatDoNotSuitWomen() {
        ScoringInput input{"林", "娟慧"};
        input.sex = ChildSex::Girl;
        ScoreWindow girl(input);
        const QString text = checkup_text(girl);
        // For a girl, the total grid 33 is flagged 女性不宜; with ChildSex::Unknown the same name gets
        // no such warning.
        QVERIFY2(text.contains(u"总格 33"_s) && text.contains(u"女性不宜"_s), qPrintable(text));
        input.sex = ChildSex::Unknown;
        ScoreWindow unknown(input);
        QVERIFY(!checkup_text(unknown).contains(u"女性不宜"_s));
    }

    void listsHandOverTheBirthAndSexOfTheMainWindow() {
        lancheng::NamingInputs inputs;
        inputs.surname = "王";
        inputs.male = false;
        inputs.birth = {lancheng::BirthKind::Birthday, "2008", "9", "10", "15"};
        // scoring_input turns the main window's text fields into numbers: hour "15" becomes 15,
        // and male false becomes ChildSex::Girl.
        const ScoringInput input = lancheng::scoring_input(inputs, "王", "林炎");
        QCOMPARE(input.hour, 15);
        QVERIFY(input.sex == ChildSex::Girl);
        ScoreWindow born(input);
        QVERIFY(checkup_text(born).contains(u"补上了木火"_s));

        inputs.birth.hour = "未知";
        // An hour of 未知 becomes -1.
        QCOMPARE(lancheng::scoring_input(inputs, "王", "林炎").hour, -1);
        inputs.male = true;
        ScoreWindow boy(lancheng::scoring_input(inputs, "王", "美玲"));
        QVERIFY(checkup_text(boy).contains(u"只用于女孩名"_s));
    }

    void nameThatCannotBeCheckedShowsWhyAsText() {
        // <b> is not Han text, and the message shows the < as text rather than as markup.
        ScoreWindow window(ScoringInput{"王", "<b>"});
        const QString text = checkup_text(window);
        QVERIFY2(text.contains(u"不是汉字"_s) && text.contains(u"<"_s), qPrintable(text));
    }

    void screenshot() {
        // Set LANCHENG_SCREENSHOT to a PNG path to keep a picture of the tab.
        const QString path = qEnvironmentVariable("LANCHENG_SCREENSHOT");
        if (path.isEmpty()) QSKIP("LANCHENG_SCREENSHOT not set");
        ScoringInput input{"朱", "逸群", 2008, 9, 10};
        input.hour = 15;
        ScoreWindow window(input);
        window.resize(760, 560);
        window.show();
        checkup_text(window);
        // Lets the tab paint before the window is grabbed.
        QApplication::processEvents();
        QVERIFY(window.grab().save(path));
    }

    void columnCountsWarningsAndColoursThem() {
        CheckupColumn column;
        QCOMPARE(CheckupColumn::title(), u"体检"_s);
        // setContext fixes the surname and sex used to split and check every name that follows.
        column.setContext("杜", ChildSex::Unknown);
        // One warning: shown as "1", sortable as int 1, and coloured #c62828.
        QCOMPARE(column.data("杜子腾", Qt::DisplayRole).toString(), u"1"_s);
        QCOMPARE(column.data("杜子腾", Qt::EditRole).toInt(), 1);
        QCOMPARE(column.data("杜子腾", Qt::ForegroundRole).value<QColor>(), QColor(u"#c62828"_s));
        QVERIFY(column.data("杜子腾", Qt::ToolTipRole).toString().contains(u"肚子疼"_s));
        QVERIFY(!column.clean("杜子腾"));
        // A name of another surname in the same list is split by itself.
        QCOMPARE(column.data("王雅琪", Qt::DisplayRole).toString(), u"0"_s);
        // Zero warnings give #2e7d32, and the row carries no decoration.
        QCOMPARE(column.data("王雅琪", Qt::ForegroundRole).value<QColor>(), QColor(u"#2e7d32"_s));
        QVERIFY(column.clean("王雅琪"));
        QVERIFY(!column.data("王雅琪", Qt::DecorationRole).isValid());

        // The sex of the list decides, and a new context forgets the counts. (王美玲, total
        // 23, is not clean for a girl: that number does not suit women.)
        column.setContext("王", ChildSex::Girl);
        QVERIFY(column.clean("王美丽"));
        QCOMPARE(column.warnings("王美玲"), 1);
        QVERIFY(column.data("王美玲", Qt::ToolTipRole).toString().contains(u"女性不宜"_s));
        // After the switch to Boy, one warning for 王美丽 gives #c77800, while 杜子腾's single warning
        // gave #c62828, so the colour depends on more than the count.
        column.setContext("王", ChildSex::Boy);
        QCOMPARE(column.warnings("王美丽"), 1);
        QCOMPARE(column.data("王美丽", Qt::ForegroundRole).value<QColor>(), QColor(u"#c77800"_s));
        QVERIFY(!column.clean("王美玲"));  // for a boy: girls' characters
    }
};

LANCHENG_UI_TEST(CheckupTabTest)
#include "checkup_tab_test.moc"
