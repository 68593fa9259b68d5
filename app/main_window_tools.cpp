// The fun-tools page: the stroke query.
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "app/main_window.h"
#include "chars/stroke_query.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

void MainWindow::runStrokeQuery() {
    const StrokeQueryResult result = stroke_query(toGbk(stroke_input_->text()));
    // A non-empty message means the query was refused. Focus returns to the input, and the output
    // is left as it was.
    if (!result.message.empty()) {
        MessageBox::information(this, u"提示"_s, fromGbk(result.message));
        stroke_input_->setFocus();
        return;
    }
    stroke_button_->setEnabled(false);
    stroke_output_->clear();
    stroke_output_->setPlainText(fromGbk(result.output));
    stroke_button_->setEnabled(true);
}

}  // namespace lancheng
