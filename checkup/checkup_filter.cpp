/*
 * Builds the row test that keeps a row only when the check-up of its name finds no warning, taking
 * the surname as the row's name minus the given name's trailing bytes.
 */
#include "checkup/checkup_filter.h"

namespace lancheng {

RowTest checkup_clean_row_test(ChildSex sex) {
    return [sex](const ResultRow& row, std::string_view given) {
        const std::string full = row.name();
        if (given.size() > full.size()) return false;
        const std::string_view name(full);
        return checkup_warning_count(name.substr(0, name.size() - given.size()), given, sex) == 0;
    };
}

}  // namespace lancheng
