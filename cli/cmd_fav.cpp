// lancheng-cli fav list|add|remove|clear --surname S --sex 男|女 [NAME]
// lancheng-cli fav export --surname S --sex 男|女 [--attrs]
#include <string>

#include "chars/name_chars.h"
#include "cli/cli_context.h"
#include "favourites/favourites_store.h"
#include "favourites/name_attributes.h"
#include "generation/generation_mode.h"

namespace lancheng::cli {
namespace {

// Option values filled by the parser and read by run_fav.
struct FavOptions {
    std::string action, name, surname, sex;
    bool attrs = false;
};

void run_fav(const FavOptions& o, CliContext& ctx) {
    std::string surname, sex, name;
    // surname, sex and name are each converted to GBK. Short-circuiting stops at the first
    // conversion that gbk_argument reports as failed.
    if (!gbk_argument(o.surname, surname, ctx) || !gbk_argument(o.sex, sex, ctx) ||
        !gbk_argument(o.name, name, ctx)) {
        return;
    }
    // The surname names the file, so it passes the rule of generate, and the cleaning that
    // rule does (spaces, digits, Latin letters and signs dropped) must find nothing to drop:
    // "王:" or "王/" would otherwise write 王's list.
    const SurnameCheck check = check_surname(surname);
    // When check_surname gives no message but changed the text, kSurnameNotChineseMessage is
    // reported instead.
    if (!check.message.empty() || check.surname != surname) {
        ctx.fail((check.message.empty() ? std::string(kSurnameNotChineseMessage) : check.message) +
                     "：" + printable_name(surname),
                 2);
        return;
    }
    if (const std::string_view bad = first_unnameable_char(surname); !bad.empty()) {
        ctx.fail(unnameable_char_message(bad), 2);
        return;
    }
    // The parser does not restrict --sex, so it is checked here after conversion.
    if (sex != "男" && sex != "女") {
        ctx.fail("--sex 只能是 男 或 女", 2);
        return;
    }
    const bool needs_name = o.action == "add" || o.action == "remove";
    // needs_name and an empty name must disagree: add and remove need a name, while list, clear
    // and export refuse one.
    if (needs_name == name.empty()) {
        ctx.fail(needs_name ? "请给出名字" : "此操作不需要名字", 2);
        return;
    }
    if (o.attrs && o.action != "export") {
        ctx.fail("--attrs 只用于 export", 2);
        return;
    }
    // The store is keyed by surname and a male flag.
    const FavouritesStore store(surname, sex == "男");
    std::string why;
    std::vector<std::string> names;
    // Only list and export read the list first, and a failed read fails with the store's reason.
    if ((o.action == "list" || o.action == "export") && !store.read(names, &why)) {
        ctx.fail(why, 2);
        return;
    }
    if (o.action == "list") {
        for (const std::string& n : names) ctx.println(printable_name(n));
    } else if (o.action == "add") {
        // add prints added or present on stdout. A failure goes through ctx.fail with the store's
        // reason.
        switch (store.add(name, &why)) {
            case FavouriteAdd::added:
                ctx.println("added");
                break;
            case FavouriteAdd::present:
                ctx.println("present");
                break;
            case FavouriteAdd::failed:
                ctx.fail(why, 2);
                break;
        }
    } else if (o.action == "remove") {
        // remove and clear print nothing on success.
        if (!store.remove(name, &why)) ctx.fail(why, 2);
    } else if (o.action == "clear") {
        if (!store.clear(&why)) ctx.fail(why, 2);
    } else if (o.action == "export") {
        // export prints the path of the written file on success, or fails with that same path.
        if (write_attribute_export(names, o.attrs)) {
            ctx.println(attribute_export_path());
        } else {
            ctx.fail("无法写入导出文件：" + attribute_export_path());
        }
    }
}

}  // namespace

void register_fav_command(CLI::App& app, CliContext& ctx) {
    static FavOptions o;
    auto* cmd = app.add_subcommand(
        "fav", "The favourites list of a surname and sex: list, add, remove, clear or export");
    cmd->add_option("ACTION", o.action, "list, add, remove, clear or export")
        ->required()
        ->check(CLI::IsMember({"list", "add", "remove", "clear", "export"}));
    cmd->add_option("NAME", o.name, "The full name (add, remove)");
    cmd->add_option("--surname", o.surname, "Surname")->required();
    cmd->add_option("--sex", o.sex, utf8(u8"男 or 女"))->required();
    cmd->add_flag("--attrs", o.attrs, "export: with pinyin, strokes and elements per name");
    cmd->callback([&ctx] { run_fav(o, ctx); });
}

}  // namespace lancheng::cli
