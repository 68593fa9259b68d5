/*
 * Tries to open a text file three ways in turn: the editor named in LANCHENG_EDITOR, the desktop
 * handler, then a fixed list of editors. An empty QString means one of them started. openTextFile
 * turns a non-empty result into a message box.
 */
#include "widgets/text_file.h"

#include <QDesktopServices>
#include <QUrl>
#include <cstdlib>

#include "platform/launch.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

QString tryOpenTextFile(const std::string& path) {
    // An unset or empty variable is skipped. A failed launch falls through to the next way.
    if (const char* editor = std::getenv("LANCHENG_EDITOR"); editor && *editor) {
        if (launch_first({editor}, {path_to_utf8(path)}).empty()) return {};
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(fromPath(path)))) return {};
    // The text from the last launch_first attempt becomes the reported problem.
    return fromGbk(launch_first(
        {"gedit", "gnome-text-editor", "mousepad", "kate", "pluma", "xed", "leafpad", "featherpad"},
        {path_to_utf8(path)}));
}

bool openTextFile(QWidget* parent, const std::string& path) {
    const QString problem = tryOpenTextFile(path);
    if (problem.isEmpty()) return true;
    MessageBox::information(parent, u"提示"_s,
                            u"无法打开文件“%1”。\n%2"_s.arg(fromPath(path), problem));
    return false;
}

}  // namespace lancheng
