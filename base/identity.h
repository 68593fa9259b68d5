#pragma once
// Who the program is.
#include <string_view>

namespace lancheng {

inline constexpr std::string_view kProductName = "岚澄宝宝起名软件";
inline constexpr std::string_view kProductVersion = "8.0";
// The build code that the vendor service paths carry.
inline constexpr std::string_view kBuildCode = "P20111229";

}  // namespace lancheng
