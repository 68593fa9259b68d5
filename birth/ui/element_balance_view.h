#pragma once
// The part "日主与喜用神" of the Eight Characters page: the day master, the points of the five
// elements as a small bar chart, the verdict, the favourable and unfavourable elements, and
// "自定", where a parent sets the elements by hand.
#include <QDialog>
#include <QGroupBox>
#include <array>
#include <optional>

#include "birth/element_balance.h"

class QCheckBox;
class QLabel;
class QPushButton;

namespace lancheng {

// Five horizontal bars, 金木水火土 top to bottom, the longest filling the width.
class ElementBars : public QWidget {
    Q_OBJECT
  public:
    explicit ElementBars(QWidget* parent = nullptr);
    void setTenths(const std::array<int, 5>& tenths);
    const std::array<int, 5>& tenths() const { return tenths_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    std::array<int, 5> tenths_{};
};

class ElementBalanceView : public QGroupBox {
    Q_OBJECT
  public:
    explicit ElementBalanceView(QWidget* parent = nullptr);
    // Shows a balance; nothing (a reading that failed) clears the part.
    void showBalance(const std::optional<ElementBalance>& balance);
    ElementBars* bars() const { return bars_; }

  signals:
    // The parent's choice was changed and saved: the reading is to be shown again.
    void choiceChanged();

  private:
    void editChoice();

    ElementBars* bars_ = nullptr;
    QLabel* verdict_ = nullptr;
    QLabel* elements_ = nullptr;
    QPushButton* custom_ = nullptr;
};

// "自定喜用神": two rows of five element boxes; "确定" saves the ticks, "按八字计算" clears the
// choice. The boxes start from the elements in force.
class ElementChoiceDialog : public QDialog {
    Q_OBJECT
  public:
    ElementChoiceDialog(const ElementChoice& current, QWidget* parent = nullptr);
    ElementChoice choice() const;

  private:
    std::array<QCheckBox*, 5> favourable_{};
    std::array<QCheckBox*, 5> unfavourable_{};
};

}  // namespace lancheng
