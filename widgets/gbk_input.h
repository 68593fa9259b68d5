#pragma once
// The program holds texts as GBK. A character GBK lacks (𠀀, or whatever an input method offers
// beyond it) is refused where it is typed, with a message naming it, and the box keeps its last
// text: it never becomes a "?" that is then stored or used.
#include <QString>

class QLineEdit;
class QPlainTextEdit;
class QWidget;

namespace lancheng {

// The first character of text that GBK lacks, or an empty string.
QString firstOutsideGbk(const QString& text);
// "「𠀀」超出本软件字库，请换一个字" for that character.
QString outsideGbkMessage(const QString& character);

// True (after saying so in a message box) when text holds a character GBK lacks.
bool refuseOutsideGbk(QWidget* parent, const QString& text);

// From now on the box refuses such a character as soon as it arrives, typed, pasted or set,
// and goes back to the text it had.
void guardGbkInput(QLineEdit* edit);
void guardGbkInput(QPlainTextEdit* edit);
// Every line edit (editable combo boxes included) and plain text box below root.
void guardGbkInputs(QWidget* root);

}  // namespace lancheng
