#pragma once
// Showing a text file the program wrote (a report's text form, an exported list).
#include <QString>
#include <string>

class QWidget;

namespace lancheng {

// Opens the file (a program path) with the configured editor (LANCHENG_EDITOR), else with the
// desktop's default program for text files, else with a text editor found on the machine.
// When none of them starts, one message box says so under the title "提示"; returns false then.
bool openTextFile(QWidget* parent, const std::string& path);
// The same without the box: empty when a program started, else what was missing.
QString tryOpenTextFile(const std::string& path);

}  // namespace lancheng
