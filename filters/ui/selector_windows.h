#pragma once
// The three-talent selector "三才筛选 （建议选择吉、平）" and the 81-number selector: every
// value with its verdict and a check box, read from "超吉筛选.db" in the data root.
#include <QDialog>
#include <string>

class QCheckBox;
class QPushButton;
class QTreeWidget;
class QLabel;

namespace lancheng {

class SelectorWindow : public QDialog {
    Q_OBJECT
  public:
    enum class Kind { Talents, Numbers };
    // list: the selection list whose keys start checked. read_only (numbers only): "确定" is
    // disabled and the note on the heaven grid is shown.
    SelectorWindow(Kind kind, const QString& list, bool read_only, QWidget* parent = nullptr);

    // The list of the checked rows in list order, each key followed by ",".
    QString selection() const;
    QTreeWidget* list() const { return list_; }

  private:
    void verdictClicked(QCheckBox* box);
    void showDetail(int row);

    Kind kind_;
    QTreeWidget* list_ = nullptr;
};

// Open the selector modally over parent; the new list after "确定", the given list otherwise.
QString pick_talents(const QString& list, QWidget* parent);
QString pick_numbers(const QString& list, bool read_only, QWidget* parent);

}  // namespace lancheng
