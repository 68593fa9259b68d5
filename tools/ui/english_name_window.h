#pragma once
// The window "取英文名": English names whose sound begins like the baby's Chinese given name,
// from the vendor service, shown as the page "ename.htm".
#include <QDialog>

#include "generation/naming_inputs.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;

namespace lancheng {

class BackgroundJob;

class HtmlView;

class EnglishNameWindow : public QDialog {
    Q_OBJECT
  public:
    EnglishNameWindow(const NamingInputs& inputs, QWidget* parent = nullptr);

    HtmlView* browser() const { return browser_; }
    bool isRunning() const { return running_; }

  public slots:
    void done(int result) override;

  signals:
    void queryFinished();

  private:
    void query();
    void showAnswer(const std::string& answer, const std::string& given, int min_length,
                    int max_length);

    QLineEdit* surname_ = nullptr;
    QLineEdit* given_ = nullptr;
    QRadioButton* male_ = nullptr;
    QRadioButton* female_ = nullptr;
    QRadioButton* neutral_ = nullptr;
    QComboBox* min_ = nullptr;
    QComboBox* max_ = nullptr;
    QCheckBox* sound_ = nullptr;
    QPushButton* button_ = nullptr;
    HtmlView* browser_ = nullptr;
    QStatusBar* status_ = nullptr;
    bool running_ = false;
    BackgroundJob* job_ = nullptr;  // the query
};

}  // namespace lancheng
