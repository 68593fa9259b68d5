// A text file the program wrote opens with the configured editor, else with the desktop's
// default program; when nothing opens it, one box says so.
#include "widgets/text_file.h"

#include <QDesktopServices>
#include <QUrl>
#include <QtTest>

#include "base/data_directory.h"
#include "platform/file_io.h"
#include "tests/support/ui_test.h"
#include "widgets/message_box.h"

using lancheng::MessageBox;
using namespace Qt::Literals::StringLiterals;

// Stands in for the desktop: records the files it was asked to open.
class Desktop : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

class TextFileTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        lancheng::establish_data_directory();
        MessageBox::setAnswerAllQuietly(true);
    }

    void editorThenDesktop() {
        const std::string path = lancheng::data_root() + "open_me.txt";
        QVERIFY(lancheng::write_file(path, "x"));
        Desktop desktop;
        QDesktopServices::setUrlHandler(u"file"_s, &desktop, "open");
        const struct {
            const char* editor;  // LANCHENG_EDITOR; "" unset
            bool desktop_used;
        } cases[] = {
            {"true", false},                    // the configured editor starts
            {"", true},                         // none configured: the desktop's program
            {"no-such-editor-anywhere", true},  // configured but missing
        };
        for (const auto& c : cases) {
            desktop.opened.clear();
            MessageBox::clearShown();
            qputenv("LANCHENG_EDITOR", c.editor);
            QVERIFY(lancheng::openTextFile(nullptr, path));
            QCOMPARE(desktop.opened.size(), c.desktop_used ? 1 : 0);
            if (c.desktop_used)
                QCOMPARE(desktop.opened[0], QUrl::fromLocalFile(QString::fromStdString(path)));
            QCOMPARE(MessageBox::shown(), QStringList{});
        }
        QDesktopServices::unsetUrlHandler(u"file"_s);
        qunsetenv("LANCHENG_EDITOR");
    }
};

LANCHENG_UI_TEST(TextFileTest)
#include "text_file_test.moc"
