// Every window and dialog at its design size and at its minimum size: its controls lie inside it
// and inside their parents, none lies over another, no text is cut and every column of a list
// shows. The main window also at its default size and larger: every status text shows whole,
// during, paused and after a high-score run, and no control of any page lies over another.
#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include "app/main_window.h"
#include "base/data_directory.h"
#include "base/settings.h"
#include "birth/ui/bazi_print_window.h"
#include "birth/ui/element_balance_view.h"
#include "chars/ui/dictionary_window.h"
#include "favourites/ui/favourites_window.h"
#include "favourites/ui/name_attributes_window.h"
#include "favourites/ui/name_list_print_window.h"
#include "filters/ui/filter_window.h"
#include "filters/ui/selector_windows.h"
#include "filters/ui/super_filter_window.h"
#include "generation/ui/classic_page.h"
#include "generation/ui/generation_char_window.h"
#include "generation/ui/generation_controller.h"
#include "generation/ui/high_score_page.h"
#include "numerology/ui/result_viewer.h"
#include "numerology/ui/score_window.h"
#include "platform/file_io.h"
#include "tests/support/ui_test.h"
#include "tests/ui/layout_checks.h"
#include "tools/ui/combination_page.h"
#include "tools/ui/english_name_window.h"
#include "tools/ui/nickname_window.h"
#include "tools/ui/poetry_favourites_tab.h"
#include "tools/ui/poetry_help_tab.h"
#include "tools/ui/poetry_naming_tab.h"
#include "tools/ui/poetry_pick_tab.h"
#include "tools/ui/poetry_window.h"
#include "widgets/export_box.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"
#include "widgets/report_dialog.h"
#include "widgets/status_pane.h"
#include "widgets/today.h"
#include "widgets/web_viewer.h"

using namespace lancheng;
using namespace Qt::Literals::StringLiterals;

// Makes one window, given the main window (shown) as its opener.
using WindowMaker = std::function<QWidget*(MainWindow&)>;
Q_DECLARE_METATYPE(WindowMaker)

namespace {

NamingInputs naming_inputs() {
    NamingInputs in;
    in.surname = toGbk(u"王"_s);
    in.birth.year = "2024";
    in.birth.month = "5";
    in.birth.day = "6";
    return in;
}

std::string classic_names() {
    return toGbk(u"王一一  王一二  王一三  王子涵  王雨萱  王浩然\r\n"_s);
}

QLabel* pane(MainWindow& w, StatusPane p) {
    return w.findChild<QLabel*>(u"状态条1.%1"_s.arg(static_cast<int>(p)));
}

// Names the progress and count panes whose text is cut at the window's current size.
QStringList cutPanes(MainWindow& w) {
    QCoreApplication::processEvents();
    QStringList cut;
    for (StatusPane p : {StatusPane::Progress, StatusPane::Count}) {
        QLabel* l = pane(w, p);
        if (l->fontMetrics().horizontalAdvance(l->text()) > l->contentsRect().width())
            cut << l->text() + u" (%1 px)"_s.arg(l->contentsRect().width());
    }
    return cut;
}

// Controls that are drawn inside another by design: a scroll area's own parts, a tab widget's
// bar and stack, a combo box's line edit and the like are not walked into.
bool walkInto(const QWidget* w) {
    if (qobject_cast<const QAbstractScrollArea*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractButton*>(w) || qobject_cast<const QLineEdit*>(w) ||
        qobject_cast<const QLabel*>(w))
        return false;
    return true;
}

// Pairs of visible siblings whose rectangles intersect, anywhere below root. A tab widget
// contributes only its current page.
void collectOverlaps(QWidget* root, QStringList& found) {
    if (auto* tabs = qobject_cast<QTabWidget*>(root)) {
        if (QWidget* page = tabs->currentWidget()) collectOverlaps(page, found);
        return;
    }
    QList<QWidget*> shown;
    for (QWidget* c : root->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (c->isVisible() && !c->isWindow()) shown << c;
    for (int i = 0; i < shown.size(); ++i)
        for (int j = i + 1; j < shown.size(); ++j)
            if (shown[i]->geometry().intersects(shown[j]->geometry()))
                found << u"%1 [%2] / %3 [%4] in %5"_s.arg(
                    shown[i]->objectName(),
                    QString::fromLatin1(shown[i]->metaObject()->className()),
                    shown[j]->objectName(),
                    QString::fromLatin1(shown[j]->metaObject()->className()), root->objectName());
    for (QWidget* c : shown)
        if (walkInto(c)) collectOverlaps(c, found);
}

}  // namespace

class WindowLayoutTest : public QObject {
    Q_OBJECT
  private slots:
    // Parts checked as pages of the windows that hold them: the poetry window's four tabs and
    // the Eight Characters page's element bars are walked by the table below.
    void partsAreCheckedWithTheirWindows() {
        MainWindow main;
        main.show();
        QTRY_VERIFY_WITH_TIMEOUT(main.startupFinished(), 5000);
        QVERIFY(main.page(MainWindow::Page::Bazi)->findChild<ElementBars*>());
        PoetryWindow poetry(naming_inputs(), &main);
        auto* tabs = poetry.findChild<QTabWidget*>();
        QVERIFY(tabs);
        QStringList pages;
        for (int i = 0; i < tabs->count(); ++i)
            pages << QString::fromLatin1(tabs->widget(i)->metaObject()->className());
        for (const char* part : {"lancheng::PoetryPickTab", "lancheng::PoetryNamingTab",
                                 "lancheng::PoetryFavouritesTab", "lancheng::PoetryHelpTab"})
            QVERIFY2(pages.contains(QString::fromLatin1(part)), part);
    }

    void init() {
        establish_data_directory();
        remove_file(settings_file());
        setToday(QDate(2026, 5, 6));
        MainWindow::setStartupFetch({});
        MessageBox::clearShown();
        MessageBox::setAnswerAllQuietly(true);
    }

    void statusTextsShowWholeAtTheDefaultSize() {
        MainWindow w;
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.startupFinished(), 5000);
        const QSize defaultSize = w.size();

        // The widest texts the panes can hold, with the largest counts a run reaches.
        for (const QSize size : {defaultSize, defaultSize * 3 / 2}) {
            w.resize(size);
            for (StatusPane p : {StatusPane::Progress, StatusPane::Count})
                for (const QString& text : status_pane_samples(p)) {
                    w.setStatus(p, text);
                    const QStringList cut = cutPanes(w);
                    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(u", "_s)));
                }
        }
        w.resize(defaultSize);
        QCOMPARE(w.size(), defaultSize);  // the panes did not widen the window

        // A real run: while it runs, paused, and after it has finished.
        w.findChild<QLineEdit*>(u"姓式编辑框"_s)->setText(u"王"_s);
        w.findChild<QComboBox*>(u"组合框个数"_s)->setCurrentIndex(1);
        w.findChild<QComboBox*>(u"组合框_时"_s)->setCurrentIndex(5);
        w.page(MainWindow::Page::HighScore);
        auto* generate = w.findChild<QPushButton*>(u"生成按钮"_s);
        HighScoreRunService* run = w.highScoreRun();
        generate->click();  // start
        generate->click();  // and pause at once
        QCOMPARE(run->state(), HighScoreRunService::State::Paused);
        QTest::qWait(200);  // what the worker reported before it paused arrives
        QVERIFY2(cutPanes(w).isEmpty(), qPrintable(cutPanes(w).join(u", "_s)));
        generate->click();  // continue
        QTRY_VERIFY_WITH_TIMEOUT(w.status(StatusPane::Progress).contains(u'%') ||
                                     w.status(StatusPane::Message) == u"计算完成!"_s,
                                 20000);
        QVERIFY2(cutPanes(w).isEmpty(), qPrintable(cutPanes(w).join(u", "_s)));
        QTRY_COMPARE_WITH_TIMEOUT(w.status(StatusPane::Message), u"计算完成!"_s, 30000);
        QVERIFY(w.status(StatusPane::Progress).startsWith(u"已计算 "_s));
        QVERIFY(w.status(StatusPane::Count).startsWith(u"结果数 "_s));
        QVERIFY2(cutPanes(w).isEmpty(), qPrintable(cutPanes(w).join(u", "_s)));
    }

    // The hint of every mode shows whole in the message pane, also after a run has filled the
    // progress and count panes with their widest texts and after the super-auspicious window
    // has closed.
    void modeHintsShowWholeInTheStatusBar() {
        MainWindow w;
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.startupFinished(), 5000);
        auto check = [&](const QString& when) {
            for (int i = 7; i <= 12; ++i) {
                w.findChild<QRadioButton*>(u"单选框%1"_s.arg(i))->click();
                QStringList faults = layout_checks::layoutFaults(&w);
                QVERIFY2(faults.isEmpty(), qPrintable(when + u": "_s + faults.join(u"; "_s)));
            }
        };
        check(u"at the start"_s);
        auto* super = new SuperFilterWindow(NamingInputs{}, &w);
        super->show();
        super->close();
        QCoreApplication::processEvents();
        check(u"after the super-auspicious window"_s);
        // Back from a run's list to the modes.
        w.setStatus(StatusPane::Progress, status_pane_samples(StatusPane::Progress).first());
        w.setStatus(StatusPane::Count, status_pane_samples(StatusPane::Count).first());
        w.findChild<QAction*>(u"工具条1.模式选择"_s)->trigger();
        check(u"after a run"_s);
    }

    void superFilterProgressShowsWhole() {
        SuperFilterWindow w(NamingInputs{});
        w.show();
        auto* progress = w.findChild<QPushButton*>(u"按钮9"_s);
        const QString n = QString::number(kLargestStatusCount);
        progress->setText(n + u"/"_s + n);
        QCoreApplication::processEvents();
        QVERIFY(progress->fontMetrics().horizontalAdvance(progress->text()) <=
                progress->contentsRect().width() - 8);
    }

    void everyWindowIsWholeAtItsDesignAndMinimumSize_data() {
        QTest::addColumn<WindowMaker>("make");
        // The main window: its naming, classic (ClassicPage), high-score (HighScorePage with its
        // ResultListPage), Eight Characters, scoring, combination (CombinationPage) and tool
        // pages (stroke query, AgeCalculatorPage).
        QTest::newRow("MainWindow") << WindowMaker([](MainWindow& m) -> QWidget* { return &m; });
        // What runs add: the classic list's actions, the high-score list's filter and export,
        // the progress bar and the progress and count panes at their widest.
        QTest::newRow("MainWindow after runs") << WindowMaker([](MainWindow& m) -> QWidget* {
            m.page(MainWindow::Page::Classic);
            m.page(MainWindow::Page::HighScore);
            m.findChild<ClassicPage*>()->setActionsVisible(true);
            m.findChild<HighScorePage*>()->filterButton()->show();
            m.findChild<HighScorePage*>()->exportButton()->show();
            m.progressBar()->show();
            m.setStatus(StatusPane::Message, u"计算完成!"_s);
            m.setStatus(StatusPane::Progress, status_pane_samples(StatusPane::Progress).first());
            m.setStatus(StatusPane::Count, status_pane_samples(StatusPane::Count).first());
            return &m;
        });
        QTest::newRow("ScoreWindow") << WindowMaker([](MainWindow& m) -> QWidget* {
            return new ScoreWindow(scoring_input(naming_inputs(), toGbk(u"王"_s), toGbk(u"子涵"_s)),
                                   &m);
        });
        QTest::newRow("ScoreWindow with its report") << WindowMaker([](MainWindow& m) -> QWidget* {
            auto* w = new ScoreWindow(
                scoring_input(naming_inputs(), toGbk(u"王"_s), toGbk(u"子涵"_s)), &m);
            w->show();
            // A report that never shows is a fault of its own: the check then sees no window.
            if (!QTest::qWaitFor([w] { return !w->view(0)->isBlank(); }, 30000)) {
                delete w;
                return nullptr;
            }
            return w;
        });
        QTest::newRow("ResultViewer (star-sign fortunes)")
            << WindowMaker([](MainWindow& m) -> QWidget* {
                   return ResultViewer::forAddress(u"今日运势"_s, "/help/about.htm", &m);
               });
        QTest::newRow("WebViewer (Nayin)") << WindowMaker([](MainWindow& m) -> QWidget* {
            m.page(MainWindow::Page::Bazi)->findChild<QPushButton*>(u"甲子纳音"_s)->click();
            return m.findChild<WebViewer*>();
        });
        QTest::newRow("BaziPrintWindow")
            << WindowMaker([](MainWindow& m) -> QWidget* { return new BaziPrintWindow(&m); });
        // The report window itself, with the smallest shape a printout uses: no "关闭", narrow
        // buttons.
        QTest::newRow("ReportDialog") << WindowMaker([](MainWindow& m) -> QWidget* {
            return new ReportDialog({.object_name = u"报告"_s,
                                     .title = u"报告"_s,
                                     .design = QSize(380, 271),
                                     .page = QRect(6, 6, 368, 217),
                                     .button_top = 231,
                                     .button_width = 78,
                                     .close_button = false,
                                     .pdf_name = {}},
                                    &m);
        });
        QTest::newRow("FilterWindow classic") << WindowMaker([](MainWindow& m) -> QWidget* {
            return FilterWindow::classic(naming_inputs(), classic_names(), &m);
        });
        QTest::newRow("FilterWindow list") << WindowMaker([](MainWindow& m) -> QWidget* {
            return FilterWindow::list(naming_inputs(), false, &m);
        });
        QTest::newRow("SelectorWindow talents") << WindowMaker([](MainWindow& m) -> QWidget* {
            return new SelectorWindow(SelectorWindow::Kind::Talents, QString(), false, &m);
        });
        QTest::newRow("SelectorWindow numbers") << WindowMaker([](MainWindow& m) -> QWidget* {
            return new SelectorWindow(SelectorWindow::Kind::Numbers, QString(), false, &m);
        });
        QTest::newRow("SuperFilterWindow") << WindowMaker(
            [](MainWindow& m) -> QWidget* { return new SuperFilterWindow(naming_inputs(), &m); });
        QTest::newRow("PoetryWindow") << WindowMaker(
            [](MainWindow& m) -> QWidget* { return new PoetryWindow(naming_inputs(), &m); });
        QTest::newRow("CombinationInputWindow") << WindowMaker(
            [](MainWindow& m) -> QWidget* { return new CombinationInputWindow(&m); });
        QTest::newRow("NicknameWindow") << WindowMaker(
            [](MainWindow& m) -> QWidget* { return new NicknameWindow(naming_inputs(), &m); });
        QTest::newRow("NicknameWindow with a formal name")
            << WindowMaker([](MainWindow& m) -> QWidget* {
                   auto* w = new NicknameWindow(naming_inputs(), &m);
                   w->findChild<QCheckBox*>(u"选择框1"_s)->setChecked(true);
                   return w;
               });
        QTest::newRow("EnglishNameWindow") << WindowMaker(
            [](MainWindow& m) -> QWidget* { return new EnglishNameWindow(naming_inputs(), &m); });
        QTest::newRow("FavouritesWindow") << WindowMaker(
            [](MainWindow& m) -> QWidget* { return new FavouritesWindow(naming_inputs(), &m); });
        QTest::newRow("NameAttributesWindow") << WindowMaker([](MainWindow& m) -> QWidget* {
            return new NameAttributesWindow(naming_inputs(), classic_names(), &m);
        });
        QTest::newRow("DictionaryWindow")
            << WindowMaker([](MainWindow& m) -> QWidget* { return new DictionaryWindow(&m); });
        QTest::newRow("NameListPrintWindow") << WindowMaker(
            [](MainWindow& m) -> QWidget* { return new NameListPrintWindow(classic_names(), &m); });
        QTest::newRow("ElementChoiceDialog") << WindowMaker(
            [](MainWindow& m) -> QWidget* { return new ElementChoiceDialog(ElementChoice{}, &m); });
        QTest::newRow("GenerationCharWindow")
            << WindowMaker([](MainWindow& m) -> QWidget* { return new GenerationCharWindow(&m); });
        QTest::newRow("ExportBox") << WindowMaker([](MainWindow& m) -> QWidget* {
            return new ExportBox(data_subdirectory() + "导出列表.txt", ExportBox::Kind::Text, &m);
        });
        QTest::newRow("repair window") << WindowMaker([](MainWindow& m) -> QWidget* {
            MessageBox::setNextAnswer(QMessageBox::Yes);
            m.findChild<QAction*>(u"修复软件"_s)->trigger();
            return m.findChild<QDialog*>(u"检测修复软件"_s);
        });
    }

    void everyWindowIsWholeAtItsDesignAndMinimumSize() {
        QFETCH(WindowMaker, make);
        MainWindow main;
        main.show();
        QTRY_VERIFY_WITH_TIMEOUT(main.startupFinished(), 5000);
        QWidget* w = make(main);
        QVERIFY(w);
        const QSize design = w->size();
        w->show();
        w->showNormal();
        w->resize(design);
        QCoreApplication::processEvents();
        const QSize minimum = w->minimumSize();
        QStringList faults;
        if (minimum.isEmpty()) faults << u"the window has no minimum size"_s;
        if (minimum.width() > design.width() || minimum.height() > design.height())
            faults << u"the minimum size %1x%2 is larger than the design size %3x%4"_s
                          .arg(minimum.width())
                          .arg(minimum.height())
                          .arg(design.width())
                          .arg(design.height());
        // A window answering its first query shows a busy frame over its controls by design
        // (for as long as the query takes on a loaded machine): the check waits for it to go.
        const auto busy = [w] {
            for (const QWidget* c : w->findChildren<QWidget*>())
                if (c->property("busyOverlay").toBool() && c->isVisible()) return true;
            return false;
        };
        for (const QSize size : {design, minimum}) {
            if (size.isEmpty()) continue;
            w->resize(size);
            QCoreApplication::processEvents();
            layout_checks::forEveryPage(w, [&](const QString& page) {
                QTRY_VERIFY_WITH_TIMEOUT(!busy(), 30000);
                for (const QString& f : layout_checks::layoutFaults(w))
                    faults << u"%1x%2 %3: %4"_s.arg(size.width()).arg(size.height()).arg(page, f);
            });
        }
        faults.removeDuplicates();
        for (const QString& f : faults) qWarning().noquote() << f;  // all of them, uncut
        QVERIFY2(faults.isEmpty(), qPrintable(u"\n"_s + faults.join(u"\n"_s)));
        if (w != &main) delete w;
    }

    void noControlLiesOverAnotherOnAnyPage() {
        MainWindow w;
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.startupFinished(), 5000);
        w.page(MainWindow::Page::Tools);
        auto* tools = w.findChild<QTabWidget*>(u"高级选择夹2"_s);
        QVERIFY(tools);
        const QSize defaultSize = w.size();
        for (const QSize size : {defaultSize, defaultSize * 3 / 2}) {
            w.resize(size);
            for (int page = 0; page < w.pages()->count(); ++page) {
                w.pages()->setCurrentIndex(page);
                const bool isTools = w.pages()->currentWidget()->isAncestorOf(tools);
                for (int sub = 0; sub < (isTools ? tools->count() : 1); ++sub) {
                    if (isTools) tools->setCurrentIndex(sub);
                    QCoreApplication::processEvents();
                    QStringList found;
                    collectOverlaps(w.pages()->currentWidget(), found);
                    QVERIFY2(found.isEmpty(), qPrintable(u"page %1.%2 at %3x%4: "_s.arg(page)
                                                             .arg(sub)
                                                             .arg(size.width())
                                                             .arg(size.height()) +
                                                         found.join(u"; "_s)));
                }
            }
        }
    }
};

LANCHENG_UI_TEST(WindowLayoutTest)
#include "window_layout_test.moc"
