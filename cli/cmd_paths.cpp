#include "base/data_directory.h"
#include "cli/cli_context.h"

namespace lancheng::cli {

void register_paths_command(CLI::App& app, CliContext& ctx) {
    auto* cmd = app.add_subcommand(
        "paths", "Print the data root, the data subdirectory and the settings file");
    static bool json = false;
    cmd->add_flag("--json", json, "Print a JSON object");
    cmd->callback([&ctx] {
        if (json) {
            const nlohmann::json paths = {{"data_root", json_path(data_root())},
                                          {"data_subdirectory", json_path(data_subdirectory())},
                                          {"settings_file", json_path(settings_file())}};
            // A byte of a folder name that is no UTF-8 cannot go into JSON: it shows as U+FFFD.
            *ctx.out << paths.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)
                     << '\n';
            return;
        }
        ctx.println_path(data_root());
        ctx.println_path(data_subdirectory());
        ctx.println_path(settings_file());
    });
}

}  // namespace lancheng::cli
