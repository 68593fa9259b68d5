/*
 * Fills an embedded HTML template with the reading's dates, pillars and the Nayin of each of its
 * four pillars, and can save the result for the current reading into the data root.
 * nayin_page_html does all the filling; write_nayin_page only writes what it returns.
 */
#include "birth/nayin_page.h"

#include "base/data_directory.h"
#include "platform/data_access.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"

namespace lancheng {

std::string nayin_page_html(const BaziReading& r) {
    std::string page;
    // Every line break of the template is written as "\r\n".
    for (char c : embedded_data("birth/jzny_page.htm")) {
        if (c == '\n') page += '\r';
        page += c;
    }
    const std::string* values[] = {
        &r.solar_date_time, &r.lunar_date_time, &r.pillars_text, &r.lunar_year,
        &r.lunar_month,     &r.lunar_day,       &r.hour_branch,  &r.pillars.year,
        &r.pillars.month,   &r.pillars.day,     &r.pillars.hour,
    };
    // "{替换1}" is not part of "{替换10}": the closing brace keeps the placeholders apart.
    for (int i = 0; i < 11; ++i)
        page = gbk_replace_all(page, "{替换" + std::to_string(i + 1) + "}", *values[i]);
    // Placeholders are numbered from 1, so the text ending in "_1" takes r.nayin[0]; the three
    // names differ before the number, so none of them is replaced inside another.
    for (int i = 0; i < 4; ++i) {
        const std::string n = std::to_string(i + 1);
        page = gbk_replace_all(page, "纳音五行_诗_" + n, r.nayin[i].entry);
        page = gbk_replace_all(page, "纳音五行_详_字_" + n, r.nayin[i].element);
        page = gbk_replace_all(page, "纳音五行_详_" + n, r.nayin[i].name);
    }
    return page;
}

std::string write_nayin_page() {
    const std::string path = data_root() + std::string(kNayinPageName);
    // An empty path is the only sign that the file could not be written.
    return write_file(path, nayin_page_html(current_bazi_reading())) ? path : std::string();
}

}  // namespace lancheng
