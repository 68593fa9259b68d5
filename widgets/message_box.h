#pragma once
// Every message box of the program goes through here, so tests can answer a question before it
// is asked and read what was shown instead of facing a modal dialog.
#include <QMessageBox>
#include <QString>
#include <QStringList>

namespace lancheng {

class MessageBox {
  public:
    // Information box with an OK button.
    static void information(QWidget* parent, const QString& title, const QString& text);
    // Yes/No question; true for Yes.
    static bool question(QWidget* parent, const QString& title, const QString& text);

    // For a box of its own kind (the export box): records title and text like any box and
    // says whether it must really be shown; false when a queued answer or the quiet mode
    // answers it.
    static bool mustShow(const QString& title, const QString& text);

    // The next box is not shown but answered with answer (QMessageBox::Ok for information
    // boxes). Each call answers one box; answers queue up in call order.
    static void setNextAnswer(QMessageBox::StandardButton answer);
    // While set, every box without a queued answer is answered with Ok/No instead of shown.
    static void setAnswerAllQuietly(bool quiet);
    // Title and text of every box since the last clear, as "title|text".
    static const QStringList& shown();
    static void clearShown();
};

}  // namespace lancheng
