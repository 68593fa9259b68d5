/*
 * Builds the poem-picking tab as three columns: poets with a search box, the poems of the chosen
 * poet or of a filter, and the poem view with the filter box and button ④. The tab fetches nothing
 * itself. User actions become signals, and the window answers by calling showPoets, awaitPoems,
 * showPoems and showPage. The poet box shows "李白" as real grey text, not a Qt placeholder. An
 * event filter clears it on first use, and searchText treats it as empty.
 */
#include "tools/ui/poetry_pick_tab.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "tools/ui/poetry_lists.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

// Written into the box as real text, so searchText can tell it from typed input only together with
// kGrey.
const QString kPlaceholder = u"李白"_s;
const QString kGrey = u"color: #C0C0C0;"_s;

}  // namespace

PoetryPickTab::PoetryPickTab(QWidget* parent) : QWidget(parent) {
    auto* step1 = new QLabel(u"① 选择一位诗人"_s);
    step1->setObjectName(u"标签1"_s);
    poet_search_ = new QLineEdit(kPlaceholder);
    poet_search_->setObjectName(u"编辑框1"_s);
    poet_search_->setStyleSheet(kGrey);
    poet_search_->installEventFilter(this);
    auto* search = new QPushButton(u"查询"_s);
    search->setObjectName(u"按钮13"_s);
    poets_ = poetryList(u"超级列表框xp1"_s, {u"编号"_s, u"诗人"_s});
    fitColumns(poets_, {u"4852"_s});

    auto* step2 = new QLabel(u"② 选择一首诗词"_s);
    step2->setObjectName(u"标签2"_s);
    poems_ = poetryList(u"超级列表框xp2"_s, {u"编号"_s, u"诗词标题"_s, u"id"_s});
    fitColumns(poems_, {u"971"_s, u"李白: 古风 五十九 "_s});

    auto* step3 = new QLabel(u"③ 查看诗词具体内容"_s);
    step3->setObjectName(u"标签3"_s);
    view_ = new HtmlView;
    view_->setObjectName(u"超文本浏览框1"_s);
    filter_text_ = new QLineEdit;
    filter_text_->setObjectName(u"编辑框2"_s);
    filter_text_->setPlaceholderText(u"含有这些字的诗词"_s);
    auto* filter = new QPushButton(u"筛选"_s);
    filter->setObjectName(u"按钮10"_s);
    use_poem_ = new QPushButton(u"④ 使用此诗词 =>"_s);
    use_poem_->setObjectName(u"按钮5"_s);
    // Only showPage with ready true enables ④. No code in this file disables it again.
    use_poem_->setEnabled(false);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(poet_search_, 1);
    searchRow->addWidget(search);
    auto* poetsColumn = new QVBoxLayout;
    poetsColumn->addWidget(step1);
    poetsColumn->addLayout(searchRow);
    poetsColumn->addWidget(poets_, 1);

    auto* poemsColumn = new QVBoxLayout;
    poemsColumn->addWidget(step2);
    poemsColumn->addWidget(poems_, 1);

    auto* useRow = new QHBoxLayout;
    useRow->addWidget(filter_text_, 1);
    useRow->addWidget(filter);
    useRow->addStretch();
    useRow->addWidget(use_poem_);
    auto* viewColumn = new QVBoxLayout;
    viewColumn->addWidget(step3);
    viewColumn->addWidget(view_, 1);
    viewColumn->addLayout(useRow);

    // Narrower than this the search row is cramped and the poem's lines would break.
    poets_->setMinimumWidth(std::max(poets_->minimumWidth(), 170));
    view_->setMinimumWidth(260);
    auto* layout = new QHBoxLayout(this);
    // The columns share extra width 3:4:7, so most of it goes to the poem view.
    layout->addLayout(poetsColumn, 3);
    layout->addLayout(poemsColumn, 4);
    layout->addLayout(viewColumn, 7);

    connect(search, &QPushButton::clicked, this, &PoetryPickTab::searchRequested);
    connect(poet_search_, &QLineEdit::returnPressed, this, &PoetryPickTab::searchRequested);
    connect(filter, &QPushButton::clicked, this, &PoetryPickTab::filterRequested);
    connect(filter_text_, &QLineEdit::returnPressed, this, &PoetryPickTab::filterRequested);
    connect(use_poem_, &QPushButton::clicked, this, &PoetryPickTab::usePoemRequested);
    // Emits the name in column 1, not the running number in column 0. Only the first selected item
    // counts.
    connect(poets_, &QTreeWidget::itemSelectionChanged, this, [this] {
        const auto items = poets_->selectedItems();
        if (!items.isEmpty()) emit poetChosen(items.front()->text(1));
    });
    // Clearing the list can fire this with nothing selected, so an empty selection is ignored.
    connect(poems_, &QTreeWidget::itemSelectionChanged, this, [this] {
        const auto items = poems_->selectedItems();
        if (items.isEmpty()) return;
        const QString id = items.front()->text(2);
        // The id in column 2 is wrapped in an entry with an empty title. Rows whose id does not
        // give a value above 0 emit nothing.
        if (poem_list_id({{}, toGbk(id)}) > 0) emit poemChosen(id, items.front()->text(1));
    });
}

std::string PoetryPickTab::searchText() const {
    // Example: with the box unfocused and grey, the text "李白" returns empty. If the user typed
    // "李白" while the box was focused and red, it returns "李白".
    if (poet_search_->text() == kPlaceholder && poet_search_->styleSheet() == kGrey) return {};
    return toGbk(poet_search_->text().trimmed());
}

std::string PoetryPickTab::filterText() const {
    return toGbk(filter_text_->text().trimmed());
}

void PoetryPickTab::showPoets(const std::vector<std::string>& poets) {
    // Signals are blocked so that clearing and refilling the list cannot emit poetChosen and start
    // a fetch.
    const QSignalBlocker quiet(poets_);
    poets_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<int>(poets.size()));
    int n = 0;
    for (const auto& p : poets)
        items.append(new QTreeWidgetItem({QString::number(++n), fromGbk(p)}));
    poets_->addTopLevelItems(items);
}

// Unlike showPoets, this does not block signals. The selection lambda ignores the empty selection
// that clear() may cause.
void PoetryPickTab::showPoems(const std::vector<PoemListEntry>& poems) {
    poems_->clear();
    QList<QTreeWidgetItem*> items;
    int n = 0;
    for (const auto& e : poems)
        items.append(new QTreeWidgetItem({QString::number(++n), fromGbk(e.title), fromGbk(e.id)}));
    poems_->addTopLevelItems(items);
    poems_->setEnabled(true);
}

void PoetryPickTab::awaitPoems() {
    poems_->clear();
    poems_->setEnabled(false);
}

// A false ready leaves ④ as it was rather than disabling it.
void PoetryPickTab::showPage(const std::string& path, bool ready) {
    view_->showFile(path);
    if (ready) use_poem_->setEnabled(true);
}

void PoetryPickTab::focusPoets() {
    poets_->setFocus();
}

bool PoetryPickTab::eventFilter(QObject* watched, QEvent* event) {
    // "李白" stands in the search box as a grey placeholder until the box is used.
    if (watched == poet_search_) {
        const QEvent::Type type = event->type();
        // A click or focus-in removes the grey "李白" and turns the text red for real input.
        if (type == QEvent::MouseButtonPress || type == QEvent::FocusIn) {
            if (poet_search_->text() == kPlaceholder) poet_search_->clear();
            poet_search_->setStyleSheet(u"color: #FF0000;"_s);
        } else if (type == QEvent::FocusOut) {
            // On focus-out, a box still holding "李白" is emptied, not refilled, so the box stays
            // empty and grey.
            if (poet_search_->text() == kPlaceholder) poet_search_->clear();
            poet_search_->setStyleSheet(kGrey);
        }
    }
    // The base filter decides, so the line edit still gets every event it watched.
    return QWidget::eventFilter(watched, event);
}

}  // namespace lancheng
