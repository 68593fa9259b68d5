#pragma once
// The modal window "姓名评分": the score report of one name, the dictionary pages of its
// characters and the origin page of its surname, with printing and the text report.
#include <QDialog>
#include <string>
#include <vector>

#include "checkup/name_checkup.h"
#include "generation/naming_inputs.h"

class QPushButton;
class QTabWidget;
class QTimer;

namespace lancheng {

class HtmlView;
class ReadAloudButton;

// What the opener hands over (GBK texts; 0 for an unknown date part).
struct ScoringInput {
    std::string surname;
    std::string given;
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = -1;  // 0-23; -1 when unknown (the check-up then leaves out the elements)
    ChildSex sex = ChildSex::Unknown;
};

// What a list of the main window's inputs hands over for one of its names: the birth date as
// the lists show it, the hour when the birth is a birthday with a known hour, and the sex.
ScoringInput scoring_input(const NamingInputs& inputs, std::string surname, std::string given);

// The index of the "名字体检" tab, after the report, the four characters and the surname.
inline constexpr int kCheckupPage = 6;
// The tab of the poems whose lines hold the given name.
inline constexpr int kPoemSourcesPage = 7;

// The titles of the four character tabs: a name of one character (bytes_per_char bytes) gets
// the name and "-", any other length its first two and next two bytes.
std::vector<std::string> character_tab_titles(const std::string& surname, const std::string& given,
                                              int bytes_per_char);

// The vendor paths of a character's dictionary page and of a surname's origin page.
std::string dictionary_page_path(const std::string& character);
std::string surname_page_path(const std::string& surname);

class ScoreWindow : public QDialog {
    Q_OBJECT
  public:
    explicit ScoreWindow(ScoringInput input, QWidget* parent = nullptr);

    // Opens the window modally over parent.
    static void open(const ScoringInput& input, QWidget* parent);

    HtmlView* view(int page) const { return views_[page]; }
    QTabWidget* tabs() const { return tabs_; }
    ReadAloudButton* readAloudButton() const { return read_aloud_; }
    // The view that prints on the current page: on the report page the print copy is shown
    // first.
    HtmlView* printedView();

  private:
    void buildReport();
    void pageChanged(int index);
    void viewText();
    void print();
    void showCheckup();

    ScoringInput input_;
    QTabWidget* tabs_ = nullptr;
    std::vector<HtmlView*> views_;
    QTimer* timer_ = nullptr;
    QPushButton* dictionary_ = nullptr;  // "按钮4": the dictionary on a character tab
    ReadAloudButton* read_aloud_ = nullptr;
    int remembered_page_ = 0;
};

}  // namespace lancheng
