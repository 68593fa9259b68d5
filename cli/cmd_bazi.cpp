/*
 * Registers the bazi subcommand, which turns a solar year, month, day and hour into a BaziReading
 * and prints it as text, as one JSON object, or, with --batch, as one JSON object for each
 * standard-input line. Arguments arrive as UTF-8 and birth_of converts them to GBK before
 * make_bazi_reading sees them. The single-shot --json path builds an nlohmann::json through
 * reading_json. The batch path writes the same keys straight into a GBK string with
 * append_reading_json and converts each whole line once. The option variables are function-local
 * statics that the parser fills before the callback reads them.
 */
#include <iostream>
#include <sstream>

#include "birth/bazi_reading.h"
#include "cli/cli_context.h"

namespace lancheng::cli {
namespace {

// Element characters indexed by the number that the balance's points() takes, as reading_json
// pairs them. append_reading_json walks these indices as 4, 1, 2, 3, 0 so that its keys match a
// JSON dump.
constexpr std::string_view kElementOrder[5] = {"金", "木", "水", "火", "土"};

// The element characters of a text as a JSON array of strings.
nlohmann::json element_list_json(std::string_view gbk_elements) {
    // The text is read two bytes at a time, one GBK double-byte character per item. A trailing odd
    // byte is dropped because the loop needs i + 1 inside the size. For example, both a 4-byte
    // text and a 5-byte text give two strings.
    nlohmann::json list = nlohmann::json::array();
    for (std::size_t i = 0; i + 1 < gbk_elements.size(); i += 2)
        list.push_back(json_text(gbk_elements.substr(i, 2)));
    return list;
}

// Builds the --json object from every field of the reading. nayin[0] is read without a size check,
// so the reading must hold at least one nayin. nlohmann::json keeps object keys sorted, so the
// dump is alphabetical whatever order is written here.
nlohmann::json reading_json(const BaziReading& r) {
    nlohmann::json nayin = nlohmann::json::array();
    for (const Nayin& n : r.nayin) nayin.push_back(json_text(n.name));
    nlohmann::json points = nlohmann::json::object();
    // Each key is an element character and each value is the balance's points for that same index.
    for (int e = 0; e < 5; ++e) points[json_text(kElementOrder[e])] = r.balance.points(e);
    return {{"solar", json_text(r.solar_date_time)},
            {"weekday", json_text(r.weekday)},
            {"lunar", json_text(r.lunar_date_time)},
            {"spring_festival", json_text(r.spring_festival)},
            {"pillars",
             {json_text(r.pillars.year), json_text(r.pillars.month), json_text(r.pillars.day),
              json_text(r.pillars.hour)}},
            {"nayin", nayin},
            {"year_nayin_element", json_text(r.nayin[0].element)},
            {"elements", json_text(r.elements)},
            {"lacking", json_text(r.lacking)},
            {"zodiac", json_text(r.zodiac)},
            {"star_sign", json_text(r.star_sign)},
            {"day_master", json_text(r.balance.day_master_element())},
            {"element_points", points},
            {"strength", json_text(strength_name(r.balance.strength))},
            {"favourable", element_list_json(r.balance.favourable)},
            {"unfavourable", element_list_json(r.balance.unfavourable)}};
}

// Writes a JSON array of two-byte element characters straight into GBK text, copying the bytes
// between quotes without escaping. For example, 金木 becomes ["金","木"], and an empty text becomes
// [].
void append_element_list(std::string& gbk, std::string_view elements) {
    gbk += '[';
    for (std::size_t i = 0; i + 1 < elements.size(); i += 2) {
        // A comma goes before every item except the first.
        if (i) gbk += ',';
        gbk += '"';
        gbk.append(elements.substr(i, 2));
        gbk += '"';
    }
    gbk += ']';
}

// The same object written straight into a GBK line (keys in the order of a JSON dump), so a
// batch converts one text a line to UTF-8 instead of one per field.
void append_reading_json(std::string& gbk, const BaziReading& r) {
    // Appends a key text, which carries its own punctuation, then the value as a JSON string
    // through append_json_gbk.
    auto field = [&](const char* key, std::string_view value) {
        gbk += key;
        append_json_gbk(gbk, value);
    };
    const ElementBalance& b = r.balance;
    field("{\"day_master\":", b.day_master_element());
    // A dump orders keys by their UTF-8 bytes: 土 木 水 火 金.
    gbk += ",\"element_points\":{";
    // Index 4 is 土 and index 0 is 金 in kElementOrder, so this visits 土 木 水 火 金. Only the first
    // visited index, 4, gets no leading comma.
    for (const int e : {4, 1, 2, 3, 0}) {
        if (e != 4) gbk += ',';
        gbk += '"';
        gbk += kElementOrder[e];
        gbk += "\":";
        append_json_number(gbk, b.points(e));
    }
    // This key text also closes the element_points object that the loop above opened.
    field("},\"elements\":", r.elements);
    gbk += ",\"favourable\":";
    append_element_list(gbk, b.favourable);
    field(",\"lacking\":", r.lacking);
    field(",\"lunar\":", r.lunar_date_time);
    gbk += ",\"nayin\":[";
    // Nayin names are separated by commas. The array is closed by the "]" at the start of the next
    // key text.
    for (std::size_t i = 0; i < r.nayin.size(); ++i) {
        if (i) gbk += ',';
        append_json_gbk(gbk, r.nayin[i].name);
    }
    // Each pillar becomes one array item. The key texts carry the opening bracket, the commas and
    // the closing bracket.
    field("],\"pillars\":[", r.pillars.year);
    field(",", r.pillars.month);
    field(",", r.pillars.day);
    field(",", r.pillars.hour);
    field("],\"solar\":", r.solar_date_time);
    field(",\"spring_festival\":", r.spring_festival);
    field(",\"star_sign\":", r.star_sign);
    field(",\"strength\":", strength_name(b.strength));
    gbk += ",\"unfavourable\":";
    append_element_list(gbk, b.unfavourable);
    field(",\"weekday\":", r.weekday);
    // Like reading_json, this reads nayin[0] without checking the size.
    field(",\"year_nayin_element\":", r.nayin[0].element);
    field(",\"zodiac\":", r.zodiac);
    // The newline makes each reading exactly one output line.
    gbk += "}\n";
}

// The error object used by the single-shot --json path when make_bazi_reading gives no reading.
nlohmann::json error_json() {
    return {{"error", json_text(kNoSuchTimeMessage)}};
}

// Copies the first four UTF-8 fields into BirthInfo as GBK text. The caller must pass at least
// four fields; both callers check for exactly four first.
BirthInfo birth_of(const std::vector<std::string>& utf8_fields) {
    BirthInfo info;
    info.year = to_gbk(utf8_fields[0]);
    info.month = to_gbk(utf8_fields[1]);
    info.day = to_gbk(utf8_fields[2]);
    info.hour = to_gbk(utf8_fields[3]);
    return info;
}

}  // namespace

void register_bazi_command(CLI::App& app, CliContext& ctx) {
    auto* cmd = app.add_subcommand(
        "bazi", utf8(u8"Eight Characters reading of a birth (HOUR 0-23 or 未知)"));
    // Statics outlive this function, so the parser can write them and the callback, which captures
    // only ctx, can read them later.
    static std::vector<std::string> fields;
    static bool json = false;
    static bool batch = false;
    // At least one item expected, so that "bazi -- 2034 11 13 19" hands its fields to the
    // subcommand (with none expected the parser passes them back up after "--"); none at all
    // is still allowed, for --batch.
    cmd->add_option("YEAR MONTH DAY HOUR", fields, "Solar year, month, day and hour")
        ->expected(1, 4);
    cmd->add_flag("--json", json, "Print a JSON object");
    cmd->add_flag("--batch", batch,
                  "Read \"YEAR MONTH DAY HOUR\" lines on stdin, print one JSON object per line");
    // ctx is captured by reference, so it must outlive the parse that fires this callback.
    cmd->callback([&ctx] {
        if (batch) {
            // Each input line is answered into out, and a blank line adds nothing. A line with
            // other than four words, or a time that make_bazi_reading rejects, yields an error
            // line and the batch goes on.
            answer_input_lines(ctx, [](const std::string& line, std::string& out) {
                const std::vector<std::string> f = split_words(line);
                if (f.empty()) return;
                const auto reading =
                    f.size() == 4 ? make_bazi_reading(birth_of(f), false) : std::nullopt;
                // The buffer keeps its capacity from line to line, and each thread has its own.
                // clear() is needed because every writer below only appends.
                thread_local std::string gbk;
                gbk.clear();
                if (reading) {
                    append_reading_json(gbk, *reading);
                } else {
                    gbk += "{\"error\":";
                    append_json_gbk(gbk, kNoSuchTimeMessage);
                    gbk += "}\n";
                }
                // One conversion per line: the whole GBK line, newline included, becomes UTF-8.
                out += to_utf8(gbk);
            });
            return;
        }
        // expected(1, 4) lets one to three fields through, and none at all is allowed for --batch.
        // So anything but exactly four fails here with exit code 2.
        if (fields.size() != 4) {
            ctx.fail("需要年、月、日、时四项", 2);
            return;
        }
        const auto reading = make_bazi_reading(birth_of(fields));
        // A time with no reading reports in the requested form and exits with 1, unlike the 2 used
        // for argument errors.
        if (!reading) {
            if (json)
                ctx.print_json(error_json());
            else
                ctx.println(kNoSuchTimeMessage);
            ctx.exit_code = 1;
            return;
        }
        if (json)
            ctx.print_json(reading_json(*reading));
        else
            ctx.print(reading->text);
    });
}

}  // namespace lancheng::cli
