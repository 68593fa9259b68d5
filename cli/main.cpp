// lancheng-cli: the naming core from the command line, for scripts, tests and benchmarks.
#include "base/data_directory.h"
#include "base/identity.h"
#include "base/vendor_service.h"
#include "chars/char_lookup.h"
#include "cli/cli_context.h"
#include "cli/cmd_pages.h"
#include "wiring/local_routes.h"

namespace {

// Every argument goes into the core as GBK, where a character GBK lacks would be a "?" and the
// answer one for another text: such an argument is refused before anything runs. Only a
// folder or a server address is taken whole (paths keep every character).
std::string first_refused_character(int argc, char** argv) {
    const std::string_view whole_values[] = {"--out", "--server"};
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        bool whole = false;
        for (std::string_view option : whole_values) {
            if (arg == option) {
                ++i;  // the value follows
                whole = true;
            } else if (arg.starts_with(option) && arg.size() > option.size() &&
                       arg[option.size()] == '=') {
                whole = true;
            }
        }
        if (whole) continue;
        std::string bad = lancheng::first_outside_gbk(arg);
        if (!bad.empty()) return bad;
    }
    return {};
}

using Registration = void (*)(CLI::App&, lancheng::cli::CliContext&);
struct Subcommand {
    std::string_view name;
    Registration add;
};

// Every subcommand, in the order the help lists them.
constexpr Subcommand kSubcommands[] = {
    {"paths", lancheng::cli::register_paths_command},
    {"bazi", lancheng::cli::register_bazi_command},
    {"char", lancheng::cli::register_char_command},
    {"meaning", lancheng::cli::register_meaning_command},
    {"score", lancheng::cli::register_score_command},
    {"table", lancheng::cli::register_table_command},
    {"generate", lancheng::cli::register_generate_command},
    {"pool", lancheng::cli::register_pool_command},
    {"check", lancheng::cli::register_check_command},
    {"fav", lancheng::cli::register_fav_command},
    {"attrs", lancheng::cli::register_attrs_command},
    {"super", lancheng::cli::register_super_command},
    {"filter", lancheng::cli::register_filter_command},
    {"combine", lancheng::cli::register_combine_command},
    {"nickname", lancheng::cli::register_nickname_command},
    {"english", lancheng::cli::register_english_command},
    {"poets", lancheng::cli::register_poets_command},
    {"poems", lancheng::cli::register_poems_command},
    {"poem", lancheng::cli::register_poem_command},
    {"poetry", lancheng::cli::register_poetry_command},
    {"source", lancheng::cli::register_source_command},
    {"surname", lancheng::cli::register_surname_command},
    {"page", lancheng::cli::register_page_command},
    {"say", lancheng::cli::register_say_command},
};

// The subcommand a command line names when it is plainly one of ours: its first word that is
// neither --server nor that option's value. Null for anything else (no subcommand, a help or
// version flag, an unknown option or word first).
const Subcommand* named_subcommand(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--server") {
            ++i;
            continue;
        }
        if (arg.starts_with("--server=")) continue;
        if (arg.starts_with('-')) return nullptr;
        for (const Subcommand& sub : kSubcommands)
            if (sub.name == arg) return &sub;
        return nullptr;
    }
    return nullptr;
}

// The poem corpus commands read the shipped database and nothing of the user's: they start
// without the data directory, the local service and the stroke corrections.
bool reads_only_the_corpus(const CLI::App& app) {
    static constexpr std::string_view kCorpusCommands[] = {"poets", "poems", "poem", "source"};
    for (const CLI::App* sub : app.get_subcommands())
        for (std::string_view name : kCorpusCommands)
            if (sub->get_name() == name) return true;
    return false;
}

// Parses the command line and runs what it asks for. With only set, the parser knows that one
// subcommand alone, which spares building the other twenty-odd (their options, checks and
// help texts) at every start; a command line that this parser refuses, or that asks for help,
// is parsed again with every subcommand, so that what the program says of its command line is
// always the same. Nothing has run when a parse fails: the commands run once parsing is done.
int run_command_line(int argc, char** argv, const Subcommand* only) {
    using namespace lancheng;
    cli::CliContext ctx;
    CLI::App app{"Naming workbench command line (texts in and out are UTF-8)", "lancheng-cli"};
    app.require_subcommand(0, 1);
    app.set_version_flag("--version",
                         to_utf8(std::string(kProductName) + " " + std::string(kProductVersion)));
    std::string server;
    bool server_given = false;
    app.add_option_function<std::string>(
           "--server",
           [&](const std::string& s) {
               server = s;
               server_given = true;
           },
           "Vendor service address (empty: the local service); default: the setting")
        ->type_name("ADDRESS");
    bool started = false;
    app.parse_complete_callback([&] {
        started = true;
        if (reads_only_the_corpus(app)) return;
        if (const DataDirectory dir = establish_data_directory(); !dir.notice.empty())
            std::cerr << to_utf8(dir.notice) << '\n';
        install_local_service();
        if (server_given) set_vendor_server_address(to_gbk(server));
        // The stroke corrections of the online configuration, loaded as the window loads them.
        set_kangxi_corrections(fetch_kangxi_corrections());
    });

    if (only) {
        only->add(app, ctx);
    } else {
        for (const Subcommand& sub : kSubcommands) sub.add(app, ctx);
    }

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        if (only && !started) return run_command_line(argc, argv, nullptr);
        return app.exit(e);
    }
    if (argc == 1) {
        std::cout << app.help();
        return 0;
    }
    std::cout.flush();
    return ctx.exit_code;
}

}  // namespace

int main(int argc, char** argv) {
    using namespace lancheng;
    // Output is written in blocks, and reading a line no longer flushes it: a batch of a
    // hundred thousand lines makes a handful of writes, not one per line.
    std::ios::sync_with_stdio(false);
    std::cin.tie(nullptr);
    static char out_buffer[1 << 16];
    std::cout.rdbuf()->pubsetbuf(out_buffer, sizeof out_buffer);
    if (const std::string bad = first_refused_character(argc, argv); !bad.empty()) {
        std::cerr << outside_gbk_message(bad) << '\n';
        return 2;
    }
    return run_command_line(argc, argv, named_subcommand(argc, argv));
}
