#pragma once
// Page "经典" of the main window: the classic name list and the actions offered after a run.
#include <QWidget>

class QFrame;
class QPlainTextEdit;
class QPushButton;

namespace lancheng {

class ClassicPage : public QWidget {
    Q_OBJECT
  public:
    explicit ClassicPage(QWidget* parent = nullptr);

    QFrame* frame() const { return frame_; }                       // "外形框7"
    QPlainTextEdit* list() const { return list_; }                 // "编辑框2"
    QPushButton* moreButton() const { return more_; }              // "按钮22"
    QPushButton* filterButton() const { return filter_; }          // "按钮5"
    QPushButton* attributesButton() const { return attributes_; }  // "按钮8"
    QPushButton* originButton() const { return origin_; }          // "按钮20"

    // The four action buttons appear after a classic run and go when an input changes.
    void setActionsVisible(bool visible);

  signals:
    // The list box changed its size: the list is wrapped again.
    void listResized();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QFrame* frame_ = nullptr;
    QPlainTextEdit* list_ = nullptr;
    QPushButton* more_ = nullptr;
    QPushButton* filter_ = nullptr;
    QPushButton* attributes_ = nullptr;
    QPushButton* origin_ = nullptr;
};

}  // namespace lancheng
