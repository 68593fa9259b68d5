// The result list page: long lists, the row actions and the generation-character window.
#include "generation/ui/result_list_page.h"

#include <QCheckBox>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QtTest>
#include <algorithm>

#include "base/data_directory.h"
#include "base/settings.h"
#include "chars/char_meaning.h"
#include "generation/generation_char.h"
#include "generation/ui/generation_char_window.h"
#include "generation/ui/high_score_page.h"
#include "tests/support/ui_test.h"
#include "widgets/gbk_qt.h"

using namespace lancheng;
using namespace Qt::Literals::StringLiterals;

// Each test slot builds its own model, page or window, so no rows or filter state carry from one
// slot to the next; only the stored settings and the data directory are shared between them.
class ResultListPageTest : public QObject {
    Q_OBJECT
  private slots:
    // Runs once before any slot, so the data directory is in place before a model counts check-up
    // warnings or looks up what a character means.
    void initTestCase() { establish_data_directory(); }

    void showsALongListAndNamesTheClickedRow() {
        ResultListModel model;
        ResultListPage page(&model);
        page.resize(700, 360);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // Row i carries the name 王i, so the row index gives the expected name; the score
        // alternates between 95.5 for odd i and 100 for even i.
        std::vector<ResultRow> rows;
        for (int i = 0; i < 100000; ++i)
            rows.push_back(ResultRow::make("王" + std::to_string(i), {5, 9, 8, 12, 4}, 10, 12,
                                           i % 2 ? 95.5 : 100));
        // The time is only reported through qInfo; no limit is asserted on it.
        QElapsedTimer timer;
        timer.start();
        page.model()->appendRows(std::move(rows));
        page.view()->scrollToBottom();
        // Processing events inside the timed span lets the view lay out the rows at the bottom
        // before the time is read.
        QCoreApplication::processEvents();
        qInfo() << "100000 rows listed and scrolled in" << timer.elapsed() << "ms";
        QCOMPARE(page.model()->rowCount(), 100000);
        QCOMPARE(page.model()->headerData(7, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("评分(双击查看)"));
        const QModelIndex last = page.model()->index(99999, 0);
        // Column 0 shows a running number one past the row index, so the last row, index 99999,
        // reads "100000".
        QCOMPARE(page.model()->data(last, Qt::DisplayRole).toString(), QStringLiteral("100000"));
        QVERIFY(!page.model()->data(last, Qt::DecorationRole).value<QIcon>().isNull());

        QSignalSpy spy(&page, &ResultListPage::rowDoubleClicked);
        // Row 99998 was made from i = 99998; the click lands in column 3, yet the signal must
        // still carry the row's name.
        const QModelIndex cell = page.model()->index(99998, 3);
        page.view()->scrollTo(cell);
        const QRect rect = page.view()->visualRect(cell);
        // A single click comes first, and the spy must still count exactly one emission, so a
        // plain click on the cell must not emit rowDoubleClicked.
        QTest::mouseClick(page.view()->viewport(), Qt::LeftButton, {}, rect.center());
        QTest::mouseDClick(page.view()->viewport(), Qt::LeftButton, {}, rect.center());
        QCOMPARE(spy.count(), 1);
        QCOMPARE(spy.at(0).at(0).toString(), QStringLiteral("王99998"));

        // The context menu is found by its object name; a separator is written as "-", so the
        // expected list also fixes where the separators stand.
        auto* menu = page.findChild<QMenu*>(QStringLiteral("表格菜单"));
        QVERIFY(menu);
        QStringList items;
        for (QAction* a : menu->actions())
            items << (a->isSeparator() ? QStringLiteral("-") : a->text());
        QCOMPARE(items, (QStringList{QStringLiteral("名字评分"), QStringLiteral("-"),
                                     QStringLiteral("复制此名"), QStringLiteral("-"),
                                     QStringLiteral("加入自选"), QStringLiteral("查看自选")}));
    }

    // The check-up column sits one past the list's own columns, and its count depends on the
    // surname and sex given by setCheckupContext.
    void lastColumnCountsTheCheckupWarnings() {
        ResultListModel model;
        ResultList list;
        // 王美丽 is clean for a girl (王雅琪 is not: its total 29 does not suit women).
        for (const char* name : {"杜子腾", "王美丽"})
            list.rows.push_back(ResultRow::make(name, {}, 0, 0, 0));
        model.setList(std::move(list));
        // With the surname 杜 and a boy, row 0 is read in that context; row 1 is read only after
        // the context changes to 王 and a girl.
        model.setCheckupContext("杜", ChildSex::Boy);
        const int last = ResultListModel::kCheckupColumn;
        QCOMPARE(model.columnCount(), kResultColumnCount + 1);
        QCOMPARE(model.headerData(last, Qt::Horizontal, Qt::DisplayRole).toString(),
                 QStringLiteral("体检"));
        QVERIFY(model.data(model.index(0, last), Qt::EditRole).toInt() > 0);  // 肚子疼
        // Changing the context recounts, so the count read next belongs to the new surname and
        // sex, not to the first context.
        model.setCheckupContext("王", ChildSex::Girl);
        QCOMPARE(model.data(model.index(1, last), Qt::EditRole).toInt(), 0);
        // The columns before it are the list's own.
        QCOMPARE(model.data(model.index(1, kNameColumn), Qt::DisplayRole).toString(),
                 QStringLiteral("王美丽"));
    }

    void nameTipTellsWhatTheGivenCharactersMean() {
        ResultListModel model;
        ResultList list;
        for (const char* name : {"王梓涵", "欧阳明", "王丂"})
            list.rows.push_back(ResultRow::make(name, {}, 0, 0, 0));
        model.setList(std::move(list));
        // The context surname decides where the given name begins: with 王, the tip of 王梓涵 covers 梓
        // and 涵 only, and 王 itself gets no line.
        model.setCheckupContext("王", ChildSex::Girl);
        const QString tip = model.data(model.index(0, kNameColumn), Qt::ToolTipRole).toString();
        // The tip has one line of the form character：sense for each given character, joined by a
        // newline, with no trailing newline.
        QCOMPARE(tip, fromGbk("梓：" + naming_sense("梓") + "\n涵：" + naming_sense("涵")));
        // Only the name column has the tip; a name without known characters has none.
        QVERIFY(model.data(model.index(0, kNumberColumn), Qt::ToolTipRole).isNull());
        QVERIFY(model.data(model.index(2, kNameColumn), Qt::ToolTipRole).isNull());
        // Setting the two-character surname 欧阳 leaves 明 as the only given character of 欧阳明, so its
        // tip has a single line.
        model.setCheckupContext("欧阳", ChildSex::Boy);
        QCOMPARE(model.data(model.index(1, kNameColumn), Qt::ToolTipRole).toString(),
                 fromGbk("明：" + naming_sense("明")));
    }

    void cleanOnlyKeepsTheNamesWithoutWarnings_data() {
        QTest::addColumn<int>("copies");
        QTest::newRow("short list, at once") << 1;
        QTest::newRow("long list, in slices") << 12000;  // 36,000 rows: more than a slice
    }

    // Each copy adds 杜子腾, 王雅琪 and 范统 in that order, so the clean name of copy k stands at index
    // 3k+1 of the whole list.
    void cleanOnlyKeepsTheNamesWithoutWarnings() {
        QFETCH(int, copies);
        // The high-score page is built on a run service only to reach its clean-only box and
        // result list; no run is started here.
        HighScoreRunService run([] { return NamingInputs{}; }, nullptr);
        HighScorePage page(&run);
        ResultListModel* model = page.resultList()->model();
        model->setCheckupContext("王", ChildSex::Unknown);
        auto make = [](const char* name) { return ResultRow::make(name, {}, 0, 0, 0); };
        ResultList list;
        for (int i = 0; i < copies; ++i)
            for (const char* name : {"杜子腾", "王雅琪", "范统"})  // 肚子疼, clean, 饭桶
                list.rows.push_back(make(name));
        model->setList(std::move(list));
        const int whole = 3 * copies;
        auto name_at = [&](int row) {
            return model->data(model->index(row, kNameColumn), Qt::DisplayRole).toString();
        };

        // The spy watches the check-up rows' filterChanged signal, which must fire exactly once
        // per tick in both rows of data.
        QSignalSpy changed(model->checkup(), &CheckupRows::filterChanged);
        QElapsedTimer timer;
        timer.start();
        page.cleanOnlyBox()->click();
        // Only a list longer than one slice is filtered after the click returns; the short list
        // changes during the click, so there is nothing to wait for.
        if (whole > static_cast<int>(CheckupRows::kSlice)) {
            // The window goes on while the long list is counted; then the rows change at once.
            QCOMPARE(model->rowCount(), whole);
            QVERIFY(changed.wait(20000));
        }
        qInfo() << whole << "rows filtered in" << timer.elapsed() << "ms";
        QCOMPARE(changed.count(), 1);
        QCOMPARE(model->rowCount(), copies);
        for (int row : {0, copies - 1}) {
            QCOMPARE(name_at(row), QStringLiteral("王雅琪"));
            // The running number stays the one of the whole list.
            QCOMPARE(model->data(model->index(row, kNumberColumn), Qt::DisplayRole).toString(),
                     QString::number(3 * row + 2));
            QCOMPARE(model->data(model->index(row, ResultListModel::kCheckupColumn), Qt::EditRole)
                         .toInt(),
                     0);
        }
        // The row actions name the row shown, not the row of the whole list at its place.
        page.resultList()->view()->selectRow(0);
        QCOMPARE(page.resultList()->selectedName(), QStringLiteral("王雅琪"));

        // Rows arriving while the filter is in force: only the clean ones show.
        model->appendRows({make("杜子腾"), make("王雅琪")});
        QCOMPARE(model->rowCount(), copies + 1);
        QCOMPARE(name_at(copies), QStringLiteral("王雅琪"));
        QCOMPARE(model->list().rows.size(), static_cast<std::size_t>(whole + 2));

        // Unticked, the whole list is back in its order; a new list keeps the choice.
        page.cleanOnlyBox()->click();
        QCOMPARE(model->rowCount(), whole + 2);
        QCOMPARE(name_at(0), QStringLiteral("杜子腾"));
        // Index whole is the first appended row, 杜子腾, so unticking restores the appended rows
        // after the old ones in their arrival order.
        QCOMPARE(name_at(whole), QStringLiteral("杜子腾"));
        page.cleanOnlyBox()->click();
        QCOMPARE(model->rowCount(), copies + 1);  // every row counted already: at once
        ResultList fresh;
        fresh.rows = {make("范统"), make("王雅琪")};
        // The box stays ticked across setList, so the new list is filtered at once: 范统 is dropped
        // and 王雅琪 is the only row left.
        model->setList(std::move(fresh));
        QCOMPARE(model->rowCount(), 1);
        QCOMPARE(name_at(0), QStringLiteral("王雅琪"));
    }

    // Sorting while the filter is in force: the check-up counts move with their rows, so the
    // view still shows exactly the clean names, now in the sorted order.
    void sortingKeepsTheFilterWithItsRows() {
        // Of the five rows, 杜子腾 and 范统 draw warnings; the three 王 names are clean, which the count
        // of 3 below confirms.
        HighScoreRunService run([] { return NamingInputs{}; }, nullptr);
        HighScorePage page(&run);
        ResultListModel* model = page.resultList()->model();
        model->setCheckupContext("王", ChildSex::Unknown);
        ResultList list;
        const std::pair<const char*, double> rows[] = {
            {"王雅琪", 80}, {"杜子腾", 99}, {"王沐阳", 95}, {"范统", 90}, {"王子涵", 85}};
        for (const auto& [name, score] : rows)
            list.rows.push_back(ResultRow::make(name, {}, 0, 0, score));
        model->setList(std::move(list));
        page.cleanOnlyBox()->click();
        QCOMPARE(model->rowCount(), 3);
        auto shown = [&] {
            QStringList names;
            for (int row = 0; row < model->rowCount(); ++row)
                names << model->data(model->index(row, kNameColumn), Qt::DisplayRole).toString();
            return names.join(u' ');
        };
        // Among the clean rows the scores are 95, 85 and 80, so sorting descending shows 王沐阳, 王子涵,
        // 王雅琪, and ascending shows the reverse.
        model->sort(kScoreColumn, Qt::DescendingOrder);
        QCOMPARE(shown(), QStringLiteral("王沐阳 王子涵 王雅琪"));
        model->sort(kScoreColumn, Qt::AscendingOrder);
        QCOMPARE(shown(), QStringLiteral("王雅琪 王子涵 王沐阳"));
        // Sorting on the warning count while filtered still shows only the three clean rows; the
        // warned rows move to the front of the whole list, which becomes visible once the filter
        // is lifted.
        model->sort(ResultListModel::kCheckupColumn, Qt::DescendingOrder);
        QCOMPARE(model->rowCount(), 3);
        page.cleanOnlyBox()->click();  // lifted: the whole list in its sorted order
        QCOMPARE(model->rowCount(), 5);
        for (int row = 0; row < 5; ++row) {
            const int warnings =
                model->data(model->index(row, ResultListModel::kCheckupColumn), Qt::EditRole)
                    .toInt();
            QCOMPARE(warnings > 0, row < 2);  // the two warned names first
        }
    }

    void generationCharWindowAppliesTheChosenRow() {
        // Clearing the stored setting makes the window open with neither box enabled; box 3's text
        // comes from its own key, written on the next line.
        set_generation_char_setting({});
        settings_write(kGenerationCharBox3Key, "华");
        GenerationCharWindow window;
        auto* box2 = window.findChild<QLineEdit*>(QStringLiteral("限定编辑框2"));
        auto* box3 = window.findChild<QLineEdit*>(QStringLiteral("限定编辑框3"));
        // Box 2 shows 玉 although no key was written for it in this test.
        QCOMPARE(box2->text(), QStringLiteral("玉"));
        QCOMPARE(box3->text(), QStringLiteral("华"));
        QVERIFY(!box2->isEnabled() && !box3->isEnabled());
        window.findChild<QRadioButton*>(QStringLiteral("单选框3"))->click();
        QVERIFY(!box2->isEnabled() && box3->isEnabled());
        box3->setText(QStringLiteral("松"));
        // Confirming with the third choice stores position 3 and the text of box 3, and also
        // writes that text back to box 3's settings key.
        window.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
        QCOMPARE(window.setting().position, 3);
        QCOMPARE(window.setting().character, std::string("松"));
        QCOMPARE(settings_read(kGenerationCharBox3Key), std::string("松"));

        // Storing the window's setting makes a new window open with the third choice ticked;
        // picking the first choice then clears the character and sets position 0.
        set_generation_char_setting(window.setting());
        GenerationCharWindow again;
        QVERIFY(again.findChild<QRadioButton*>(QStringLiteral("单选框3"))->isChecked());
        again.findChild<QRadioButton*>(QStringLiteral("单选框1"))->click();
        again.findChild<QPushButton*>(QStringLiteral("按钮1"))->click();
        QCOMPARE(again.setting().position, 0);
        QVERIFY(again.setting().character.empty());
        // Clears the setting again so that no later test starts with a generation character in
        // force.
        set_generation_char_setting({});
    }

    // A header click sorts by its column (numbers as numbers, texts as texts); a second click
    // on it reverses. A list of a million rows sorts without widget items.
    void headerClicksSortTheList() {
        ResultListModel model;
        ResultListPage page(&model);
        page.resize(900, 360);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // score 9.5 / 10 / 100 sorts differently as texts ("10" < "100" < "9.5").
        page.model()->appendRows({ResultRow::make("王b", {5, 9, 8, 12, 4}, 20, 12, 100),
                                  ResultRow::make("王c", {5, 9, 8, 12, 4}, 9, 30, 9.5),
                                  ResultRow::make("王a", {5, 9, 8, 12, 4}, 10, 8, 10)});
        // The fourth and fifth arguments of ResultRow::make are the simplified and Kangxi stroke
        // counts: 王c has simplified 9, where a text sort would put "9" after "20".
        QHeaderView* header = page.view()->horizontalHeader();
        const auto click = [&](int column) {
            // The click lands 10 pixels into the section, halfway down the header, so it hits the
            // section itself rather than a resize edge.
            QTest::mouseClick(
                header->viewport(), Qt::LeftButton, {},
                QPoint(header->sectionViewportPosition(column) + 10, header->height() / 2));
        };
        const auto names = [&] {
            QStringList out;
            for (int r = 0; r < page.model()->rowCount(); ++r)
                out << page.model()->index(r, kNameColumn).data().toString();
            return out;
        };
        const struct {
            int column;
            QStringList ascending;
        } cases[] = {
            {kScoreColumn, {u"王c"_s, u"王a"_s, u"王b"_s}},
            {kSimplifiedColumn, {u"王c"_s, u"王a"_s, u"王b"_s}},
            {kKangxiColumn, {u"王a"_s, u"王b"_s, u"王c"_s}},
            {kNameColumn, {u"王a"_s, u"王b"_s, u"王c"_s}},
        };
        // Each new column starts ascending on its first click even though the previous column was
        // left descending; the second click on the same column reverses the order.
        for (const auto& c : cases) {
            click(c.column);
            QCOMPARE(names(), c.ascending);
            QCOMPARE(header->sortIndicatorSection(), c.column);
            click(c.column);
            QStringList descending = c.ascending;
            std::reverse(descending.begin(), descending.end());
            QCOMPARE(names(), descending);
            QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);
        }
        // The running number follows the position.
        QCOMPARE(page.model()->index(0, kNumberColumn).data().toString(), u"1"_s);

        // The million rows cycle through 9973 distinct names, so each name repeats about a hundred
        // times, while the stroke counts cycle modulo 31 and 29.
        std::vector<ResultRow> distinct;
        for (int i = 0; i < 9973; ++i)
            distinct.push_back(
                ResultRow::make("王" + std::to_string(i), {5, 9, 8, 12, 4}, 0, 0, 0));
        std::vector<ResultRow> rows;
        rows.reserve(1000000);
        for (int i = 0; i < 1000000; ++i) {
            ResultRow row = distinct[static_cast<std::size_t>(i % 9973)];
            row.simplified = static_cast<std::int16_t>(i % 31);
            row.kangxi = static_cast<std::int16_t>(i % 29);
            // 7919LL keeps the product in 64 bits: 999999·7919 is about 7.9e9, past the int range.
            // The result runs from 0 to 99.9, and i = 0 gives 0.
            row.score = static_cast<float>(i * 7919LL % 1000) / 10;
            rows.push_back(row);
        }
        // Replacing the list keeps the header where the loop left it, on name descending, so the
        // next click on score sorts ascending.
        page.model()->setList({std::move(rows)});
        QElapsedTimer timer;
        timer.start();
        click(kScoreColumn);
        QCoreApplication::processEvents();
        qInfo() << "1000000 rows sorted by score in" << timer.elapsed() << "ms";
        // Ascending by score puts a 0 score first, shown as "0".
        QCOMPARE(page.model()->index(0, kScoreColumn).data().toString(), u"0"_s);
        timer.restart();
        click(kNameColumn);
        QCoreApplication::processEvents();
        qInfo() << "1000000 rows sorted by name in" << timer.elapsed() << "ms";
        // Sorting by name as text puts 王0 first: "0" is the smallest first digit, and the shorter
        // 王0 sorts before 王00-style longer names that share the prefix.
        QCOMPARE(page.model()->index(0, kNameColumn).data().toString(), u"王0"_s);
    }
};

LANCHENG_UI_TEST(ResultListPageTest)
#include "result_list_page_test.moc"
