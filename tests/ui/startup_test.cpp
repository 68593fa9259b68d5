/*
 * Checks that the main window, once the data directory exists, shows the expected product name and
 * version as its title.
 */
#include <QtTest>

#include "app/main_window.h"
#include "base/data_directory.h"
#include "tests/support/ui_test.h"

class StartupTest : public QObject {
    Q_OBJECT
  private slots:
    void windowTitleNamesProductAndVersion() {
        lancheng::establish_data_directory();
        lancheng::MainWindow window;
        window.show();
        QCOMPARE(window.windowTitle(), QStringLiteral("岚澄宝宝起名软件 v8.0"));
    }
};

LANCHENG_UI_TEST(StartupTest)
#include "startup_test.moc"
