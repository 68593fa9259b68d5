// The main of test_ui: runs the window test named by the first argument.
#include <cstdio>
#include <map>
#include <string>

#include "tests/support/ui_test.h"
#include "widgets/font_setup.h"

namespace lancheng::test {
namespace {

std::map<std::string, UiTestRun>& registry() {
    static std::map<std::string, UiTestRun> tests;
    return tests;
}

std::string stem(const std::string& path) {
    const auto slash = path.find_last_of('/');
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    const auto dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

bool register_ui_test(const char* source_file, UiTestRun run) {
    registry()[stem(source_file)] = run;
    return true;
}

}  // namespace lancheng::test

int main(int argc, char** argv) {
    // The windows are measured with the fonts the program sets up.
    lancheng::FontSetup fonts;
    fonts.wait();
    const auto& tests = lancheng::test::registry();
    const auto found = argc > 1 ? tests.find(argv[1]) : tests.end();
    if (found == tests.end()) {
        std::fprintf(stderr, "usage: %s TEST [QtTest arguments]\nTEST is one of:\n", argv[0]);
        for (const auto& entry : tests) std::fprintf(stderr, "  %s\n", entry.first.c_str());
        return 2;
    }
    // The test's name is not one of QtTest's arguments: drop it (argv[argc] stays null).
    for (int i = 1; i < argc; ++i) argv[i] = argv[i + 1];
    return found->second(argc - 1, argv);
}
