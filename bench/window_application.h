#pragma once
// The application object of a window benchmark: one per process, with a home folder of its
// own (so the settings a window saves never reach the user's) and the offscreen platform when
// there is no display.
#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "widgets/font_setup.h"

inline QApplication& window_bench_application(const char* name) {
    static int argc = 1;
    static std::string program = name;
    static char* argv[] = {program.data(), nullptr};
    static QApplication* app = [] {
        std::string home = std::filesystem::temp_directory_path() / "lancheng-bench-XXXXXX";
        if (mkdtemp(home.data()) != nullptr) {
            setenv("HOME", home.c_str(), 1);
            setenv("XDG_DATA_HOME", (home + "/.local/share").c_str(), 1);
            setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        }
        if (!getenv("DISPLAY") && !getenv("WAYLAND_DISPLAY"))
            setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // The fonts as the program sets them up.
        lancheng::FontSetup fonts;
        auto* created = new QApplication(argc, argv);
        fonts.wait();
        return created;
    }();
    return *app;
}
