#pragma once
// The --birth option of the check-up and the filter: "2024-5-6-14", a birthday with its hour.
#include <optional>
#include <string>

#include "birth/element_balance.h"
#include "checkup/name_checkup.h"
#include "cli/cli_context.h"

namespace lancheng::cli {

// Reads --birth into the check-up options and the day master's elements; false after a message
// (exit 2) when it cannot.
bool set_birth_option(CliContext& ctx, const std::string& text, CheckupOptions& options,
                      std::optional<ElementBalance>& balance);

}  // namespace lancheng::cli
