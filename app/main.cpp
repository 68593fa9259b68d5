#include <QApplication>

#include "app/main_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    lancheng::MainWindow window;
    window.showRestored();
    return app.exec();
}
