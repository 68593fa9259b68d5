// The yardstick of the launch benchmark: an empty Qt widget program.
#include <QApplication>
#include <QWidget>

#include "bench/launch/map_report.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    MapReport report;
    QWidget window;
    window.show();
    return app.exec();
}
