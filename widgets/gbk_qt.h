#pragma once
// Core texts are GBK byte strings; Qt texts are QString. These are the only crossings.
#include <QString>
#include <string>
#include <string_view>

#include "platform/codepage.h"

namespace lancheng {

inline QString fromGbk(std::string_view gbk) {
    return QString::fromStdString(to_utf8(gbk));
}
inline std::string toGbk(const QString& text) {
    return to_gbk(text.toStdString());
}

// Program paths (GB18030, every character the file system holds) to and from Qt.
inline QString fromPath(std::string_view path) {
    return QString::fromStdString(path_to_utf8(path));
}
inline std::string toPath(const QString& path) {
    return utf8_to_path(path.toStdString());
}

}  // namespace lancheng
