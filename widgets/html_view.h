#pragma once
// The HTML view of the program's windows: shows our GBK pages and the vendor service's pages,
// and handles link clicks itself.
#include <QTextBrowser>
#include <string>
#include <string_view>

namespace lancheng {

class HtmlView : public QTextBrowser {
    Q_OBJECT
  public:
    explicit HtmlView(QWidget* parent = nullptr);

    // Shows a GBK file; false (view unchanged) when it cannot be read.
    bool showFile(std::string_view gbk_path);
    // Shows a page of the vendor service (a path such as "/P20111229/html2/") or a full
    // address; an empty answer leaves a short note in the view. A page the local service
    // answers is shown at once; one that comes over the network is fetched in the background
    // behind a note, and dropped if something else was shown meanwhile.
    void showVendorPage(std::string_view path_or_url);
    // Shows GBK HTML text whose relative references resolve in base_folder (GBK, may be empty).
    void showGbkHtml(std::string_view html, std::string_view base_folder = {});

    // Asks for a printer with the print dialog and prints what the view shows (A4 portrait,
    // tables kept whole on a page); nothing is printed when the dialog is cancelled.
    void printWithDialog();

    // True until something was shown.
    bool isBlank() const { return blank_; }
    // What was shown last: the file path or the address (GBK).
    const std::string& source() const { return source_; }

  private:
    void followLink(const QUrl& url);
    void showAnswer(const std::string& bytes);

    // Counts what was shown, so an answer that arrives after a newer page is dropped.
    quint64 shown_ = 0;

    bool blank_ = true;
    std::string source_;
};

}  // namespace lancheng
