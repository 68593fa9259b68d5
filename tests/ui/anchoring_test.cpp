/*
 * Checks that a control enrolled with enrol_anchor keeps its distances to the parent's edges as
 * the parent is resized. Each test builds a parent window and places a child, then enrols the
 * child before or after show. It then resizes the parent and compares the child's geometry or
 * inspects anchor_record_of. Re-enrolment replaces the kept record, while styles 0 and 8 and
 * parentless widgets enrol nothing. A deleted control must leave no record behind.
 */
#include "widgets/anchoring.h"

#include <QPushButton>
#include <QtTest>

#include "tests/support/ui_test.h"

using lancheng::enrol_anchor;

namespace {

// A window that counts the resize events that reach its own handler.
class CountingWindow : public QWidget {
  public:
    // resizes counts resizeEvent calls and others counts QEvent::User events, so a test can tell
    // that anchoring did not keep the window's own events from it.
    int resizes = 0;
    int others = 0;

  protected:
    void resizeEvent(QResizeEvent* e) override {
        ++resizes;
        QWidget::resizeEvent(e);
    }
    // Every event still goes on to QWidget::event after counting, which is what lets resize events
    // reach resizeEvent.
    bool event(QEvent* e) override {
        if (e->type() == QEvent::User) ++others;
        return QWidget::event(e);
    }
};

}  // namespace

class AnchoringTest : public QObject {
    Q_OBJECT
  private slots:
    void cornerControlFollowsAndWindowStillSeesItsEvents() {
        CountingWindow window;
        window.resize(400, 300);
        auto* button = new QPushButton(&window);
        button->setGeometry(300, 250, 80, 30);
        // Style 3 moves the button with the right and bottom edges: growing by 100 by 50 takes
        // (300,250) to (400,300), and the size stays 80 by 30.
        enrol_anchor(button, 3);
        window.show();
        // Read after show, so only resizes caused by the resize below are compared.
        const int before = window.resizes;
        window.resize(500, 350);
        QCOMPARE(button->geometry(), QRect(400, 300, 80, 30));
        QVERIFY(window.resizes > before);
        QEvent user(QEvent::User);  // sendEvent does not take ownership
        QCoreApplication::sendEvent(&window, &user);
        QCOMPARE(window.others, 1);
    }

    void reEnrolmentReplacesTheRecord() {
        QWidget window;
        window.resize(400, 300);
        auto* list = new QWidget(&window);
        list->setGeometry(10, 10, 100, 100);
        enrol_anchor(list, 1);
        // The second enrolment sees the new geometry and style 7; the record's right distance is
        // 400 − (20 + 50) = 330.
        list->setGeometry(20, 30, 50, 40);
        enrol_anchor(list, 7);
        window.show();
        const auto record = lancheng::anchor_record_of(list);
        QVERIFY(record);
        QCOMPARE(record->left, 20);
        QCOMPARE(record->top, 30);
        QCOMPARE(record->right, 330);
        QVERIFY(!record->flags.left && record->flags.top && record->flags.right &&
                !record->flags.bottom);
        window.resize(500, 100);
        // With top and right kept, x = 500 − 330 − 50 = 120 and y stays 30; the size is unchanged
        // even though the window's height shrank to 100.
        QCOMPARE(list->geometry(), QRect(120, 30, 50, 40));
    }

    void layoutsComeFromTheEnrolledValues() {
        QWidget window;
        window.resize(400, 300);
        auto* list = new QWidget(&window);
        list->setGeometry(8, 8, 384, 284);
        // Style 1 keeps all four distances, here 8 on each side of a 400 by 300 window.
        enrol_anchor(list, 1);
        window.show();
        window.resize(200, 100);
        // The width is 200 − 8 − 8 = 184 and the height is 100 − 8 − 8 = 84.
        QCOMPARE(list->geometry(), QRect(8, 8, 184, 84));
        window.resize(600, 500);
        window.resize(400, 300);
        // Growing and then shrinking back gives exactly the first geometry, so each layout is
        // worked out from the enrolled distances and not from the control's latest geometry.
        QCOMPARE(list->geometry(), QRect(8, 8, 384, 284));
    }

    void unknownStylesAndOrphansEnrolNothing() {
        QWidget window;
        auto* w = new QWidget(&window);
        enrol_anchor(w, 0);
        enrol_anchor(w, 8);
        // Neither style 0 nor style 8 makes a record.
        QVERIFY(!lancheng::anchor_record_of(w));
        QWidget orphan;
        // A widget without a parent has no edges to follow, so nothing is kept for it.
        enrol_anchor(&orphan, 1);
        QVERIFY(!lancheng::anchor_record_of(&orphan));
    }

    void aDestroyedControlLeavesNoRecord() {
        QWidget window;
        window.resize(400, 300);
        auto* w = new QWidget(&window);
        enrol_anchor(w, 1);
        window.show();
        delete w;
        // The record goes with the control, and the later resize must not reach it.
        QVERIFY(!lancheng::anchor_record_of(w));
        window.resize(500, 400);  // must not touch the deleted control
    }
};

LANCHENG_UI_TEST(AnchoringTest)
#include "anchoring_test.moc"
