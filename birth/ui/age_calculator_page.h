#pragma once
// The baby age calculator page of the fun tools: a book of named birthdays and their ages.
#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace lancheng {

struct BirthdayFields;

class AgeCalculatorPage : public QWidget {
    Q_OBJECT
  public:
    explicit AgeCalculatorPage(QWidget* parent = nullptr);

    // Fills the edit boxes (name, year, month, day as GBK texts) and lists the book again.
    void open(const BirthdayFields& fields);
    void reload();

  private:
    BirthdayFields edited() const;
    void selectionChanged();
    void change(const std::string& failure);

    QTreeWidget* list_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLineEdit* year_ = nullptr;
    QLineEdit* month_ = nullptr;
    QLineEdit* day_ = nullptr;
    QPushButton* modify_ = nullptr;
    QPushButton* remove_ = nullptr;
};

}  // namespace lancheng
