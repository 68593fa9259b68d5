/*
 * Shows GBK HTML in a text browser that follows no link by itself: every click goes to followLink,
 * which opens web addresses in the user's browser and brings local files and vendor paths back
 * into this view. Each show bumps shown_. A background fetch keeps the count it started with, so
 * its answer is dropped once anything newer was shown.
 */
#include "widgets/html_view.h"

#include <QUrl>

#include "base/vendor_service.h"
#include "platform/file_io.h"
#include "platform/launch.h"
#include "widgets/background_job.h"
#include "widgets/gbk_qt.h"
#include "widgets/print_output.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

HtmlView::HtmlView(QWidget* parent) : QTextBrowser(parent) {
    // Without these, the browser would navigate on its own before followLink sees the click.
    setOpenLinks(false);
    setOpenExternalLinks(false);
    connect(this, &QTextBrowser::anchorClicked, this, &HtmlView::followLink);
}

bool HtmlView::showFile(std::string_view gbk_path) {
    std::string bytes;
    if (!read_file(gbk_path, bytes)) return false;
    const std::size_t slash = gbk_path.rfind('/');
    // The base is the folder with its trailing slash, so "a/b.htm" gives "a/"; a path without a
    // slash leaves the previous base in place.
    showGbkHtml(bytes, slash == std::string_view::npos ? std::string_view{}
                                                       : gbk_path.substr(0, slash + 1));
    // Set after showGbkHtml, which clears source_.
    source_ = gbk_path;
    return true;
}

void HtmlView::showVendorPage(std::string_view path_or_url) {
    if (!fetch_uses_network(path_or_url)) {
        showAnswer(fetch_url_bytes(path_or_url));
        source_ = path_or_url;
        return;
    }
    ++shown_;
    setHtml(u"<p>正在打开页面……</p>"_s);
    blank_ = false;
    source_ = path_or_url;
    fetchInBackground(this, source_,
                      [this, asked = shown_, source = source_](const std::string& bytes) {
                          // Anything shown since the request has increased shown_, so this answer
                          // is stale.
                          if (asked != shown_) return;
                          showAnswer(bytes);
                          source_ = source;
                      });
}

void HtmlView::showAnswer(const std::string& bytes) {
    if (bytes.empty()) {
        ++shown_;
        setHtml(u"<p>页面暂时无法打开。</p>"_s);
        blank_ = false;
    } else {
        showGbkHtml(bytes);
    }
}

void HtmlView::showGbkHtml(std::string_view html, std::string_view base_folder) {
    ++shown_;
    if (!base_folder.empty()) document()->setBaseUrl(QUrl::fromLocalFile(fromPath(base_folder)));
    setHtml(fromGbk(html));
    blank_ = false;
    source_.clear();
}

void HtmlView::printWithDialog() {
    lancheng::printWithDialog(window(), *document());
}

namespace {

// True for an address on the vendor server in force (the report links its pages there).
bool on_vendor_server(const QUrl& url) {
    QString server = fromGbk(vendor_server_address());
    if (server.isEmpty()) return false;
    if (!server.contains(u"://"_s)) server.prepend(u"http://"_s);
    const QUrl base(server);
    // Both ports default to 80, so an address without a port matches a server given with port 80.
    return base.host() == url.host() && base.port(80) == url.port(80);
}

}  // namespace

void HtmlView::followLink(const QUrl& url) {
    // Addresses on the web open in the user's browser; vendor paths (also full addresses on the
    // vendor server) and our own files stay in this view.
    const QString scheme = url.scheme();
    const bool web = scheme == u"http"_s || scheme == u"https"_s;
    if (web && !on_vendor_server(url)) {
        open_in_browser(url.toString().toStdString());
    } else if (url.isLocalFile()) {
        showFile(toPath(url.toLocalFile()));
    } else if (web || url.path().startsWith(u'/')) {
        QString path = url.path();
        if (url.hasQuery()) path += u'?' + url.query(QUrl::FullyEncoded);
        showVendorPage(toGbk(path));
    }
}

}  // namespace lancheng
