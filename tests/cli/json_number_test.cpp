// Numbers written straight into a JSON line are the bytes a JSON dump writes for them.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "cli/cli_context.h"

namespace lancheng::cli {
namespace {

TEST(JsonNumber, WrittenAsTheDumpWritesThem) {
    auto differs = [](double v) {
        std::string out;
        append_json_number(out, v);
        return out != nlohmann::json(v).dump();
    };
    int differences = 0;
    for (long long k = -100010; k <= 100010; ++k)
        differences += differs(static_cast<double>(k) / 10);
    for (double v : {0.0, -0.0, 0.05, 1.0 / 3, -2.25, 1e-5, 1e15, 1e16, 123456789.5, 1e300,
                     std::numeric_limits<double>::quiet_NaN(),
                     std::numeric_limits<double>::infinity(), std::nextafter(72.3, 100.0)})
        differences += differs(v);
    EXPECT_EQ(differences, 0);
}

}  // namespace
}  // namespace lancheng::cli
