/*
 * Fills the element conditions from a day master's favourable and unfavourable elements and
 * switches those groups on.
 */
#include "filters/favourable_preset.h"

namespace lancheng {

void apply_favourable_elements(FilterSettings& s, const ElementBalance& balance,
                               const SurnameLock& lock, bool two_characters) {
    const ElementSet favourable = ElementSet::from_text(balance.favourable);
    ElementSet unfavourable = ElementSet::from_text(balance.unfavourable);
    // The surname's element cannot be forbidden. forbidden_on then stays off if nothing else
    // remains.
    if (lock.index >= 0) unfavourable.set(lock.index, false);
    s.second_elements = favourable;
    s.second_elements_on = true;
    if (!two_characters) {
        s.third_elements = favourable;
        s.third_elements_on = true;
    }
    s.forbidden_elements = unfavourable;
    s.forbidden_on = !unfavourable.empty();
}

}  // namespace lancheng
