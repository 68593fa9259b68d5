#pragma once
// The name check-up: how a full name sounds (tones, polyphones, alliteration, rhyme, repeated
// syllables), what it can be misheard as (our list of ill-meaning and laughable words), which of
// its characters are rare, hard to write, avoided, of ill meaning or used for the other sex, and
// which lacking elements of the Eight Characters its given name supplies. Texts in and out are GBK.
// All functions are safe to call from any thread; the tables are built once on first use.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "birth/birth_info.h"

namespace lancheng {

enum class Severity { Info, Warn, Bad };

// "info", "warn" or "bad".
std::string_view severity_name(Severity severity);

enum class ChildSex { Unknown, Boy, Girl };

struct Finding {
    std::string code;  // "homophone", "same-tone", ... (ASCII)
    Severity severity = Severity::Info;
    std::string text;  // one Chinese sentence

    bool operator==(const Finding&) const = default;
};

struct CheckupOptions {
    ChildSex sex = ChildSex::Unknown;
    bool birth_known = false;
    std::string lacking;  // the elements the Eight Characters lack, in the order 金木水火土
};

// Fills the birth part of options from a birth; false (options unchanged) when the birth is not
// a real date-time.
bool set_checkup_birth(CheckupOptions& options, const BirthInfo& birth);

struct NameCheckup {
    std::string surname, given;
    std::vector<std::string> readings;  // per character the reading used, "zhang1"; "" unknown
    std::string tones;                  // one digit per character, "0" when unknown
    std::vector<Finding> findings;      // sound, homophones, characters, elements
    std::string supplies;  // lacking elements the given name supplies (金木水火土 order)

    // Findings of severity warn or bad.
    int warnings() const;
    bool has(std::string_view code) const;
};

// Surname and given name of a full name: a listed compound surname when the name has three or
// more characters and starts with one, otherwise the first character.
std::pair<std::string, std::string> split_full_name(std::string_view full_name);

// Why a full name cannot be checked (GBK message), or empty: it must have two to four characters,
// all of them Chinese characters.
std::string checkup_name_problem(std::string_view full_name);

NameCheckup check_name(std::string_view surname, std::string_view given,
                       const CheckupOptions& options = {});
NameCheckup check_full_name(std::string_view full_name, const CheckupOptions& options = {});

// The number of warnings of a listed name (what the lists' "体检" column shows).
int checkup_warning_count(std::string_view surname, std::string_view given, ChildSex sex);

// Sizes of the loaded lists, for the notes and the tests.
struct CheckupListSizes {
    int words = 0;          // homophone words
    int avoided = 0;        // avoided characters
    int common_level1 = 0;  // characters of the common-character standard, level 1
    int common_level2 = 0;  // level 2
    int common_level3 = 0;  // level 3
    int surname_readings = 0;
};
CheckupListSizes checkup_list_sizes();

}  // namespace lancheng
