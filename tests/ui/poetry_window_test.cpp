#include "tools/ui/poetry_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabWidget>
#include <QTreeWidget>
#include <QtTest>

#include "base/data_directory.h"
#include "checkup/name_checkup.h"
#include "numerology/ui/score_window.h"
#include "tools/poetry_corpus.h"
#include "tools/poetry_naming.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"

using lancheng::MessageBox;
using lancheng::PoetryFavouriteEntry;
using lancheng::PoetryWindow;
using namespace Qt::Literals::StringLiterals;

namespace {

// The poetry favourites store as the window sees it, kept in memory.
class MemoryFavourites : public lancheng::PoetryFavouritesAccess {
  public:
    std::vector<PoetryFavouriteEntry> rows;
    std::vector<PoetryFavouriteEntry> demonstration_rows() override { return {}; }
    std::vector<PoetryFavouriteEntry> user_rows(std::string_view surname) override {
        std::vector<PoetryFavouriteEntry> out;
        for (const auto& r : rows)
            if (r.surname == surname) out.push_back(r);
        return out;
    }
    bool save(const PoetryFavouriteEntry& e) override {
        for (const auto& r : rows)
            if (r.name == e.name) return false;
        rows.push_back(e);
        rows.back().id = static_cast<int>(rows.size()) + 33;
        return true;
    }
    std::optional<PoetryFavouriteEntry> read(int id) override {
        for (const auto& r : rows)
            if (r.id == id) return r;
        return std::nullopt;
    }
    void remove(int id, std::string_view) override {
        std::erase_if(rows, [id](const auto& r) { return r.id == id; });
    }
    void clear() override { rows.clear(); }
};

template <class T>
T* child(QWidget* w, const QString& name) {
    T* c = w->findChild<T*>(name);
    if (!c) qFatal("no control %s", qPrintable(name));
    return c;
}

// The window maximises itself when loaded; tests and screenshots use a size of their own.
void normalSize(QWidget* w) {
    w->setWindowState(Qt::WindowNoState);
    w->resize(1180, 760);
    QApplication::processEvents();
}

void screenshot(QWidget* w, const char* name) {
    const QByteArray dir = qgetenv("LANCHENG_SCREENSHOT_DIR");
    if (dir.isEmpty()) return;
    QApplication::processEvents();
    w->grab().save(QString::fromUtf8(dir) + u"/"_s + QString::fromUtf8(name));
}

QTreeWidgetItem* findRow(QTreeWidget* list, int column, const QString& text) {
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        if (list->topLevelItem(i)->text(column) == text) return list->topLevelItem(i);
    return nullptr;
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
        PoetryWindow w(in);
        w.show();
        QTRY_VERIFY(w.loaded());
        normalSize(&w);
        QCOMPARE(w.surname(), std::string("赵"));
        QCOMPARE(w.windowTitle(), u"自选诗词取名"_s);
        auto* poets = child<QTreeWidget>(&w, u"超级列表框xp1"_s);
        QCOMPARE(poets->topLevelItemCount(), static_cast<int>(lancheng::poetry_poets().size()));
        QVERIFY(poets->topLevelItemCount() >= 4852);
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
        QCOMPARE(tabs->currentIndex(), 1);
        QVERIFY(child<QPushButton>(&w, u"按钮1"_s)->isEnabled());
        QVERIFY(w.cleanedText().find("疑是地上霜") != std::string::npos);

        QList<QCheckBox*> boxes;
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
        QTRY_COMPARE(done.count(), 1);
        QCOMPARE(done.at(0).at(0).toInt(), 6);
        QCOMPARE(w.windowTitle(), u"生成完成！6个名字"_s);
        auto* names = child<QTreeWidget>(&w, u"超级列表框1"_s);
        QCOMPARE(names->topLevelItemCount(), 6);
        for (int i = 1; i < 6; ++i)
            QVERIFY(names->topLevelItem(i - 1)->text(5).toInt() >=
                    names->topLevelItem(i)->text(5).toInt());

        // The "体检" column after the list's own, coloured; the filter hides the names with a
        // warning (for a boy 月 is a girl's character) and brings them back.
        QCOMPARE(names->headerItem()->text(6), u"体检"_s);
        auto* clean = child<QCheckBox>(&w, u"无警告选择框"_s);
        QCOMPARE(clean->text(), u"只看无警告的名字"_s);
        int kept = 0;
        for (int i = 0; i < 6; ++i) {
            QTreeWidgetItem* item = names->topLevelItem(i);
            const std::string given = lancheng::toGbk(item->text(1).mid(1));
            const int warnings =
                lancheng::checkup_warning_count("孙", given, lancheng::ChildSex::Boy);
            QCOMPARE(item->text(6), QString::number(warnings));
            QCOMPARE(item->data(6, Qt::ForegroundRole).value<QColor>().name() == u"#2e7d32"_s,
                     warnings == 0);
            kept += warnings == 0;
        }
        QVERIFY(kept > 0 && kept < 6);
        clean->click();
        QVERIFY(findRow(names, 1, u"孙望月"_s)->isHidden());
        QVERIFY(!findRow(names, 1, u"孙望山"_s)->isHidden());
        int shown = 0;
        for (int i = 0; i < 6; ++i) shown += names->topLevelItem(i)->isHidden() ? 0 : 1;
        QCOMPARE(shown, kept);
        clean->click();
        for (int i = 0; i < 6; ++i) QVERIFY(!names->topLevelItem(i)->isHidden());

        // Selecting a name marks its characters in the grid and names the buttons.
        QTreeWidgetItem* wangyue = findRow(names, 1, u"孙望月"_s);
        QVERIFY(wangyue);
        names->setCurrentItem(wangyue);
        QCOMPARE(child<QPushButton>(&w, u"按钮3"_s)->text(), u"⑦ 加入自选列表[孙望月]"_s);
        int marked = 0;
        for (auto* b : boxes) marked += b->styleSheet().isEmpty() ? 0 : 1;
        int expected = 0;
        for (auto* b : boxes) expected += (b->text() == u"望"_s || b->text() == u"月"_s) ? 1 : 0;
        QCOMPARE(marked, expected);
        screenshot(&w, "poetry-names.png");

        // Saving keeps the excerpt of the poem lines; saving again is refused.
        child<QPushButton>(&w, u"按钮3"_s)->click();
        QVERIFY(MessageBox::shown().contains(u"提示|成功加入自选列表 [孙望月]"_s));
        QCOMPARE(store.rows.size(), std::size_t{1});
        QCOMPARE(store.rows[0].source, std::string("李白《 静夜思 》"));
        QCOMPARE(store.rows[0].excerpt, lancheng::poetry_excerpt("望月", w.cleanedText()));
        QCOMPARE(store.rows[0].score, lancheng::toGbk(wangyue->text(5)));
        child<QPushButton>(&w, u"按钮3"_s)->click();
        QVERIFY(MessageBox::shown().contains(u"提示|自选列表中已经存在此名 [孙望月]"_s));
        QCOMPARE(store.rows.size(), std::size_t{1});

        auto* saved = child<QTreeWidget>(&w, u"超级列表框3"_s);
        QCOMPARE(saved->topLevelItemCount(), 1);
        QCOMPARE(saved->topLevelItem(0)->text(0), u"自选 1"_s);
        tabs->setCurrentIndex(2);
        screenshot(&w, "poetry-favourites.png");

        // Deleting the selected favourite.
        saved->setCurrentItem(saved->topLevelItem(0));
        child<QPushButton>(&w, u"按钮7"_s)->click();
        QCOMPARE(saved->topLevelItemCount(), 0);
        QVERIFY(store.rows.empty());
    }

    void filterFindsPoemsHoldingTheCharacters() {
        lancheng::NamingInputs in;
        in.surname = "赵";
        PoetryWindow w(in);
        w.show();
        QTRY_VERIFY(w.loaded());
        child<QLineEdit>(&w, u"编辑框2"_s)->setText(u"摘星辰"_s);
        child<QPushButton>(&w, u"按钮10"_s)->click();
        auto* poems = child<QTreeWidget>(&w, u"超级列表框xp2"_s);
        QVERIFY(poems->topLevelItemCount() > 0);
        poems->setCurrentItem(poems->topLevelItem(0));
        QTRY_VERIFY(
            child<lancheng::HtmlView>(&w, u"超文本浏览框1"_s)->toPlainText().contains(u"摘星辰"_s));
    }

    void scoringWindowShowsWhereTheNameComesFrom() {
        lancheng::ScoreWindow w({"赵", "望月", 0, 0, 0});
        w.show();
        QTabWidget* tabs = w.tabs();
        QCOMPARE(tabs->tabText(tabs->count() - 1), u"诗词出处"_s);
        tabs->setCurrentIndex(tabs->count() - 1);
        const QString text = w.view(tabs->count() - 1)->toPlainText();
        QVERIFY(text.contains(u"[望月]的诗词出处"_s));
        QVERIFY(text.contains(u"望"_s) && text.contains(u"《"_s));
    }
};

QTEST_MAIN(PoetryWindowTest)
#include "poetry_window_test.moc"
