// lancheng-cli poets [--search TEXT]
// lancheng-cli poems POET [--json]
// lancheng-cli poem ID [--json]
// lancheng-cli poetry --surname S (--chars CHARS | --poem ID) [--json]
// lancheng-cli source GIVEN [--limit N] [--json]
#include <cstdint>
#include <unordered_set>

#include "chars/name_chars.h"
#include "cli/cli_context.h"
#include "platform/gbk_text.h"
#include "tools/combination.h"
#include "tools/poetry_corpus.h"
#include "tools/poetry_naming.h"

namespace lancheng::cli {
namespace {

// An empty problem text means the corpus can be used; otherwise the problem is reported and false
// is returned. Callers check their arguments first, so a bad argument is reported even when the
// corpus is not usable.
bool corpus_ready(CliContext& ctx) {
    const std::string problem = poetry_corpus_problem();
    if (problem.empty()) return true;
    ctx.fail(problem);
    return false;
}

// The text goes through poem_list_id as the second member, with an empty first; only ids above 0
// count.
bool parse_id(const std::string& text, std::int64_t& id) {
    id = poem_list_id({{}, text});
    return id > 0;
}

// Converts the search text and prints each poet search_poets returns, one a line.
void run_poets(const std::string& search, CliContext& ctx) {
    std::string text;
    if (!gbk_argument(search, text, ctx)) return;
    for (const auto& p : search_poets(text)) ctx.println(p);
}

// Prints the poems of one poet, failing when the corpus has none for that name.
void run_poems(const std::string& poet, bool json, CliContext& ctx) {
    std::string name;
    if (!gbk_argument(poet, name, ctx) || !corpus_ready(ctx)) return;
    const auto poems = poems_of_poet(name);
    if (poems.empty()) {
        ctx.fail("诗词库中没有这位诗人：" + name);
        return;
    }
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& p : poems) {
        if (json)
            rows.push_back(
                {{"id", p.id}, {"author", json_text(p.author)}, {"title", json_text(p.title)}});
        else
            ctx.println(poem_list_line(p));
    }
    if (json) ctx.print_json(rows);
}

// The id is checked before the corpus, and a valid id with no poem is refused with its number.
void run_poem(const std::string& id_text, bool json, CliContext& ctx) {
    std::int64_t id = 0;
    if (!parse_id(id_text, id)) {
        ctx.fail("诗词编号应为正整数：" + to_gbk(id_text));
        return;
    }
    if (!corpus_ready(ctx)) return;
    const auto poem = find_poem(id);
    if (!poem) {
        ctx.fail("没有这个编号的诗词：" + std::to_string(id));
        return;
    }
    if (json) {
        nlohmann::json lines = nlohmann::json::array();
        for (const auto& l : poem->lines) lines.push_back(json_text(l));
        ctx.print_json({{"id", poem->id},
                        {"author", json_text(poem->author)},
                        {"title", json_text(poem->title)},
                        {"lines", lines}});
        return;
    }
    ctx.println(poem->author + ": " + poem->title);
    for (const auto& l : poem->lines) ctx.println(l);
}

// Held in a static by register_poetry_command; chars and poem are the two exclusive sources of
// characters.
struct PoetryOptions {
    std::string surname, chars, poem;
    bool json = false;
};

// The ticked characters come either from a poem page or from the typed --chars text, and are then
// handed with the surname to generate_poetry_names.
void run_poetry(const PoetryOptions& o, CliContext& ctx) {
    std::string surname, chars;
    if (!surname_argument(ctx, o.surname, surname) || !gbk_argument(o.chars, chars, ctx)) return;
    std::vector<std::string> ticked;
    if (!o.poem.empty()) {
        std::int64_t id = 0;
        if (!parse_id(o.poem, id)) {
            ctx.fail("诗词编号应为正整数：" + to_gbk(o.poem));
            return;
        }
        if (!corpus_ready(ctx)) return;
        const std::string page = poem_page_response(id);
        if (page.empty()) {
            ctx.fail("没有这个编号的诗词：" + std::to_string(id));
            return;
        }
        // The poem's page is rendered, its body cleaned and laid out as a grid against
        // naming_characters, and the characters that grid marks as ticked are taken.
        ticked = ticked_characters(
            build_allowed_grid(clean_poem_text(poem_page_body(page)), naming_characters()));
    } else {
        // Blanks separate; anything else must be able to stand in a name (a comma would be
        // listed as a name's character). Each character counts once, and their number is
        // capped as for the combination, since the work grows with its square.
        std::unordered_set<std::string_view> seen;
        for (std::string_view c : gbk_chars(chars)) {
            // Both the ASCII blank and the full-width blank are skipped.
            if (c == " " || c == "　") continue;
            if (!first_unnameable_char(c).empty()) {
                ctx.fail(unnameable_char_message(c), 2);
                return;
            }
            // The views point into chars, which lives to the end of the function; with "林林山" the
            // list becomes 林, 山.
            if (seen.insert(c).second) ticked.emplace_back(c);
        }
        // Because of >=, exactly kCombinationCharLimit characters are refused too, and the message
        // ends with the count.
        if (ticked.size() >= kCombinationCharLimit) {
            ctx.fail(std::string(kCombinationLimitMessage) + std::to_string(ticked.size()), 2);
            return;
        }
    }
    // Reached when the poem ticks nothing or --chars holds only blanks.
    if (ticked.empty()) {
        ctx.fail("请在左边诗词中勾选允许用于取名的字");
        return;
    }
    const ReportList list = generate_poetry_names(surname, ticked);
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& r : list.rows) {
        if (o.json)
            rows.push_back({{"no", read_leading_number(r[kPoetryNo])},
                            {"name", json_text(r[kPoetryName])},
                            {"elements", json_text(r[kPoetryElements])},
                            {"grids", r[kPoetryGrids]},
                            {"talents", json_text(r[kPoetryTalents])},
                            {"score", read_leading_number(r[kPoetryScore])}});
        else
            ctx.println(r[kPoetryNo] + "\t" + r[kPoetryName] + "\t" + r[kPoetryElements] + "\t" +
                        r[kPoetryGrids] + "\t" + r[kPoetryTalents] + "\t" + r[kPoetryScore]);
    }
    if (o.json) ctx.print_json(rows);
}

// Checks the given name, the limit and then the corpus, in that order; the limit reaches
// find_poem_sources as a size only after limit_argument has accepted it.
void run_source(const std::string& given_utf8, int limit, bool json, CliContext& ctx) {
    std::string given;
    if (!gbk_argument(given_utf8, given, ctx)) return;
    if (!limit_argument(ctx, limit)) return;
    if (!corpus_ready(ctx)) return;
    const auto hits = find_poem_sources(given, static_cast<std::size_t>(limit));
    nlohmann::json rows = nlohmann::json::array();
    for (const auto& h : hits) {
        if (json) {
            nlohmann::json lines = nlohmann::json::array();
            for (const auto& l : h.lines) lines.push_back(json_text(l));
            rows.push_back({{"id", h.id},
                            {"author", json_text(h.author)},
                            {"title", json_text(h.title)},
                            {"lines", lines}});
            continue;
        }
        // Text form: "author: title /id", a tab, then the poem's lines joined by single blanks.
        std::string line = h.author + ": " + h.title + " /" + std::to_string(h.id) + "\t";
        for (std::size_t i = 0; i < h.lines.size(); ++i) line += (i ? " " : "") + h.lines[i];
        ctx.println(line);
    }
    if (json) ctx.print_json(rows);
}

}  // namespace

// The options are statics because each callback reads them after parsing.
void register_poets_command(CLI::App& app, CliContext& ctx) {
    static std::string search;
    auto* poets = app.add_subcommand("poets", "List the poets, most famous first");
    poets->add_option("--search", search, "Only poets whose name contains this text")
        ->type_name("TEXT");
    poets->callback([&ctx] { run_poets(search, ctx); });
}

void register_poems_command(CLI::App& app, CliContext& ctx) {
    static std::string poet;
    static bool poems_json = false;
    auto* poems = app.add_subcommand("poems", "List a poet's poems as \"POET: TITLE /ID\"");
    poems->add_option("POET", poet, "Poet")->required();
    poems->add_flag("--json", poems_json, "Print a JSON array of {id, author, title}");
    poems->callback([&ctx] { run_poems(poet, poems_json, ctx); });
}

void register_poem_command(CLI::App& app, CliContext& ctx) {
    static std::string id;
    static bool poem_json = false;
    auto* poem = app.add_subcommand("poem", "Print one poem");
    poem->add_option("ID", id, "Poem id")->required();
    poem->add_flag("--json", poem_json, "Print a JSON object {id, author, title, lines}");
    poem->callback([&ctx] { run_poem(id, poem_json, ctx); });
}

// --chars excludes --poem, and the callback refuses the case of neither with exit 2, so exactly
// one source reaches run_poetry.
void register_poetry_command(CLI::App& app, CliContext& ctx) {
    static PoetryOptions o;
    auto* poetry = app.add_subcommand(
        "poetry", "Poetry naming: every ordered pair of the characters, best score first");
    poetry->add_option("--surname", o.surname, "Surname")->required();
    auto* chars = poetry->add_option("--chars", o.chars, "Characters allowed in the name");
    auto* from =
        poetry->add_option("--poem", o.poem, "Take the characters a poem starts with ticked")
            ->type_name("ID");
    chars->excludes(from);
    poetry->add_flag("--json", o.json,
                     "Print a JSON array of {no, name, elements, grids, talents, score}");
    poetry->callback([&ctx, chars, from] {
        if (chars->count() == 0 && from->count() == 0) {
            ctx.fail("请给出 --chars 或 --poem", 2);
            return;
        }
        run_poetry(o, ctx);
    });
}

void register_source_command(CLI::App& app, CliContext& ctx) {
    static std::string given;
    // 20 when --limit is not given.
    static int limit = 20;
    static bool source_json = false;
    auto* source =
        app.add_subcommand("source", "Poems whose lines hold every character of a given name");
    source->add_option("GIVEN", given, "Given name")->required();
    source->add_option("--limit", limit, "At most this many poems (0: all; default 20)");
    source->add_flag("--json", source_json, "Print a JSON array of {id, author, title, lines}");
    source->callback([&ctx] { run_source(given, limit, source_json, ctx); });
}

}  // namespace lancheng::cli
