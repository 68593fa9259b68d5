#include <QApplication>
#include <QIcon>

#include "app/main_window.h"
#include "widgets/qt_chinese.h"
#include "widgets/quit_on_signals.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The desktop entry and the icon an install puts into the icon theme.
    QGuiApplication::setDesktopFileName(QStringLiteral("lancheng"));
    QApplication::setWindowIcon(QIcon::fromTheme(QStringLiteral("lancheng")));
    lancheng::installQtChinese();
    // SIGTERM and SIGINT close the window as its close box does, so the inputs are saved.
    lancheng::QuitOnSignals quit_on_signals;
    lancheng::MainWindow window;
    window.showRestored();
    return app.exec();
}
