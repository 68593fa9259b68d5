// Qt's own texts in Chinese: the buttons of the program's message boxes, the icon of a hint, the
// context menu of an edit box.
#include "widgets/qt_chinese.h"

#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

#include "tests/support/ui_test.h"
#include "widgets/hint_box.h"
#include "widgets/message_box.h"

using lancheng::MessageBox;
using namespace Qt::Literals::StringLiterals;

namespace {

// A button's text without its mnemonic: "是(&Y)" -> "是".
QString plain(QString text) {
    text.remove(QRegularExpression(u"\\(&.\\)"_s));
    text.remove(u'&');
    return text.trimmed();
}

// Runs ask while a timer reads the box it shows and presses the button `press`.
struct SeenBox {
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QStringList buttons;
};
template <typename Ask>
SeenBox answerShownBox(QMessageBox::StandardButton press, Ask ask) {
    SeenBox seen;
    QTimer poll;
    poll.setInterval(20);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !seen.buttons.isEmpty()) return;
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons()) seen.buttons << plain(b->text());
        seen.buttons.sort();
        box->button(press)->click();
    });
    poll.start();
    ask();
    poll.stop();
    return seen;
}

}  // namespace

class QtChineseTest : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { QVERIFY(lancheng::installQtChinese()); }

    void messageBoxesAnswerInChinese() {
        bool answer = false;
        const SeenBox question = answerShownBox(QMessageBox::Yes, [&] {
            answer = MessageBox::question(nullptr, u"询问"_s, u"继续吗？"_s);
        });
        QVERIFY(answer);
        QCOMPARE(question.buttons, (QStringList{u"否"_s, u"是"_s}));
        QCOMPARE(question.icon, QMessageBox::Question);

        const SeenBox no = answerShownBox(QMessageBox::No, [&] {
            answer = MessageBox::question(nullptr, u"询问"_s, u"继续吗？"_s);
        });
        QVERIFY(!answer);
        QCOMPARE(no.buttons, question.buttons);

        const SeenBox information = answerShownBox(
            QMessageBox::Ok, [] { MessageBox::information(nullptr, u"提示"_s, u"完成"_s); });
        QCOMPARE(information.buttons, QStringList{u"确定"_s});
        QCOMPARE(information.icon, QMessageBox::Information);

        // The hints that ask the user to think again carry the question mark.
        const SeenBox hint = answerShownBox(
            QMessageBox::Ok, [] { lancheng::showHint(nullptr, u"提示信息"_s, u"提示:二字名"_s); });
        QCOMPARE(hint.buttons, QStringList{u"确定"_s});
        QCOMPARE(hint.icon, QMessageBox::Question);
    }

    void editBoxMenuIsChinese() {
        QLineEdit edit(u"王小明"_s);
        std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
        QStringList items;
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) items << plain(a->text().section(u'\t', 0, 0));
        for (const QString& expected : {u"撤消"_s, u"复制"_s, u"粘贴"_s, u"全选"_s})
            QVERIFY2(items.contains(expected), qPrintable(items.join(u' ')));
    }
};

LANCHENG_UI_TEST(QtChineseTest)
#include "qt_chinese_test.moc"
