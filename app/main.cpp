#include <QApplication>

#include "app/main_window.h"
#include "app/workbench.h"
#include "widgets/font_setup.h"
#include "widgets/quit_on_signals.h"

int main(int argc, char** argv) {
    lancheng::FontSetup fonts;
    QApplication app(argc, argv);
    lancheng::prepareApplication();
    // SIGTERM and SIGINT close the window as its close box does, so the inputs are saved.
    lancheng::QuitOnSignals quit_on_signals;
    lancheng::Workbench workbench;
    fonts.wait();
    lancheng::MainWindow window(&workbench);
    window.showRestored();
    return app.exec();
}
