/*
 * Produces the classic-mode name list. It fetches the name-list page once and keeps it in memory,
 * pulls out the given names under the query's category keys, shuffles each part with a
 * clock-seeded generator, and puts the surname in place of the placeholder. The result goes to a
 * per-query cache file, which later runs reuse while it still fits the page. It also builds the
 * page the local service answers from the shipped lists, and formats a list for display with the
 * generation character in place and lines wrapped to a pixel width. ClassicListState keeps the raw
 * names, the unwrapped shown names and the wrapped text for the main window.
 */
#include "generation/classic_list.h"

#include <algorithm>
#include <chrono>
#include <mutex>
#include <unordered_set>

#include "base/identity.h"
#include "base/vendor_service.h"
#include "base/working_files.h"
#include "platform/data_access.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

// Guards g_page, which stays empty until a fetch returns text; forget_classic_name_page empties it
// again.
std::mutex g_page_mutex;
std::string g_page;

std::string replace_double_spaces(std::string_view text) {
    std::string out(text);
    // Repeated until none are left, so that three spaces also become one.
    for (;;) {
        // Example: four spaces become two after the first pass and one after the second, and the
        // third pass changes nothing and returns.
        std::string next = gbk_replace_all(out, "  ", " ");
        if (next == out) return out;
        out = std::move(next);
    }
}

// Leading or trailing spaces leave empty items, which are dropped so that only names remain.
std::vector<std::string> split_names(std::string_view text) {
    std::vector<std::string> names;
    for (std::string& item : gbk_split(replace_double_spaces(text), " ")) {
        if (!item.empty()) names.push_back(std::move(item));
    }
    return names;
}

// Mixes the low and high 32 bits of the clock's tick count with one random_device value;
// produce_classic_list seeds a new generator for each category key.
std::mt19937 clock_seeded() {
    std::random_device device;
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq seed{static_cast<unsigned>(ticks), static_cast<unsigned>(ticks >> 32), device()};
    return std::mt19937(seed);
}

// The fetch runs outside the lock. A non-empty answer is kept for later calls; an empty one is
// returned without being kept, so the next call fetches again.
std::string held_page() {
    {
        std::lock_guard lock(g_page_mutex);
        if (!g_page.empty()) return g_page;
    }
    std::string page = fetch_url_bytes(classic_name_page_path());
    std::lock_guard lock(g_page_mutex);
    if (!page.empty()) g_page = page;
    return page;
}

}  // namespace

std::string classic_name_page_path() {
    return "/" + std::string(kBuildCode) + "/namefornewset.htm";
}

// The key counts the characters with the surname: "男2" selects the boys' list of one given
// character. Trailing line breaks are trimmed as for the other shipped lists.
std::string_view shipped_classic_list(std::string_view key) {
    std::string_view file;
    if (key == "男2")
        file = "generation/classic_boys_one.txt";
    else if (key == "女2")
        file = "generation/classic_girls_one.txt";
    else if (key == "男3")
        file = "generation/classic_boys_two.txt";
    else if (key == "女3")
        file = "generation/classic_girls_two.txt";
    else
        return {};
    std::string_view text = embedded_data(file);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

// Each section is the key, "{", the given names joined by "/", then "}". The placeholder surname
// is stripped so that category_names can add it back: 邹甲 and 邹乙 under 男2 give 男2{甲/乙}.
std::string shipped_classic_name_page() {
    std::string page = "<html><head><meta charset=\"gb2312\"></head><body>";
    auto section = [&page](std::string_view key, const std::vector<std::string>& names,
                           std::size_t from, std::size_t to) {
        page += key;
        page += '{';
        for (std::size_t i = from; i < to; ++i) {
            std::string_view name = names[i];
            if (name.starts_with(kPlaceholderSurname))
                name.remove_prefix(kPlaceholderSurname.size());
            if (i > from) page += '/';
            page += name;
        }
        page += '}';
    };
    for (std::string_view sex : {"男", "女"}) {
        const std::vector<std::string> one =
            split_names(shipped_classic_list(std::string(sex) + "2"));
        section(std::string(sex) + "2", one, 0, one.size());
        // The two-character lists are served in two parts, as the page has always carried them.
        const std::vector<std::string> two =
            split_names(shipped_classic_list(std::string(sex) + "3"));
        // The first part gets the extra name when the count is odd: 5 names split 3 and 2.
        const std::size_t half = (two.size() + 1) / 2;
        section(std::string(sex) + "3_1", two, 0, half);
        section(std::string(sex) + "3_2", two, half, two.size());
    }
    page += "</body></html>";
    return page;
}

std::vector<std::string> classic_category_keys(bool male, bool two_characters) {
    const std::string sex = male ? "男" : "女";
    if (two_characters) return {sex + "2"};
    return {sex + "3_1", sex + "3_2"};
}

// Each step draws a uniform index among the remaining names and removes that name, so every name
// appears once and n names use n draws. Empty input gives an empty string.
std::string shuffle_names(std::string_view names, std::mt19937& rng) {
    std::vector<std::string> items = split_names(names);
    std::string out;
    while (!items.empty()) {
        std::uniform_int_distribution<std::size_t> pick(0, items.size() - 1);
        const std::size_t i = pick(rng);
        out += items[i];
        out += "  ";
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return out;
}

namespace {

// The names of one category of the page ("邹" + given name), in page order; empty when the
// page lacks the category.
std::vector<std::string> category_names(std::string_view page, std::string_view key) {
    std::vector<std::string> names;
    const std::string opening = std::string(key) + "{";
    // Only the first occurrence of key + "{" is used, and the section ends at the next "}".
    const std::size_t at = gbk_find(page, opening);
    if (at == std::string_view::npos) return names;
    const std::size_t start = at + opening.size();
    const std::size_t end = gbk_find(page, "}", start);
    if (end == std::string_view::npos) return names;
    for (const std::string& item : gbk_split(page.substr(start, end - start), "/")) {
        // Empty items from doubled or edge slashes are skipped, and every name gets the
        // placeholder surname so that shuffling and cache checks see full names.
        if (!item.empty()) names.push_back(std::string(kPlaceholderSurname) + item);
    }
    return names;
}

// Whether a cache file's text can be the list of the query: names each followed by two
// spaces, every one the surname and the given name's characters; and, when the page is at
// hand, exactly the page's names of the query in some order. A truncated or overwritten cache
// fails and is made again.
bool cache_fits(std::string_view text, const ClassicQuery& query, std::string_view page) {
    // Every name in the list format ends with two spaces, so a text that does not end that way is
    // taken as cut short.
    if (text.empty() || !text.ends_with("  ")) return false;
    std::vector<std::string> names;
    // Dropping the final two spaces before splitting on two spaces leaves exactly one item per
    // name.
    for (std::string& item : gbk_split(text.substr(0, text.size() - 2), "  ")) {
        names.push_back(std::move(item));
    }
    // Each name must have one given character for a two-character name and two for a
    // three-character one, each of two bytes: for a two-character query, 王 + 明 passes and 王 + 明亮
    // fails.
    const std::size_t given = query.two_characters ? 1 : 2;
    for (const std::string& name : names) {
        if (!name.starts_with(query.surname)) return false;
        const std::vector<std::string_view> chars =
            gbk_chars(std::string_view(name).substr(query.surname.size()));
        if (chars.size() != given) return false;
        for (std::string_view ch : chars)
            if (ch.size() != 2) return false;
    }
    // Without a usable page only the shape of the text is checked.
    if (page.empty()) return true;
    std::vector<std::string> expected;
    for (const std::string& key : classic_category_keys(query.male, query.two_characters)) {
        for (const std::string& name : category_names(page, key))
            expected.push_back(gbk_replace_all(name, kPlaceholderSurname, query.surname));
    }
    // Both sides are sorted, so any shuffle of the page's names fits, while a missing, extra or
    // changed name fails.
    std::sort(names.begin(), names.end());
    std::sort(expected.begin(), expected.end());
    return names == expected;
}

}  // namespace

// Names are joined by single spaces, which shuffle_names accepts. A missing or empty category
// returns empty without drawing from rng.
std::string extract_and_shuffle(std::string_view page, std::string_view key, std::mt19937& rng) {
    std::string names;
    for (const std::string& name : category_names(page, key)) {
        names += name;
        names += ' ';
    }
    if (names.empty()) return {};
    return shuffle_names(names, rng);
}

ClassicListResult produce_classic_list(const ClassicQuery& query) {
    ClassicListResult result;
    const std::string cache = classic_cache_path(query.surname, query.male, query.two_characters,
                                                 query.year, query.month, query.day, query.hour);
    const std::string page = held_page();
    // A page without 男 cannot hold any category key, so it is treated like a failed fetch.
    const bool page_usable = !page.empty() && gbk_find(page, "男") != std::string_view::npos;
    // The cache is tried first, so a fitting cache is used even when the page is not usable; in
    // that case it only needs the right shape.
    if (file_exists(cache) && read_file(cache, result.text) &&
        cache_fits(result.text, query, page_usable ? page : std::string_view())) {
        result.from_cache = true;
        return result;
    }
    // Clears whatever the read of an unfitting cache left behind.
    result.text.clear();
    if (!page_usable) {
        result.failed = true;
        return result;
    }
    std::string list;
    for (const std::string& key : classic_category_keys(query.male, query.two_characters)) {
        std::mt19937 rng = clock_seeded();
        const std::string part = extract_and_shuffle(page, key, rng);
        // Any empty category fails the whole query, so a three-character list is never built or
        // written from only one of its two parts.
        if (part.empty()) {
            result.failed = true;
            return result;
        }
        list += part;
    }
    // The surname is put in after shuffling, and the cache is written only for a non-empty list.
    result.text = gbk_replace_all(list, kPlaceholderSurname, query.surname);
    if (!result.text.empty()) write_file(cache, result.text);
    return result;
}

void forget_classic_name_page() {
    std::lock_guard lock(g_page_mutex);
    g_page.clear();
}

// Example: "王明  王亮  " becomes "王明 王亮 ". This is a single pass, so four spaces become two.
std::string classic_names_from_shown(std::string_view shown) {
    return gbk_replace_all(shown, "  ", " ");
}

std::vector<std::string> place_generation_char(std::vector<std::string> names,
                                               const GenerationCharSetting& setting,
                                               bool three_characters) {
    // Position 0 also covers two-character names and an empty character, and those names are
    // returned unchanged.
    const int position = generation_char_position(setting, three_characters);
    if (position == 0) return names;
    std::vector<std::string> replaced;
    std::unordered_set<std::string> seen;
    for (const std::string& name : names) {
        std::vector<std::string_view> chars = gbk_chars(name);
        // Counted from the end, so that a compound surname keeps both its characters.
        const std::size_t back = position == 2 ? 2 : 1;
        std::string result;
        for (std::size_t i = 0; i < chars.size(); ++i) {
            // Position 2 replaces the second-to-last character and position 3 the last: 王明亮 with 玉
            // becomes 王玉亮 at 2 and 王明玉 at 3. A name with fewer characters than back is kept
            // unchanged.
            if (chars.size() >= back && i == chars.size() - back)
                result += setting.character;
            else
                result += chars[i];
        }
        // A name equal to an earlier one is dropped, so the first keeps its place in list order.
        if (!seen.insert(result).second) continue;
        replaced.push_back(std::move(result));
    }
    return replaced;
}

std::string wrap_classic_names(std::string_view names_text, const GenerationCharSetting& setting,
                               bool three_characters, int width_pixels) {
    const std::vector<std::string> names =
        place_generation_char(split_names(names_text), setting, three_characters);
    std::string out;
    if (names.empty()) return out;
    // Every name's width is estimated from the first name's character count; c + 1 characters at
    // 13 pixels each stand for one name with its spacing.
    const int c = static_cast<int>(gbk_char_count(names.front()));
    int on_line = 0;
    for (const std::string& name : names) {
        out += name;
        out += "  ";
        ++on_line;
        // The break goes after the name that pushes the line past the width less 10 pixels.
        // Example: width 200 and c = 3 give 200 - 156 - 10 = 34 after three names and -18 after
        // four, so the line breaks after the fourth name. Width 1 puts every name on its own line.
        if (width_pixels - (c + 1) * on_line * 13 - 10 < 0) {
            out += "\r\n";
            on_line = 0;
        }
    }
    return out;
}

const std::string& ClassicListState::show_classic_list(const GenerationCharSetting& setting,
                                                       bool three_characters, int width_pixels) {
    // names_ is first reduced to single spaces. shown_names_ is then rebuilt with the generation
    // character in place and one space after each name, and shown_ holds the wrapped form of the
    // same names.
    names_ = classic_names_from_shown(names_);
    shown_ = wrap_classic_names(names_, setting, three_characters, width_pixels);
    shown_names_.clear();
    for (const std::string& name :
         place_generation_char(split_names(names_), setting, three_characters))
        shown_names_ += name + " ";
    return shown_;
}

}  // namespace lancheng
