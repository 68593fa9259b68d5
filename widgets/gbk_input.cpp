#include "widgets/gbk_input.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QValidator>
#include <memory>

#include "platform/codepage.h"
#include "platform/outside_gbk.h"
#include "widgets/message_box.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr const char* kGuarded = "lanchengGbkGuarded";
constexpr const char* kPending = "lanchengGbkRefusalPending";

// Marks the box as guarded; false when it already was.
bool mark(QObject* edit) {
    if (edit->property(kGuarded).toBool()) return false;
    edit->setProperty(kGuarded, true);
    return true;
}

void say(QWidget* parent, const QString& character) {
    MessageBox::information(parent, u"提示"_s, outsideGbkMessage(character));
}

// The message comes once the box has its text back, outside the box's own handling of the
// input, and once for one refused input however many ways the box saw it.
void sayLater(QWidget* edit, const QString& character) {
    if (edit->property(kPending).toBool()) return;
    edit->setProperty(kPending, true);
    QMetaObject::invokeMethod(
        edit,
        [edit, character] {
            edit->setProperty(kPending, false);
            say(edit->window(), character);
        },
        Qt::QueuedConnection);
}

// Refuses typed, pasted and input-method text before the box takes it, so nobody listening to
// the box ever sees it; keeps the rule of a validator the box had.
class GbkValidator : public QValidator {
  public:
    GbkValidator(QLineEdit* edit, const QValidator* inner)
        : QValidator(edit), edit_(edit), inner_(inner) {}

    State validate(QString& input, int& pos) const override {
        const QString bad = firstOutsideGbk(input);
        if (!bad.isEmpty()) {
            sayLater(edit_, bad);
            return Invalid;
        }
        return inner_ ? inner_->validate(input, pos) : Acceptable;
    }
    void fixup(QString& input) const override {
        if (inner_) inner_->fixup(input);
    }

  private:
    QLineEdit* edit_;
    QPointer<const QValidator> inner_;
};

}  // namespace

QString firstOutsideGbk(const QString& text) {
    return QString::fromStdString(first_outside_gbk(text.toStdString()));
}

QString outsideGbkMessage(const QString& character) {
    return QString::fromStdString(outside_gbk_message(character.toStdString()));
}

bool refuseOutsideGbk(QWidget* parent, const QString& text) {
    const QString bad = firstOutsideGbk(text);
    if (bad.isEmpty()) return false;
    say(parent, bad);
    return true;
}

void guardGbkInput(QLineEdit* edit) {
    if (!edit || edit->isReadOnly() || !mark(edit)) return;
    edit->setValidator(new GbkValidator(edit, edit->validator()));
    // A text set by the program passes no validator: it goes back to the last text that fitted
    // (a box set to a bad text before it was guarded starts empty).
    auto last = std::make_shared<QString>(firstOutsideGbk(edit->text()).isEmpty() ? edit->text()
                                                                                  : QString());
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, last](const QString& text) {
        const QString bad = firstOutsideGbk(text);
        if (bad.isEmpty()) {
            *last = text;
            return;
        }
        edit->setText(*last);
        sayLater(edit, bad);
    });
}

void guardGbkInput(QPlainTextEdit* edit) {
    // A read-only box only shows what the program wrote.
    if (!edit || edit->isReadOnly() || !mark(edit)) return;
    auto last = std::make_shared<QString>(edit->toPlainText());
    if (!firstOutsideGbk(*last).isEmpty()) last->clear();
    QObject::connect(edit, &QPlainTextEdit::textChanged, edit, [edit, last] {
        const QString text = edit->toPlainText();
        const QString bad = firstOutsideGbk(text);
        if (bad.isEmpty()) {
            *last = text;
            return;
        }
        edit->setPlainText(*last);
        edit->moveCursor(QTextCursor::End);
        sayLater(edit, bad);
    });
}

void guardGbkInputs(QWidget* root) {
    if (!root) return;
    for (QLineEdit* edit : root->findChildren<QLineEdit*>()) guardGbkInput(edit);
    for (QPlainTextEdit* edit : root->findChildren<QPlainTextEdit*>()) guardGbkInput(edit);
}

}  // namespace lancheng
