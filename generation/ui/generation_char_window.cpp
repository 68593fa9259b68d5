/*
 * Builds the dialog that decides whether a generation character applies and at which position. It
 * has one radio button for none and one row each for the second and third character, and each row
 * has its own edit box. The constructor fills both boxes from the remembered texts, puts the
 * character in force into its row's box and checks the matching radio. Every toggle re-runs
 * updateBoxes, so only the checked row's box can be edited. On 确定, accept turns the checked radio
 * into 1, 2 or 3, builds chosen_ from the boxes, saves both box texts and then closes.
 */
#include "generation/ui/generation_char_window.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>

#include "base/settings.h"
#include "widgets/gbk_input.h"
#include "widgets/gbk_qt.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

// A label that selects its row's radio button when clicked.
class RowLabel : public QLabel {
  public:
    // target may be null; such a label then behaves like a plain QLabel.
    RowLabel(const QString& text, const QString& name, QRadioButton* target, QWidget* parent)
        : QLabel(text, parent), target_(target) {
        setObjectName(name);
    }

  protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // click() acts like a real press: the radio becomes checked, emits toggled, and
        // auto-exclusivity unchecks its sibling radios.
        if (target_) target_->click();
        QLabel::mouseReleaseEvent(event);
    }

  private:
    QRadioButton* target_;
};

// Grey explanatory text at a fixed geometry; the parent owns the label.
QLabel* hint(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setGeometry(geometry);
    label->setStyleSheet(u"color: #808080;"_s);
    return label;
}

}  // namespace

GenerationCharWindow::GenerationCharWindow(QWidget* parent) : QDialog(parent) {
    setObjectName(u"设置辈份字"_s);
    setWindowTitle(u"设置辈份字"_s);
    setFixedSize(420, 250);

    none_ = new QRadioButton(u"不设置辈份字"_s, this);
    none_->setObjectName(u"单选框1"_s);
    none_->setGeometry(20, 14, 200, 24);
    hint(this, u"透明标签20"_s, u"高分模式下不建议设置辈份字,设置后很难取到高分名字"_s,
         QRect(40, 38, 370, 20));

    // Builds one row: the radio "第", a number label, a "字限定为" label and an edit box. The radio and
    // box are written through the references into the members, so second_, box2_, third_ and box3_
    // exist before anything reads them.
    auto row = [this](int y, const QString& number, const QString& radio_name,
                      const QString& number_name, const QString& text_name, const QString& box_name,
                      QRadioButton*& radio, QLineEdit*& box) {
        radio = new QRadioButton(u"第"_s, this);
        radio->setObjectName(radio_name);
        radio->setGeometry(20, y, 44, 24);
        (new RowLabel(number, number_name, radio, this))->setGeometry(64, y, 12, 24);
        (new RowLabel(u"字限定为"_s, text_name, radio, this))->setGeometry(80, y, 64, 24);
        box = new QLineEdit(this);
        box->setObjectName(box_name);
        box->setGeometry(148, y, 60, 24);
        // toggled fires both on checking and unchecking, so the box of the row being left is
        // disabled too.
        connect(radio, &QRadioButton::toggled, this, [this] { updateBoxes(); });
    };
    row(66, u"2"_s, u"单选框2"_s, u"透明标签2"_s, u"透明标签83"_s, u"限定编辑框2"_s, second_,
        box2_);
    hint(this, u"透明标签4"_s, u"限制第二个字,比如张'玉'松的'玉'字"_s, QRect(40, 92, 370, 20));
    row(122, u"3"_s, u"单选框3"_s, u"透明标签3"_s, u"透明标签1"_s, u"限定编辑框3"_s, third_, box3_);
    hint(this, u"透明标签5"_s, u"限制第三个字,比如张玉'松'的'松'字"_s, QRect(40, 148, 370, 20));
    connect(none_, &QRadioButton::toggled, this, [this] { updateBoxes(); });

    auto* ok = new QPushButton(u"确定(&O)"_s, this);
    ok->setObjectName(u"按钮1"_s);
    ok->setGeometry(200, 200, 96, 32);
    ok->setDefault(true);
    auto* cancel = new QPushButton(u"取消(&E)"_s, this);
    cancel->setObjectName(u"按钮2"_s);
    cancel->setGeometry(306, 200, 96, 32);
    connect(ok, &QPushButton::clicked, this, &GenerationCharWindow::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);

    // The texts saved by the last accept are shown first, converted from GBK.
    box2_->setText(fromGbk(settings_read(kGenerationCharBox2Key, "玉")));
    box3_->setText(fromGbk(settings_read(kGenerationCharBox3Key, "松")));
    const GenerationCharSetting& current = generation_char_setting();
    // chosen_ starts as the setting in force.
    chosen_ = current;
    // Position 2 or 3 checks that row and shows its character over the remembered text, unless the
    // character is empty. Any other position falls back to 不设置.
    if (current.position == 2) {
        second_->setChecked(true);
        if (!current.character.empty()) box2_->setText(fromGbk(current.character));
    } else if (current.position == 3) {
        third_->setChecked(true);
        if (!current.character.empty()) box3_->setText(fromGbk(current.character));
    } else {
        none_->setChecked(true);
    }
    // Matches the enabled state of the boxes to the checked radio before the dialog is shown.
    updateBoxes();
    // Called last, once every edit box of the dialog exists.
    guardGbkInputs(this);
}

void GenerationCharWindow::updateBoxes() {
    // Both boxes are recomputed each time, so exactly the checked row's box is enabled; with 不设置
    // checked, neither is.
    box2_->setEnabled(second_->isChecked());
    box3_->setEnabled(third_->isChecked());
}

void GenerationCharWindow::accept() {
    // 1 stands for no generation character; with the third row checked, radio is 3.
    const int radio = second_->isChecked() ? 2 : third_->isChecked() ? 3 : 1;
    // Both box texts are passed whatever the choice; generation_char_from_choice decides which one
    // counts.
    chosen_ = generation_char_from_choice(radio, toGbk(box2_->text()), toGbk(box3_->text()));
    // Both texts are saved even with 不设置 chosen, so the next opening shows them again.
    settings_write(kGenerationCharBox2Key, toGbk(box2_->text()));
    settings_write(kGenerationCharBox3Key, toGbk(box3_->text()));
    // Called last, so that once exec returns Accepted, chosen_ already holds the new setting.
    QDialog::accept();
}

}  // namespace lancheng
