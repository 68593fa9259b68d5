// What comes out on paper and into files: the name list, the favourites and the score report
// printed to PDF and read back with pdftotext; the box after an export with its three actions;
// "导出为PDF…"; and "读一读".
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include "base/data_directory.h"
#include "chars/ui/dictionary_window.h"
#include "checkup/name_speech.h"
#include "favourites/favourites_store.h"
#include "favourites/name_attributes.h"
#include "favourites/ui/favourites_actions.h"
#include "favourites/ui/favourites_window.h"
#include "favourites/ui/name_list_print_window.h"
#include "numerology/ui/score_window.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/speech.h"
#include "tests/support/ui_test.h"
#include "widgets/export_box.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"
#include "widgets/print_output.h"
#include "widgets/read_aloud.h"

using namespace lancheng;
using namespace Qt::Literals::StringLiterals;

namespace {

// Names of two to four characters, different enough that a split one shows.
QStringList names(int n) {
    const QString given = u"映雪婉约沐阳梓涵雨萱子墨浩然诗琪欣怡俊熙思远"_s;
    QStringList list;
    for (int i = 0; i < n; ++i) {
        QString name = i % 7 == 3 ? u"欧阳"_s : u"林"_s;
        name += given[i % given.size()];
        if (i % 3 != 0) name += given[(i * 5 + 1) % given.size()];
        list << name;
    }
    return list;
}

// The text of each page of a PDF, as pdftotext reads it.
QStringList pdfPages(const QString& pdf) {
    QProcess p;
    p.start(u"pdftotext"_s, {u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) {
        qWarning("pdftotext (poppler-utils) did not run: %s",
                 qPrintable(QString::fromUtf8(p.readAllStandardError())));
        return {};
    }
    // The embedded CJK fonts map some ideographs to their look-alike radicals (雨 comes back
    // as U+2FAC); their compatibility forms are the ideographs again.
    QString text;
    for (const QChar c : QString::fromUtf8(p.readAllStandardOutput()))
        text += c.unicode() >= 0x2E80 && c.unicode() <= 0x2FDF
                    ? QString(c).normalized(QString::NormalizationForm_KC)
                    : QString(c);
    QStringList pages = text.split(u'\f');
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// Prints document into a PDF through a printer, as the print dialog's printer prints it.
QStringList printedPages(const QTextDocument& document, const QString& pdf) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    setUpPage(printer);
    printDocument(document, printer);
    return pdfPages(pdf);
}

// The numbers of the pages that carry no text: a sheet that comes out blank.
QList<int> blankPages(const QStringList& pages) {
    QList<int> blank;
    for (int i = 0; i < pages.size(); ++i)
        if (pages[i].trimmed().isEmpty()) blank << i + 1;
    return blank;
}

// The names that do not stand whole on one line of some page.
QStringList splitNames(const QStringList& pages, const QStringList& wanted) {
    QStringList split;
    for (const QString& name : wanted) {
        bool whole = false;
        for (const QString& page : pages) whole = whole || page.contains(name);
        if (!whole) split << name;
    }
    return split;
}

template <typename T>
T* child(QObject* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c) qFatal("no child %s", qPrintable(name));
    return c;
}

// Answers the save dialog shown under parent (waiting a moment for it) with path.
QFileDialog* answerSaveDialog(QWidget* parent, const QString& path) {
    for (int i = 0; i < 200; ++i) {
        for (QFileDialog* dialog : parent->findChildren<QFileDialog*>(u"另存为"_s)) {
            if (!dialog->isVisible()) continue;
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept();  // as the dialog's own button does
            return dialog;
        }
        QTest::qWait(10);
    }
    return nullptr;
}

// Stands in for the desktop: records what it was asked to open.
class Desktop : public QObject {
    Q_OBJECT
  public:
    QList<QUrl> opened;
  public slots:
    void open(const QUrl& url) { opened << url; }
};

}  // namespace

class PrintExportTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        establish_data_directory();
        QVERIFY(dir_.isValid());
    }

    void init() {
        MessageBox::clearShown();
        MessageBox::setAnswerAllQuietly(false);
        FavouritesStore(toGbk(u"林"_s), false).clear();
    }

    void nameListPrintsWholeNamesOnTheEstimatedPages() {
        const QStringList list = names(420);
        auto* w = NameListPrintWindow::open(toGbk(list.join(u"  "_s)), nullptr);
        QVERIFY(w);
        const QStringList pages = printedPages(*w->view()->document(), dir_.filePath(u"l.pdf"_s));
        QVERIFY2(pages.size() > 1, "several pages of names");
        QCOMPARE(child<QLabel>(w, u"页数"_s)->text(),
                 u"共420个名字，打印出来大概需要%1张A4纸"_s.arg(pages.size()));
        QVERIFY(pages[0].contains(list[0]));
        QCOMPARE(splitNames(pages, list), QStringList{});
        QCOMPARE(blankPages(pages), QList<int>{});
        for (const QString& page : pages) QVERIFY(page.contains(u"名字列表，共 420 个名字"_s));
        w->close();
    }

    void favouritesPrintWithoutControlsAndWithHeadsOnEveryPage() {
        const FavouritesStore store(toGbk(u"林"_s), false);
        const QStringList list = names(90);
        for (const QString& n : list) store.add(toGbk(n));
        QTextDocument document;
        const QStringList pages =
            printedPages(*favouritesPrintDocument(&document, store), dir_.filePath(u"f.pdf"_s));
        QVERIFY2(pages.size() > 1, "several pages of favourites");
        QVERIFY(pages[0].contains(list[0]));
        QCOMPARE(splitNames(pages, list), QStringList{});
        QCOMPARE(blankPages(pages), QList<int>{});
        for (const QString& page : pages) {
            QVERIFY(page.contains(u"康熙笔画"_s));  // the head row repeats
            QVERIFY(!page.contains(u"删除自选"_s));
            QVERIFY(!page.contains(u"加入自选"_s));
        }
        QVERIFY(pages[0].contains(u"lín"_s));  // pinyin with its tones
    }

    void scoreReportStartsWithTheNameAndKeepsTablesWhole() {
        ScoreWindow w(ScoringInput{toGbk(u"林"_s), toGbk(u"雨萱"_s), 2020, 5, 6});
        w.show();
        QTRY_VERIFY(!w.view(0)->isBlank());
        const QStringList pages =
            printedPages(*w.printedView()->document(), dir_.filePath(u"s.pdf"_s));
        QVERIFY(pages.size() > 1);
        QCOMPARE(blankPages(pages), QList<int>{});
        const QString first = pages[0];
        for (const QString& part : {u"林雨萱"_s, u"姓名五格评分"_s, u"总评："_s})
            QVERIFY2(first.indexOf(part) >= 0 && first.indexOf(part) < first.indexOf(u"繁体"_s),
                     qPrintable(part));
        // The score stands at the top only, never alone on a last page.
        QCOMPARE(pages.join(u""_s).count(u"姓名五格评分"_s), 1);
        // The tables of influences and of hints stand whole on one page each.
        const auto pageOf = [&](const QRegularExpression& part) {
            for (int i = 0; i < pages.size(); ++i)
                if (pages[i].contains(part)) return i;
            return -1;
        };
        const QRegularExpression tables[][2] = {
            {QRegularExpression(u"对基础运的影响"_s), QRegularExpression(u"对性格的影响"_s)},
            {QRegularExpression(u"人格\\d+有以下数理"_s),
             QRegularExpression(u"外格\\d+有以下数理"_s)}};
        for (const auto& [head, tail] : tables) {
            QVERIFY2(pageOf(head) >= 0, qPrintable(head.pattern()));
            QCOMPARE(pageOf(head), pageOf(tail));
        }
        for (const QString& page : pages) QVERIFY(!page.contains(u"岚澄宝宝起名软件"_s));
    }

    void exportBoxOpensSavesAndSaysWhereTheFileIs() {
        const std::string path = data_subdirectory() + "导出列表.txt";
        QVERIFY(write_file(path, "林雨萱\r\n林映雪\r\n"));
        Desktop desktop;
        QDesktopServices::setUrlHandler(u"file"_s, &desktop, "open");
        qunsetenv("LANCHENG_EDITOR");

        auto* box = ExportBox::show(nullptr, path);
        QVERIFY(box);
        QVERIFY(box->text().contains(fromPath(path)));
        QCOMPARE(MessageBox::shown().last(), u"提示|导出成功，文件保存在：\n"_s + fromPath(path));
        QVERIFY(box->openFile());
        QVERIFY(box->openFolder());
        QCOMPARE(desktop.opened.size(), 2);
        QCOMPARE(desktop.opened[0].toLocalFile(), fromPath(path));
        QVERIFY(fromPath(path).startsWith(desktop.opened[1].toLocalFile()));

        // "另存为…": the same bytes as a text file, UTF-8 as a .csv.
        const struct {
            QString name;
            std::string bytes;
        } copies[] = {{u"副本.txt"_s, "林雨萱\r\n林映雪\r\n"},
                      {u"副本.csv"_s, to_utf8("林雨萱\r\n林映雪\r\n")}};
        for (const auto& c : copies) {
            QSignalSpy saved(box, &ExportBox::copySaved);
            box->saveAs();
            QVERIFY(answerSaveDialog(box, dir_.filePath(c.name)));
            QCOMPARE(saved.size(), 1);
            std::string bytes;
            QVERIFY(read_file(toPath(dir_.filePath(c.name)), bytes));
            QCOMPARE(bytes, c.bytes);
        }
        QDesktopServices::unsetUrlHandler(u"file"_s);

        // Nothing on the machine opens it: the box says the export succeeded and where it is.
        const QByteArray path_env = qgetenv("PATH");
        qputenv("PATH", dir_.path().toUtf8());
        QVERIFY(!box->openFile());
        qputenv("PATH", path_env);
        QVERIFY(box->text().startsWith(u"导出成功，文件保存在："_s));
        QVERIFY(box->text().contains(fromPath(path)));
        QVERIFY(box->text().contains(u"没有找到能打开它的程序"_s));
        box->close();

        // With boxes answered quietly the export box stays away, but is recorded.
        MessageBox::setAnswerAllQuietly(true);
        QVERIFY(!ExportBox::show(nullptr, path));
        MessageBox::setAnswerAllQuietly(false);
    }

    void pdfButtonWritesWhatPrints() {
        const QStringList list = names(60);
        auto* w = NameListPrintWindow::open(toGbk(list.join(u" "_s)), nullptr);
        QVERIFY(w);
        auto* button = child<QPushButton>(w, u"导出为PDF"_s);
        QCOMPARE(button->text(), u"导出为PDF…"_s);
        button->click();
        const QString pdf = dir_.filePath(u"名字列表"_s);  // ".pdf" is added
        QVERIFY(answerSaveDialog(w, pdf));
        const QStringList pages = pdfPages(pdf + u".pdf"_s);
        QCOMPARE(pages.size(), printedPageCount(*w->view()->document()));
        QCOMPARE(blankPages(pages), QList<int>{});
        QVERIFY(pages[0].contains(list[0]));
        QCOMPARE(splitNames(pages, list), QStringList{});
        auto* box = w->findChild<ExportBox*>();
        QVERIFY(box);
        QVERIFY(box->text().contains(pdf + u".pdf"_s));
        QVERIFY(!child<QPushButton>(box, u"另存为"_s)->isVisibleTo(box));
        w->close();
    }

    void readAloudWithoutAVoiceSaysHowToGetOne() {
        ReadAloudButton::setSpeaker(
            [](const std::string&) { return std::string(kNoVoiceMessage); });
        ScoreWindow w(ScoringInput{toGbk(u"林"_s), toGbk(u"雨萱"_s), 0, 0, 0});
        QSignalSpy read(w.readAloudButton(), &ReadAloudButton::finished);
        MessageBox::setNextAnswer(QMessageBox::Ok);
        w.readAloudButton()->click();
        QVERIFY(read.wait(20000));
        QVERIFY(w.readAloudButton()->isEnabled());
        QCOMPARE(read[0][1].toString(), fromGbk(kNoVoiceMessage));
        QVERIFY(!MessageBox::shown().isEmpty());
        QVERIFY2(MessageBox::shown().last().contains(u"apt-get install espeak-ng"_s),
                 qPrintable(MessageBox::shown().last()));
        ReadAloudButton::setSpeaker({});
    }

    void readAloudReadsTheNameInItsTones() {
        const std::string problem = speech_voice_problem();
        if (!problem.empty()) QSKIP(qPrintable(fromGbk(problem)));
        // The synthesizer stands in for the sound device, which a test machine may lack.
        std::vector<double> seconds;
        ReadAloudButton::setSpeaker([&seconds](const std::string& syllables) {
            const Speech s = synthesize_pinyin(syllables);
            seconds.push_back(s.seconds());
            return s.error;
        });
        ScoreWindow w(ScoringInput{toGbk(u"单"_s), toGbk(u"雨萱"_s), 0, 0, 0});
        QSignalSpy read(w.readAloudButton(), &ReadAloudButton::finished);
        w.readAloudButton()->click();
        QVERIFY(!w.readAloudButton()->isEnabled());
        QVERIFY(read.wait(20000));
        QCOMPARE(read[0][0].toString(), u"shan4 yu3 xuan1"_s);
        QCOMPARE(read[0][1].toString(), QString());
        QVERIFY(w.readAloudButton()->isEnabled());
        QCOMPARE(seconds.size(), std::size_t{1});
        QVERIFY(seconds[0] > 0.6 && seconds[0] < 4.0);

        // Several favourites: the button offers them in a menu.
        const FavouritesStore store(toGbk(u"林"_s), false);
        store.add(toGbk(u"林雨萱"_s));
        store.add(toGbk(u"林乐"_s));
        NamingInputs inputs;
        inputs.surname = toGbk(u"林"_s);
        inputs.male = false;
        FavouritesWindow f(inputs);
        QSignalSpy read_f(f.readAloudButton(), &ReadAloudButton::finished);
        f.readAloudButton()->click();
        QMenu* menu = f.readAloudButton()->menu();
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 2);
        menu->actions()[1]->trigger();
        QVERIFY(read_f.wait(20000));
        QCOMPARE(read_f[0][0].toString(), u"lin2 le4"_s);
        ReadAloudButton::setSpeaker({});
    }

  private:
    QTemporaryDir dir_;
};

LANCHENG_UI_TEST(PrintExportTest)
#include "print_export_test.moc"
