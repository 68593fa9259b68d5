// The window tests share one program, test_ui. Each test file ends with
// LANCHENG_UI_TEST(ItsTestClass) instead of QTEST_MAIN, and runs as
//   test_ui <file name without .cpp> [QtTest arguments]
// with the same set-up QTEST_MAIN gives it: its own QApplication at 96 dpi.
#pragma once

#include <QtTest>

namespace lancheng::test {

using UiTestRun = int (*)(int argc, char** argv);

// Files the test under the stem of source_file; returns true so it can initialise a constant.
bool register_ui_test(const char* source_file, UiTestRun run);

}  // namespace lancheng::test

#define LANCHENG_UI_TEST(TestObject)                                           \
    namespace {                                                                \
    const bool ui_test_registered =                                            \
        lancheng::test::register_ui_test(__FILE__, [](int argc, char** argv) { \
            QT_PREPEND_NAMESPACE(QTest::Internal::callInitMain)<TestObject>(); \
            QTEST_MAIN_SETUP()                                                 \
            TestObject tc;                                                     \
            QTEST_SET_MAIN_SOURCE_PATH                                         \
            return QTest::qExec(&tc, argc, argv);                              \
        });                                                                    \
    }
