// The "评分" page: scoring a name of the user's own and the English-name number reading.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "widgets/gbk_qt.h"
#include "app/main_window.h"
#include "widgets/message_box.h"
#include "numerology/english_name_number.h"
#include "numerology/ui/score_window.h"
#include "platform/gbk_text.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

QString without_blanks(QString text) {
    text.remove(u' ');
    text.remove(QChar(0x3000));
    return text;
}

}  // namespace

void MainWindow::scoreName() {
    score_surname_->setText(without_blanks(score_surname_->text()));
    score_given_->setText(without_blanks(score_given_->text()));
    if (parameterField(1).empty()) {
        MessageBox::information(this, u"提示"_s, u"连接服务器失败,请检查您的网络!"_s);
        return;
    }
    score_button_->setEnabled(false);
    if (score_surname_->text().isEmpty() || score_given_->text().isEmpty()) {
        MessageBox::information(this, u"提示"_s, u"请输入完整的姓名"_s);
    } else {
        score_button_->setText(u"请稍等..."_s);
        ScoringInput input;
        input.surname = toGbk(score_surname_->text());
        input.given = toGbk(score_given_->text());
        input.year = combo("组合框2")->currentText().toInt();
        input.month = combo("组合框3")->currentText().toInt();
        input.day = combo("组合框4")->currentText().toInt();
        if (gbk_find(input.surname + input.given, "死") != std::string::npos)
            MessageBox::information(this, u"评分结果"_s, u"您输入的名字得分为:0分"_s);
        else
            ScoreWindow::open(input, this);
    }
    score_button_->setText(u"名字评分"_s);
    score_button_->setEnabled(true);
}

void MainWindow::readEnglishName() {
    if (english_name_->text().isEmpty()) return;
    english_button_->setEnabled(false);
    const QString text = without_blanks(english_name_->text());
    const auto reading = read_english_name(toGbk(text));
    if (!reading)
        MessageBox::information(this, u"提示"_s, u"您输入的英位名有误,请检查"_s);
    else
        MessageBox::information(this, fromGbk(english_name_title(*reading)),
                                fromGbk(english_name_message(*reading)));
    english_button_->setEnabled(true);
}

}  // namespace lancheng
