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

}  // namespace lancheng
