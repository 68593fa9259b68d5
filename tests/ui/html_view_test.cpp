// A page that comes over the network never holds up the window: the view shows a note at once
// and the page when it arrives, unless something else was shown meanwhile.
#include "widgets/html_view.h"

#include <QtTest>

#include "base/vendor_service.h"
#include "tests/support/held_server.h"
#include "tests/support/ui_test.h"
#include "widgets/background_job.h"

using namespace Qt::Literals::StringLiterals;

class HtmlViewTest : public QObject {
    Q_OBJECT
  private slots:
    void cleanup() { lancheng::set_vendor_server_address({}); }

    void networkPageArrivesBehindANote() {
        lancheng::test::HeldServer server("<p>远端页面</p>");
        lancheng::set_vendor_server_address(server.address());
        lancheng::HtmlView view;
        view.showVendorPage("/page.htm");
        // Back from the call while the server still holds the page.
        QVERIFY(view.toPlainText().contains(u"正在打开页面"_s));
        QVERIFY(!view.isBlank());
        server.release();
        QTRY_VERIFY(view.toPlainText().contains(u"远端页面"_s));
        QCOMPARE(view.source(), std::string("/page.htm"));
    }

    void laterPageWins() {
        lancheng::test::HeldServer server("<p>远端页面</p>");
        lancheng::set_vendor_server_address(server.address());
        lancheng::HtmlView view;
        view.showVendorPage("/page.htm");
        view.showGbkHtml("<p>本地</p>");
        server.release();
        QTRY_COMPARE(view.findChildren<lancheng::BackgroundJob*>().size(), qsizetype(0));
        QCOMPARE(view.toPlainText(), u"本地"_s);
    }

    void localPageShowsAtOnce() {
        lancheng::HtmlView view;
        view.showVendorPage("/no/such/page.htm");
        QCOMPARE(view.findChildren<lancheng::BackgroundJob*>().size(), qsizetype(0));
        QVERIFY(!view.toPlainText().contains(u"正在打开页面"_s));
        QVERIFY(!view.isBlank());
    }
};

LANCHENG_UI_TEST(HtmlViewTest)
#include "html_view_test.moc"
