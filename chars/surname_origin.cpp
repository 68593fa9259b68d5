/*
 * Loads the surname origin table from embedded data once, and answers each lookup by scanning it
 * in table order.
 */
#include "chars/surname_origin.h"

#include "platform/data_access.h"
#include "platform/gbk_text.h"

namespace lancheng {

const std::vector<SurnameOrigin>& surname_origins() {
    // Lines are "surname|origin|seats|bearers", with a trailing CR removed. A line is skipped when
    // it has no surname, no origin, or a surname starting with "#". Missing trailing fields become
    // empty.
    static const std::vector<SurnameOrigin> table = [] {
        std::vector<SurnameOrigin> rows;
        for (const std::string& line :
             gbk_split(embedded_data("chars/surname_origins.txt"), "\n")) {
            std::string text = line;
            if (!text.empty() && text.back() == '\r') text.pop_back();
            const std::vector<std::string> f = gbk_split(text, "|");
            if (f.size() < 2 || f[0].empty() || f[0].starts_with("#") || f[1].empty()) continue;
            rows.push_back({f[0], f[1], f.size() > 2 ? f[2] : "", f.size() > 3 ? f[3] : ""});
        }
        return rows;
    }();
    return table;
}

const SurnameOrigin& surname_origin(std::string_view surname) {
    static const SurnameOrigin none;
    // For a repeated surname the first row wins. An unlisted surname gets the shared empty row,
    // whose empty() is true.
    for (const SurnameOrigin& row : surname_origins())
        if (row.surname == surname) return row;
    return none;
}

}  // namespace lancheng
