/*
 * Sets the main window's object name, a title built from the GBK product name and version, and its
 * starting size.
 */
#include "app/ui/main_window.h"

#include "app/identity.h"
#include "app/ui/gbk_qt.h"

namespace lancheng {

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("主窗口"));
    setWindowTitle(fromGbk(kProductName) + QStringLiteral(" v") + fromGbk(kProductVersion));
    resize(960, 640);
}

}  // namespace lancheng
