#include "widgets/quit_on_signals.h"

#include <QCloseEvent>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <csignal>

#include "tests/support/ui_test.h"

using lancheng::QuitOnSignals;

namespace {

// A window that notes its close, as the main window saves its settings there.
class ClosingWindow : public QWidget {
  public:
    int closes = 0;

  protected:
    void closeEvent(QCloseEvent* e) override {
        ++closes;
        QWidget::closeEvent(e);
    }
};

}  // namespace

class QuitOnSignalsTest : public QObject {
    Q_OBJECT
  private slots:
    // Without the handlers either signal ends the process at once and no window closes.
    void termAndIntCloseTheWindowsAndQuit_data() {
        QTest::addColumn<int>("number");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGINT") << SIGINT;
    }
    void termAndIntCloseTheWindowsAndQuit() {
        QFETCH(int, number);
        QuitOnSignals quit;
        QVERIFY(quit.installed());
        QSignalSpy received(&quit, &QuitOnSignals::received);
        ClosingWindow window;
        window.show();
        // The application's own loop, as in the program: a quit request ends only that one.
        bool timed_out = false;
        QTimer::singleShot(0, [number] { std::raise(number); });
        QTimer guard;  // ends with the test, so it never fires into a later one
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, [&] {
            timed_out = true;
            QCoreApplication::exit(1);
        });
        guard.start(5000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!timed_out);
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toInt(), number);
        QCOMPARE(window.closes, 1);
    }

    void onlyOneInstallsAndTheLastRestoresThePrevious() {
        struct sigaction before {};
        sigaction(SIGTERM, nullptr, &before);
        {
            QuitOnSignals first;
            QuitOnSignals second;
            QVERIFY(first.installed());
            QVERIFY(!second.installed());
        }
        struct sigaction now {};
        sigaction(SIGTERM, nullptr, &now);
        QVERIFY(now.sa_handler == before.sa_handler);
    }
};

LANCHENG_UI_TEST(QuitOnSignalsTest)
#include "quit_on_signals_test.moc"
