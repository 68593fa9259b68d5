#pragma once
// The small "评分结果" window: one page and a button to print it.
#include <functional>
#include <string>

#include "widgets/report_dialog.h"

namespace lancheng {

class ResultViewer : public ReportDialog {
    Q_OBJECT
  public:
    // Shows "tmp.htm" of folder (GBK, ending in "/"); on_close runs when the window closes.
    static ResultViewer* forWorkingPage(const std::string& folder, std::function<void()> on_close,
                                        QWidget* parent);
    // Shows a vendor page (path or address); caption replaces the title when not empty.
    static ResultViewer* forAddress(const QString& caption, const std::string& address,
                                    QWidget* parent);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    explicit ResultViewer(QWidget* parent);

    std::function<void()> on_close_;
};

}  // namespace lancheng
