#pragma once
// Read access to the files of data/, embedded into the program at build time.
// Text files are held as GBK bytes (converted from their UTF-8 source by the build).
#include <string_view>

namespace lancheng {

// The bytes of data/<name> (name relative to data/, with "/" separators); empty when absent.
std::string_view embedded_data(std::string_view name);
bool embedded_data_exists(std::string_view name);

}  // namespace lancheng
