#pragma once
// The in-program web viewer: a window with a toolbar, an HTML view and a status bar, for our
// own pages and the vendor service's pages.
#include <QMainWindow>
#include <string>

namespace lancheng {

class HtmlView;

class WebViewer : public QMainWindow {
    Q_OBJECT
  public:
    // Opens a viewer over parent showing address (a vendor path, a full address or a GBK file
    // path starting with the data root); title becomes the caption unless it is empty.
    static WebViewer* open(const QString& title, const std::string& address, QWidget* parent);

    HtmlView* view() const { return view_; }

  private:
    explicit WebViewer(QWidget* parent);
    void print();

    HtmlView* view_ = nullptr;
};

}  // namespace lancheng
