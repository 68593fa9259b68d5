#pragma once
// The dictionary window "新华字典": a search box and the page of one character, built from our
// own character tables, and a search by meaning that lists the characters whose gloss or naming
// sense holds a word.
#include <QString>
#include <QWidget>

class QLineEdit;
class QListWidget;

namespace lancheng {

class HtmlView;

class DictionaryWindow : public QWidget {
    Q_OBJECT
  public:
    explicit DictionaryWindow(QWidget* parent = nullptr);

    // Shows the page of the first character of text. A text with characters outside GBK is
    // refused with a message and changes nothing; false then.
    bool showCharacter(const QString& text);
    // The character shown (empty before the first one).
    QString shownCharacter() const { return shown_; }
    HtmlView* view() const { return view_; }
    // Lists the characters whose gloss or naming sense holds word; their number (0 with a
    // message when none does or the word is empty or outside GBK).
    int searchMeaning(const QString& word);
    QListWidget* meaningList() const { return meaningList_; }

  private:
    void search();

    QLineEdit* edit_ = nullptr;
    QLineEdit* meaningEdit_ = nullptr;
    QListWidget* meaningList_ = nullptr;
    HtmlView* view_ = nullptr;
    QString shown_;
};

}  // namespace lancheng
