#pragma once
// The vendor-service pages of the name filters, answered from shipped data.

namespace lancheng {

// Registers "/P20111229/name2.htm" (the super-auspicious pools) and "/vipdata/baobaofile.txt"
// (the element container).
void register_filter_pages();

}  // namespace lancheng
