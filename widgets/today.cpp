/*
 * A default QDate is invalid, so today() uses the clock until setToday gets a valid day.
 */
#include "widgets/today.h"

namespace lancheng {
namespace {
QDate g_today;
}

QDate today() {
    return g_today.isValid() ? g_today : QDate::currentDate();
}

void setToday(const QDate& day) {
    g_today = day;
}

}  // namespace lancheng
