/*
 * Registers two reading commands whose options live in statics, read by the callbacks after
 * parsing. surname converts its argument to GBK, looks up the origin record and prints it as a
 * JSON object with all four keys or as labelled lines. page either lists every route of the local
 * service or asks it for one path, printing the answer raw or through ctx.print and ending with a
 * newline either way.
 */
#include "cli/cmd_pages.h"

#include <string>

#include "base/local_service.h"
#include "chars/surname_origin.h"

namespace lancheng::cli {

void register_surname_command(CLI::App& app, CliContext& ctx) {
    auto* cmd = app.add_subcommand("surname", utf8(u8"Print where a surname comes from"));
    static std::string surname;
    static bool json = false;
    cmd->add_option("SURNAME", surname, utf8(u8"The surname, single or compound (林, 欧阳)"))
        ->required();
    cmd->add_flag("--json", json, "Print a JSON object {surname, origin, seats, bearers}");
    cmd->callback([&ctx] {
        const std::string name = to_gbk(surname);
        // An empty surname exits with 2, an unrecorded one with 1.
        if (name.empty()) {
            ctx.fail("请输入姓氏", 2);
            return;
        }
        const SurnameOrigin& o = surname_origin(name);
        if (o.empty()) {
            ctx.fail("没有收录这个姓氏的起源：" + name, 1);
            return;
        }
        if (json) {
            ctx.print_json({{"surname", json_text(o.surname)},
                            {"origin", json_text(o.origin)},
                            {"seats", json_text(o.seats)},
                            {"bearers", json_text(o.bearers)}});
            return;
        }
        ctx.println(o.surname + "姓");
        ctx.println("起源：" + o.origin);
        // The seats and bearers lines are left out when empty.
        if (!o.seats.empty()) ctx.println("郡望堂号：" + o.seats);
        if (!o.bearers.empty()) ctx.println("历史名人：" + o.bearers);
    });
}

void register_page_command(CLI::App& app, CliContext& ctx) {
    auto* cmd = app.add_subcommand(
        "page", "Print a page of the local service (path with an optional ?query), as UTF-8");
    static std::string path;
    static bool raw = false;
    static bool list = false;
    auto* path_option =
        cmd->add_option("PATH", path, "Request path, e.g. /wnl2/index.html?y=2024&m=2");
    cmd->add_flag("--raw", raw, "Print the page as it is served (GBK bytes)");
    auto* list_flag = cmd->add_flag("--list", list, "Print every route of the local service");
    // PATH and --list cannot come together; --list alone prints the routes and returns.
    path_option->excludes(list_flag);
    cmd->callback([&ctx] {
        if (list) {
            for (const std::string& route : local_route_paths()) ctx.println(route);
            return;
        }
        if (path.empty() || path.front() != '/') {
            ctx.fail("页面地址应以 / 开头", 2);
            return;
        }
        const std::string page = local_service_answer(to_gbk(path));
        // An empty answer means there is no such page and exits with 1.
        if (page.empty()) {
            ctx.fail("没有这个页面：" + to_gbk(path), 1);
            return;
        }
        if (raw)
            *ctx.out << page;
        else
            ctx.print(page);
        *ctx.out << '\n';
    });
}

}  // namespace lancheng::cli
