/*
 * Finds the birth's favourable and unfavourable elements and orders result rows by how well the
 * elements of their given names fit them. naming_element_balance passes the inputs' birth, with
 * its hour taken from known_hour, to element_balance_of_birth. favourable_sort_order ranks the
 * given-name part of each row's elements column with element_fit_rank, then stable-sorts the row
 * indices by that rank.
 */
#include "generation/favourable_elements.h"

#include <algorithm>

#include "platform/gbk_text.h"

namespace lancheng {

std::optional<ElementBalance> naming_element_balance(const NamingInputs& inputs) {
    // An unknown birth gives no balance.
    if (inputs.birth.kind == BirthKind::Unknown) return std::nullopt;
    BirthInfo birth = inputs.birth;
    const int hour = inputs.known_hour();
    // A negative known_hour is passed on as 未知.
    birth.hour = hour >= 0 ? std::to_string(hour) : std::string("未知");
    return element_balance_of_birth(birth, saved_element_choice());
}

std::vector<std::size_t> favourable_sort_order(const ResultList& list, std::string_view surname,
                                               const ElementBalance& balance) {
    const std::size_t surname_chars = gbk_char_count(surname);
    std::vector<int> ranks(list.rows.size());
    std::string elements;
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        elements = list.rows[i].text(kElementsColumn);
        // One two-byte element character per character of the name, surname first.
        const std::string_view given =
            std::string_view(elements).substr(std::min(elements.size(), surname_chars * 2));
        // Example: a one-character surname with elements 土木火 leaves 木火 for the fit; min keeps a
        // short text from being cut past its end.
        ranks[i] = element_fit_rank(element_fit(given, balance));
    }
    std::vector<std::size_t> order(ranks.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // The sort compares rank alone, so a lower rank comes first and rows of equal rank keep their
    // list order.
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return ranks[a] < ranks[b]; });
    return order;
}

}  // namespace lancheng
