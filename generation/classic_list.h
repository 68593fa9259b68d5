#pragma once
// The classic mode: curated lists of good names per sex and name length, shuffled once per
// query and kept in a cache file so the same query always shows the same order.
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "generation/generation_char.h"

namespace lancheng {

// The surname every list item carries in place of the user's surname.
inline constexpr std::string_view kPlaceholderSurname = "邹";

// Message and title when the name-list page cannot be had.
inline constexpr std::string_view kClassicFailureMessage = "请检查您的网络,或将防火墙设置到例外";
inline constexpr std::string_view kClassicFailureTitle = "初始化网络数据失败";

// The request path of the name-list page: "/" + build code + "/namefornewset.htm".
inline constexpr std::string_view kClassicNamePagePath = "/P20111229/namefornewset.htm";
std::string classic_name_page_path();

// The page the local service answers: per key, the key, "{", the given names separated by
// "/", "}", built from the shipped lists.
std::string shipped_classic_name_page();

// The shipped list of a key in display form ("男2", "女2", "男3" or "女3"); empty otherwise.
std::string_view shipped_classic_list(std::string_view key);

// The keys of a category in order: "男2"/"女2" for one given character, "男3_1" then "男3_2"
// (or "女3_...") for two.
std::vector<std::string> classic_category_keys(bool male, bool two_characters);

// The names of one key of the page as "邹" + given name, shuffled, each followed by two spaces;
// empty when the key or its names are missing.
std::string extract_and_shuffle(std::string_view page, std::string_view key, std::mt19937& rng);

// Shuffles a list of names separated by single or double spaces; each name is followed by two
// spaces in the result.
std::string shuffle_names(std::string_view names, std::mt19937& rng);

struct ClassicQuery {
    std::string surname;
    bool male = true;
    bool two_characters = true;
    std::string year, month, day, hour;  // texts of the birth lists
};

struct ClassicListResult {
    std::string text;     // full names, each followed by two spaces (empty after a failure)
    bool failed = false;  // show kClassicFailureMessage titled kClassicFailureTitle
    bool from_cache = false;
};

// The list for a query: the cache file when it exists; otherwise the name-list page (fetched
// once per process while it answers), extracted, shuffled, with "邹" replaced by the surname,
// and written to the cache when not empty.
ClassicListResult produce_classic_list(const ClassicQuery& query);

// Drops the held name-list page so that the next run fetches it again.
void forget_classic_name_page();

// The names of a shown list: double spaces become single ones.
std::string classic_names_from_shown(std::string_view shown);

// The display text of the classic names: the generation character put in place (names that
// become equal are listed once) and lines wrapped to the box width in pixels.
std::string wrap_classic_names(std::string_view names_text, const GenerationCharSetting& setting,
                               bool three_characters, int width_pixels);

// The names with the generation character put in place; names that become equal are listed
// once. Without a character in force the names stay as they are.
std::vector<std::string> place_generation_char(std::vector<std::string> names,
                                               const GenerationCharSetting& setting,
                                               bool three_characters);

// What the main window keeps of the classic list. The classic filter replaces the names and
// shows them again; the filter and the print window read them as shown.
class ClassicListState {
  public:
    // The names as produced or filtered, before the generation character is put in.
    const std::string& classic_names_text() const { return names_; }
    void set_classic_names_text(std::string names) {
        names_ = std::move(names);
        shown_names_ = classic_names_from_shown(names_);
    }
    // The names as the box shows them (the generation character in place), each followed by one
    // space and without line breaks: what the filter tests and the print window prints.
    const std::string& shown_names() const { return shown_names_; }
    // Wraps the names for a box of the given width; the result is what classic_list_text()
    // answers until the next call.
    const std::string& show_classic_list(const GenerationCharSetting& setting,
                                         bool three_characters, int width_pixels);
    const std::string& classic_list_text() const { return shown_; }

  private:
    std::string names_;
    std::string shown_names_;
    std::string shown_;
};

}  // namespace lancheng
