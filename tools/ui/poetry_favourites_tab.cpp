/*
 * Lists one surname's saved poetry names from a PoetryFavouritesAccess store and acts on them.
 * reload() rebuilds the tree from the store's demonstration rows and the surname's rows, and
 * delete and clear change the store and then call reload(). Each row keeps its store id in a
 * hidden column; double-click and delete find their record through it and ignore an id of 0 or
 * less. Until setStore gives a store, reload lists nothing, and delete, clear and the source page
 * do nothing.
 */
#include "tools/ui/poetry_favourites_tab.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/data_directory.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"
#include "platform/launch.h"
#include "tools/poetry_naming.h"
#include "tools/ui/poetry_lists.h"
#include "widgets/export_box.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

// The hidden seventh column with the record id; the separator row leaves it empty, which toInt
// reads as 0.
constexpr int kIdColumn = 6;

QPushButton* button(const QString& name, const QString& caption) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    return b;
}

}  // namespace

PoetryFavouritesTab::PoetryFavouritesTab(std::string surname, QWidget* parent)
    : QWidget(parent), surname_(std::move(surname)) {
    list_ = poetryList(u"超级列表框3"_s, {u"编号"_s, u"名字"_s, u"评分"_s, u"来源诗词"_s, u"摘录"_s,
                                          u"全文"_s, u"id"_s});
    list_->setColumnHidden(kIdColumn, true);
    // The full text is the last column and takes the width left.
    fitColumns(list_, {u"演示 10"_s, u"欧阳望月"_s, u"100"_s, u"白居易《 长恨歌 》"_s,
                       u"举头望明月 床前明月光"_s});
    auto* exporting = button(u"按钮6"_s, u"导出名字"_s);
    auto* remove = button(u"按钮7"_s, u"删除选中"_s);
    auto* clear = button(u"按钮8"_s, u"清空列表"_s);
    review_ = button(u"按钮2"_s, u"查看选中名字的综合评述"_s);
    // Stays disabled until a row is selected.
    review_->setEnabled(false);
    auto* note = new QLabel(u"注:诗词取名使用单独的自选列表"_s);
    note->setObjectName(u"标签9"_s);
    note->setWordWrap(true);

    auto* row = new QHBoxLayout;
    for (QPushButton* b : {exporting, remove, clear, review_}) row->addWidget(b);
    row->addWidget(note, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(list_, 1);
    layout->addLayout(row);

    connect(list_, &QTreeWidget::itemSelectionChanged, this,
            [this] { review_->setEnabled(!list_->selectedItems().isEmpty()); });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        if (item) openSource(item->text(kIdColumn).toInt());
    });
    connect(exporting, &QPushButton::clicked, this, &PoetryFavouritesTab::exportNames);
    connect(remove, &QPushButton::clicked, this, &PoetryFavouritesTab::deleteSelected);
    connect(clear, &QPushButton::clicked, this, &PoetryFavouritesTab::clearAll);
    // Column 1 holds the name; the separator row's name is empty, so no review is requested for
    // it.
    connect(review_, &QPushButton::clicked, this, [this] {
        const auto items = list_->selectedItems();
        if (!items.isEmpty() && !items.front()->text(1).isEmpty())
            emit reviewRequested(items.front()->text(1));
    });
}

void PoetryFavouritesTab::setStore(PoetryFavouritesAccess* store) {
    store_ = store;
}

void PoetryFavouritesTab::reload() {
    list_->clear();
    // Clearing the tree also drops the selection, so the review button is disabled here directly.
    review_->setEnabled(false);
    if (!store_) return;
    // The sixth cell holds an invitation instead of the full text, and the last cell holds the id.
    auto add = [this](const QString& number, const PoetryFavouriteRecord& e) {
        // The full text is shown on double-click; the cell invites it.
        list_->addTopLevelItem(
            new QTreeWidgetItem({number, fromGbk(e.name), fromGbk(e.score), fromGbk(e.source),
                                 fromGbk(e.excerpt), u"▽双击查看"_s, QString::number(e.id)}));
    };
    const auto demo = store_->demonstration_rows();
    int n = 0;
    // Demonstration rows are numbered "演示 1", "演示 2" and so on; a one-cell empty row separates
    // them from the user's rows only when there are any.
    for (const auto& e : demo) add(u"演示 "_s + QString::number(++n), e);
    if (!demo.empty()) list_->addTopLevelItem(new QTreeWidgetItem(QStringList{QString()}));
    n = 0;
    // The surname's own rows are numbered again from 1, as "自选 1".
    for (const auto& e : store_->user_rows(surname_)) add(u"自选 "_s + QString::number(++n), e);
}

void PoetryFavouritesTab::openSource(int id) {
    if (id <= 0 || !store_) return;
    const auto e = store_->read(id);
    if (!e) return;
    // The last four bytes of the GBK name, that is its last two characters, so "欧阳望月" gives "望月";
    // a shorter name is used whole.
    const std::string given = e->name.size() >= 4 ? e->name.substr(e->name.size() - 4) : e->name;
    const std::string path = data_subdirectory() + "shici.htm";
    // When the page cannot be written an error is shown and no browser is opened.
    if (!write_file(path, poetry_source_page(e->name, given, e->source, e->full_text))) {
        MessageBox::information(this, u"错误"_s, u"无法写入文件："_s + fromGbk(path));
        return;
    }
    if (const std::string failure = open_in_browser(path); !failure.empty())
        MessageBox::information(this, u"错误"_s, fromGbk(failure));
}

void PoetryFavouritesTab::exportNames() {
    // The answer decides whether the export carries the details along with the names.
    const bool details = MessageBox::question(this, u"询问"_s, u"是否同时导出名字和相关信息?"_s);
    std::vector<PoetryFavouriteLine> rows;
    // Every top-level row, demonstrations and separator included, is exported as its first five
    // cells; the full-text and id cells are left out.
    for (int i = 0; i < list_->topLevelItemCount(); ++i) {
        const auto* it = list_->topLevelItem(i);
        rows.push_back({toGbk(it->text(0)), toGbk(it->text(1)), toGbk(it->text(2)),
                        toGbk(it->text(3)), toGbk(it->text(4))});
    }
    // The same file the naming tab's export writes, so each export replaces the last.
    const std::string path = data_root() + "temp.txt";
    if (!write_file(path, poetry_favourites_export_text(rows, details)))
        MessageBox::information(this, u"错误"_s, u"无法写入文件："_s + fromGbk(path));
    else
        ExportBox::show(this, path);
}

void PoetryFavouritesTab::deleteSelected() {
    const auto items = list_->selectedItems();
    if (items.isEmpty() || !store_) return;
    // Only the first selected row is used; the tree allows one selection at a time.
    const int id = items.front()->text(kIdColumn).toInt();
    if (id <= 0) return;
    store_->remove(id, toGbk(items.front()->text(1)));
    reload();
}

void PoetryFavouritesTab::clearAll() {
    if (!store_) return;
    // Every saved poetry name would go at once: ask first.
    if (!MessageBox::question(this, u"询问"_s, u"是否清空诗词自选列表？"_s)) return;
    store_->clear();
    reload();
}

}  // namespace lancheng
