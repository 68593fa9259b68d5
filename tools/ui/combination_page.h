#pragma once
// Combination naming on the main window: the input window "组合模式
// (将您自行输入的字进行组合产生名字)" and the page with the list "超级列表框2", the buttons
// "生成按钮zh" ("输入自定义汉字") and "导出按钮zh" ("导出名字") and the hint "透明标签70".
#include <QDialog>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "generation/naming_inputs.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace lancheng {

class BackgroundJob;

class ResultListModel;

class CombinationInputWindow : public QDialog {
    Q_OBJECT
  public:
    explicit CombinationInputWindow(QWidget* parent = nullptr);

    QPlainTextEdit* editor() const { return editor_; }
    // The characters accepted by "确定(&O)".
    const std::vector<std::string>& characters() const { return chars_; }

  private:
    void confirm();

    QPlainTextEdit* editor_ = nullptr;
    std::vector<std::string> chars_;
};

class CombinationPage : public QWidget {
    Q_OBJECT
  public:
    explicit CombinationPage(QWidget* parent = nullptr);
    ~CombinationPage() override;

    // Where the page reads the main window's naming inputs (surname, birth date) when a
    // generation starts and when a row is double-clicked.
    void setInputsSource(std::function<NamingInputs()> source);

    // The main window's generate button in combination mode (after its surname check), and
    // "生成按钮zh": disables both buttons, asks for the characters in the modal input window,
    // starts the generation when they are accepted, enables the buttons again.
    void askForCharacters();
    // Starts a generation for the surname (blanks removed) and characters.
    void startGeneration(const std::string& surname, std::vector<std::string> chars);
    // Ends a running generation (the toolbar's "模式选择").
    void stopGeneration();
    bool isRunning() const { return running_; }

    ResultListModel* model() const { return model_; }
    QTableView* view() const { return view_; }
    QPushButton* generateButton() const { return generate_; }
    QPushButton* exportButton() const { return export_; }

  signals:
    // Text for pane (2 or 3) of the main window's status bar.
    void statusText(int pane, const QString& text);
    void generationFinished();

  protected:
    // Lets a test close the input window as it opens.
    virtual int execInput(CombinationInputWindow& window);

  private:
    void openScoring(const QModelIndex& index);
    void exportNames();

    std::function<NamingInputs()> inputs_;
    ResultListModel* model_ = nullptr;
    QTableView* view_ = nullptr;
    QPushButton* generate_ = nullptr;
    QPushButton* export_ = nullptr;
    QLabel* hint_ = nullptr;
    bool running_ = false;
    BackgroundJob* job_ = nullptr;  // the generation
};

}  // namespace lancheng
