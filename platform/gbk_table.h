#pragma once
// The GBK code table compiled into the program, so converting a text needs no converter module.
#include <cstdint>

namespace lancheng {

// Two-byte codes: lead bytes 0x81 to 0xFE, trail bytes 0x40 to 0xFE without 0x7F.
inline constexpr unsigned kGbkLeadCount = 0xFE - 0x81 + 1;
inline constexpr unsigned kGbkTrailCount = 0xFE - 0x40;
// The Unicode character (of the Basic Multilingual Plane) of the code lead, trail at
// (lead - 0x81) * kGbkTrailCount + gbk_trail_column(trail); 0 where none is assigned.
extern const std::uint16_t kGbkToUnicode[kGbkLeadCount * kGbkTrailCount];

inline constexpr unsigned gbk_trail_column(unsigned trail) {
    return trail - 0x40 - (trail > 0x7F ? 1 : 0);
}

}  // namespace lancheng
