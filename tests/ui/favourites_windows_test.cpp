// The name-attribute window, the favourites window, the print window and the dictionary.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPrintPreviewDialog>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

#include "base/data_directory.h"
#include "chars/char_meaning.h"
#include "chars/ui/dictionary_window.h"
#include "favourites/favourites_store.h"
#include "favourites/print_page.h"
#include "favourites/ui/favourites_window.h"
#include "favourites/ui/name_attributes_window.h"
#include "favourites/ui/name_list_print_window.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tests/support/ui_test.h"
#include "widgets/favourite_notice.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"

using namespace lancheng;
using namespace Qt::Literals::StringLiterals;

namespace {

// Sets only the surname and sex; every other NamingInputs field keeps its default.
NamingInputs inputs(const char* surname, bool male) {
    NamingInputs in;
    in.surname = surname;
    in.male = male;
    return in;
}

// n names "王" + two characters, as the classic page shows them (two blanks after each, lines).
std::string names_text(int n) {
    // Fourteen characters: name i takes given[i / 14 % 14] then given[i % 14], so i = 0 gives 王一一
    // and i = 14 gives 王二一, and after 196 names the pattern repeats.
    const QString given = u"一二三四五六七八九十百千万亿"_s;
    std::string text;
    for (int i = 0; i < n; ++i) {
        // Each name is GBK bytes followed by two spaces.
        text += toGbk(u"王"_s + given[i / 14 % 14] + given[i % 14]) + "  ";
        // A CRLF follows every tenth name, at i = 9, 19 and so on.
        if (i % 10 == 9) text += "\r\n";
    }
    return text;
}

QString view_text(HtmlView* view) {
    return view->toPlainText();
}

// Aborts the run with qFatal instead of returning null, so a renamed widget stops the tests at
// once.
template <typename T>
T* child(QObject* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c) qFatal("no child %s", qPrintable(name));
    return c;
}

// Generated pages are GBK, and fromGbk turns them back into a QString.
QString file_text(const std::string& path) {
    std::string bytes;
    read_file(path, bytes);
    return fromGbk(bytes);
}

// With LANCHENG_SCREENSHOT_DIR set, the window is saved there as name.png.
void screenshot(QWidget* w, const char* name) {
    // Without the variable, the window is neither shown nor saved.
    const QByteArray dir = qgetenv("LANCHENG_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    w->show();
    // Waits 200 ms so the window paints before it is grabbed.
    QTest::qWait(200);
    w->grab().save(QString::fromUtf8(dir) + u'/' + QString::fromUtf8(name) + u".png"_s);
}

}  // namespace

class FavouritesWindowsTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        establish_data_directory();
        // The boys' and girls' favourites for 王 are both emptied, so every test starts from empty
        // lists and a log with no messages.
        FavouritesStore(toGbk(u"王"_s), true).clear();
        FavouritesStore(toGbk(u"王"_s), false).clear();
        MessageBox::clearShown();
        MessageBox::setAnswerAllQuietly(true);
    }

    // 25 names take one page, 50 take two and 51 take three, so a page holds 25 names.
    void pagesOfTheNameList_data() {
        QTest::addColumn<int>("names");
        QTest::addColumn<int>("pages");
        QTest::newRow("25") << 25 << 1;
        QTest::newRow("50") << 50 << 2;
        QTest::newRow("51") << 51 << 3;
    }
    void pagesOfTheNameList() {
        QFETCH(int, names);
        QFETCH(int, pages);
        NameAttributesWindow w(inputs("王", true), names_text(names));
        // building() stays true while a page is being made, and QTRY polls until it clears.
        QTRY_VERIFY(!w.building());
        auto* previous = child<QPushButton>(&w, u"按钮3"_s);
        auto* next = child<QPushButton>(&w, u"按钮4"_s);
        auto* list = child<QComboBox>(&w, u"组合框1"_s);
        QCOMPARE(w.pageCount(), pages);
        QCOMPARE(list->count(), pages);
        QVERIFY(!previous->isEnabled());
        QCOMPARE(next->isEnabled(), pages > 1);
        // The title carries the current page and the page count.
        QCOMPARE(w.windowTitle(), u"查看各名字属性 (当前页 1 / 总页数 %1) "_s.arg(pages));
        // Building writes namelist.htm in the data subdirectory, and the first generated name
        // there is 王一一.
        QVERIFY(file_text(data_subdirectory() + "namelist.htm").contains(u"王一一"_s));
        if (names == 25) {
            // Each row ends with what its given characters mean.
            const QString page = view_text(w.findChild<HtmlView*>(u"超文本浏览框1"_s));
            QVERIFY2(
                page.contains(u"寓意"_s) && page.contains(u"一："_s + fromGbk(naming_sense("一"))),
                qPrintable(page.left(2000)));
        }
        for (int p = 2; p <= pages; ++p) {
            // Each click starts a build that keeps 按钮4 disabled until it ends; the list then
            // follows the new page.
            next->click();
            QVERIFY(w.building());
            QVERIFY(!next->isEnabled());  // disabled while the page is built
            QTRY_VERIFY(!w.building());
            QCOMPARE(w.currentPage(), p);
            QCOMPARE(list->currentIndex(), p - 1);
        }
        QVERIFY(!next->isEnabled());
        QCOMPARE(previous->isEnabled(), pages > 1);
        if (pages == 3) {
            // The last page of 51 holds the 51st name only.
            QCOMPARE(view_text(w.findChild<HtmlView*>(u"超文本浏览框1"_s)).count(u"(wáng)"_s), 1);
            // Setting the index alone emits no activated signal, so the signal is emitted to jump
            // back to page 1 as a user's choice would.
            list->setCurrentIndex(0);
            emit list->activated(0);
            QTRY_VERIFY(!w.building());
            QCOMPARE(w.currentPage(), 1);
            QCOMPARE(list->count(), 3);  // filled once
        }
    }

    void addingAndRemovingThroughTheLinks() {
        // The surname has a trailing space, yet the store for "王" below receives the names.
        NameAttributesWindow w(inputs("王 ", true), names_text(3));
        QTRY_VERIFY(!w.building());
        auto* view = child<HtmlView>(&w, u"超文本浏览框1"_s);
        auto* notice = child<FavouriteNotice>(&w, u"透明标签4"_s);
        QSignalSpy changed(&w, &NameAttributesWindow::favouritesChanged);
        // Links of the form ok.htm?name= add the name to the favourites and show the notice.
        emit view->anchorClicked(QUrl(u"ok.htm?name=王一一"_s));
        QCOMPARE(notice->text(), u"已加入自选：王一一"_s);
        QVERIFY(!notice->isHidden());
        // The notice hides by itself within twice its shown time.
        QTRY_VERIFY_WITH_TIMEOUT(notice->isHidden(), 2 * FavouriteNotice::kShownMs);
        emit view->anchorClicked(QUrl(u"ok.htm?name=王一一"_s));
        // Adding the same name again only changes the notice; the store and the signal count below
        // show that nothing was added.
        QCOMPARE(notice->text(), u"已在自选中：王一一"_s);
        // It covers none of the page controls beside it, at the opening size and wider.
        w.show();
        for (const QSize size : {QSize(1000, 640), QSize(1600, 900)}) {
            w.resize(size);
            QApplication::processEvents();
            for (auto* c :
                 notice->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
                if (c != notice && c->isVisible())
                    QVERIFY2(!c->geometry().intersects(notice->geometry()),
                             qPrintable(c->objectName() + u" at %1"_s.arg(size.width())));
        }
        w.hide();
        // Upper-case OK.HTM is accepted too; two signals arrive for three clicks because the
        // duplicate emits none.
        emit view->anchorClicked(QUrl(u"OK.HTM?name=王一二"_s));
        QCOMPARE(changed.count(), 2);
        const FavouritesStore store(toGbk(u"王"_s), true);
        QCOMPARE(store.load().size(), 2u);
        QVERIFY(view_text(view).contains(u"王(wáng)一(yī)一(yī)"_s));  // the list stays shown

        auto* tabs = child<QTabWidget>(&w, u"选择夹1"_s);
        // Tab 1 is the favourites list, and its title shows how many names it holds.
        tabs->setCurrentIndex(1);
        QCOMPARE(w.windowTitle(), u"自选列表 (个数 2)"_s);
        auto* favourites = child<HtmlView>(&w, u"超文本浏览框2"_s);
        QVERIFY(view_text(favourites).contains(u"删除自选"_s));
        // On that tab the same link form removes the name.
        emit favourites->anchorClicked(QUrl(u"ok.htm?name=王一一"_s));
        QCOMPARE(w.windowTitle(), u"自选列表 (个数 1)"_s);
        QCOMPARE(fromGbk(store.load().front()), u"王一二"_s);
        tabs->setCurrentIndex(0);
        // Back on tab 0, the title shows the page count again.
        QVERIFY(w.windowTitle().startsWith(u"查看各名字属性 (当前页 1"_s));

        // A character link opens the dictionary on it; other addresses do nothing.
        emit view->anchorClicked(QUrl(u"zidian.htm?word=王"_s));
        // zidian.htm?word= opens a DictionaryWindow on that character.
        QVERIFY(w.dictionary());
        QCOMPARE(w.dictionary()->shownCharacter(), u"王"_s);
        // Any other address, such as a file URL, leaves the favourites unchanged.
        emit view->anchorClicked(QUrl(u"file:///etc/passwd"_s));
        QCOMPARE(store.load().size(), 1u);

        // The girl's list is another list.
        QVERIFY(FavouritesStore(toGbk(u"王"_s), false).load().empty());

        // Clearing asks first: "否" changes nothing.
        MessageBox::setNextAnswer(QMessageBox::No);
        // 按钮5 clears the list only on a Yes answer, and the question is recorded as 询问|是否清空自选列表？.
        child<QPushButton>(&w, u"按钮5"_s)->click();
        QCOMPARE(store.load().size(), 1u);
        MessageBox::setNextAnswer(QMessageBox::Yes);
        child<QPushButton>(&w, u"按钮5"_s)->click();
        QVERIFY(store.load().empty());
        QVERIFY(MessageBox::shown().contains(u"询问|是否清空自选列表？"_s));

        // Print preview of the favourites table.
        child<QPushButton>(&w, u"按钮1"_s)->click();
        // 按钮1 opens a QPrintPreviewDialog as a child of the window.
        auto* preview = w.findChild<QPrintPreviewDialog*>();
        QVERIFY(preview);
        preview->close();
    }

    void favouritesWindowCaptions() {
        const FavouritesStore store(toGbk(u"王"_s), true);
        // The name is stored before the window opens, so the window reads it when it is
        // constructed.
        store.add(toGbk(u"欧阳明月"_s));
        FavouritesWindow w(inputs("王", true));
        QCOMPARE(w.windowTitle(), u"自选列表 (个数 1)"_s);
        // Each character of a stored name is followed by its element in brackets.
        QVERIFY(view_text(w.view()).contains(u"歐(土)陽(火)明(火)月(土)"_s));
        QVERIFY(file_text(data_subdirectory() + "namelist2.htm").contains(u"欧阳明月"_s));
        // After opening, arrow_200.gif also exists in the data subdirectory.
        QVERIFY(file_exists(data_subdirectory() + "arrow_200.gif"));
        screenshot(&w, "favourites-window");
        // Removing the only favourite empties the store and switches the title to the empty-list
        // text.
        emit w.view()->anchorClicked(QUrl(u"ok.htm?name=欧阳明月"_s));
        QCOMPARE(w.windowTitle(),
                 u"自选列表 (生成名字后，可选择加入自选列表;目前您的自选列表为空)"_s);
        QVERIFY(store.load().empty());
    }

    void printWindow() {
        // Empty text opens no window, returns nullptr and records a hint.
        QVERIFY(!NameListPrintWindow::open("", nullptr));
        QCOMPARE(MessageBox::shown().last(), u"提示|没有可打印的内容,请生成名字后再打印"_s);
        auto* first = NameListPrintWindow::open(toGbk(u"王一 王二"_s), nullptr);
        QVERIFY(first);
        // Each open rewrites the file at print_page_path, so the second page holds only the new
        // names.
        QVERIFY(file_text(print_page_path()).contains(u"王一 王二"_s));
        first->close();
        auto* second = NameListPrintWindow::open(toGbk(u"李三"_s), nullptr);
        QVERIFY(file_text(print_page_path()).contains(u"李三"_s));
        QVERIFY(!file_text(print_page_path()).contains(u"王一"_s));
        QVERIFY(view_text(second->view()).contains(u"李三"_s));
        second->close();
    }

    void dictionaryWindow() {
        DictionaryWindow w;
        QVERIFY(w.windowTitle().startsWith(u"新华字典(收录7297个汉字"_s));
        QVERIFY(w.showCharacter(u"张"_s));
        const QString text = view_text(w.view());
        QVERIFY2(text.contains(u"張"_s) && text.contains(u"弓"_s) && text.contains(u"zhāng"_s),
                 qPrintable(text));
        // The GBK extension as every other lookup: 玥 is described, 禤 named as unknown.
        QVERIFY(w.showCharacter(u"玥"_s));
        QVERIFY(view_text(w.view()).contains(u"yuè"_s));
        // A GBK character without data still returns true, and the page names it as outside the
        // character set.
        QVERIFY(w.showCharacter(u"禤"_s));
        QVERIFY(view_text(w.view()).contains(u"「禤」不在本软件的字库中，无法计算笔画"_s));
        QVERIFY(w.showCharacter(u"张"_s));
        // Outside GBK: refused with a message, the page stays.
        QVERIFY(!w.showCharacter(u"\U0001F600"_s));
        // A refused character leaves the previous one shown.
        QCOMPARE(w.shownCharacter(), u"张"_s);
        QVERIFY(MessageBox::shown().last().startsWith(u"提示|"_s));
        // The search box.
        child<QLineEdit>(&w, u"查字编辑框"_s)->setText(u"梓"_s);
        // The 查找 button looks up the character typed into 查字编辑框.
        child<QPushButton>(&w, u"查找"_s)->click();
        QCOMPARE(w.shownCharacter(), u"梓"_s);
        QVERIFY(view_text(w.view()).contains(u"木"_s));
        // The page carries the gloss and the naming sense.
        QVERIFY(w.showCharacter(u"琳"_s));
        // The page holds both the meaning_gloss and naming_sense texts for the character.
        const QString jade = view_text(w.view());
        QVERIFY2(jade.contains(u"字义"_s) && jade.contains(fromGbk(meaning_gloss("琳"))) &&
                     jade.contains(u"寓意"_s) && jade.contains(fromGbk(naming_sense("琳"))),
                 qPrintable(jade));
        screenshot(&w, "dictionary-window");
    }

    void dictionaryFindsCharactersByMeaning() {
        DictionaryWindow w;
        MessageBox::clearShown();
        child<QLineEdit>(&w, u"字义编辑框"_s)->setText(u"美玉"_s);
        child<QPushButton>(&w, u"按字义查找"_s)->click();
        auto* list = child<QListWidget>(&w, u"字义结果列表"_s);
        QStringList shown;
        // Each row starts with its character, so only the first letter of the row's text is kept.
        for (int i = 0; i < list->count(); ++i) shown << list->item(i)->text().left(1);
        for (const QString& ch : {u"琳"_s, u"琪"_s, u"瑶"_s})
            QVERIFY2(shown.contains(ch), qPrintable(ch));
        // There is one row for each result of chars_with_meaning.
        QCOMPARE(list->count(), static_cast<int>(chars_with_meaning("美玉").size()));
        // A search that finds results shows no message.
        QVERIFY(MessageBox::shown().isEmpty());
        // Choosing a row shows its character.
        list->setCurrentRow(shown.indexOf(u"瑶"_s));
        QCOMPARE(w.shownCharacter(), u"瑶"_s);
        // Nothing found, or no word: a message, and the list is emptied or kept.
        QCOMPARE(w.searchMeaning(u"没有这样的意思"_s), 0);
        QCOMPARE(list->count(), 0);
        QCOMPARE(w.searchMeaning(u" "_s), 0);
        QCOMPARE(MessageBox::shown().size(), 2);
    }

    void screenshotOfTheAttributeWindow() {
        // Runs only when a screenshot directory is given.
        if (qEnvironmentVariableIsEmpty("LANCHENG_SCREENSHOT_DIR")) QSKIP("no screenshot asked");
        const std::string names = toGbk(
            u"王梓涵  王思远  王一诺  王欣怡  王浩然  王雨桐  王子轩  "
            u"王诗涵  王宇航  王佳怡  欧阳明月"_s);
        NameAttributesWindow w(inputs("王", true), names);
        QTRY_VERIFY(!w.building());
        w.resize(1100, 640);
        screenshot(&w, "name-attributes-window");
    }
};

LANCHENG_UI_TEST(FavouritesWindowsTest)
#include "favourites_windows_test.moc"
