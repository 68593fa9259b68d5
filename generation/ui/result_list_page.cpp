/*
 * Builds the high-score result table and the page around it. The model's columns come from a fixed
 * table of headers and widths; the counts and the score sort as numbers and the rest as text, and
 * the number column gets a small drawn icon. The page wraps one table in a zero-margin layout and
 * adds a context menu and a double-click handler. Every action reads the name the same way: the
 * view row is mapped through sourceRow to a list row, then the GBK name cell is converted with
 * fromGbk.
 */
#include "generation/ui/result_list_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QIcon>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <QVBoxLayout>

#include "widgets/gbk_qt.h"
#include "widgets/header_sort.h"

namespace lancheng {
namespace {

using namespace Qt::Literals::StringLiterals;

// Draws on a transparent 12×12 pixmap: an outer disc inset by one pixel and a 4-pixel inner disc
// centred at (6,6). The model builds it once and reuses it for every row.
QIcon row_icon() {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE0, 0x60, 0x30));
    p.drawEllipse(1, 1, 10, 10);
    p.setBrush(QColor(0xFF, 0xD0, 0x60));
    p.drawEllipse(4, 4, 4, 4);
    return QIcon(pixmap);
}

struct Column {
    QString header;
    int width;
};

// Precondition: i is in 0 … kResultColumnCount-1; the table has exactly that many entries and the
// index is not checked.
const Column& column(int i) {
    static const Column columns[kResultColumnCount] = {
        {u"编号"_s, 55}, {u"姓名"_s, 72},  {u"简体笔画"_s, 72}, {u"康熙笔画"_s, 72},
        {u"五行"_s, 68}, {u"五格"_s, 100}, {u"三才"_s, 68},     {u"评分(双击查看)"_s, 120},
    };
    return columns[i];
}

// The counts and the score sort as numbers, the other columns as texts.
ScoredColumns resultColumns() {
    // Adds one entry per result column in display order, so the index of an entry is the column's
    // number. The check-up column is not in this loop: the checkup flag adds it after the result
    // columns, at kCheckupColumn.
    ScoredColumns set;
    for (int i = 0; i < kResultColumnCount; ++i) {
        const bool numeric =
            i == kNumberColumn || i == kSimplifiedColumn || i == kKangxiColumn || i == kScoreColumn;
        set.columns.push_back({column(i).header, numeric});
    }
    set.name_column = kNameColumn;
    set.checkup = true;
    return set;
}

}  // namespace

using namespace Qt::Literals::StringLiterals;

std::string scored_cell(const ResultList& list, std::size_t row, int column) {
    return list.cell(row, column);
}

// The numeric flag only chooses between kSortNumeric and kSortText. The resulting row order is
// written into order.
void scored_sort(ResultList& list, int column, bool descending, bool numeric,
                 std::vector<std::size_t>& order) {
    sort_report_list(list, column, descending, false, numeric ? kSortNumeric : kSortText, &order);
}

// The lambda captures the icon by value, so one pixmap serves every row. It returns the icon only
// for the decoration role of the number column, and an empty QVariant for every other cell and
// role.
ResultListModel::ResultListModel(QObject* parent)
    : ScoredListModel(
          resultColumns(),
          [icon = row_icon()](const ResultRow&, int column, int role) -> QVariant {
              if (role == Qt::DecorationRole && column == kNumberColumn) return icon;
              return {};
          },
          parent) {}

QTableView* makeResultTable(QWidget* parent, ResultListModel* model, const QString& name) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    // Fixed row heights keep scrolling through long lists cheap.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(20);
    view->horizontalHeader()->setStretchLastSection(false);
    for (int i = 0; i < kResultColumnCount; ++i) view->setColumnWidth(i, column(i).width);
    // The loop above sets widths only for columns 0 … kResultColumnCount-1, so the check-up column
    // after them gets its width here.
    view->setColumnWidth(ResultListModel::kCheckupColumn, 50);
    sortOnHeaderClick(view);
    return view;
}

ResultListPage::ResultListPage(ResultListModel* model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(u"高分结果页"_s);
    view_ = makeResultTable(this, model_, u"超级列表框1"_s);
    // CustomContextMenu makes right-clicks emit customContextMenuRequested, which showMenu handles
    // below.
    view_->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    menu_ = new QMenu(this);
    menu_->setObjectName(u"表格菜单"_s);
    // Each action reads selectedName when it is triggered, not when the menu opens.
    menu_->addAction(u"名字评分"_s, this, [this] { emit scoreRequested(selectedName()); });
    menu_->addSeparator();
    menu_->addAction(u"复制此名"_s, this,
                     [this] { QApplication::clipboard()->setText(selectedName()); });
    menu_->addSeparator();
    menu_->addAction(u"加入自选"_s, this, [this] { emit addFavouriteRequested(selectedName()); });
    menu_->addAction(u"查看自选"_s, this, [this] { emit showFavouritesRequested(); });

    // index.row() counts rows as the view shows them. sourceRow maps that to the row of the
    // underlying list before its name cell is read.
    connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid()) return;
        emit rowDoubleClicked(
            fromGbk(model_->list().cell(model_->sourceRow(index.row()), kNameColumn)));
    });
    connect(view_, &QWidget::customContextMenuRequested, this, &ResultListPage::showMenu);
}

QString ResultListPage::selectedName() const {
    // Single selection mode means at most one row is selected, so the first one is the selection.
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return {};
    return fromGbk(model_->list().cell(model_->sourceRow(rows.first().row()), kNameColumn));
}

void ResultListPage::showMenu(const QPoint& pos) {
    // Only over a selected row, as the list has always done.
    if (selectedName().isEmpty()) return;
    // For a table view, customContextMenuRequested gives pos in viewport coordinates, so it is
    // mapped from the viewport to the screen.
    menu_->popup(view_->viewport()->mapToGlobal(pos));
}

}  // namespace lancheng
