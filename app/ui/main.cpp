/*
 * Starts Qt, establishes the data directory before showing the main window, then runs the event
 * loop.
 */
#include <QApplication>

#include "app/data_directory.h"
#include "app/ui/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    lancheng::establish_data_directory();
    lancheng::MainWindow window;
    window.show();
    return app.exec();
}
