#pragma once
// The naming inputs of the main window as one record: every generator, scorer and tool window
// reads it when it starts and keeps nothing of it beyond one run.
#include <string>

#include "birth/birth_info.h"
#include "generation/classic_list.h"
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
    // The birth hour 0-23 of a birthday; -1 when it is "未知", the birth is a due date (which
    // has no hour) or unknown, or the text is not an hour.
    int known_hour() const;
    // Characters of the given name: 1 or 2.
    int given_length() const { return two_characters ? 1 : 2; }

    friend bool operator==(const NamingInputs&, const NamingInputs&) = default;
};

// What the inputs ask of each consumer.
// The query a high-score run belongs to: a paused run continues only under the same one.
std::string query_signature(const NamingInputs& inputs);
// The result store of the inputs' query (base/working_files.h names the file).
std::string result_store_path(const NamingInputs& inputs);
ClassicQuery classic_query(const NamingInputs& inputs);
// The generation-character position in force for these inputs (0, 2 or 3).
int generation_char_position(const NamingInputs& inputs);
// True for "三字" without a generation character: the runs whose rows the store keeps.
bool run_is_stored(const NamingInputs& inputs);

}  // namespace lancheng
