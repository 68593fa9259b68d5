#include "widgets/qt_chinese.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace lancheng {

bool installQtChinese() {
    static bool installed = false;
    if (installed) return true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // qtbase holds the widgets and the print dialogs; qt_ gathers every module's catalogue and
    // serves where qtbase alone is missing.
    for (const auto* catalogue : {"qtbase_zh_CN", "qt_zh_CN"}) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QString::fromLatin1(catalogue), folder) &&
            QCoreApplication::installTranslator(translator)) {
            installed = true;
            return true;
        }
        delete translator;
    }
    return false;
}

}  // namespace lancheng
