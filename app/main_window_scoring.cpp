// The "评分" page: scoring a name of the user's own and the English-name number reading.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/main_window.h"
#include "generation/generation_parameters.h"
#include "numerology/english_name_number.h"
#include "numerology/scoring_request.h"
#include "numerology/ui/score_window.h"
#include "platform/gbk_text.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

void MainWindow::scoreName() {
    // The check returns cleaned names and a verdict. The cleaned names are written back to the
    // edits before any verdict is acted on.
    const ScoringCheck check =
        check_scoring_request(toGbk(score_surname_->text()), toGbk(score_given_->text()),
                              generation_parameters().loaded());
    score_surname_->setText(fromGbk(check.surname));
    score_given_->setText(fromGbk(check.given));
    // Without loaded parameters, the message is shown before the button is touched.
    if (check.verdict == ScoringVerdict::NoParameters) {
        MessageBox::information(this, fromGbk(check.title), fromGbk(check.message));
        return;
    }
    score_button_->setEnabled(false);
    // Any other refusal shows its message while the button is disabled. Both paths then restore
    // the button's caption and enable it.
    if (check.verdict != ScoringVerdict::Accepted) {
        MessageBox::information(this, fromGbk(check.title), fromGbk(check.message));
    } else {
        score_button_->setText(u"请稍等..."_s);
        ScoringInput input;
        input.surname = check.surname;
        input.given = check.given;
        input.year = score_year_->currentText().toInt();
        input.month = score_month_->currentText().toInt();
        input.day = score_day_->currentText().toInt();
        // Index 1 is a girl; any other index, including -1, gives a boy.
        input.sex = score_sex_->currentIndex() == 1 ? ChildSex::Girl : ChildSex::Boy;
        ScoreWindow::open(input, this);
    }
    score_button_->setText(u"名字评分"_s);
    score_button_->setEnabled(true);
}

void MainWindow::readEnglishName() {
    // An empty name does nothing, with no message.
    if (english_name_->text().isEmpty()) return;
    english_button_->setEnabled(false);
    // Blanks are removed before reading. An empty result means the name was refused.
    const auto reading = read_english_name(without_blanks(toGbk(english_name_->text())));
    if (!reading)
        MessageBox::information(this, u"提示"_s, u"您输入的英位名有误,请检查"_s);
    else
        MessageBox::information(this, fromGbk(english_name_title(*reading)),
                                fromGbk(english_name_message(*reading)));
    english_button_->setEnabled(true);
}

}  // namespace lancheng
