/*
 * Widgets that show an ElementBalance and edit the parent's own element choice. ElementBars paints
 * the five point totals as bars; ElementBalanceView fills its labels and bars through showBalance,
 * and its 自定 button opens ElementChoiceDialog with the saved choice. When the dialog is accepted,
 * the view saves the choice and emits choiceChanged for its owner to react. Every five-element
 * array here uses the 金木水火土 order of ElementBalance::tenths.
 */
#include "birth/ui/element_balance_view.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

// Index e names element e of ElementBalance::tenths.
const QString kElementNames[5] = {u"金"_s, u"木"_s, u"水"_s, u"火"_s, u"土"_s};
// Bar colours of the five elements, in their order.
const QColor kElementColours[5] = {QColor(0xb8, 0x93, 0x2c), QColor(0x3d, 0x8b, 0x3d),
                                   QColor(0x2f, 0x6f, 0xb5), QColor(0xc8, 0x3c, 0x2c),
                                   QColor(0x9a, 0x6b, 0x3a)};

// Tenths as text with one decimal: 73 gives "7.3", 90 gives "9.0".
QString pointsText(int tenths) {
    return QString::number(tenths / 10) + u'.' + QString::number(tenths % 10);
}

}  // namespace

ElementBars::ElementBars(QWidget* parent) : QWidget(parent) {
    setObjectName(u"五行分数图"_s);
}

void ElementBars::setTenths(const std::array<int, 5>& tenths) {
    tenths_ = tenths;
    update();
}

void ElementBars::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Five equal rows; pixels left over by the integer division stay blank at the bottom.
    const int rowHeight = height() / 5;
    const int labelWidth = fontMetrics().horizontalAdvance(u"金"_s) + 6;
    const int numberWidth = fontMetrics().horizontalAdvance(u"00.0"_s) + 6;
    // What remains after the label and number columns goes to the bars, and it is at least 1
    // pixel.
    const int barSpace = std::max(1, width() - labelWidth - numberWidth);
    // The longest bar fills the space, so small differences stay visible.
    int largest = 1;
    // Starting from 1 keeps the division below valid for an all-zero array (a cleared view), which
    // draws no bars.
    for (int t : tenths_) largest = std::max(largest, t);
    for (int e = 0; e < 5; ++e) {
        const QRect row(0, e * rowHeight, width(), rowHeight);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(row.adjusted(0, 0, -(width() - labelWidth), 0), Qt::AlignVCenter,
                   kElementNames[e]);
        // Proportional to the largest total: 30 tenths against a largest of 60 with 200 pixels of
        // space gives 100 pixels.
        const int length = tenths_[e] * barSpace / largest;
        if (length > 0)
            p.fillRect(QRect(labelWidth, row.top() + 2, length, std::max(2, rowHeight - 4)),
                       kElementColours[e]);
        // The number sits just past the end of the bar, so it moves with the bar's length.
        p.drawText(QRect(labelWidth + length + 4, row.top(), numberWidth, rowHeight),
                   Qt::AlignVCenter, pointsText(tenths_[e]));
    }
}

ElementBalanceView::ElementBalanceView(QWidget* parent) : QGroupBox(u"日主与喜用神"_s, parent) {
    setObjectName(u"日主与喜用神"_s);
    bars_ = new ElementBars(this);
    verdict_ = new QLabel(this);
    verdict_->setObjectName(u"日主强弱"_s);
    elements_ = new QLabel(this);
    elements_->setObjectName(u"喜用神"_s);
    auto* method = new QLabel(u"按日主强弱计算，未作调候，不论从格"_s, this);
    method->setWordWrap(true);
    custom_ = new QPushButton(u"自定"_s, this);
    custom_->setObjectName(u"自定喜用神"_s);
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(6, 2, 6, 4);
    grid->setVerticalSpacing(0);
    grid->addWidget(bars_, 0, 0, 4, 1);
    grid->addWidget(verdict_, 0, 1, 1, 2);
    grid->addWidget(elements_, 1, 1, 1, 2);
    grid->addWidget(method, 2, 1, 1, 2);
    grid->addWidget(custom_, 3, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 3);
    connect(custom_, &QPushButton::clicked, this, &ElementBalanceView::editChoice);
    // Starts empty, showing "日主：-" until a balance arrives.
    showBalance(std::nullopt);
}

void ElementBalanceView::showBalance(const std::optional<ElementBalance>& balance) {
    // A negative day master means unknown and is shown like no balance, with all bars cleared.
    if (!balance || balance->day_master < 0) {
        bars_->setTenths({});
        verdict_->setText(u"日主：-"_s);
        elements_->setText(QString());
        return;
    }
    const ElementBalance& b = *balance;
    verdict_->setText(u"日主："_s + fromGbk(b.day_master_element()) + u"　"_s +
                      fromGbk(strength_name(b.strength)) + u"（生扶 "_s + pointsText(b.support) +
                      u"，克泄耗 "_s + pointsText(b.opposition) + u"）"_s);
    // An empty list is shown as 无.
    auto listed = [](const std::string& e) { return e.empty() ? u"无"_s : fromGbk(e); };
    elements_->setText(u"喜用神："_s + listed(b.favourable) + u"　忌神："_s +
                       listed(b.unfavourable) + (b.custom ? u"（自定）"_s : QString()));
    bars_->setTenths(b.tenths);
}

void ElementBalanceView::editChoice() {
    // The dialog is parented to this view, deletes itself on close, and open() returns without
    // waiting for it.
    auto* dialog = new ElementChoiceDialog(saved_element_choice(), this);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // choiceChanged is emitted whether or not the save succeeded.
        if (!save_element_choice(dialog->choice()))
            MessageBox::information(this, u"错误"_s, u"自定喜用神无法写入设置文件"_s);
        emit choiceChanged();
    });
    dialog->open();
}

ElementChoiceDialog::ElementChoiceDialog(const ElementChoice& current, QWidget* parent)
    : QDialog(parent) {
    setObjectName(u"自定喜用神窗口"_s);
    setWindowTitle(u"自定喜用神"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);
    grid->addWidget(new QLabel(u"各家算法不同，可按自己得到的八字分析设定："_s, this), 0, 0, 1, 6);
    const QString rows[2] = {u"喜用神"_s, u"忌神"_s};
    const std::string* chosen[2] = {&current.favourable, &current.unfavourable};
    std::array<QCheckBox*, 5>* boxes[2] = {&favourable_, &unfavourable_};
    for (int r = 0; r < 2; ++r) {
        grid->addWidget(new QLabel(rows[r], this), r + 1, 0);
        for (int e = 0; e < 5; ++e) {
            auto* box = new QCheckBox(kElementNames[e], this);
            box->setObjectName(rows[r] + kElementNames[e]);
            // A box starts checked when its element character appears in the saved text.
            box->setChecked(fromGbk(*chosen[r]).contains(kElementNames[e]));
            (*boxes[r])[e] = box;
            grid->addWidget(box, r + 1, e + 1);
        }
    }
    // An element is favourable or unfavourable, never both.
    for (int e = 0; e < 5; ++e) {
        QCheckBox* f = favourable_[e];
        QCheckBox* u = unfavourable_[e];
        // Checking one box unchecks its opposite; unchecking a box leaves the other one as it is.
        connect(f, &QCheckBox::toggled, u, [u](bool on) {
            if (on) u->setChecked(false);
        });
        connect(u, &QCheckBox::toggled, f, [f](bool on) {
            if (on) f->setChecked(false);
        });
    }
    auto* ok = new QPushButton(u"确定"_s, this);
    ok->setObjectName(u"确定"_s);
    auto* computed = new QPushButton(u"按八字计算"_s, this);
    computed->setObjectName(u"按八字计算"_s);
    auto* cancel = new QPushButton(u"取消"_s, this);
    cancel->setObjectName(u"取消"_s);
    grid->addWidget(ok, 3, 1, 1, 2);
    grid->addWidget(computed, 3, 3, 1, 2);
    grid->addWidget(cancel, 3, 5);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Clearing every box and accepting saves an empty choice, so the computed elements apply
    // again.
    connect(computed, &QPushButton::clicked, this, [this] {
        for (QCheckBox* box : favourable_) box->setChecked(false);
        for (QCheckBox* box : unfavourable_) box->setChecked(false);
        accept();
    });
    // Opens at the size its layout asks for, which is also the smallest it works at.
    adjustSize();
}

// The texts are built in 金木水火土 order whatever order the boxes were checked in: 水 and 木 give "木水".
ElementChoice ElementChoiceDialog::choice() const {
    ElementChoice c;
    for (int e = 0; e < 5; ++e) {
        if (favourable_[e]->isChecked()) c.favourable += toGbk(kElementNames[e]);
        if (unfavourable_[e]->isChecked()) c.unfavourable += toGbk(kElementNames[e]);
    }
    return c;
}

}  // namespace lancheng
