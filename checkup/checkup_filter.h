#pragma once
// The "no warnings only" filter of the lists of names, as a row test of the result list.
#include "checkup/name_checkup.h"
#include "generation/result_list.h"

namespace lancheng {

// Keeps the rows whose name has no check-up warning (the surname is the part of the row's name
// before the given name that filter_result_list hands over).
RowTest checkup_clean_row_test(ChildSex sex);

// ChildSex of the main window's sex choice.
inline ChildSex child_sex(bool male) {
    return male ? ChildSex::Boy : ChildSex::Girl;
}

}  // namespace lancheng
