// lancheng-cli check NAME... [--sex 男|女] [--birth Y-M-D-H] [--json]
#include <cstdio>

#include "checkup/element_findings.h"
#include "checkup/name_checkup.h"
#include "cli/birth_option.h"
#include "cli/cli_context.h"

namespace lancheng::cli {
namespace {

// Option values filled by the parser. They are held in one static so the callback can read them.
struct CheckOptions {
    std::vector<std::string> names;
    std::string birth, sex;
    bool json = false;
};

// "2024-5-6-14" -> the birth list texts; false when the text has another shape.
bool parse_birth(const std::string& text, BirthInfo& birth) {
    // The %c after the hour catches trailing text, because a fifth conversion makes sscanf return
    // 5. So "2024-5-6-14" gives 4 and passes, while "2024-5-6-14x" gives 5 and "2024-5-6" gives 3.
    // Ranges are not checked here.
    int y = 0, m = 0, d = 0, h = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%d-%d-%d-%d%c", &y, &m, &d, &h, &tail) != 4) return false;
    birth.kind = BirthKind::Birthday;
    // The numbers are stored back as decimal text, so "2024-05-06-14" becomes year 2024, month 5,
    // day 6 and hour 14.
    birth.year = std::to_string(y);
    birth.month = std::to_string(m);
    birth.day = std::to_string(d);
    birth.hour = std::to_string(h);
    return true;
}

}  // namespace

// Parses --birth, sets it on options and derives the element balance. A wrong shape, or a time
// that set_checkup_birth rejects, fails with exit code 2, and balance is set only on success.
bool set_birth_option(CliContext& ctx, const std::string& text, CheckupOptions& options,
                      std::optional<ElementBalance>& balance) {
    BirthInfo birth;
    if (!parse_birth(text, birth)) {
        ctx.fail("出生时间格式应为 年-月-日-时（时为 0-23）：" + to_gbk(text), 2);
        return false;
    }
    if (!set_checkup_birth(options, birth)) {
        ctx.fail("所选时间不存在：" + to_gbk(text), 2);
        return false;
    }
    balance = element_balance_of_birth(birth);
    return true;
}

namespace {

nlohmann::json checkup_json(const NameCheckup& c) {
    nlohmann::json findings = nlohmann::json::array();
    for (const Finding& f : c.findings)
        findings.push_back({{"code", f.code},
                            {"severity", std::string(severity_name(f.severity))},
                            {"text", json_text(f.text)}});
    nlohmann::json supplies = nlohmann::json::array();
    // supplies is read two bytes at a time as GBK characters, and an odd trailing byte is dropped.
    for (std::size_t i = 0; i + 1 < c.supplies.size(); i += 2)
        supplies.push_back(json_text(c.supplies.substr(i, 2)));
    return {{"name", json_text(c.surname + c.given)},
            {"tones", c.tones},
            {"findings", findings},
            {"supplies", supplies}};
}

void print_checkup(const NameCheckup& c, CliContext& ctx) {
    std::string readings;
    // Readings are joined by single spaces, with none before the first.
    for (const std::string& r : c.readings) readings += (readings.empty() ? "" : " ") + r;
    ctx.println(c.surname + c.given + "  " + readings + "  声调 " + c.tones + "  警告 " +
                std::to_string(c.warnings()));
    for (const Finding& f : c.findings)
        ctx.println("  [" + std::string(severity_name(f.severity)) + "] " + f.code + "  " + f.text);
    // A name with no findings still gets a line saying so.
    if (c.findings.empty()) ctx.println("  没有发现问题");
}

}  // namespace

void register_check_command(CLI::App& app, CliContext& ctx) {
    auto* cmd = app.add_subcommand(
        "check", "Name check-up: sound, homophones, characters and elements of full names");
    static CheckOptions o;
    cmd->add_option("NAME", o.names, "Full names, surname first")->required();
    cmd->add_option("--birth", o.birth, "Birth date and hour, Y-M-D-H (hour 0-23)")
        ->type_name("Y-M-D-H");
    cmd->add_option("--sex", o.sex, utf8(u8"男 or 女"))
        ->check(CLI::IsMember({utf8(u8"男"), utf8(u8"女")}));
    cmd->add_flag("--json", o.json, "Print a JSON array");
    cmd->callback([&ctx] {
        CheckupOptions options;
        // --sex is optional; without it options.sex keeps its default.
        if (!o.sex.empty()) options.sex = o.sex == utf8(u8"男") ? ChildSex::Boy : ChildSex::Girl;
        std::optional<ElementBalance> balance;
        // A bad --birth has already been reported, and the exit code set, inside set_birth_option.
        if (!o.birth.empty() && !set_birth_option(ctx, o.birth, options, balance)) return;
        std::vector<std::string> names;
        // Every name is converted and checked before any is examined, so one bad name means
        // nothing is printed.
        for (const std::string& utf8 : o.names) {
            const Converted gbk = utf8_to_gbk(utf8);
            if (!gbk.lossless) {
                ctx.fail_outside_gbk(utf8);
                return;
            }
            // A '?' in the GBK text is refused with its own message instead of going to
            // checkup_name_problem.
            const std::string problem = gbk.text.find('?') == std::string::npos
                                            ? checkup_name_problem(gbk.text)
                                            : std::string("名字里有 GBK 以外的字符，无法检查");
            if (!problem.empty()) {
                ctx.fail(problem + "：" + gbk.text, 2);
                return;
            }
            names.push_back(gbk.text);
        }
        nlohmann::json all = nlohmann::json::array();
        for (const std::string& name : names) {
            NameCheckup c = check_full_name(name, options);
            // Element findings are added only when --birth gave a balance.
            if (balance) add_element_findings(c, *balance);
            if (o.json)
                all.push_back(checkup_json(c));
            else
                print_checkup(c, ctx);
        }
        if (o.json) ctx.print_json(all);
    });
}

}  // namespace lancheng::cli
