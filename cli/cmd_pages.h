#pragma once
// The reading pages from the command line: a surname's origin and any page of the local service.
#include "cli/cli_context.h"

namespace lancheng::cli {

void register_surname_command(CLI::App& app, CliContext& ctx);
void register_page_command(CLI::App& app, CliContext& ctx);

}  // namespace lancheng::cli
