#include "widgets/text_file.h"

#include <QDesktopServices>
#include <QUrl>
#include <cstdlib>

#include "platform/launch.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

bool openTextFile(QWidget* parent, const std::string& path) {
    if (const char* editor = std::getenv("LANCHENG_EDITOR"); editor && *editor) {
        if (launch_first({editor}, {path_to_utf8(path)}).empty()) return true;
    }
    if (QDesktopServices::openUrl(QUrl::fromLocalFile(fromPath(path)))) return true;
    const std::string problem = launch_first(
        {"gedit", "gnome-text-editor", "mousepad", "kate", "pluma", "xed", "leafpad", "featherpad"},
        {path_to_utf8(path)});
    if (problem.empty()) return true;
    MessageBox::information(parent, u"提示"_s,
                            u"无法打开文件“%1”。\n%2"_s.arg(fromPath(path), fromGbk(problem)));
    return false;
}

}  // namespace lancheng
