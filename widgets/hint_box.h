#pragma once
// Hints that ask the user to think again ("提示:二字名…"): an OK box with the question-mark
// icon. It goes through the same seam as every MessageBox: MessageBox::setNextAnswer answers
// it and MessageBox::shown() lists it.
#include <QMessageBox>
#include <QString>

namespace lancheng {

void showHint(QWidget* parent, const QString& title, const QString& text);

// The icon of the last box shown or answered through MessageBox or showHint.
QMessageBox::Icon lastMessageBoxIcon();

}  // namespace lancheng
