#include "generation/naming_inputs.h"

#include <charconv>

namespace lancheng {
namespace {

int number_of(const std::string& text) {
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() ? value : 0;
}

}  // namespace

int NamingInputs::year() const { return number_of(birth.year); }
int NamingInputs::month() const { return number_of(birth.month); }
int NamingInputs::day() const { return number_of(birth.day); }
int NamingInputs::hour() const { return number_of(birth.hour); }

}  // namespace lancheng
