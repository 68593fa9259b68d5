// The floor of a window that shows Chinese text: one label of two characters, with the fonts set
// up as the program sets them up. Beside the empty program it shows what the first Chinese text
// costs (the font configuration, the CJK face, shaping and drawing its glyphs) before any of the
// program's own work.
#include <QApplication>
#include <QLabel>

#include "bench/launch/map_report.h"
#include "widgets/font_setup.h"

int main(int argc, char** argv) {
    lancheng::FontSetup fonts;
    QApplication app(argc, argv);
    MapReport report;
    fonts.wait();
    QLabel window(QStringLiteral("你好"));
    window.resize(640, 480);
    window.show();
    return app.exec();
}
