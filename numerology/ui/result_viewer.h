#pragma once
// The small "评分结果" window: one page and a button to print it.
#include <QDialog>
#include <functional>
#include <string>

namespace lancheng {

class HtmlView;

class ResultViewer : public QDialog {
    Q_OBJECT
  public:
    // Shows "tmp.htm" of folder (GBK, ending in "/"); on_close runs when the window closes.
    static ResultViewer* forWorkingPage(const std::string& folder, std::function<void()> on_close,
                                        QWidget* parent);
    // Shows a vendor page (path or address); caption replaces the title when not empty.
    static ResultViewer* forAddress(const QString& caption, const std::string& address,
                                    QWidget* parent);

    HtmlView* view() const { return view_; }

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    explicit ResultViewer(QWidget* parent);
    void print();

    HtmlView* view_ = nullptr;
    std::function<void()> on_close_;
};

}  // namespace lancheng
