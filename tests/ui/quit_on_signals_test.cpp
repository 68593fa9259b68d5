#include "widgets/quit_on_signals.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>
#include <QtTest>
#include <csignal>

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
        QEventLoop loop;
        bool timed_out = false;
        QTimer::singleShot(0, [number] { std::raise(number); });
        QTimer::singleShot(5000, &loop, [&] {
            timed_out = true;
            loop.quit();
        });
        loop.exec();
        QVERIFY(!timed_out);  // the quit request ended the loop
        QCOMPARE(received.count(), 1);
        QCOMPARE(received.at(0).at(0).toInt(), number);
        QCOMPARE(window.closes, 1);
    }

    void onlyOneInstallsAndTheLastRestoresTheDefault() {
        {
            QuitOnSignals first;
            QuitOnSignals second;
            QVERIFY(first.installed());
            QVERIFY(!second.installed());
        }
        struct sigaction now {};
        sigaction(SIGTERM, nullptr, &now);
        QVERIFY(now.sa_handler == SIG_DFL);
    }
};

QTEST_MAIN(QuitOnSignalsTest)
#include "quit_on_signals_test.moc"
