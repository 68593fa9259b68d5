#pragma once
// The "体检" column that every list of generated names shows at its end: the number of check-up
// warnings of the listed name, coloured (green none, orange some, red when one is bad), with the
// findings as its tool tip. A list model keeps one CheckupColumn and asks it for the cells of
// its last column; counts are kept per name, so sorting and filtering ask only once a name.
#include <QString>
#include <QVariant>
#include <string>
#include <unordered_map>

#include "checkup/name_checkup.h"

namespace lancheng {

class CheckupColumn {
  public:
    // The column's header, "体检".
    static QString title();

    // The surname of the listed names (GBK) and the sex they were made for; forgets the counts.
    void setContext(const std::string& surname, ChildSex sex);

    // The cell of a full name (GBK) in a role: the count (DisplayRole, and EditRole as a number
    // for sorting), its colour (ForegroundRole), the findings (ToolTipRole), centred
    // (TextAlignmentRole); an empty QVariant for other roles.
    QVariant data(const std::string& full_name, int role) const;

    // Warnings of a full name; the "no warnings only" filter keeps names with none.
    int warnings(const std::string& full_name) const;
    bool clean(const std::string& full_name) const { return warnings(full_name) == 0; }

  private:
    struct Counted {
        int warnings = 0;
        bool bad = false;
    };
    const Counted& counted(const std::string& full_name) const;
    NameCheckup check(const std::string& full_name) const;

    std::string surname_;
    ChildSex sex_ = ChildSex::Unknown;
    mutable std::unordered_map<std::string, Counted> counts_;
};

}  // namespace lancheng
