#pragma once
// The one-line input box of the tool windows, with a seam for tests: an answer given in advance
// is taken instead of showing the box.
#include <QString>

class QWidget;

namespace lancheng {

class InputBox {
  public:
    // The text typed, or an empty text when the box is cancelled.
    static QString ask(QWidget* parent, const QString& title, const QString& prompt);
    // The next box is answered with text instead of being shown.
    static void setNextAnswer(const QString& text);
};

}  // namespace lancheng
