/*
 * Declares the program's top-level window, a plain QMainWindow subclass.
 */
#pragma once
#include <QMainWindow>

namespace lancheng {

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
};

}  // namespace lancheng
