#pragma once
// The super-auspicious enumeration: every surname + c1 + c2 over a per-sex character pool whose
// elements, person/earth/outer/total numbers and three talents meet the chosen lists. The heaven
// number depends on the surname alone and is never tested.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "filters/filter_settings.h"
#include "generation/run_control.h"
#include "numerology/five_grids.h"

namespace lancheng {

// Vendor-service paths of the character pools and of the element container.
inline constexpr std::string_view kSuperPoolPath = "/P20111229/name2.htm";
inline constexpr std::string_view kElementContainerPath = "/vipdata/baobaofile.txt";

// The default lists of the generator: every number for heaven (shown only), the 46 numbers
// whose verdict is 大吉, 吉 or 半吉 for the other grids, the 39 combinations whose verdict is
// 吉 or 平 for the three talents.
std::string default_heaven_list();
inline constexpr std::string_view kDefaultGridList =
    "1,3,5,6,7,8,11,13,15,16,17,18,21,23,24,25,26,27,29,30,31,32,33,35,37,38,39,41,45,47,48,49,51,"
    "52,55,57,58,61,63,65,67,71,72,75,77,81,";
inline constexpr std::string_view kDefaultTalentList =
    "土木木,土木火,土火木,土火火,土火土,土火金,土土火,土土土,土土金,土金土,土金金,金土木,金土火,"
    "金土土,金土金,金金土,金水金,水木木,水木火,水木土,木木木,木木火,木木土,木火木,木火火,木火土,"
    "木土火,木水木,木水水,火木木,火木火,火木土,火火木,火火火,火土木,火土火,火土土,水金土,水金金,";

// The pool page as we ship it ("男{a/b/...}女{...}") and the element container we serve.
std::string_view shipped_super_pool_page();
std::string_view shipped_element_container();

// The items of key + "{...}" (first match, up to the first "}") split at "/", empty items
// dropped; empty when the section is missing.
std::vector<std::string> super_pool_section(std::string_view page, std::string_view key);

// Element of one character from the element section of a container text; while no section is
// held, 金, 木, 水, 火 and 土 are their own element and every other character is "未".
class SuperElements {
  public:
    explicit SuperElements(std::string_view container = {});
    bool held() const { return !section_.empty(); }
    std::string element(std::string_view ch) const;

  private:
    std::string section_;
    bool shipped_ = false;  // the section is ours: answer from the character index
};

// The rules of one run, read once when it starts.
struct SuperConditions {
    std::string surname;
    bool second_on = false, third_on = false, required_on = false, forbidden_on = false;
    ElementSet second, third, required, forbidden;
    std::string person_list{kDefaultGridList}, earth_list{kDefaultGridList},
        outer_list{kDefaultGridList}, total_list{kDefaultGridList}, talent_list{kDefaultTalentList};
};

struct SuperRow {
    std::int64_t no = 0;
    std::string name, elements, talents;
    FiveGrids grids;
};

// The run's progress (tried of total, found) and its rows, in batches of one first character
// at most, so a window can append them without one signal per row.
using SuperReporter = RunReporter<SuperRow>;

struct SuperOutcome {
    std::int64_t tried = 0, total = 0, found = 0;
    bool stopped = false;
};

// Enumerates pool × pool in order (c1 outer, c2 inner, c1 = c2 included). Pause and stop are
// honoured between two candidates.
SuperOutcome run_super_filter(const SuperConditions& conditions,
                              const std::vector<std::string>& pool, const SuperElements& elements,
                              RunControl& control, SuperReporter& reporter);

// The whole run from the vendor service: fetches the element container and the pool page when
// the caller holds none. Failure: kNetworkFailureMessage (the title is kNetworkFailureTitle for
// the element container, none for the pool).
struct SuperFetch {
    std::vector<std::string> pool;
    std::string container;
    std::string failure_title;  // set with failure
    bool failed = false;
};
SuperFetch fetch_super_inputs(bool male, std::string_view held_container = {},
                              std::string_view held_pool_page = {});
// The pool of one sex from the page "/P20111229/name2.htm", which is fetched once per program
// run and kept; empty when the page cannot be fetched, lacks "男" or has an empty section.
std::vector<std::string> fetch_super_pool(bool male);
inline constexpr std::string_view kNetworkFailureMessage = "网络故障,请检查防火墙设置";
inline constexpr std::string_view kNetworkFailureTitle = "ErrorCode3";

}  // namespace lancheng
