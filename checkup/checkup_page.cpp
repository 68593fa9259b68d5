/*
 * Renders a NameCheckup as a GBK HTML page. The page has a table of the name's characters with
 * their readings and tones, then a coloured headline counting warnings and tips. One row per
 * finding follows in its severity's colour and words, then the optional birth note and a closing
 * note. Missing readings or tones show as "?", and the name, finding texts and note pass through
 * html_escaped.
 */
#include "checkup/checkup_page.h"

#include "chars/char_lookup.h"
#include "platform/gbk_text.h"

namespace lancheng {

std::string severity_colour(Severity severity) {
    switch (severity) {
        case Severity::Bad:
            return "#c62828";
        case Severity::Warn:
            return "#c77800";
        case Severity::Info:
            // Info leaves the switch to the same return as any unlisted value, the no-warning
            // colour.
            break;
    }
    return "#2e7d32";
}

std::string severity_words(Severity severity) {
    switch (severity) {
        case Severity::Bad:
            return "不宜";
        case Severity::Warn:
            return "注意";
        case Severity::Info:
            break;
    }
    return "提示";
}

std::string checkup_message_html(const std::string& message) {
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
           "</head><body><p>" +
           html_escaped(message) + "</p></body></html>";
}

std::string checkup_page_html(const NameCheckup& c, const std::string& birth_note) {
    const std::string full = c.surname + c.given;
    // The character count sets the number of columns, so readings or tones shorter than the name
    // give "?" cells instead of reading past their end.
    const auto chars = gbk_chars(full);
    std::string html =
        "<html lang=\"zh-cn\"><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
        "charset=gb2312\"><title>名字体检</title></head><body>";
    html += "<h2>" + html_escaped(full) + " 的名字体检</h2>";

    html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\"><tr><th>字</th>";
    for (std::string_view ch : chars)
        html += "<td align=\"center\"><b>" + html_escaped(ch) + "</b></td>";
    html += "</tr><tr><th>读音</th>";
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const std::string r = i < c.readings.size() ? c.readings[i] : std::string();
        html += "<td align=\"center\">" + (r.empty() ? std::string("?") : mark_tones(r)) + "</td>";
    }
    html += "</tr><tr><th>声调</th>";
    for (std::size_t i = 0; i < chars.size(); ++i) {
        // Tone '0' is the unknown-tone mark that check_name writes, shown as "?".
        const char t = i < c.tones.size() ? c.tones[i] : '0';
        html +=
            "<td align=\"center\">" + (t == '0' ? std::string("?") : std::string(1, t)) + "</td>";
    }
    html += "</tr></table>";

    const int warnings = c.warnings();
    // Every finding that is not Info counts as a warning, so tips are the rest; for example, 5
    // findings with 2 warnings give 3 tips.
    const int tips = static_cast<int>(c.findings.size()) - warnings;
    // "Nothing to note" only when nothing is shown below.
    std::string headline;
    if (warnings > 0)
        headline = "有 " + std::to_string(warnings) + " 处需要注意";
    else if (tips > 0)
        headline = "没有需要警告的问题，有 " + std::to_string(tips) + " 条提示供参考";
    else
        headline = "没有需要注意的问题";
    // The headline uses the Warn colour for any nonzero count, even when some findings are Bad.
    html += "<p><font color=\"" + severity_colour(warnings == 0 ? Severity::Info : Severity::Warn) +
            "\"><b>" + headline + "</b></font></p>";
    if (c.findings.empty()) {
        html += "<p>读音、谐音、用字都没有发现问题。</p>";
    } else {
        html += "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">";
        for (const Finding& f : c.findings) {
            html += "<tr><td><font color=\"" + severity_colour(f.severity) + "\"><b>" +
                    severity_words(f.severity) + "</b></font></td><td>" + html_escaped(f.text) +
                    "</td></tr>";
        }
        html += "</table>";
    }
    if (!birth_note.empty()) html += "<p>" + html_escaped(birth_note) + "</p>";
    html +=
        "<p><small>常用字依据《通用规范汉字表》（2013）；谐音词表、忌用字表为本软件自编。"
        "体检结果只供参考。</small></p></body></html>";
    return html;
}

}  // namespace lancheng
