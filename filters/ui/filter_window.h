#pragma once
// The two "设置筛选条件" windows: the classic filter (opened by "按钮5" on the "经典" page) and
// the list filter (opened by "筛选按钮" on the high-score list page). The window only reads its
// controls into a FilterSettings; the tests themselves live in filters/.
#include <QDialog>
#include <array>

#include "birth/element_balance.h"
#include "filters/filter_settings.h"
#include "generation/naming_inputs.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace lancheng {

class FilterWindow : public QDialog {
    Q_OBJECT
  public:
    enum class Kind { Classic, List };

    // The classic filter over the classic result text shown in "编辑框2".
    static FilterWindow* classic(const NamingInputs& inputs, const std::string& classic_text,
                                 QWidget* parent);
    // The list filter; run_busy: the high-score run is running or paused.
    static FilterWindow* list(const NamingInputs& inputs, bool run_busy, QWidget* parent);

    FilterWindow(Kind kind, const NamingInputs& inputs, QWidget* parent = nullptr);

    // The conditions of the page showing, as "确定" reads them; false (with the message shown)
    // when an edit box holds a text outside GBK.
    bool readSettings(FilterSettings& settings);
    Kind kind() const { return kind_; }
    void setRunBusy(bool busy);

  signals:
    // List filter "确定": thin the result list "超级列表框1" with this test
    // (the high-score run service runs it on its worker).
    void filterRequested(const lancheng::RowTest& test);
    // The same conditions as a record, for callers that want them.
    void settingsChosen(const lancheng::FilterSettings& settings);
    // List filter page "还原", "按钮3" answered "是": reload the list from the run's store.
    void restoreRequested();
    // Classic filter "确定": the kept names (each followed by one space) as the new classic
    // result text, to be wrapped and shown in "编辑框2" as after a classic run.
    void classicFiltered(const QString& text);

  protected:
    void done(int result) override;

  private:
    QWidget* buildElementPage();
    QWidget* buildStrokePage();
    QWidget* buildPinyinPage();
    QWidget* buildTextPage();
    QWidget* buildGenerationPage();
    QWidget* buildRestorePage();
    void applyGroup(int group);
    void applyFavourable();
    void requiredClicked(QCheckBox* box);
    void generationBoxToggled(QCheckBox* box);
    void pageChanged(int index);
    void confirm();
    void restore();

    Kind kind_;
    NamingInputs inputs_;
    std::string classic_text_;
    SurnameLock lock_;
    bool run_busy_ = false;

    QTabWidget* tabs_ = nullptr;
    // Group boxes 选择框4, 5, 19, 25 and their five element boxes each.
    std::array<QCheckBox*, 4> groups_{};
    std::array<std::array<QCheckBox*, 5>, 4> elements_{};
    QRadioButton* simplified_ = nullptr;
    QRadioButton* kangxi_ = nullptr;
    std::array<QCheckBox*, 3> rangeBoxes_{};
    std::array<QComboBox*, 3> fromBoxes_{};
    std::array<QComboBox*, 3> toBoxes_{};
    std::array<QCheckBox*, 3> pinyinBoxes_{};
    std::array<QLineEdit*, 3> pinyinEdits_{};
    std::array<QLabel*, 3> pinyinLabels_{};
    QLabel* favourableNote_ = nullptr;
    QLineEdit* textEdit_ = nullptr;
    QLineEdit* meaningEdit_ = nullptr;  // list filter only: "寓意包含"
    QCheckBox* gen2_ = nullptr;
    QCheckBox* gen3_ = nullptr;
    QLineEdit* gen2Edit_ = nullptr;
    QLineEdit* gen3Edit_ = nullptr;
    QPushButton* restore_ = nullptr;
    QPushButton* ok_ = nullptr;
    QProgressBar* progress_ = nullptr;
};

// "按喜用神" on the four element groups of a window (second, third, required, forbidden
// character): apply_favourable_elements on the boxes as they stand. Disabled groups and boxes
// (a two-character name, the surname lock) are left alone.
void tickFavourableElements(const std::array<QCheckBox*, 4>& groups,
                            const std::array<std::array<QCheckBox*, 5>, 4>& elements,
                            const ElementBalance& balance, const SurnameLock& lock,
                            bool two_characters);

// A text of an edit box as GBK; false, after the message "错误", when it holds a character
// outside GBK.
bool gbkFromEdit(QWidget* parent, const QString& text, std::string& out);

}  // namespace lancheng
