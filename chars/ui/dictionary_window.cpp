#include "chars/ui/dictionary_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "chars/dictionary_page.h"
#include "widgets/anchoring.h"
#include "widgets/gbk_input.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

DictionaryWindow::DictionaryWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(u"新华字典"_s);
    setWindowTitle(fromGbk(dictionary_caption()));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(520, 440);
    auto* label = new QLabel(u"查字："_s, this);
    label->setGeometry(10, 12, 48, 24);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(u"查字编辑框"_s);
    edit_->setGeometry(60, 10, 120, 28);
    edit_->setMaxLength(4);
    auto* find = new QPushButton(u"查找"_s, this);
    find->setObjectName(u"查找"_s);
    find->setGeometry(190, 8, 80, 32);
    view_ = new HtmlView(this);
    view_->setObjectName(u"字典浏览框"_s);
    view_->setGeometry(10, 48, 500, 382);
    enrol_anchor(view_, 1);
    connect(find, &QPushButton::clicked, this, &DictionaryWindow::search);
    connect(edit_, &QLineEdit::returnPressed, this, &DictionaryWindow::search);
    guardGbkInputs(this);
}

bool DictionaryWindow::showCharacter(const QString& text) {
    if (refuseOutsideGbk(this, text.trimmed())) return false;
    const Converted gbk = utf8_to_gbk(text.trimmed().toStdString());
    const DictionaryEntry entry = dictionary_entry(gbk.text);
    shown_ = fromGbk(entry.character);
    if (edit_->text() != shown_) edit_->setText(shown_);
    view_->showGbkHtml(dictionary_page_html(entry));
    return true;
}

void DictionaryWindow::search() {
    if (edit_->text().trimmed().isEmpty()) {
        MessageBox::information(this, u"提示"_s, u"请输入要查找的汉字"_s);
        return;
    }
    showCharacter(edit_->text());
}

}  // namespace lancheng
