// Windows open beside their opener and wholly inside the screen's available area, wherever
// the opener stands.
#include "widgets/window_placement.h"

#include <QAction>
#include <QApplication>
#include <QScreen>
#include <QtTest>

#include "app/main_window.h"
#include "base/data_directory.h"
#include "base/settings.h"
#include "platform/file_io.h"
#include "tests/support/ui_test.h"
#include "widgets/message_box.h"
#include "widgets/today.h"

using namespace lancheng;
using namespace Qt::Literals::StringLiterals;

// Two checks of window placement: the placement function alone against a table of screens and
// openers, and real windows opened from the main window's actions while that window stands half
// off each corner of the screen.
class WindowPlacementTest : public QObject {
    Q_OBJECT
  private slots:
    // Each test starts from a fresh data directory with no settings file, a fixed today and no
    // startup fetch, with message boxes answered quietly so none waits for a click.
    void init() {
        establish_data_directory();
        remove_file(settings_file());
        setToday(QDate(2026, 5, 6));
        MainWindow::setStartupFetch({});
        MessageBox::setAnswerAllQuietly(true);
    }

    void placedBesideTheOpenerInsideTheAvailableArea_data() {
        QTest::addColumn<QRect>("opener");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("placed");
        // A screen with a panel along its bottom, and a second screen to the right of it.
        const QRect screen(0, 0, 1280, 760);
        const QRect second(1280, 0, 1920, 1040);
        const QSize dialog(660, 440);
        // The dialog is centred on the opener, then pushed inside the available area. Here the
        // opener's centre is (640, 380), so the dialog starts at 640 - 330 = 310 and 380 - 220 =
        // 160. In the corner row the centre (1350, 850) gives (1020, 630), which is clamped to
        // 1280 - 660 = 620 and 760 - 440 = 320.
        QTest::newRow("in the middle")
            << QRect(300, 200, 680, 360) << dialog << screen << QRect(310, 160, 660, 440);
        QTest::newRow("past the left edge")
            << QRect(-500, 200, 600, 400) << dialog << screen << QRect(0, 180, 660, 440);
        QTest::newRow("at the right edge")
            << QRect(1100, 200, 400, 400) << dialog << screen << QRect(620, 180, 660, 440);
        QTest::newRow("at the top edge")
            << QRect(300, -100, 680, 200) << dialog << screen << QRect(310, 0, 660, 440);
        QTest::newRow("over the panel at the bottom")
            << QRect(300, 600, 680, 300) << dialog << screen << QRect(310, 320, 660, 440);
        QTest::newRow("in a corner")
            << QRect(1200, 700, 300, 300) << dialog << screen << QRect(620, 320, 660, 440);
        // A window larger than the available area is cut down to exactly that area, not left
        // sticking out.
        QTest::newRow("larger than the screen")
            << QRect(100, 100, 600, 400) << QSize(1400, 900) << screen << QRect(0, 0, 1280, 760);
        // The opener's centre (1350, 450) lies on the second screen, whose area is given here:
        // 1350 - 330 = 1020 is pulled right to its left edge at 1280.
        QTest::newRow("on the second screen, by its left edge")
            << QRect(1200, 300, 300, 300) << dialog << second << QRect(1280, 230, 660, 440);
    }

    void placedBesideTheOpenerInsideTheAvailableArea() {
        QFETCH(QRect, opener);
        QFETCH(QSize, size);
        QFETCH(QRect, available);
        QFETCH(QRect, placed);
        const QRect got = placed_beside(opener, size, available);
        QCOMPARE(got, placed);
        // The expected rectangle of every row must itself lie inside the area, so a wrong table
        // row fails too.
        QVERIFY(available.contains(got));
    }

    // Each window the main window opens, with the main window pushed against each corner.
    void windowsOpenInsideTheScreen_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("window");
        // Each pair is the object name of the action that opens a window and the object name that
        // window carries as a top-level widget.
        for (const auto& [action, window] :
             {std::pair{u"工具条1.新华字典"_s, u"新华字典"_s},
              std::pair{u"工具条1.自选列表"_s, u"自选列表"_s},
              std::pair{u"超吉筛选"_s, u"超吉筛选"_s},
              std::pair{u"打印生辰八字"_s, u"生辰八字打印窗口"_s}, std::pair{u"关于"_s, u"关于"_s}})
            QTest::newRow(qPrintable(window)) << action << window;
    }

    void windowsOpenInsideTheScreen() {
        QFETCH(QString, action);
        QFETCH(QString, window);
        MainWindow w;
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.startupFinished(), 5000);
        const QRect available = w.screen()->availableGeometry();
        for (const QPoint corner : {available.topLeft(), available.bottomRight()}) {
            // Centring the main window on the corner puts half of it outside the available area.
            w.move(corner - QPoint(w.width() / 2, w.height() / 2));
            QCoreApplication::processEvents();
            w.findChild<QAction*>(action)->trigger();
            QWidget* opened = nullptr;
            auto find = [&] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (top->objectName() == window && top->isVisible()) opened = top;
                return opened;
            };
            QTRY_VERIFY(find() != nullptr);
            const QRect placed =
                opened->isMaximized() ? opened->normalGeometry() : opened->frameGeometry();
            const QString where = u"%1 at %2,%3 %4x%5"_s.arg(window)
                                      .arg(placed.x())
                                      .arg(placed.y())
                                      .arg(placed.width())
                                      .arg(placed.height());
            // Along a side where the window is larger than the screen, it starts where the
            // screen does, so its title and left edge show.
            auto inside = [](int from, int length, int start, int room) {
                // Example: a window 1400 wide on an area 1280 wide from x = 0 passes only when it
                // starts at x = 0.
                return length <= room ? from >= start && from + length <= start + room
                                      : from == start;
            };
            QVERIFY2(inside(placed.x(), placed.width(), available.x(), available.width()),
                     qPrintable(where));
            QVERIFY2(inside(placed.y(), placed.height(), available.y(), available.height()),
                     qPrintable(where));
            // Beside the opener: the window must touch the main window's frame.
            QVERIFY2(placed.intersects(w.frameGeometry()), qPrintable(where));
            // Deleting the window stops the search at the next corner from finding this one again.
            delete opened;
        }
    }
};

LANCHENG_UI_TEST(WindowPlacementTest)
#include "window_placement_test.moc"
