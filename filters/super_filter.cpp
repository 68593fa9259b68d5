/*
 * Enumerates surname + c1 + c2 over a character pool and keeps each name whose elements, grid
 * numbers and three talents meet the chosen lists. It also obtains the pool and the element
 * container, either from texts the caller holds or from the vendor service. run_super_filter first
 * turns all lists and per-character lookups into arrays and sets. Its nested loop then only
 * combines them, and it reports found rows in one batch per first character. fetch_super_pool
 * keeps the fetched pool page in a mutex-guarded static shared by all callers. SuperElements
 * decides whether element lookups use the character index or the container's own section.
 */
#include "filters/super_filter.h"

#include <array>
#include <mutex>

#include "base/vendor_service.h"
#include "chars/char_lookup.h"
#include "chars/char_tables.h"
#include "generation/allowed_lists.h"
#include "platform/data_access.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

// Element index (金木水火土 order) of a grid number by its last digit: 1,2 木; 3,4 火; 5,6 土;
// 7,8 金; 9,0 水.
constexpr std::array<int, 10> kDigitElement = {2, 1, 1, 3, 3, 4, 4, 0, 0, 2};

// The element comes from the last digit: 23 → 3 → index 3 (火), and 10 → 0 → index 2 (水). A
// negative number gives -1, meaning no element.
int number_element(int n) {
    return n < 0 ? -1 : kDigitElement[static_cast<std::size_t>(n % 10)];
}

// An unknown element (-1) adds no bit, so it never satisfies a required element and never hits a
// forbidden one. Element 3 gives bit 8.
unsigned bit_of(int element) {
    return element >= 0 ? 1U << element : 0U;
}

// Index -1 shows as "未".
std::string element_text(int index) {
    return index >= 0 ? std::string(kElementNames[index]) : std::string("未");
}

// A page or container text counts as usable only when it contains "男". Empty or unusable fetches
// fail this test.
bool contains_male(std::string_view text) {
    return gbk_find(text, "男") != std::string_view::npos;
}

}  // namespace

// Gives "1,2,...,81" with no trailing comma, unlike kDefaultGridList.
std::string default_heaven_list() {
    std::string out;
    for (int n = 1; n <= 81; ++n) out += (n > 1 ? "," : "") + std::to_string(n);
    return out;
}

std::string_view shipped_super_pool_page() {
    return embedded_data("filters/super_pools.txt");
}

std::string_view shipped_element_container() {
    return table_container();
}

// For example, the page "男{a/b//c}女{d}" with key "男" gives {"a", "b", "c"}, and the same page with
// key "女" gives {"d"}.
std::vector<std::string> super_pool_section(std::string_view page, std::string_view key) {
    std::vector<std::string> items;
    const std::string open = std::string(key) + "{";
    const std::size_t at = gbk_find(page, open);
    if (at == std::string_view::npos) return items;
    const std::size_t from = at + open.size();
    const std::size_t end = gbk_find(page, "}", from);
    if (end == std::string_view::npos) return items;
    for (std::string& item : gbk_split(page.substr(from, end - from), "/"))
        if (!item.empty()) items.push_back(std::move(item));
    return items;
}

// When the container's section equals the shipped element table, lookups go to the character index
// instead of searching the section text.
SuperElements::SuperElements(std::string_view container)
    : section_(container_section(container, "汉字五行属性")) {
    shipped_ = section_ == element_table();
}

// Without a section, element_index alone decides, so only the five element characters have an
// element.
std::string SuperElements::element(std::string_view ch) const {
    if (section_.empty()) return element_text(element_index(ch));
    return shipped_ ? lookup_element(ch) : lookup_element(ch, section_);
}

SuperOutcome run_super_filter(const SuperConditions& c, const std::vector<std::string>& pool,
                              const SuperElements& elements, RunControl& control,
                              SuperReporter& reporter) {
    SuperOutcome out;
    const std::int64_t n = static_cast<std::int64_t>(pool.size());
    // The total is computed in 64 bits, so a pool of 50,000 items gives 2,500,000,000 candidates
    // without overflow.
    out.total = n * n;

    // Everything the inner loop needs is looked up once: the lists as sets, each pool
    // character's Kangxi count and element, the surname's counts and element.
    const NumberSet person(c.person_list), earth(c.earth_list), outer(c.outer_list),
        total(c.total_list);
    const TalentSet talents(c.talent_list);
    std::vector<int> surname_strokes;
    for (std::string_view ch : gbk_chars(c.surname))
        surname_strokes.push_back(lookup_kangxi_strokes(ch));
    if (surname_strokes.size() > 2) surname_strokes.clear();  // counts 0, as the grids do
    // The surname's element counts for the required and forbidden tests, as the group captions
    // "(含姓)" say.
    const int es = element_index(elements.element(c.surname));
    std::vector<int> strokes(pool.size()), element(pool.size());
    std::vector<char> single(pool.size());
    for (std::size_t i = 0; i < pool.size(); ++i) {
        // Items of more than one character get 0 strokes here. Any pair containing one takes the
        // compute_five_grids path below.
        single[i] = gbk_char_count(pool[i]) == 1;
        strokes[i] = single[i] ? lookup_kangxi_strokes(pool[i]) : 0;
        element[i] = element_index(elements.element(pool[i]));
    }
    // A group that is switched off contributes an empty mask, so the test below always passes for
    // it.
    const unsigned required = c.required_on ? c.required.bits() : 0U;
    const unsigned forbidden = c.forbidden_on ? c.forbidden.bits() : 0U;

    std::vector<SuperRow> batch;
    for (std::size_t i = 0; i < pool.size(); ++i) {
        for (std::size_t j = 0; j < pool.size(); ++j) {
            // Checked before every candidate. When the control is not running and
            // wait_while_paused returns false, the partial batch and a last progress report are
            // still sent, so the window holds every row found so far.
            if (!control.running() && !control.wait_while_paused()) {
                out.stopped = true;
                if (!batch.empty()) reporter.rows(std::move(batch));
                reporter.progress(out.tried, out.total, out.found);
                return out;
            }
            ++out.tried;
            const int e1 = element[i], e2 = element[j];
            if (c.second_on && !c.second.has(e1)) continue;
            if (c.third_on && !c.third.has(e2)) continue;
            const unsigned present = bit_of(es) | bit_of(e1) | bit_of(e2);
            // Every required element must be among the surname's, c1's and c2's elements, and no
            // forbidden one may be. For example, with 火 required (mask 8) and present elements 木
            // and 水 (mask 6), 8 & ~6 is nonzero and the name is skipped.
            if ((required & ~present) != 0 || (forbidden & present) != 0) continue;
            const int given[2] = {strokes[i], strokes[j]};
            // A server's pool may hold longer items; the grids then see the whole given name.
            const FiveGrids g = single[i] && single[j]
                                    ? five_grids_from_strokes(surname_strokes, given)
                                    : compute_five_grids(c.surname, pool[i] + pool[j]);
            // The heaven number is not tested, only used below for the talents.
            if (!person.contains(g.person) || !earth.contains(g.earth) ||
                !outer.contains(g.outer) || !total.contains(g.total))
                continue;
            const int h = number_element(g.heaven), p = number_element(g.person),
                      e = number_element(g.earth);
            // The three talents are coded in base 5 as heaven·25 + person·5 + earth. For example
            // 土, 木, 木 (4, 1, 1) gives 100 + 5 + 1 = 106. Any grid with no element skips the name.
            if (h < 0 || p < 0 || e < 0 || !talents.contains(h * 25 + p * 5 + e)) continue;
            ++out.found;
            SuperRow row;
            // Rows are numbered from 1 in the order found.
            row.no = out.found;
            row.name = c.surname + pool[i] + pool[j];
            row.elements = element_text(es) + element_text(e1) + element_text(e2);
            row.grids = g;
            row.talents = element_text(h) + element_text(p) + element_text(e);
            batch.push_back(std::move(row));
        }
        // One batch and one progress report follow each first character. The moved-from vector is
        // cleared before it is reused.
        if (!batch.empty()) reporter.rows(std::move(batch));
        batch.clear();
        reporter.progress(out.tried, out.total, out.found);
    }
    return out;
}

std::vector<std::string> fetch_super_pool(bool male) {
    // Both statics are shared by every call, and the fetch runs under the lock, so concurrent
    // callers fetch the page once. A kept page without "男" is fetched again on the next call.
    static std::mutex mutex;
    static std::string kept;
    std::string page;
    {
        std::lock_guard lock(mutex);
        if (!contains_male(kept)) kept = fetch_url_bytes(kSuperPoolPath);
        page = kept;
    }
    // The page is copied out under the lock, so parsing the section runs without holding it.
    if (!contains_male(page)) return {};
    return super_pool_section(page, male ? "男" : "女");
}

SuperFetch fetch_super_inputs(bool male, std::string_view held_container,
                              std::string_view held_pool_page) {
    SuperFetch f;
    f.container = std::string(held_container);
    // A held container is used only if it passes the "男" test. Otherwise it is fetched, and a
    // second failure ends the fetch with the network failure title.
    if (!contains_male(f.container)) f.container = fetch_url_bytes(kElementContainerPath);
    if (!contains_male(f.container)) {
        f.failed = true;
        f.failure_title = std::string(kNetworkFailureTitle);
        return f;
    }
    // A usable held pool page is parsed directly. Otherwise the pool comes from fetch_super_pool.
    // An empty pool marks failure without a title.
    f.pool = held_pool_page.empty() || !contains_male(held_pool_page)
                 ? fetch_super_pool(male)
                 : super_pool_section(held_pool_page, male ? "男" : "女");
    f.failed = f.pool.empty();
    return f;
}

}  // namespace lancheng
