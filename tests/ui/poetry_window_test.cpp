/*
 * Drives the poetry naming window and its naming tab the way a user would, covering poem browsing,
 * the character grid built from a poem, name generation, the check-up column and its filter,
 * saving, exporting and deleting favourites, header sorting, and layout at several sizes. Controls
 * are reached by object name, and a missing one stops the whole run through qFatal.
 * MemoryFavourites replaces the favourites store, so each test can preload rows and then read
 * store.rows to see what the window saved or removed. namesFromJingyesi runs the full chain that a
 * name needs: select 静夜思, press ④ (按钮5), tick 望, 山 and 月, press 按钮1, and wait for
 * generationFinished. MessageBox answers quietly, and setNextAnswer picks the reply to the next
 * question.
 */
#include "tools/ui/poetry_window.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QTreeWidget>
#include <QtTest>
#include <algorithm>

#include "base/data_directory.h"
#include "checkup/name_checkup.h"
#include "layout_checks.h"
#include "numerology/ui/score_window.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tests/support/ui_test.h"
#include "tools/poetry_corpus.h"
#include "tools/poetry_naming.h"
#include "tools/ui/poetry_naming_tab.h"
#include "widgets/favourite_notice.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"

using lancheng::MessageBox;
using lancheng::PoetryFavouriteRecord;
using lancheng::PoetryWindow;
using namespace Qt::Literals::StringLiterals;

namespace {

// The poetry favourites store as the window sees it, kept in memory.
class MemoryFavourites : public lancheng::PoetryFavouritesAccess {
  public:
    // Public so that tests can preload rows and inspect exactly what the window saved.
    std::vector<PoetryFavouriteRecord> rows;
    // There are no demonstration rows, so the favourites list holds only saved rows.
    std::vector<PoetryFavouriteRecord> demonstration_rows() override { return {}; }
    // Rows are matched on the exact surname; a surname with extra spaces matches nothing.
    std::vector<PoetryFavouriteRecord> user_rows(std::string_view surname) override {
        std::vector<PoetryFavouriteRecord> out;
        for (const auto& r : rows)
            if (r.surname == surname) out.push_back(r);
        return out;
    }
    // A name already present is refused whatever its surname. New rows get id size+33, so with an
    // empty store the first save gets 34 and the second 35.
    bool save(const PoetryFavouriteRecord& e) override {
        for (const auto& r : rows)
            if (r.name == e.name) return false;
        rows.push_back(e);
        rows.back().id = static_cast<int>(rows.size()) + 33;
        return true;
    }
    std::optional<PoetryFavouriteRecord> read(int id) override {
        for (const auto& r : rows)
            if (r.id == id) return r;
        return std::nullopt;
    }
    // Only the id is used; the second argument is ignored.
    void remove(int id, std::string_view) override {
        std::erase_if(rows, [id](const auto& r) { return r.id == id; });
    }
    void clear() override { rows.clear(); }
};

template <class T>
T* child(QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    // qFatal aborts the whole test run rather than failing one test, because the helper has to
    // return a usable pointer.
    if (!c) qFatal("no control %s", qPrintable(name));
    return c;
}

// The window maximises itself when loaded; tests and screenshots use a size of their own.
void normalSize(QWidget* w) {
    w->setWindowState(Qt::WindowNoState);
    w->resize(1180, 760);
    QApplication::processEvents();
}

// Screenshots are taken only when LANCHENG_SCREENSHOT_DIR is set. The name is joined to that
// directory, and pending events run first so the grab shows the current layout.
void screenshot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("LANCHENG_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QApplication::processEvents();
    w->grab().save(QString::fromUtf8(dir) + u"/"_s + QString::fromUtf8(name));
}

// Returns the first top-level item whose cell in the given column equals the text, or nullptr when
// no item does.
QTreeWidgetItem* findRow(QTreeWidget* list, int column, const QString& text) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(column) == text) return list->topLevelItem(i);
    return nullptr;
}

// The row of a table whose cell in column reads text; -1 when none does.
int findRow(QTableView* list, int column, const QString& text) {
    for (int row = 0; row < list->model()->rowCount(); ++row)
        if (list->model()->index(row, column).data().toString() == text) return row;
    return -1;
}

QVariant cell(QTableView* list, int row, int column, int role = Qt::DisplayRole) {
    return list->model()->index(row, column).data(role);
}

// Makes the row current through its first column.
void selectRow(QTableView* list, int row) {
    list->setCurrentIndex(list->model()->index(row, 0));
}

// Inputs with only the surname 孙 set; every other field keeps its default.
lancheng::NamingInputs sun() {
    lancheng::NamingInputs in;
    in.surname = "孙";
    return in;
}

// Shows the window loaded, at the size it was designed for (it maximises itself when loaded).
void atDesignSize(PoetryWindow* w) {
    w->show();
    // The normal window state is restored only after loading has finished, since the load
    // maximises the window and would undo an earlier reset.
    if (!QTest::qWaitFor([w] { return w->loaded(); })) qFatal("the poetry window did not load");
    w->setWindowState(Qt::WindowNoState);
    w->resize(900, 620);
}

// Clicks b as a user would: it must show, and be what lies under the pointer at its centre.
void clickAsUser(QWidget* window, QAbstractButton* b) {
    QVERIFY2(b->isVisible(), qPrintable(b->text()));
    // The centre of b is mapped into window coordinates. childAt returns the topmost widget there,
    // so a button that is covered or clipped yields another widget or null.
    const QPoint centre = window->mapFromGlobal(b->mapToGlobal(b->rect().center()));
    QWidget* under = window->childAt(centre);
    QVERIFY2(under == b, qPrintable(b->text() + u" is covered or outside the window"_s));
    QTest::mouseClick(b, Qt::LeftButton);
}

// Takes 静夜思 over and generates the six names of 望, 山 and 月; the names list is shown.
QTableView* namesFromJingyesi(PoetryWindow& w) {
    auto* poems = child<QTreeWidget>(&w, u"超级列表框xp2"_s);
    // The poem row text ends with a space, and the match must be exact.
    poems->setCurrentItem(findRow(poems, 1, u"李白: 静夜思 "_s));
    auto* view = child<lancheng::HtmlView>(&w, u"超文本浏览框1"_s);
    // The test waits until the poem is displayed before pressing ④, so the takeover has the poem's
    // text to work with.
    if (!QTest::qWaitFor([&] { return view->toPlainText().contains(u"疑是地上霜"_s); }))
        qFatal("静夜思 did not show");
    child<QPushButton>(&w, u"按钮5"_s)->click();
    // All grid boxes share one object name. Every box is set, so only 望, 山 and 月 end up ticked.
    for (auto* b : w.findChildren<QCheckBox*>(u"选择框被复制"_s))
        b->setChecked(b->text() == u"望"_s || b->text() == u"山"_s || b->text() == u"月"_s);
    // The spy is created before the click so that an emission during the click is not missed. It
    // waits up to 10 s.
    QSignalSpy done(&w, &PoetryWindow::generationFinished);
    child<QPushButton>(&w, u"按钮1"_s)->click();
    if (!done.wait(10000)) qFatal("no names generated");
    return child<QTableView>(&w, u"超级列表框1"_s);
}

// Builds a favourite for surname 孙 from fixed poem data; only the name and score vary. The full
// text uses CRLF between lines.
PoetryFavouriteRecord favourite(const char* name, const char* score) {
    PoetryFavouriteRecord e;
    e.surname = "孙";
    e.name = name;
    e.score = score;
    e.source = "李白《 静夜思 》";
    e.excerpt = "举头望明月";
    e.full_text = "床前明月光\r\n举头望明月";
    return e;
}

}  // namespace

class PoetryWindowTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        lancheng::establish_data_directory();
        MessageBox::clearShown();
        MessageBox::setAnswerAllQuietly(true);
    }

    void opensWithEveryPoetAndTheFirstPoetsPoems() {
        lancheng::NamingInputs in;
        in.surname = " 赵";
        // The leading space in the surname is expected to be dropped, so surname() gives plain 赵.
        PoetryWindow w(in);
        w.show();
        QTRY_VERIFY(w.loaded());
        normalSize(&w);
        QCOMPARE(w.surname(), std::string("赵"));
        QCOMPARE(w.windowTitle(), u"自选诗词取名"_s);
        auto* poets = child<QTreeWidget>(&w, u"超级列表框xp1"_s);
        QCOMPARE(poets->topLevelItemCount(), static_cast<int>(lancheng::poetry_poets().size()));
        QVERIFY(poets->topLevelItemCount() >= 4852);
        // The poet list opens on 李白, and the poem list holds exactly his poems.
        QCOMPARE(poets->topLevelItem(0)->text(1), u"李白"_s);
        auto* poems = child<QTreeWidget>(&w, u"超级列表框xp2"_s);
        QCOMPARE(poems->topLevelItemCount(),
                 static_cast<int>(lancheng::poems_of_poet("李白").size()));
        QCOMPARE(child<QStatusBar>(&w, u"状态条1"_s)->currentMessage(), u"当前诗人:李白"_s);

        // Nothing chosen yet: ④ answers with a hint (the button is enabled here to reach it).
        child<QPushButton>(&w, u"按钮5"_s)->setEnabled(true);
        child<QPushButton>(&w, u"按钮5"_s)->click();
        QVERIFY(MessageBox::shown().contains(u"提示|请先选择一首诗词"_s));

        // Searching poets, then restoring the whole list with an empty text.
        auto* search = child<QLineEdit>(&w, u"编辑框1"_s);
        search->setText(u"清照"_s);
        child<QPushButton>(&w, u"按钮13"_s)->click();
        // A search for part of a name finds 李清照, and the numbering in column 0 starts again from 1
        // for the filtered list.
        QCOMPARE(poets->topLevelItem(0)->text(1), u"李清照"_s);
        QCOMPARE(poets->topLevelItem(0)->text(0), u"1"_s);
        search->clear();
        child<QPushButton>(&w, u"按钮13"_s)->click();
        QCOMPARE(poets->topLevelItemCount(), static_cast<int>(lancheng::poetry_poets().size()));
    }

    void fromPoemToSavedName() {
        MemoryFavourites store;
        lancheng::NamingInputs in;
        in.surname = "孙";
        PoetryWindow w(in, nullptr, &store);
        w.show();
        QTRY_VERIFY(w.loaded());
        normalSize(&w);

        // Choosing a poem shows it; ④ takes it over and builds the grid.
        auto* poems = child<QTreeWidget>(&w, u"超级列表框xp2"_s);
        QTreeWidgetItem* jingyesi = findRow(poems, 1, u"李白: 静夜思 "_s);
        QVERIFY(jingyesi);
        poems->setCurrentItem(jingyesi);
        auto* view = child<lancheng::HtmlView>(&w, u"超文本浏览框1"_s);
        QTRY_VERIFY(view->toPlainText().contains(u"疑是地上霜"_s));
        screenshot(&w, "poetry-poem.png");
        child<QPushButton>(&w, u"按钮5"_s)->click();
        auto* tabs = child<QTabWidget>(&w, u"选择夹1"_s);
        // ④ switches to tab 1, enables 按钮1, and copies the poem text into cleanedText.
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(child<QPushButton>(&w, u"按钮1"_s)->isEnabled());
        QVERIFY(w.cleanedText().find("疑是地上霜") != std::string::npos);

        QList<QCheckBox*> boxes;
        // Boxes beyond the poem's characters are hidden, so only the visible ones are counted.
        for (auto* b : w.findChildren<QCheckBox*>(u"选择框被复制"_s))
            if (b->isVisible()) boxes << b;
        QCOMPARE(boxes.size(), 20);  // four lines of five characters

        // Nothing ticked: the hint; then 望, 山 and 月 (月 in two lines) give six names.
        for (auto* b : boxes) b->setChecked(false);
        child<QPushButton>(&w, u"按钮1"_s)->click();
        QVERIFY(MessageBox::shown().contains(u"提示|请在左边诗词中勾选允许用于取名的字"_s));
        for (auto* b : boxes)
            if (b->text() == u"望"_s || b->text() == u"山"_s || b->text() == u"月"_s)
                b->setChecked(true);
        QSignalSpy done(&w, &PoetryWindow::generationFinished);
        child<QPushButton>(&w, u"按钮1"_s)->click();
        // The signal's first argument is the number of names, and the window title repeats it.
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(0).toInt(), 6);
        QCOMPARE(w.windowTitle(), u"生成完成！6个名字"_s);
        auto* names = child<QTableView>(&w, u"超级列表框1"_s);
        QCOMPARE(names->model()->rowCount(), 6);
        // Scores in column 5 are compared as integers and must not rise going down the list, so 96
        // sits above 88.
        for (int i = 1; i < 6; ++i)
            QVERIFY(cell(names, i - 1, 5).toString().toInt() >=
                    cell(names, i, 5).toString().toInt());

        // The "体检" column after the list's own, coloured; the filter takes the names with a
        // warning out of the list (for a boy 月 is a girl's character) and brings them back.
        QCOMPARE(names->model()->headerData(6, Qt::Horizontal).toString(), u"体检"_s);
        auto* clean = child<QCheckBox>(&w, u"无警告选择框"_s);
        QCOMPARE(clean->text(), u"只看无警告的名字"_s);
        int kept = 0;
        for (int i = 0; i < 6; ++i) {
            // Column 1 holds the full name, and mid(1) drops the one-character surname 孙. The
            // given name is then GBK-encoded for checkup_warning_count. Column 6 must show that
            // count, coloured #2e7d32 exactly when it is zero.
            const std::string given = lancheng::toGbk(cell(names, i, 1).toString().mid(1));
            const int warnings =
                lancheng::checkup_warning_count("孙", given, lancheng::ChildSex::Boy);
            QCOMPARE(cell(names, i, 6).toString(), QString::number(warnings));
            QCOMPARE(cell(names, i, 6, Qt::ForegroundRole).value<QColor>().name() == u"#2e7d32"_s,
                     warnings == 0);
            kept += warnings == 0;
        }
        // Requiring a kept count strictly between 0 and 6 makes sure the filter both removes some
        // names and keeps others.
        QVERIFY(kept > 0 && kept < 6);
        clean->click();
        QCOMPARE(findRow(names, 1, u"孙望月"_s), -1);
        QVERIFY(findRow(names, 1, u"孙望山"_s) >= 0);
        QCOMPARE(names->model()->rowCount(), kept);
        clean->click();
        QCOMPARE(names->model()->rowCount(), 6);

        // Selecting a name marks its characters in the grid and names the buttons.
        const int wangyue = findRow(names, 1, u"孙望月"_s);
        QVERIFY(wangyue >= 0);
        selectRow(names, wangyue);
        QCOMPARE(child<QPushButton>(&w, u"按钮3"_s)->text(), u"⑦ 加入自选列表[孙望月]"_s);
        int marked = 0;
        // A box counts as marked when its style sheet is not empty. Every box showing 望 or 月 is
        // expected to be marked, each repeat of 月 included.
        for (auto* b : boxes) marked += b->styleSheet().isEmpty() ? 0 : 1;
        int expected = 0;
        for (auto* b : boxes) expected += (b->text() == u"望"_s || b->text() == u"月"_s) ? 1 : 0;
        QCOMPARE(marked, expected);
        screenshot(&w, "poetry-names.png");

        // Saving keeps the excerpt of the poem lines and says so in passing; saving again is
        // refused. Neither asks for an answer.
        auto* notice = child<lancheng::FavouriteNotice>(&w, u"自选提示"_s);
        QVERIFY(!notice->isVisible());
        MessageBox::clearShown();
        // Saving shows the notice inside the status bar instead of a message box.
        child<QPushButton>(&w, u"按钮3"_s)->click();
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), u"已加入自选：孙望月"_s);
        QVERIFY(notice->parentWidget() == child<QStatusBar>(&w, u"状态条1"_s));
        QCOMPARE(store.rows.size(), std::size_t{1});
        QCOMPARE(store.rows[0].source, std::string("李白《 静夜思 》"));
        // The saved excerpt must equal poetry_excerpt of the given name over the cleaned text, and
        // the score is the GBK text of cell 5.
        QCOMPARE(store.rows[0].excerpt, lancheng::poetry_excerpt("望月", w.cleanedText()));
        QCOMPARE(store.rows[0].score, lancheng::toGbk(cell(names, wangyue, 5).toString()));
        // The second save is refused by MemoryFavourites::save because the name is already there.
        // Only the notice's wording changes, and the store still holds one row.
        child<QPushButton>(&w, u"按钮3"_s)->click();
        QCOMPARE(notice->text(), u"已在自选中：孙望月"_s);
        QCOMPARE(store.rows.size(), std::size_t{1});
        QVERIFY(MessageBox::shown().isEmpty());
        // The notice hides by itself; twice its display time allows for slow event processing.
        QTRY_VERIFY_WITH_TIMEOUT(!notice->isVisible(), 2 * lancheng::FavouriteNotice::kShownMs);

        auto* saved = child<QTreeWidget>(&w, u"超级列表框3"_s);
        QCOMPARE(saved->topLevelItemCount(), 1);
        QCOMPARE(saved->topLevelItem(0)->text(0), u"自选 1"_s);
        // The full-text cell invites a double-click, which shows the poem.
        QCOMPARE(saved->topLevelItem(0)->text(5), u"▽双击查看"_s);
        tabs->setCurrentIndex(2);
        screenshot(&w, "poetry-favourites.png");

        // Deleting the selected favourite.
        saved->setCurrentItem(saved->topLevelItem(0));
        child<QPushButton>(&w, u"按钮7"_s)->click();
        QCOMPARE(saved->topLevelItemCount(), 0);
        QVERIFY(store.rows.empty());
    }

    void favouritesAreExportedDeletedAndClearedThroughTheButtons() {
        MemoryFavourites store;
        // The three favourites get ids 34, 35 and 36 from MemoryFavourites::save.
        for (auto [name, score] : {std::pair{"孙望月", "96"}, {"孙明月", "88"}, {"孙思乡", "90"}})
            store.save(favourite(name, score));
        PoetryWindow w(sun(), nullptr, &store);
        atDesignSize(&w);
        auto* tabs = child<QTabWidget>(&w, u"选择夹1"_s);
        tabs->setCurrentIndex(2);
        QApplication::processEvents();
        auto* saved = child<QTreeWidget>(&w, u"超级列表框3"_s);
        QCOMPARE(saved->topLevelItemCount(), 3);

        // Export with the details: every row, its score, source and excerpt.
        qputenv("LANCHENG_EDITOR", "true");
        const std::string exported = lancheng::data_root() + "temp.txt";
        lancheng::remove_file(exported);
        // The Yes answers the question asked before the export. The file then starts with a header
        // line and has four CRLFs: the header and three rows, each ending in one.
        MessageBox::setNextAnswer(QMessageBox::Yes);
        clickAsUser(&w, child<QPushButton>(&w, u"按钮6"_s));
        std::string bytes;
        QVERIFY(lancheng::read_file(exported, bytes));
        const QString text = lancheng::fromGbk(bytes);
        QVERIFY2(text.startsWith(u"名字/评分/来源诗词格/摘录\r\n"_s), qPrintable(text));
        QCOMPARE(text.count(u"\r\n"_s), 4);
        QVERIFY(text.contains(u"孙明月"_s) && text.contains(u"举头望明月"_s));

        // The review opens the selected name's scoring report.
        auto* review = child<QPushButton>(&w, u"按钮2"_s);
        // Review stays disabled until a saved row is selected.
        QVERIFY(!review->isEnabled());
        saved->setCurrentItem(findRow(saved, 1, u"孙明月"_s));
        QVERIFY(review->isEnabled());
        QString reviewed;
        // A zero-delay timer runs inside the modal loop that the review click opens. It reads the
        // tab titles of the active ScoreWindow, then rejects it so the click returns. If no such
        // window is active, nothing is read and the check below fails.
        QTimer::singleShot(0, [&] {
            auto* report = qobject_cast<lancheng::ScoreWindow*>(QApplication::activeModalWidget());
            if (!report) return;
            for (int i = 0; i < report->tabs()->count(); ++i)
                reviewed += report->tabs()->tabText(i);
            report->reject();
        });
        clickAsUser(&w, review);
        QVERIFY2(reviewed.contains(u"明"_s) && reviewed.contains(u"月"_s), qPrintable(reviewed));

        // Deleting the selected row takes it from the store and the list.
        clickAsUser(&w, child<QPushButton>(&w, u"按钮7"_s));
        QCOMPARE(saved->topLevelItemCount(), 2);
        QVERIFY(!findRow(saved, 1, u"孙明月"_s));
        QCOMPARE(store.rows.size(), std::size_t{2});

        // Clearing asks first: no keeps every row, yes empties the list.
        MessageBox::setNextAnswer(QMessageBox::No);
        clickAsUser(&w, child<QPushButton>(&w, u"按钮8"_s));
        QCOMPARE(store.rows.size(), std::size_t{2});
        MessageBox::setNextAnswer(QMessageBox::Yes);
        clickAsUser(&w, child<QPushButton>(&w, u"按钮8"_s));
        QVERIFY(store.rows.empty());
        QCOMPARE(saved->topLevelItemCount(), 0);
        qunsetenv("LANCHENG_EDITOR");
    }

    // Every control of every tab shows whole, at the design size, at the window's minimum size
    // and maximised, also with a long name on the buttons.
    void everyControlShowsWholeAtEverySize() {
        MemoryFavourites store;
        store.save(favourite("孙望月", "96"));
        PoetryWindow w(sun(), nullptr, &store);
        atDesignSize(&w);
        // Names are generated and 孙望月 selected, then both buttons get longer texts so their widths
        // are tested with a long name.
        QTableView* names = namesFromJingyesi(w);
        selectRow(names, findRow(names, 1, u"孙望月"_s));
        child<QPushButton>(&w, u"按钮3"_s)->setText(u"⑦ 加入自选列表[欧阳望月]"_s);
        child<QPushButton>(&w, u"按钮4"_s)->setText(u"百度搜一下[欧阳望月]"_s);

        auto* tabs = child<QTabWidget>(&w, u"选择夹1"_s);
        // Resizes the window, then visits every tab. The size must hold, meaning no minimum forces
        // it larger, and layoutFaults must report nothing.
        auto wholeAt = [&](QSize size) {
            w.resize(size);
            for (int tab = 0; tab < tabs->count(); ++tab) {
                tabs->setCurrentIndex(tab);
                QApplication::processEvents();
                QCOMPARE(w.size(), size);
                const QStringList faults = layout_checks::layoutFaults(&w);
                QVERIFY2(faults.isEmpty(), qPrintable(u"%1x%2, tab %3:\n"_s.arg(size.width())
                                                          .arg(size.height())
                                                          .arg(tabs->tabText(tab)) +
                                                      faults.join(u"\n"_s)));
            }
        };
        wholeAt(QSize(900, 620));
        // QVERIFY inside the lambda returns only from the lambda, so the test stops here itself
        // once a size has failed.
        if (QTest::currentTestFailed()) return;
        // The minimum size must be at least 480×360 and no larger than the design size of 900×620.
        const QSize least = w.minimumSize();
        QVERIFY2(least.width() >= 480 && least.height() >= 360 && least.width() <= 900 &&
                     least.height() <= 620,
                 qPrintable(u"%1x%2"_s.arg(least.width()).arg(least.height())));
        wholeAt(least);
        if (QTest::currentTestFailed()) return;
        // Small as it is, the window still shows some rows of every list, view and the grid.
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QApplication::processEvents();
            // QHeaderView is itself a scroll area, so headers are skipped. Every other visible
            // area needs a viewport of at least 150×100.
            for (auto* area : tabs->currentWidget()->findChildren<QAbstractScrollArea*>())
                if (area->isVisible() && !qobject_cast<QHeaderView*>(area))
                    QVERIFY2(area->viewport()->height() >= 100 && area->viewport()->width() >= 150,
                             qPrintable(u"%1 %2x%3"_s.arg(area->objectName())
                                            .arg(area->viewport()->width())
                                            .arg(area->viewport()->height())));
        }
        wholeAt(QSize(1280, 900));
        if (QTest::currentTestFailed()) return;
        // The maximised size is not known in advance, so only layout faults are checked there.
        w.showMaximized();
        QTRY_VERIFY(w.isMaximized());
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            QApplication::processEvents();
            const QStringList faults = layout_checks::layoutFaults(&w);
            QVERIFY2(faults.isEmpty(), qPrintable(faults.join(u"\n"_s)));
        }
    }

    // A header click sorts the names by its column (numbers as numbers, texts as texts, the
    // check-up by its count); a second click reverses. The selected name stays selected and
    // the names the filter hides stay hidden; a double-click asks for the name's score.
    void namesSortOnHeaderClicksKeepingSelectionAndFilter() {
        // The tab is tested alone, without a window. Six report columns are fed through showNames,
        // and the check-up column 6 comes from the tab.
        lancheng::PoetryNamingTab tab("孙", lancheng::ChildSex::Boy);
        tab.resize(900, 500);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        lancheng::ReportList list;
        list.column_count = 6;
        list.rows = {{"1", "孙望月", "金木", "10,21,15,25,12", "木火土", "96"},
                     {"2", "孙山", "金土", "10,13,4,14,11", "木火火", "100"},
                     {"3", "孙望山", "金土", "10,21,14,24,11", "木木火", "9"}};
        tab.showNames(list);
        auto* names = child<QTableView>(&tab, u"超级列表框1"_s);
        QHeaderView* header = names->horizontalHeader();
        // Clicks 5 pixels inside the left edge of the section, halfway down the header.
        const auto click = [&](int column) {
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
        };
        const auto order = [&] {
            QStringList out;
            for (int r = 0; r < names->model()->rowCount(); ++r)
                out << cell(names, r, 1).toString();
            return out;
        };
        const struct {
            int column;
            QStringList ascending;
        } cases[] = {
            {5, {u"孙望山"_s, u"孙望月"_s, u"孙山"_s}},  // 9 < 96 < 100, not as texts
            {0, {u"孙望月"_s, u"孙山"_s, u"孙望山"_s}},
            {3, {u"孙山"_s, u"孙望山"_s, u"孙望月"_s}},
        };
        // The selection is made once before any sorting. After each pair of clicks, which ends in
        // descending order, selection() must still give 孙望月 with score 96.
        selectRow(names, findRow(names, 1, u"孙望月"_s));
        for (const auto& c : cases) {
            click(c.column);
            QCOMPARE(order(), c.ascending);
            click(c.column);
            QStringList descending = c.ascending;
            std::reverse(descending.begin(), descending.end());
            QCOMPARE(order(), descending);
            QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
            QCOMPARE(lancheng::fromGbk(tab.selection().name), u"孙望月"_s);
            QCOMPARE(lancheng::fromGbk(tab.selection().score), u"96"_s);
        }
        click(6);
        QStringList counts;
        for (int r = 0; r < 3; ++r) counts << cell(names, r, 6).toString();
        // The check-up counts are compared as numbers and must not fall after one click on column
        // 6.
        QVERIFY2(std::is_sorted(
                     counts.begin(), counts.end(),
                     [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); }),
                 qPrintable(counts.join(u","_s)));

        // 月 is a girl's character: the filter takes 孙望月 out, before and after a sort, and a
        // selected row gives its own name (one of the two sits below the row taken out).
        child<QCheckBox>(&tab, u"无警告选择框"_s)->click();
        QCOMPARE(findRow(names, 1, u"孙望月"_s), -1);
        // Sorting by score while the filter is on must not bring the filtered row back.
        click(5);
        QCOMPARE(findRow(names, 1, u"孙望月"_s), -1);
        QVERIFY(findRow(names, 1, u"孙望山"_s) >= 0);
        for (const QString& name : {u"孙望山"_s, u"孙山"_s}) {
            selectRow(names, findRow(names, 1, name));
            QCOMPARE(lancheng::fromGbk(tab.selection().name), name);
        }

        // Double-clicking any cell, here in column 2, asks for the score of that row's full name.
        QSignalSpy score(&tab, &lancheng::PoetryNamingTab::scoreRequested);
        const int shan = findRow(names, 1, u"孙望山"_s);
        emit names->doubleClicked(names->model()->index(shan, 2));
        QCOMPARE(score.count(), 1);
        QCOMPARE(score.at(0).at(0).toString(), u"孙望山"_s);
    }

    void filterFindsPoemsHoldingTheCharacters() {
        lancheng::NamingInputs in;
        in.surname = "赵";
        PoetryWindow w(in);
        w.show();
        QTRY_VERIFY(w.loaded());
        // Typing the characters and pressing 按钮10 lists only poems that hold them. The first one
        // listed must show 摘星辰 when selected.
        child<QLineEdit>(&w, u"编辑框2"_s)->setText(u"摘星辰"_s);
        child<QPushButton>(&w, u"按钮10"_s)->click();
        auto* poems = child<QTreeWidget>(&w, u"超级列表框xp2"_s);
        QTRY_VERIFY(poems->topLevelItemCount() > 0);
        poems->setCurrentItem(poems->topLevelItem(0));
        QTRY_VERIFY(
            child<lancheng::HtmlView>(&w, u"超文本浏览框1"_s)->toPlainText().contains(u"摘星辰"_s));
    }

    void scoringWindowShowsWhereTheNameComesFrom() {
        lancheng::ScoreWindow w({"赵", "望月", 0, 0, 0});
        w.show();
        QTabWidget* tabs = w.tabs();
        // The last tab of the scoring window is the poetry source, and for 望月 it names the name
        // and a poem title in 《》.
        QCOMPARE(tabs->tabText(tabs->count() - 1), u"诗词出处"_s);
        tabs->setCurrentIndex(tabs->count() - 1);
        const QString text = w.view(tabs->count() - 1)->toPlainText();
        QVERIFY(text.contains(u"[望月]的诗词出处"_s));
        QVERIFY(text.contains(u"望"_s) && text.contains(u"《"_s));
    }
};

LANCHENG_UI_TEST(PoetryWindowTest)
#include "poetry_window_test.moc"
