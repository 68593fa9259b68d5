// super: the super-auspicious generator's run; filter: the list filter's row tests over names
// read from standard input.
#include <chrono>
#include <iostream>
#include <optional>

#include "chars/char_lookup.h"
#include "cli/cli_context.h"
#include "filters/filter_settings.h"
#include "filters/super_filter.h"
#include "platform/gbk_text.h"

namespace lancheng::cli {
namespace {

struct SuperOptions {
    std::string surname, sex = utf8(u8"男");
    std::optional<std::string> second, third, require, forbid;
    std::optional<std::string> person, earth, outer, total, talents;
    bool json = false;
    long long limit = -1;
};

class PrintRows : public SuperListener {
  public:
    PrintRows(CliContext& ctx, const SuperOptions& o) : ctx_(ctx), o_(o) {}
    void rows(std::vector<SuperRow> batch) override {
        for (const SuperRow& r : batch) {
            if (o_.limit >= 0 && printed_ >= o_.limit) return;
            ++printed_;
            const FiveGrids& g = r.grids;
            if (o_.json) {
                json_.push_back({{"no", r.no},
                                 {"name", json_text(r.name)},
                                 {"elements", json_text(r.elements)},
                                 {"heaven", g.heaven},
                                 {"person", g.person},
                                 {"earth", g.earth},
                                 {"outer", g.outer},
                                 {"total", g.total},
                                 {"talents", json_text(r.talents)}});
            } else {
                ctx_.println(std::to_string(r.no) + "\t" + r.name + "\t" + r.elements + "\t" +
                             std::to_string(g.heaven) + "\t" + std::to_string(g.person) + "\t" +
                             std::to_string(g.earth) + "\t" + std::to_string(g.outer) + "\t" +
                             std::to_string(g.total) + "\t" + r.talents);
            }
        }
    }
    void finish() const {
        if (o_.json) ctx_.print_json(json_);
    }

  private:
    CliContext& ctx_;
    const SuperOptions& o_;
    nlohmann::json json_ = nlohmann::json::array();
    long long printed_ = 0;
};

void run_super(CliContext& ctx, const SuperOptions& o) {
    SuperConditions c;
    c.surname = to_gbk(o.surname);
    if (c.surname.empty()) {
        ctx.fail("姓式不可为空");
        return;
    }
    auto group = [](const std::optional<std::string>& text, bool& on, ElementSet& set) {
        on = text.has_value();
        if (on) set = ElementSet::from_text(to_gbk(*text));
    };
    group(o.second, c.second_on, c.second);
    group(o.third, c.third_on, c.third);
    group(o.require, c.required_on, c.required);
    group(o.forbid, c.forbidden_on, c.forbidden);
    auto list = [](const std::optional<std::string>& text, std::string& into) {
        if (text) into = to_gbk(*text);
    };
    list(o.person, c.person_list);
    list(o.earth, c.earth_list);
    list(o.outer, c.outer_list);
    list(o.total, c.total_list);
    list(o.talents, c.talent_list);

    const SuperFetch inputs = fetch_super_inputs(o.sex == utf8(u8"男"));
    if (inputs.failed) {
        ctx.fail(inputs.failure_title.empty()
                     ? std::string(kNetworkFailureMessage)
                     : inputs.failure_title + ": " + std::string(kNetworkFailureMessage));
        return;
    }
    const SuperElements elements(inputs.container);
    PrintRows printer(ctx, o);
    RunControl control;
    const auto started = std::chrono::steady_clock::now();
    const SuperOutcome outcome = run_super_filter(c, inputs.pool, elements, control, printer);
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)
                        .count();
    printer.finish();
    *ctx.err << "tried " << outcome.tried << " / total " << outcome.total << ", found "
             << outcome.found << " in " << ms << " ms" << std::endl;
}

struct FilterOptions {
    std::string surname;
    std::optional<std::string> second, third, require, forbid, strokes, second_strokes,
        third_strokes, total_strokes, second_pinyin, third_pinyin, any_pinyin, contains, meaning;
};

// "A-B" as an inclusive range; false when it is not two numbers.
bool parse_range(const std::string& text, StrokeRange& range) {
    const std::size_t dash = text.find('-', text.empty() ? 0 : 1);
    if (dash == std::string::npos) return false;
    try {
        std::size_t used = 0;
        const std::string a = text.substr(0, dash), b = text.substr(dash + 1);
        range.from = std::stoi(a, &used);
        if (used != a.size()) return false;
        range.to = std::stoi(b, &used);
        if (used != b.size()) return false;
    } catch (const std::exception&) {
        return false;
    }
    range.on = true;
    return true;
}

void run_filter(CliContext& ctx, const FilterOptions& o) {
    const std::string surname = to_gbk(o.surname);
    std::vector<FilterSettings> pages;
    if (o.second || o.third || o.require || o.forbid) {
        FilterSettings s;
        s.page = FilterPage::Elements;
        if (o.second) s.second_elements = ElementSet::from_text(to_gbk(*o.second));
        if (o.third) s.third_elements = ElementSet::from_text(to_gbk(*o.third));
        if (o.require) s.required_elements = ElementSet::from_text(to_gbk(*o.require));
        if (o.forbid) s.forbidden_elements = ElementSet::from_text(to_gbk(*o.forbid));
        pages.push_back(s);
    }
    if (o.strokes || o.second_strokes || o.third_strokes || o.total_strokes) {
        FilterSettings s;
        s.page = FilterPage::Strokes;
        s.stroke_kind =
            o.strokes && *o.strokes == "kangxi" ? StrokeKind::Kangxi : StrokeKind::Simplified;
        const std::pair<const std::optional<std::string>*, StrokeRange*> ranges[] = {
            {&o.second_strokes, &s.second_strokes},
            {&o.third_strokes, &s.third_strokes},
            {&o.total_strokes, &s.total_strokes}};
        for (const auto& [text, range] : ranges) {
            if (*text && !parse_range(**text, *range)) {
                ctx.fail("bad range (A-B expected): " + **text, 2);
                return;
            }
        }
        pages.push_back(s);
    }
    if (o.second_pinyin || o.third_pinyin || o.any_pinyin) {
        FilterSettings s;
        s.page = FilterPage::Pinyin;
        if (o.second_pinyin) s.second_pinyin = lower_ascii(*o.second_pinyin);
        if (o.third_pinyin) s.third_pinyin = lower_ascii(*o.third_pinyin);
        if (o.any_pinyin) s.any_pinyin = lower_ascii(*o.any_pinyin);
        pages.push_back(s);
    }
    if (o.contains || o.meaning) {
        FilterSettings s;
        s.page = FilterPage::Text;
        if (o.contains) s.required_text = to_gbk(*o.contains);
        if (o.meaning) s.meaning_text = to_gbk(*o.meaning);
        pages.push_back(s);
    }
    std::string line;
    while (std::getline(std::cin, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::string name = to_gbk(line);
        if (name.empty()) continue;
        const std::string_view given = name.size() >= surname.size()
                                           ? std::string_view(name).substr(surname.size())
                                           : std::string_view{};
        std::string elements;
        for (std::string_view ch : gbk_chars(name)) elements += lookup_element(ch);
        bool keep = true;
        for (const FilterSettings& s : pages)
            keep = keep && list_row_passes(s, name, given, elements);
        if (keep) ctx.println(name);
    }
}

}  // namespace

void register_super_command(CLI::App& app, CliContext& ctx) {
    static SuperOptions o;
    auto* cmd = app.add_subcommand("super", "The super-auspicious generator's run");
    cmd->add_option("--surname", o.surname, "Surname")->required();
    cmd->add_option("--sex", o.sex, utf8(u8"男 or 女"))
        ->check(CLI::IsMember({utf8(u8"男"), utf8(u8"女")}));
    cmd->add_option("--second", o.second, "Allowed elements of the first given character");
    cmd->add_option("--third", o.third, "Allowed elements of the second given character");
    cmd->add_option("--require", o.require, "Elements the full name must hold");
    cmd->add_option("--forbid", o.forbid, "Elements the full name must not hold");
    cmd->add_option("--person", o.person, "Person grid list (default: the good numbers)");
    cmd->add_option("--earth", o.earth, "Earth grid list");
    cmd->add_option("--outer", o.outer, "Outer grid list");
    cmd->add_option("--total", o.total, "Total grid list");
    cmd->add_option("--talents", o.talents, "Three-talent list");
    cmd->add_flag("--json", o.json, "Print a JSON array");
    cmd->add_option("--limit", o.limit, "Print at most N rows");
    cmd->callback([&ctx] { run_super(ctx, o); });
}

void register_filter_command(CLI::App& app, CliContext& ctx) {
    static FilterOptions o;
    auto* cmd = app.add_subcommand(
        "filter", "Print the names on standard input that pass every given condition");
    cmd->add_option("--surname", o.surname, "Surname of the names")->required();
    cmd->add_option("--second", o.second, "Allowed elements of the first given character");
    cmd->add_option("--third", o.third, "Allowed elements of the second given character");
    cmd->add_option("--require", o.require, "Elements the full name must hold");
    cmd->add_option("--forbid", o.forbid, "Elements the full name must not hold");
    cmd->add_option("--strokes", o.strokes, "simplified or kangxi")
        ->check(CLI::IsMember({"simplified", "kangxi"}));
    cmd->add_option("--second-strokes", o.second_strokes, "A-B");
    cmd->add_option("--third-strokes", o.third_strokes, "A-B");
    cmd->add_option("--total-strokes", o.total_strokes, "A-B (surname included)");
    cmd->add_option("--second-pinyin", o.second_pinyin, "Toneless pinyin");
    cmd->add_option("--third-pinyin", o.third_pinyin, "Toneless pinyin");
    cmd->add_option("--any-pinyin", o.any_pinyin, "Toneless pinyin of either given character");
    cmd->add_option("--contains", o.contains, "Text the full name must contain");
    cmd->add_option("--meaning", o.meaning,
                    "Text the gloss or naming sense of a given character must hold");
    cmd->callback([&ctx] { run_filter(ctx, o); });
}

}  // namespace lancheng::cli
