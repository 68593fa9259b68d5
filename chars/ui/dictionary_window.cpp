/*
 * Builds the dictionary window's widgets at fixed positions and connects them. The character
 * search, by button or Return, goes through search to showCharacter, which converts the trimmed
 * text to GBK, looks up its dictionary entry and shows its page in the HTML view. The meaning
 * search fills the list with one item per found character. Choosing an item shows the page of that
 * item's first character, so both searches end in showCharacter. shown_ holds the entry's
 * character, and the character edit box is kept equal to it.
 */
#include "chars/ui/dictionary_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <tuple>
#include <utility>

#include "chars/char_meaning.h"
#include "chars/dictionary_page.h"
#include "widgets/anchoring.h"
#include "widgets/gbk_input.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"
#include "widgets/placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

DictionaryWindow::DictionaryWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(u"新华字典"_s);
    setWindowTitle(fromGbk(dictionary_caption()));
    setAttribute(Qt::WA_DeleteOnClose);
    setDesignSize(this, 660, 440);
    // A search row: a label, an edit box and its button, left to right from x.
    auto searchRow = [this](int x, const QString& caption, int captionWidth, const QString& name,
                            int editWidth, int maxLength, const QString& button, int buttonWidth) {
        auto* label = new QLabel(caption, this);
        label->setGeometry(x, 12, captionWidth, 24);
        auto* edit = new QLineEdit(this);
        edit->setObjectName(name);
        edit->setGeometry(x + captionWidth + 2, 10, editWidth, 28);
        edit->setMaxLength(maxLength);
        auto* find = new QPushButton(button, this);
        find->setObjectName(button);
        // The button sits 10 pixels past the edit box's end. For the first row that is 10 + 48 +
        // 120 + 12 = 190, so it spans 190 to 270 and the second row starts clear of it at 290.
        find->setGeometry(x + captionWidth + editWidth + 12, 8, buttonWidth, 32);
        return std::pair{edit, find};
    };
    QPushButton* find = nullptr;
    QPushButton* findMeaning = nullptr;
    // The character box accepts at most 4 characters and the meaning box at most 10.
    std::tie(edit_, find) = searchRow(10, u"查字："_s, 48, u"查字编辑框"_s, 120, 4, u"查找"_s, 80);
    std::tie(meaningEdit_, findMeaning) =
        searchRow(290, u"字义含："_s, 62, u"字义编辑框"_s, 110, 10, u"按字义查找"_s, 100);
    view_ = new HtmlView(this);
    view_->setObjectName(u"字典浏览框"_s);
    view_->setGeometry(10, 48, 460, 382);
    enrol_anchor(view_, 1);
    meaningList_ = new QListWidget(this);
    meaningList_->setObjectName(u"字义结果列表"_s);
    meaningList_->setGeometry(480, 48, 170, 382);
    enrol_anchor(meaningList_, 6);
    connect(find, &QPushButton::clicked, this, &DictionaryWindow::search);
    connect(edit_, &QLineEdit::returnPressed, this, &DictionaryWindow::search);
    auto meaningSearch = [this] { searchMeaning(meaningEdit_->text()); };
    connect(findMeaning, &QPushButton::clicked, this, meaningSearch);
    connect(meaningEdit_, &QLineEdit::returnPressed, this, meaningSearch);
    // Each item's text begins with its character (see searchMeaning), so left(1) picks it out; an
    // empty current text is ignored.
    connect(meaningList_, &QListWidget::currentTextChanged, this, [this](const QString& item) {
        if (!item.isEmpty()) showCharacter(item.left(1));
    });
    guardGbkInputs(this);
}

bool DictionaryWindow::showCharacter(const QString& text) {
    // Trimming comes before both the GBK check and the conversion, so surrounding spaces neither
    // cause a refusal nor reach the lookup. A refused text returns before shown_, the edit box or
    // the page change.
    if (refuseOutsideGbk(this, text.trimmed())) return false;
    const Converted gbk = utf8_to_gbk(text.trimmed().toStdString());
    const DictionaryEntry entry = dictionary_entry(gbk.text);
    // shown_ takes the entry's own character, not the typed text; the edit box is rewritten only
    // when it differs from it.
    shown_ = fromGbk(entry.character);
    if (edit_->text() != shown_) edit_->setText(shown_);
    view_->showGbkHtml(dictionary_page_html(entry));
    return true;
}

int DictionaryWindow::searchMeaning(const QString& word) {
    const QString trimmed = word.trimmed();
    if (trimmed.isEmpty()) {
        MessageBox::information(this, u"提示"_s, u"请输入要查找的字义，例如“光明”“玉”“智慧”"_s);
        return 0;
    }
    if (refuseOutsideGbk(this, trimmed)) return 0;
    // The box is set to the trimmed word, and the list is cleared and refilled even when nothing
    // is found, so old results never remain.
    if (meaningEdit_->text() != trimmed) meaningEdit_->setText(trimmed);
    const std::vector<std::string> found = chars_with_meaning(toGbk(trimmed));
    meaningList_->clear();
    for (const std::string& ch : found) {
        const std::string sense = naming_sense(ch);
        const std::string gloss = meaning_gloss(ch);
        auto* item =
            new QListWidgetItem(fromGbk(ch + " " + (sense.empty() ? gloss : sense)), meaningList_);
        item->setToolTip(fromGbk(gloss + (sense.empty() ? "" : "\n" + sense)));
    }
    // The message comes after the list is already cleared, so an empty list accompanies it.
    if (found.empty()) {
        MessageBox::information(this, u"提示"_s, u"没有找到字义或寓意含“"_s + trimmed + u"”的字"_s);
    }
    return static_cast<int>(found.size());
}

void DictionaryWindow::search() {
    // An empty box gets its own prompt here, because showCharacter does not test for emptiness.
    if (edit_->text().trimmed().isEmpty()) {
        MessageBox::information(this, u"提示"_s, u"请输入要查找的汉字"_s);
        return;
    }
    showCharacter(edit_->text());
}

}  // namespace lancheng
