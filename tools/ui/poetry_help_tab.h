#pragma once
// The poetry window's last tab, "⊿使用帮助": the help page and the link to the tutorial.
#include <QWidget>
#include <string>

namespace lancheng {

class PoetryHelpTab : public QWidget {
    Q_OBJECT
  public:
    // help_page: the help page file the window wrote.
    explicit PoetryHelpTab(const std::string& help_page, QWidget* parent = nullptr);
};

}  // namespace lancheng
