/*
 * Builds a modal check list of either the 81 numbers or the three-talent combinations, one row per
 * row read from the selector database. A row starts checked when its key is found in the given
 * list. The verdict boxes above the list tick or untick every row whose verdict column matches
 * their caption, and selection rebuilds a comma list from the checked rows. pick_talents and
 * pick_numbers open the window maximised beside the parent and return either the new list or the
 * unchanged one.
 */
#include "filters/ui/selector_windows.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "filters/selector_db.h"
#include "generation/allowed_lists.h"
#include "widgets/gbk_qt.h"
#include "widgets/list_columns.h"
#include "widgets/message_box.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

SelectorWindow::SelectorWindow(Kind kind, const QString& list, bool read_only, QWidget* parent)
    : QDialog(parent), kind_(kind) {
    const bool numbers = kind == Kind::Numbers;
    setObjectName(numbers ? u"灵动数选择"_s : u"三才筛选"_s);
    setWindowTitle(numbers ? u"天、人、地、外、总五格对应的81灵动数选择（建议选择大吉和吉）"_s
                           : u"三才筛选 （建议选择吉、平）"_s);
    resize(numbers ? QSize(624, 434) : QSize(385, 417));

    auto* boxes = new QHBoxLayout;
    // The number paired with each caption becomes the suffix of the box's object name, so the
    // talent boxes are named 选择框2, 4 and 5.
    const std::vector<std::pair<int, QString>> verdicts =
        numbers ? std::vector<std::pair<int, QString>>{{1, u"大吉"_s},
                                                       {2, u"吉"_s},
                                                       {3, u"半吉"_s},
                                                       {4, u"凶"_s},
                                                       {5, u"大凶"_s}}
                : std::vector<std::pair<int, QString>>{{2, u"吉"_s}, {4, u"凶"_s}, {5, u"平"_s}};
    for (const auto& [n, caption] : verdicts) {
        auto* box = new QCheckBox(caption, this);
        box->setObjectName(u"选择框"_s + QString::number(n));
        boxes->addWidget(box);
        // The connection is to clicked rather than toggled, so only a user's click sweeps the
        // rows.
        connect(box, &QCheckBox::clicked, this, [this, box] { verdictClicked(box); });
    }
    boxes->addStretch(1);
    auto* ok = new QPushButton(u"确定"_s, this);
    ok->setObjectName(u"按钮1"_s);
    // With read_only set, the window can only be closed, which is never Accepted, so pick_numbers
    // keeps the given list.
    ok->setEnabled(!read_only);
    boxes->addWidget(ok);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* note = new QLabel(u"注意：天格只与姓氏有关,是天生的,所以凶吉是无法改的"_s, this);
    note->setObjectName(u"透明标签1"_s);
    note->setVisible(numbers && read_only);

    list_ = new QTreeWidget(this);
    list_->setObjectName(u"超级列表框1"_s);
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setHeaderLabels(
        numbers ? QStringList{u"灵动数"_s, u"凶吉"_s, u"概论"_s, u"暗示"_s, u"详解 (双击查看)"_s}
                : QStringList{u"三才"_s, u"凶吉"_s});

    // The given list is converted to GBK once, so list_contains compares it with the database keys
    // in the same encoding.
    const std::string selected = toGbk(list);
    const std::string path = selector_db_path();
    auto add = [this, &selected](const QStringList& columns, const std::string& key) {
        auto* item = new QTreeWidgetItem(list_, columns);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, list_contains(selected, key) ? Qt::Checked : Qt::Unchecked);
    };
    if (numbers) {
        for (const NumberSelectorRow& r : read_number_selector_rows(path)) {
            QStringList columns{fromGbk(r.num), fromGbk(r.verdict), fromGbk(r.summary),
                                fromGbk(r.hints), fromGbk(r.content)};
            // Line breaks in the database text become spaces, so each cell stays on one line under
            // uniform row heights.
            for (QString& c : columns) c.replace(u"\r"_s, u" "_s).replace(u"\n"_s, u" "_s);
            add(columns, r.num);
        }
        // The row passed is the item's index in the list, which matches the database read order
        // because this list is never sorted.
        connect(list_, &QTreeWidget::itemDoubleClicked, this,
                [this](QTreeWidgetItem* item) { showDetail(list_->indexOfTopLevelItem(item)); });
    } else {
        for (const TalentSelectorRow& r : read_talent_selector_rows(path))
            add({fromGbk(r.title), fromGbk(r.verdict)}, r.title);
    }

    keepColumnsInView(list_, list_->header());

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(boxes);
    layout->addWidget(note);
    layout->addWidget(list_, 1);
}

// Compares column 1, the verdict, with the box caption. Only rows whose verdict text equals that
// caption exactly take the box's state; all other rows keep theirs.
void SelectorWindow::verdictClicked(QCheckBox* box) {
    const Qt::CheckState state = box->isChecked() ? Qt::Checked : Qt::Unchecked;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list_->topLevelItem(i);
        if (item->text(1) == box->text()) item->setCheckState(0, state);
    }
}

void SelectorWindow::showDetail(int row) {
    const QTreeWidgetItem* item = list_->topLevelItem(row);
    if (!item) return;
    // The database is read again on every double click, and row indexes into this fresh read. A
    // row number past the end of this read shows nothing.
    const std::vector<NumberSelectorRow> rows = read_number_selector_rows(selector_db_path());
    if (row < 0 || row >= static_cast<int>(rows.size())) return;
    MessageBox::information(this, fromGbk(number_detail_title(rows[row])),
                            fromGbk(number_detail_text(rows[row])));
}

QString SelectorWindow::selection() const {
    QString out;
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = list_->topLevelItem(i);
        // Every key is followed by a comma, the last one included: for example, checked rows 21
        // and 23 give "21,23,".
        if (item->checkState(0) == Qt::Checked) out += item->text(0) + u","_s;
    }
    return out;
}

QString pick_talents(const QString& list, QWidget* parent) {
    SelectorWindow w(SelectorWindow::Kind::Talents, list, false, parent);
    placeBeside(&w, parent);
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    // Closing or cancelling the window returns the list it was given, unchanged.
    return w.exec() == QDialog::Accepted ? w.selection() : list;
}

QString pick_numbers(const QString& list, bool read_only, QWidget* parent) {
    SelectorWindow w(SelectorWindow::Kind::Numbers, list, read_only, parent);
    placeBeside(&w, parent);
    w.setWindowState(w.windowState() | Qt::WindowMaximized);
    // In read-only mode the given list comes back even if boxes were ticked.
    return w.exec() == QDialog::Accepted && !read_only ? w.selection() : list;
}

}  // namespace lancheng
