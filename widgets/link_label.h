#pragma once
// A label that acts when clicked, drawn as a link: the "transparent labels" of the windows
// ("全选", "【诗词模式】详细取名教程>> ").
#include <QLabel>

namespace lancheng {

class LinkLabel : public QLabel {
    Q_OBJECT
  public:
    LinkLabel(const QString& name, const QString& text, QWidget* parent = nullptr);

  signals:
    void clicked();

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
};

}  // namespace lancheng
