// The main window at its default size and larger: every status text shows whole, during, paused
// and after a high-score run, and no control of any page lies over another.
#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QtTest>

#include "app/main_window.h"
#include "base/data_directory.h"
#include "base/settings.h"
#include "filters/ui/super_filter_window.h"
#include "generation/ui/generation_controller.h"
#include "platform/file_io.h"
#include "widgets/message_box.h"
#include "widgets/status_pane.h"
#include "widgets/today.h"

using namespace lancheng;
using namespace Qt::Literals::StringLiterals;

namespace {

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
        auto* generate = w.findChild<QPushButton*>(u"生成按钮"_s);
        GenerationController* c = w.generationController();
        generate->click();  // start
        generate->click();  // and pause at once
        QCOMPARE(c->runState(), GenerationController::RunState::Paused);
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

    void noControlLiesOverAnotherOnAnyPage() {
        MainWindow w;
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.startupFinished(), 5000);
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

QTEST_MAIN(WindowLayoutTest)
#include "window_layout_test.moc"
