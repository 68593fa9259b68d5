#include "widgets/checkup_column.h"

#include <QColor>
#include <algorithm>

#include "checkup/checkup_page.h"
#include "widgets/gbk_qt.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

QString CheckupColumn::title() {
    return u"体检"_s;
}

void CheckupColumn::setContext(const std::string& surname, ChildSex sex) {
    surname_ = surname;
    sex_ = sex;
    counts_.clear();
}

NameCheckup CheckupColumn::check(const std::string& full_name) const {
    CheckupOptions options;
    options.sex = sex_;
    // A name of the list starts with the list's surname; any other is split by itself.
    if (!surname_.empty() && full_name.size() > surname_.size() && full_name.starts_with(surname_))
        return check_name(surname_, std::string_view(full_name).substr(surname_.size()), options);
    return check_full_name(full_name, options);
}

const CheckupColumn::Counted& CheckupColumn::counted(const std::string& full_name) const {
    auto it = counts_.find(full_name);
    if (it != counts_.end()) return it->second;
    const NameCheckup c = check(full_name);
    Counted counted{c.warnings(),
                    std::any_of(c.findings.begin(), c.findings.end(),
                                [](const Finding& f) { return f.severity == Severity::Bad; })};
    return counts_.emplace(full_name, counted).first->second;
}

int CheckupColumn::warnings(const std::string& full_name) const {
    return counted(full_name).warnings;
}

QVariant CheckupColumn::data(const std::string& full_name, int role) const {
    switch (role) {
        case Qt::DisplayRole:
            return QString::number(counted(full_name).warnings);
        case Qt::EditRole:
            return counted(full_name).warnings;
        case Qt::TextAlignmentRole:
            return int(Qt::AlignCenter);
        case Qt::ForegroundRole: {
            const Counted& c = counted(full_name);
            const Severity s = c.bad ? Severity::Bad : c.warnings ? Severity::Warn : Severity::Info;
            return QColor(QString::fromLatin1(severity_colour(s)));
        }
        case Qt::ToolTipRole: {
            const NameCheckup c = check(full_name);
            if (c.findings.empty()) return u"名字体检没有发现问题"_s;
            QStringList lines;
            for (const Finding& f : c.findings)
                lines << fromGbk(severity_words(f.severity)) + u"："_s + fromGbk(f.text);
            return lines.join(u'\n');
        }
        default:
            return {};
    }
}

}  // namespace lancheng
