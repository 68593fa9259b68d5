#include "tools/ui/input_box.h"

#include <QInputDialog>
#include <QStringList>

#include "widgets/gbk_input.h"

namespace lancheng {
namespace {
QStringList& queued() {
    static QStringList answers;
    return answers;
}
}  // namespace

QString InputBox::ask(QWidget* parent, const QString& title, const QString& prompt) {
    // An answer with a character GBK lacks is refused: a typed one is asked again, one given
    // in advance counts as cancelled.
    if (!queued().isEmpty()) {
        const QString text = queued().takeFirst();
        return refuseOutsideGbk(parent, text) ? QString() : text;
    }
    for (;;) {
        bool ok = false;
        const QString text =
            QInputDialog::getText(parent, title, prompt, QLineEdit::Normal, {}, &ok);
        if (!ok) return {};
        if (!refuseOutsideGbk(parent, text)) return text;
    }
}

void InputBox::setNextAnswer(const QString& text) {
    queued().append(text);
}

}  // namespace lancheng
