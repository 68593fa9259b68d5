#include "tools/ui/input_box.h"

#include <QInputDialog>
#include <QStringList>

namespace lancheng {
namespace {
QStringList& queued() {
    static QStringList answers;
    return answers;
}
}  // namespace

QString InputBox::ask(QWidget* parent, const QString& title, const QString& prompt) {
    if (!queued().isEmpty()) return queued().takeFirst();
    bool ok = false;
    const QString text = QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, {}, &ok);
    return ok ? text : QString();
}

void InputBox::setNextAnswer(const QString& text) {
    queued().append(text);
}

}  // namespace lancheng
