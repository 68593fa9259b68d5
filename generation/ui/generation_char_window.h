#pragma once
// "设置辈份字": fixes the first or the last given character of three-character names.
#include <QDialog>

#include "generation/generation_char.h"

class QLineEdit;
class QRadioButton;

namespace lancheng {

class GenerationCharWindow : public QDialog {
    Q_OBJECT
  public:
    // Shows the setting in force and the remembered box texts.
    explicit GenerationCharWindow(QWidget* parent = nullptr);

    // The setting chosen with "确定"; valid after the dialog was accepted.
    const GenerationCharSetting& setting() const { return chosen_; }

  private:
    void updateBoxes();
    void accept() override;

    QRadioButton* none_ = nullptr;
    QRadioButton* second_ = nullptr;
    QRadioButton* third_ = nullptr;
    QLineEdit* box2_ = nullptr;
    QLineEdit* box3_ = nullptr;
    GenerationCharSetting chosen_;
};

}  // namespace lancheng
