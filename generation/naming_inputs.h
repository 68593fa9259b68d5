#pragma once
// The naming inputs of the main window as one record: every generator, scorer and tool window
// reads it when it starts and keeps nothing of it beyond one run.
#include <string>

#include "birth/birth_info.h"
#include "generation/generation_char.h"

namespace lancheng {

struct NamingInputs {
    std::string surname;          // GBK, as typed in "姓式编辑框"
    bool male = true;             // "单选框男" / "单选框女"
    bool two_characters = false;  // the full name has two characters ("二字") or three
    BirthInfo birth;              // "组合框9" and the four birth lists, as shown
    GenerationCharSetting generation_char;

    // The birth list texts read as numbers (0 for "未知" or an empty list).
    int year() const;
    int month() const;
    int day() const;
    int hour() const;
    // Characters of the given name: 1 or 2.
    int given_length() const { return two_characters ? 1 : 2; }

    friend bool operator==(const NamingInputs&, const NamingInputs&) = default;
};

}  // namespace lancheng
