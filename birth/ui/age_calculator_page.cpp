/*
 * A fun-tools page that lists a birthday book file with each entry's age as of today and adds,
 * changes or deletes entries. Every edit goes straight to the file: add_birthday, modify_birthday
 * and remove_birthday take its path and return a failure text, and change() either shows that text
 * or reloads the list. Each list row keeps its line index in the book under Qt::UserRole of column
 * 0; modify, delete and selection use it to find the entry, so the list must be rebuilt after
 * every write to keep those indices matching the file.
 */
#include "birth/ui/age_calculator_page.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include "base/working_files.h"
#include "birth/age_calculator.h"
#include "widgets/anchoring.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"
#include "widgets/today.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

DateTime today_date() {
    const QDate d = today();
    return DateTime{d.year(), d.month(), d.day()};
}

}  // namespace

AgeCalculatorPage::AgeCalculatorPage(QWidget* parent) : QWidget(parent) {
    setObjectName(u"宝宝年龄计算器"_s);
    resize(541, 442);
    list_ = new QTreeWidget(this);
    list_->setObjectName(u"超级列表框_年龄"_s);
    list_->setGeometry(10, 10, 520, 330);
    list_->setRootIsDecorated(false);
    list_->setHeaderLabels({u"姓名"_s, u"生日"_s, QString(), u"年龄"_s, u"月数"_s, u"天数"_s});
    // Column 2 is the narrow unlabelled column that shows row.blank.
    list_->setColumnWidth(2, 8);

    const QStringList labels = {u"姓名"_s, u"年"_s, u"月"_s, u"日"_s};
    const int widths[] = {110, 60, 40, 40};
    QLineEdit** edits[] = {&name_, &year_, &month_, &day_};
    int x = 10;
    // Lays the input row out left to right at y 352, the name label before its box and the 年, 月, 日
    // labels after theirs: label at 10, name box at 44, year box at 156, 年 at 218, month box at
    // 240.
    for (int i = 0; i < 4; ++i) {
        auto* edit = new QLineEdit(this);
        // Object names run 编辑框18 to 编辑框21.
        edit->setObjectName(u"编辑框%1"_s.arg(18 + i));
        if (i == 0) {
            auto* l = new QLabel(labels[i], this);
            l->setGeometry(x, 352, 32, 26);
            x += 34;
        }
        edit->setGeometry(x, 352, widths[i], 26);
        x += widths[i] + 2;
        if (i > 0) {
            auto* l = new QLabel(labels[i], this);
            l->setGeometry(x, 352, 18, 26);
            x += 22;
        }
        *edits[i] = edit;
    }
    auto* add = new QPushButton(u"添加"_s, this);
    add->setObjectName(u"添加"_s);
    add->setGeometry(10, 390, 80, 32);
    modify_ = new QPushButton(u"修改"_s, this);
    modify_->setObjectName(u"修改"_s);
    modify_->setGeometry(98, 390, 80, 32);
    remove_ = new QPushButton(u"删除"_s, this);
    remove_->setObjectName(u"删除"_s);
    remove_->setGeometry(186, 390, 80, 32);
    modify_->setEnabled(false);
    remove_->setEnabled(false);
    // The list grows with the page; the input row and the buttons below it keep their distance
    // to the bottom edge, so the list never runs under them.
    enrol_anchor(list_, 1);
    for (QWidget* w : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != list_) enrol_anchor(w, 2);

    connect(list_, &QTreeWidget::itemSelectionChanged, this, &AgeCalculatorPage::selectionChanged);
    // Adding needs no selection; all three buttons send the failure text to change().
    connect(add, &QPushButton::clicked, this,
            [this] { change(add_birthday(birthday_book_path(), edited())); });
    connect(modify_, &QPushButton::clicked, this, [this] {
        if (auto* item = list_->currentItem())
            change(modify_birthday(birthday_book_path(), item->data(0, Qt::UserRole).toULongLong(),
                                   edited()));
    });
    connect(remove_, &QPushButton::clicked, this, [this] {
        if (auto* item = list_->currentItem())
            change(
                remove_birthday(birthday_book_path(), item->data(0, Qt::UserRole).toULongLong()));
    });
}

// The boxes are filled before reload(); reload empties the list, so no row is selected and
// selectionChanged leaves these texts in place.
void AgeCalculatorPage::open(const BirthdayFields& fields) {
    name_->setText(fromGbk(fields.name));
    year_->setText(fromGbk(fields.year));
    month_->setText(fromGbk(fields.month));
    day_->setText(fromGbk(fields.day));
    reload();
}

void AgeCalculatorPage::reload() {
    list_->clear();
    // Each row's line is its index into the book's lines, the key that later edits use.
    for (const AgeRow& row : age_rows(read_birthday_book(birthday_book_path()), today_date())) {
        auto* item = new QTreeWidgetItem(list_);
        const std::string* texts[] = {&row.name,  &row.birthday, &row.blank,
                                      &row.years, &row.months,   &row.days};
        for (int c = 0; c < 6; ++c) item->setText(c, fromGbk(*texts[c]));
        item->setData(0, Qt::UserRole, static_cast<qulonglong>(row.line));
    }
    // The list has just been rebuilt with nothing selected, so this disables modify and delete.
    selectionChanged();
}

BirthdayFields AgeCalculatorPage::edited() const {
    return {toGbk(name_->text()), toGbk(year_->text()), toGbk(month_->text()), toGbk(day_->text())};
}

void AgeCalculatorPage::selectionChanged() {
    // The current item can stay set while nothing is selected, so the selection is checked first.
    QTreeWidgetItem* item = list_->selectedItems().isEmpty() ? nullptr : list_->currentItem();
    modify_->setEnabled(item != nullptr);
    remove_->setEnabled(item != nullptr);
    if (!item) return;
    // The file is read again so the boxes show the stored fields rather than the list's texts; a
    // line index past the end of the file, or a line birthday_fields cannot parse, leaves the
    // boxes unchanged.
    const auto lines = read_birthday_book(birthday_book_path());
    const std::size_t line = item->data(0, Qt::UserRole).toULongLong();
    if (line >= lines.size()) return;
    if (const auto fields = birthday_fields(lines[line])) {
        name_->setText(fromGbk(fields->name));
        year_->setText(fromGbk(fields->year));
        month_->setText(fromGbk(fields->month));
        day_->setText(fromGbk(fields->day));
    }
}

// An empty failure text means the write succeeded.
void AgeCalculatorPage::change(const std::string& failure) {
    if (!failure.empty()) {
        MessageBox::information(this, u"提示"_s, fromGbk(failure));
        return;
    }
    reload();
}

}  // namespace lancheng
