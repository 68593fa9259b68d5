#pragma once
// "Today" for every window that fills a date from it; tests set a fixed day.
#include <QDate>

namespace lancheng {

// The date set by setToday, or the real date when none (or an invalid one) is set.
QDate today();
void setToday(const QDate& day);

}  // namespace lancheng
