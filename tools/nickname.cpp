/*
 * Builds and scores nickname lists for three patterns. generate_nicknames takes the shipped list
 * plus two candidates made from the formal given name, removes blanks and repeats, and keeps those
 * that match the pattern and do not appear in the exclusion text. score_nickname scores each one
 * against the surname's Kangxi strokes through the 81-number table. Rows are vectors in
 * NicknameColumn order, and sort_nicknames orders them by value and fills the number column last.
 */
#include "tools/nickname.h"

#include <unordered_set>

#include "chars/char_lookup.h"
#include "numerology/number_table.h"
#include "platform/data_access.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

std::vector<std::string_view> lines_of(std::string_view text) {
    std::vector<std::string_view> lines;
    // Lines are views into text. A trailing newline adds no empty last line, while empty lines
    // inside are kept: "a\r\nb\n" gives "a", "b".
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        lines.push_back(line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return lines;
}

}  // namespace

std::string_view nickname_type_caption(NicknameType type) {
    switch (type) {
        case NicknameType::doubled:
            return "【AA】型";
        case NicknameType::xiao:
            return "【小A】型";
        case NicknameType::er:
            return "【A儿】型";
    }
    // Reached only for a value outside the three enumerators.
    return {};
}

std::string_view nickname_list_text() {
    return embedded_data("tools/nicknames.txt");
}
std::string_view nickname_exclusion_text() {
    return embedded_data("tools/nickname_exclusions.txt");
}

int verdict_value(std::string_view v) {
    if (v == "大凶") return 1;
    if (v == "凶") return 2;
    if (v == "平") return 3;
    if (v == "半吉") return 4;
    if (v == "吉") return 5;
    if (v == "大吉") return 6;
    return 0;
}

int surname_nickname_strokes(std::string_view surname) {
    int sum = 0;
    const std::string cleaned = without_blanks(surname);  // the characters point into it
    for (std::string_view ch : gbk_chars(cleaned))
        if (ch.size() == 2) sum += lookup_kangxi_strokes(ch);
    return sum;
}

std::optional<std::vector<std::string>> score_nickname(std::string_view nickname,
                                                       int surname_strokes) {
    if (nickname.empty()) return std::nullopt;
    std::string readings, elements, strokes;
    int sum = 0;
    for (std::string_view ch : gbk_chars(nickname)) {
        // The list shows the reading with its tone mark, as every other list does.
        const std::string reading = ch.size() == 2 ? marked_pinyin_reading(ch, 1) : std::string();
        if (reading.empty()) return std::nullopt;
        readings += reading + " ";
        elements += lookup_element(ch, element_table());
        const int k = lookup_kangxi_strokes(ch);
        if (!strokes.empty()) strokes += "+";
        strokes += std::to_string(k);
        sum += k;
    }
    strokes += "=" + std::to_string(sum);
    // Example: characters of 8 and 8 strokes give "8+8=16", and with a 7-stroke surname the number
    // is 23, which is looked up in the table. Numbers outside 1..81 get the beyond-table text and
    // the verdict "无", whose value is 0.
    const int n = sum + surname_strokes;
    std::string evaluation, verdict;
    if (n >= 1 && n <= 81) {
        const NumberEntry e = read_number_entry(n);
        evaluation = short_text_list_form(e.short_text);
        verdict = e.verdict;
    } else {
        evaluation = std::string(kBeyondTableText);
        verdict = "无";
    }
    const int value = verdict_value(verdict);
    // Fields follow NicknameColumn order; the number column is left empty for sort_nicknames or
    // the caller to fill.
    return std::vector<std::string>{
        "",      std::string(nickname), readings, elements, strokes, evaluation,
        verdict, std::to_string(value)};
}

std::string formal_given_name(std::string_view formal, std::string_view surname) {
    std::string given = without_blanks(formal);
    const std::string s = without_blanks(surname);
    // The surname's blanks are removed too, so "欧 阳" still strips a leading "欧阳".
    if (!s.empty() && given.starts_with(s)) given.erase(0, s.size());
    return given;
}

std::vector<std::string> nickname_candidates(NicknameType type, std::string_view formal_given) {
    std::vector<std::string> out;
    for (std::string_view line : lines_of(nickname_list_text())) out.emplace_back(line);
    const auto chars = gbk_chars(formal_given);
    if (chars.empty()) return out;
    // A one-character given name yields the same nickname twice, and generate_nicknames drops the
    // repeat. An empty given name leaves only the list.
    for (std::string_view c : {chars.front(), chars.back()}) {
        const std::string a(c);
        switch (type) {
            case NicknameType::doubled:
                out.push_back(a + a);
                break;
            case NicknameType::xiao:
                out.push_back("小" + a);
                break;
            case NicknameType::er:
                out.push_back(a + "儿");
                break;
        }
    }
    return out;
}

bool matches_nickname_type(std::string_view nick, NicknameType type) {
    const auto chars = gbk_chars(nick);
    if (chars.empty()) return false;
    switch (type) {
        case NicknameType::doubled:
            // The doubled pattern needs exactly two equal double-byte characters; the other two
            // patterns check only the first or last character.
            return chars.size() == 2 && chars[0] == chars[1] && chars[0].size() == 2;
        case NicknameType::xiao:
            return chars.front() == "小";
        case NicknameType::er:
            return chars.back() == "儿";
    }
    return false;
}

bool excluded_nickname(std::string_view nick) {
    // This is a substring search, so a nickname is also excluded when it appears inside a longer
    // entry of the exclusion text.
    return !nick.empty() && gbk_find(nickname_exclusion_text(), nick) != std::string_view::npos;
}

void sort_nicknames(ReportList& list) {
    if (list.rows.empty()) return;
    // Values are single digits from 0 to 6, so text order matches numeric order.
    sort_report_list(list, kNickValueColumn, true, false, kSortText);
    // Numbers are given after sorting so they follow the displayed order, starting at 1.
    for (std::size_t i = 0; i < list.rows.size(); ++i)
        list.rows[i][kNickNumberColumn] = std::to_string(i + 1);
}

ReportList generate_nicknames(std::string_view surname, NicknameType type, std::string_view formal,
                              const std::function<void(std::size_t, std::size_t)>& progress,
                              const RunControl* control) {
    ReportList list;
    list.column_count = kNicknameColumnCount;
    const std::vector<std::string> candidates =
        nickname_candidates(type, formal_given_name(formal, surname));
    const int surname_strokes = surname_nickname_strokes(surname);
    std::unordered_set<std::string> handled;
    const std::size_t n = candidates.size();
    for (std::size_t i = 0; i < n; ++i) {
        // A stop breaks out of the loop, but the rows formed so far are still sorted and numbered.
        if (control && control->stop_requested()) break;
        // Progress is reported before the checks, so every candidate counts, whether skipped or
        // not.
        if (progress) progress(i + 1, n);
        const std::string nick = without_blanks(candidates[i]);
        // Repeats are recognised after blanks are removed, and the first occurrence decides.
        if (nick.empty() || !handled.insert(nick).second) continue;
        if (!matches_nickname_type(nick, type) || excluded_nickname(nick)) continue;
        if (auto row = score_nickname(nick, surname_strokes)) list.rows.push_back(std::move(*row));
    }
    sort_nicknames(list);
    return list;
}

ReportList custom_nickname_list(std::string_view surname, std::string_view nickname) {
    ReportList list;
    list.column_count = kNicknameColumnCount;
    // A custom nickname gets no pattern or exclusion check.
    if (auto row = score_nickname(without_blanks(nickname), surname_nickname_strokes(surname))) {
        (*row)[kNickNumberColumn] = "1";
        list.rows.push_back(std::move(*row));
    }
    return list;
}

std::string nickname_done_message(std::string_view surname) {
    const std::string s(surname);
    return "【宝宝姓氏】" + s +
           "；小名生成不分性别；注意：小名的数理评价与姓氏有关，同一小名，不同人使用，数理评价不同"
           "。"
           "本次生成的小名仅供【" +
           s + "】宝宝挑选。";
}

std::string nickname_custom_hint(std::string_view surname) {
    const std::string s(surname);
    return "本功能提供有关【" + s + "】宝宝小名的自定义测算，您可以输入任意小名测算凶吉！\r\n\r\n" +
           "注意，您输入的小名只能和【" + s +
           "】宝宝有关，如果不是此姓氏使用的小名，请在主界面上重设置姓氏！";
}

std::string nickname_custom_prompt(std::string_view surname) {
    return "请输入您要测算的有关【" + std::string(surname) + "】宝宝的小名";
}

}  // namespace lancheng
