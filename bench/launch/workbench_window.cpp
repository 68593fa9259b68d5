// The program's start as app/main.cpp does it, saying when the main window is on screen.
#include <QApplication>

#include "app/main_window.h"
#include "app/workbench.h"
#include "bench/launch/map_report.h"
#include "widgets/font_setup.h"
#include "widgets/quit_on_signals.h"

int main(int argc, char** argv) {
    lancheng::FontSetup fonts;
    QApplication app(argc, argv);
    MapReport report;
    lancheng::prepareApplication();
    lancheng::QuitOnSignals quit_on_signals;
    lancheng::Workbench workbench;
    fonts.wait();
    lancheng::MainWindow window(&workbench);
    window.showRestored();
    return app.exec();
}
