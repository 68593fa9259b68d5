// The shared scored-name model: the tick column and rows arriving in batches, with and without
// "只看无警告的名字" in force, through sorts that must carry ticks and the selection along.
#include "widgets/scored_name_model.h"

#include <QItemSelectionModel>
#include <QSignalSpy>
#include <QtTest>

#include "tests/support/ui_test.h"
#include "widgets/gbk_qt.h"

using namespace lancheng;
using namespace Qt::Literals::StringLiterals;

namespace {

// A number, a name (narrow literals are GBK) and a score; a tick before the number, "体检" after
// the score. For the surname 王 and no sex given, 杜子腾 and 李丽莉 have a check-up warning, the
// others none.
ScoredColumns tickedColumns() {
    ScoredColumns set;
    set.columns = {{u"编号"_s, true}, {u"名字"_s}, {u"评分"_s, true}};
    set.name_column = 1;
    set.checkup = true;
    set.tick_column = 0;
    return set;
}

std::vector<std::string> row(int no, const char* name, const char* score) {
    return {std::to_string(no), name, score};
}

QStringList names(const ScoredNameModel& model) {
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r) out << model.text(r, 1);
    return out;
}

QStringList ticked(const ScoredNameModel& model) {
    QStringList out;
    for (int r = 0; r < model.rowCount(); ++r)
        if (model.index(r, 0).data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked)
            out << model.text(r, 1);
    return out;
}

// Waits for the no-warnings filter to be in force or lifted.
void cleanOnly(ReportListModel& model, bool on) {
    model.setCleanOnly(on);
    QTRY_COMPARE(model.checkup()->applied(), on);
}

}  // namespace

class ScoredNameModelTest : public QObject {
    Q_OBJECT
  private slots:
    // A row is ticked through the view's check state; the tick stays with its name through
    // sorts, with the filter in force or not, and through later batches; a new list starts
    // unticked. Only the tick column is checkable.
    void ticksStayWithTheirRows() {
        struct Case {
            const char* what;
            bool clean_only;
            const char* tick;  // the name ticked
            int sort_column;   // then sorted by
            Qt::SortOrder order;
            QStringList names_after;
        };
        const Case cases[] = {
            {"whole list, by score",
             false,
             "李丽莉",
             2,
             Qt::DescendingOrder,
             {u"王雅琪"_s, u"李丽莉"_s, u"杜子腾"_s, u"王美丽"_s}},
            {"whole list, by number",
             false,
             "杜子腾",
             0,
             Qt::DescendingOrder,
             {u"王美丽"_s, u"王雅琪"_s, u"李丽莉"_s, u"杜子腾"_s}},
            {"whole list, by check-up",
             false,
             "王雅琪",
             3,
             Qt::AscendingOrder,
             {u"王美丽"_s, u"王雅琪"_s, u"李丽莉"_s, u"杜子腾"_s}},
            {"no-warnings rows, by score",
             true,
             "王美丽",
             2,
             Qt::DescendingOrder,
             {u"王雅琪"_s, u"王美丽"_s}},
        };
        for (const Case& c : cases) {
            ReportListModel model(tickedColumns());
            model.setCheckupContext(toGbk(u"王"_s), ChildSex::Unknown);
            model.setList({3,
                           true,
                           {row(1, "杜子腾", "80"), row(2, "李丽莉", "90"), row(3, "王雅琪", "95"),
                            row(4, "王美丽", "70")}});
            if (c.clean_only) cleanOnly(model, true);
            const int at = static_cast<int>(names(model).indexOf(fromGbk(c.tick)));
            QVERIFY2(at >= 0, c.what);
            QVERIFY2(model.setData(model.index(at, 0), Qt::Checked, Qt::CheckStateRole), c.what);
            QVERIFY2(!model.setData(model.index(at, 1), Qt::Checked, Qt::CheckStateRole), c.what);
            QVERIFY2(model.flags(model.index(at, 0)) & Qt::ItemIsUserCheckable, c.what);
            QVERIFY2(!(model.flags(model.index(at, 1)) & Qt::ItemIsUserCheckable), c.what);

            model.sort(c.sort_column, c.order);
            QCOMPARE(names(model), c.names_after);
            QCOMPARE(ticked(model), QStringList{fromGbk(c.tick)});
            cleanOnly(model, false);
            QCOMPARE(ticked(model), QStringList{fromGbk(c.tick)});
            std::size_t whole = 0;
            while (whole < model.wholeCount() && !model.isTicked(whole)) ++whole;
            QCOMPARE(fromGbk(model.list().rows[whole][1]), fromGbk(c.tick));

            model.appendRows({row(5, "王静怡", "60")});
            QCOMPARE(ticked(model), QStringList{fromGbk(c.tick)});
            model.setList({3, true, {row(1, "李丽莉", "90")}});
            QVERIFY2(ticked(model).isEmpty(), c.what);
        }
        // A list without a tick column has no check state and takes no tick.
        ReportListModel plain({{{u"名字"_s}}});
        plain.setList({1, true, {{"a"}}});
        QVERIFY(!plain.index(0, 0).data(Qt::CheckStateRole).isValid());
        QVERIFY(!plain.setData(plain.index(0, 0), Qt::Checked, Qt::CheckStateRole));
    }

    // Each batch reaches the view as one insertion at the end: all of its rows, or with the
    // filter in force only its rows without a warning (none at all when it has none). A sort
    // keeps the selected name selected, filter or not.
    void batchesAreOneInsertionEach() {
        struct Case {
            const char* what;
            bool clean_only;
            std::vector<std::vector<const char*>> batches;
            QList<QPair<int, int>> inserted;  // first and last row of each insertion
        };
        const Case cases[] = {
            {"whole list",
             false,
             {{"杜子腾", "王雅琪"}, {}, {"李丽莉", "王美丽", "王静怡"}},
             {{1, 2}, {3, 5}}},
            {"no-warnings rows",
             true,
             {{"杜子腾", "王雅琪"}, {"李丽莉"}, {"王美丽", "李丽莉", "王静怡"}},
             {{0, 0}, {1, 2}}},
        };
        for (const Case& c : cases) {
            ReportListModel model(tickedColumns());
            model.setCheckupContext(toGbk(u"王"_s), ChildSex::Unknown);
            model.setList({3, true, {row(1, "李丽莉", "50")}});
            if (c.clean_only) cleanOnly(model, true);
            QItemSelectionModel selection(&model);
            QSignalSpy inserts(&model, &QAbstractItemModel::rowsInserted);
            int no = 1;
            for (const auto& batch : c.batches) {
                std::vector<std::vector<std::string>> rows;
                for (const char* name : batch) {
                    ++no;
                    rows.push_back(row(no, name, std::to_string(no * 10).c_str()));
                }
                model.appendRows(std::move(rows));
            }
            QList<QPair<int, int>> inserted;
            for (const QList<QVariant>& args : inserts)
                inserted.append({args.at(1).toInt(), args.at(2).toInt()});
            QCOMPARE(inserted, c.inserted);
            QCOMPARE(model.rowCount(), c.inserted.back().second + 1);

            const int picked = static_cast<int>(names(model).indexOf(u"王雅琪"_s));
            selection.select(model.index(picked, 1),
                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            model.sort(2, Qt::DescendingOrder);
            const QModelIndexList rows = selection.selectedRows(1);
            QCOMPARE(rows.size(), 1);
            QCOMPARE(rows.front().data().toString(), u"王雅琪"_s);
            QVERIFY2(names(model).indexOf(u"王雅琪"_s) != picked, c.what);  // it did move
        }
    }
};

LANCHENG_UI_TEST(ScoredNameModelTest)
#include "scored_name_model_test.moc"
