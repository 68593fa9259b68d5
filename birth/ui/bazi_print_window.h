#pragma once
// The print window of the Eight Characters page.
#include <QDialog>

namespace lancheng {

class HtmlView;

class BaziPrintWindow : public QDialog {
    Q_OBJECT
  public:
    // Shows the reading page as the last reading wrote it into the data root.
    explicit BaziPrintWindow(QWidget* parent = nullptr);
    HtmlView* view() const { return view_; }

  private:
    void print();
    HtmlView* view_ = nullptr;
};

}  // namespace lancheng
