/*
 * Enumerates the candidate given names of a high-score run and lists those whose grids pass the
 * allowed sets and reach the threshold. The constructor fixes the run's shape, and prepare() opens
 * the result store and precomputes stroke counts and GBK codes. run() hands enumerate() the
 * reporter; enumerate() loads and checks any stored rows, then loops over the pool, or over every
 * ordered pair of pool characters for a stored run. Each candidate passes checkpoint(), which
 * pauses or stops the run, and evaluate(), which takes judge()'s memoised verdict for its stroke
 * pair and builds the row. Rows are batched and flushed before every phase or progress report.
 */
#include "generation/generation_run.h"

#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "chars/char_lookup.h"
#include "generation/allowed_lists.h"
#include "generation/generation_parameters.h"
#include "numerology/name_score.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

// Stroke counts below this are judged once per pair and remembered.
constexpr int kMemoStrokes = 72;

// Rounds to hundredths once and prints without trailing zeros: 12.345 becomes 1235 and prints
// "12.35"; 12.5 prints "12.5", 0.05 prints "0.05" and 7.0 prints "7".
std::string two_decimals(double value) {
    const long long hundredths = std::llround(value * 100);
    std::string text = std::to_string(hundredths / 100);
    const long long rest = hundredths % 100;
    if (rest != 0) {
        text += '.';
        text += static_cast<char>('0' + rest / 10);
        if (rest % 10 != 0) text += static_cast<char>('0' + rest % 10);
    }
    return text;
}

// FNV-1a over the texts that decide which names a run lists.
std::uint64_t digest(std::uint64_t h, std::string_view text) {
    // Because of the end marker, a pool of "ab","c" and a pool of "a","bc" hash differently even
    // though their bytes are the same.
    for (unsigned char c : text) h = (h ^ c) * 0x100000001B3ULL;
    return (h ^ 0xFF) * 0x100000001B3ULL;  // a field end, so that fields never run together
}

}  // namespace

std::string progress_text(int computed, int total) {
    // A zero total gives 0 instead of dividing by zero. Computing 1 of 3 gives 33.333, which is
    // shown as "33.33%".
    const double percent = total > 0 ? static_cast<double>(computed) / total * 100 : 0;
    return finished_text(computed, total) + " - " + two_decimals(percent) + "%";
}

std::string finished_text(int computed, int total) {
    return "已计算 " + std::to_string(computed) + " / 总数 " + std::to_string(total);
}

struct GenerationRun::Sets {
    NumberSet person, earth, total;
    TalentSet talents;
};

// One judgement of a pair of given stroke counts: the grids decide everything but the
// characters' own attributes, so each pair is judged once per run.
struct GenerationRun::Verdict {
    // kUnknown marks a memo slot not judged yet. kDropped and kListed are both remembered, so
    // neither outcome is judged twice.
    enum State : char { kUnknown, kDropped, kListed };
    State state = kUnknown;
    FiveGrids grids;
    double score = 0;
};

GenerationRun::GenerationRun(RunInputs inputs, CandidateSettings settings)
    : inputs_(std::move(inputs)), settings_(std::move(settings)) {
    // Only a three-character run with no generation character (position 0) pairs pool characters
    // with each other and keeps rows in a store.
    position_ = generation_char_position(inputs_.generation_char, inputs_.three_characters);
    stored_run_ = inputs_.three_characters && position_ == 0;
    sets_ = std::make_unique<Sets>(
        Sets{NumberSet(settings_.person_numbers), NumberSet(settings_.earth_numbers),
             NumberSet(settings_.total_numbers), TalentSet(settings_.talents)});
}

GenerationRun::~GenerationRun() = default;

// A stored run tries every ordered pair of pool characters, so 300 characters give 90000
// candidates. Any other run tries each pool character once.
int GenerationRun::total() const {
    const int c = static_cast<int>(settings_.pool.size());
    return stored_run_ ? c * c : c;
}

std::string result_store_signature(const RunInputs& inputs, const CandidateSettings& settings) {
    // This is the FNV-1a 64-bit offset basis. Each digest() call continues from the previous
    // value, so the order pool, lists, threshold, corrections is part of the signature.
    std::uint64_t h = 0xCBF29CE484222325ULL;
    for (const std::string& ch : settings.pool) h = digest(h, ch);
    for (const std::string* list : {&settings.person_numbers, &settings.earth_numbers,
                                    &settings.total_numbers, &settings.talents})
        h = digest(h, *list);
    h = digest(h, format_score(settings.threshold));
    // Corrected stroke counts change the grids, so rows made under other corrections belong to
    // another query.
    h = digest(h, kangxi_corrections());
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(h));
    const int position = generation_char_position(inputs.generation_char, inputs.three_characters);
    // For example, a girl's three-character query with generation character X at position 2 ends
    // in ";性=女;字=3;辈=2X;参=" plus 16 hex digits. With no generation character that part reads
    // "辈=0".
    return "姓=" + inputs.surname + ";性=" + (inputs.male ? "男" : "女") +
           ";字=" + (inputs.three_characters ? "3" : "2") +
           ";辈=" + (position ? std::to_string(position) + inputs.generation_char.character : "0") +
           ";参=" + hex;
}

ResultList restore_query_results(const NamingInputs& inputs,
                                 const std::function<void(int, int)>& progress) {
    // The settings are rebuilt from the parameters in force, so the signature matches only a store
    // written under the same pool, lists, threshold and stroke corrections.
    if (!run_is_stored(inputs)) return {};
    const bool three = !inputs.two_characters;
    const RunInputs run{inputs.surname, inputs.male, three, inputs.generation_char,
                        result_store_path(inputs)};
    const CandidateSettings settings =
        candidate_settings(generation_parameters(), inputs.male, three, inputs.generation_char);
    return restore_result_list(run.store_path, true, progress,
                               result_store_signature(run, settings));
}

std::string GenerationRun::store_signature() const {
    return result_store_signature(inputs_, settings_);
}

// Must run before run(): it fills the stroke, code and memo tables that enumerate(), judge() and
// evaluate() index.
bool GenerationRun::prepare(const std::function<void(std::size_t, std::size_t)>& cache_progress) {
    bool store_ok = true;
    store_notice_ = {};
    // Only a stored run keeps rows; every other run leaves the query's store file untouched.
    if (stored_run_ && !inputs_.store_path.empty()) {
        store_ok = store_.open(inputs_.store_path, store_signature());
        if (store_ok && store_.found() == ResultStore::Found::kDamaged)
            store_notice_ = kStoreDamagedMessage;
        // store_ok is set back to true so the caller reports no failure; the notice tells that
        // this run keeps nothing.
        if (!store_ok && store_.found() == ResultStore::Found::kOtherQuery) {
            store_ok = true;  // the store is sound, only not this run's to write
            store_notice_ = kStoreOtherQueryMessage;
        }
    }
    // The generation character takes part only when its position is set; otherwise it stays out of
    // the cache and its strokes stay 0.
    const std::string generation_char = position_ != 0 ? inputs_.generation_char.character : "";
    cache_.build(stroke_cache_characters(inputs_.surname, generation_char, settings_.pool),
                 cache_progress);
    surname_strokes_.clear();
    surname_codes_.clear();
    for (std::string_view ch : gbk_chars(inputs_.surname)) {
        surname_strokes_.push_back(cache_.strokes(ch));
        surname_codes_.push_back(gbk_code(ch));
    }
    pool_strokes_.clear();
    given_codes_.clear();
    for (const std::string& ch : settings_.pool) {
        pool_strokes_.push_back(cache_.strokes(ch));
        std::vector<std::uint16_t> codes;
        for (std::string_view c : gbk_chars(ch)) codes.push_back(gbk_code(c));
        given_codes_.push_back(std::move(codes));
    }
    generation_strokes_ = generation_char.empty() ? 0 : cache_.strokes(generation_char);
    // The generation character's codes always go in last, even as an empty list when there is
    // none, so index pool size exists in given_codes_ just as it does in info_.
    std::vector<std::uint16_t> codes;
    for (std::string_view c : gbk_chars(generation_char)) codes.push_back(gbk_code(c));
    given_codes_.push_back(std::move(codes));
    // Rows cover first strokes 0..71 and columns cover second strokes -1..71, where -1 means a
    // one-character given name. Every slot starts kUnknown for this run.
    verdicts_.assign((kMemoStrokes + 1) * kMemoStrokes, Verdict{});
    return store_ok;
}

// The memo slot is first * 73 + second + 1, so strokes 10 and -1 use slot 730 and strokes 10 and 5
// use slot 736. Pairs outside the table are judged every time into a per-thread scratch verdict,
// which the next such call overwrites.
const GenerationRun::Verdict& GenerationRun::judge(int first, int second) {
    static thread_local Verdict scratch;
    const bool memo = first >= 0 && first < kMemoStrokes && second >= -1 && second < kMemoStrokes;
    Verdict& v = memo ? verdicts_[static_cast<std::size_t>(first * (kMemoStrokes + 1) + second + 1)]
                      : scratch;
    if (memo && v.state != Verdict::kUnknown) return v;
    const int given[2] = {first, second};
    const FiveGrids g =
        five_grids_from_strokes(surname_strokes_, std::span<const int>(given, second < 0 ? 1 : 2));
    // The three elements form one base-5 number with heaven most significant: element indices 1, 2
    // and 3 give 25 + 10 + 3 = 38. An unknown element (index below 0) fails the checks below
    // before this index is looked up.
    const int talents = element_index(element_of_number(g.heaven)) * 25 +
                        element_index(element_of_number(g.person)) * 5 +
                        element_index(element_of_number(g.earth));
    const bool allowed =
        sets_->person.contains(g.person) && sets_->earth.contains(g.earth) &&
        sets_->total.contains(g.total) && element_index(element_of_number(g.heaven)) >= 0 &&
        element_index(element_of_number(g.person)) >= 0 &&
        element_index(element_of_number(g.earth)) >= 0 && sets_->talents.contains(talents);
    v = Verdict{};
    v.state = Verdict::kDropped;
    if (allowed) {
        const double score = score_of_grids(g);
        // The small tolerance lets a score equal to the threshold pass despite floating-point
        // rounding.
        if (score - settings_.threshold >= -0.0000001) {
            v.state = Verdict::kListed;
            v.grids = g;
            v.score = score;
        }
    }
    return v;
}

const CharInfo& GenerationRun::given_info(std::size_t index) {
    if (!info_ready_[index]) {
        const std::string& ch = index < settings_.pool.size() ? settings_.pool[index]
                                                              : inputs_.generation_char.character;
        // Only the stroke sums are kept in a row; the rest is looked up when shown.
        describe_char(ch, CharFields{.simplified = true, .kangxi = true}, info_[index]);
        info_ready_[index] = 1;
    }
    return info_[index];
}

// Packs the first four codes into the key, 16 bits each, then mixes in the fifth code (shifted by
// 7) and the sixth by XOR. Rows with the same codes always give the same key.
std::uint64_t GenerationRun::name_key(const ResultRow& row) {
    std::uint64_t key = 0;
    for (std::size_t k = 0; k < 4; ++k) key = key << 16 | row.chars[k];
    return key ^ (static_cast<std::uint64_t>(row.chars[4]) << 7) ^ row.chars[5];
}

bool GenerationRun::evaluate(int first_strokes, int second_strokes, std::size_t first,
                             std::size_t second, RunOutcome& out) {
    ++out.evaluated;
    // The caller counts the candidate before this call, so progress goes out when computed reaches
    // 100, 200 and so on.
    if (out.computed % 100 == 0) report_progress(out.computed, out.total);
    const Verdict& v = judge(first_strokes, second_strokes);
    if (v.state != Verdict::kListed) return false;
    const std::size_t none = static_cast<std::size_t>(-1);
    ResultRow row;
    row.score = static_cast<float>(v.score);
    std::size_t k = 0;
    // Codes beyond the row's capacity are dropped, and unused places keep their initial value.
    auto put = [&](std::uint16_t code) {
        if (k < row.chars.size()) row.chars[k++] = code;
    };
    for (std::uint16_t code : surname_codes_) put(code);
    for (std::uint16_t code : given_codes_[first]) put(code);
    if (second != none)
        for (std::uint16_t code : given_codes_[second]) put(code);
    if (!stored_names_.empty() && stored_names_.count(name_key(row))) {
        // Listed already from the store: the first character was interrupted after a commit.
        ++out.repeats;
        return false;
    }
    // The stroke sums start from the surname totals set in enumerate(). Each given character's
    // counts are added, looked up once per character through given_info().
    int simplified = surname_simplified_, kangxi = surname_kangxi_;
    const CharInfo& a = given_info(first);
    simplified += a.simplified_strokes;
    kangxi += a.kangxi_strokes;
    if (second != none) {
        const CharInfo& b = given_info(second);
        simplified += b.simplified_strokes;
        kangxi += b.kangxi_strokes;
    }
    const FiveGrids& g = v.grids;
    row.grids = {static_cast<std::int16_t>(g.heaven), static_cast<std::int16_t>(g.person),
                 static_cast<std::int16_t>(g.earth), static_cast<std::int16_t>(g.total),
                 static_cast<std::int16_t>(g.outer)};
    row.simplified = static_cast<std::int16_t>(simplified);
    row.kangxi = static_cast<std::int16_t>(kangxi);
    // Only a stored run writes to its store, and only while the store is open. The row still goes
    // to the list and to the reporter's batch either way.
    if (stored_run_ && store_.is_open()) store_.insert_row(row);
    out.list.rows.push_back(row);
    batch_.push_back(row);
    ++found_;
    return true;
}

// Every stored row must hold the surname codes, then two single-character pool entries, then an
// empty place. Its grids, score and stroke sums must equal what judge() and given_info() give now,
// so a row made under a changed pool, threshold or correction fails.
bool GenerationRun::rows_are_sound(const std::vector<ResultRow>& rows) {
    std::unordered_map<std::uint16_t, std::size_t> pool_index;
    for (std::size_t i = 0; i < settings_.pool.size(); ++i)
        if (given_codes_[i].size() == 1) pool_index.emplace(given_codes_[i][0], i);
    const std::size_t s = surname_codes_.size();
    for (const ResultRow& row : rows) {
        for (std::size_t k = 0; k < s; ++k)
            if (row.chars[k] != surname_codes_[k]) return false;
        const auto a = pool_index.find(row.chars[s]);
        const auto b = pool_index.find(row.chars[s + 1]);
        if (a == pool_index.end() || b == pool_index.end() ||
            (s + 2 < row.chars.size() && row.chars[s + 2] != 0))
            return false;
        const Verdict& v = judge(pool_strokes_[a->second], pool_strokes_[b->second]);
        const CharInfo& x = given_info(a->second);
        const CharInfo& y = given_info(b->second);
        // The score is compared as the float the row stores, because evaluate() narrows the double
        // the same way.
        if (v.state != Verdict::kListed || row.five_grids() != v.grids ||
            row.score != static_cast<float>(v.score) ||
            row.simplified != surname_simplified_ + x.simplified_strokes + y.simplified_strokes ||
            row.kangxi != surname_kangxi_ + x.kangxi_strokes + y.kangxi_strokes)
            return false;
    }
    return true;
}

void GenerationRun::flush() {
    if (batch_.empty()) return;
    // Clearing after the move guarantees an empty batch, because a moved-from vector is only
    // valid, not specified empty.
    reporter_->rows(std::move(batch_));
    batch_.clear();
}

void GenerationRun::report_phase(RunPhase phase) {
    // Flushing first makes every row found before the phase change reach the reporter ahead of the
    // phase.
    flush();
    phase_ = phase;
    reporter_->phase(phase);
}

void GenerationRun::report_progress(std::int64_t done, std::int64_t total) {
    flush();
    reporter_->progress(done, total, found_);
}

// Returns true to go on, and false when a stop was asked either before or during a pause.
bool GenerationRun::checkpoint(RunControl& control) {
    if (control.running()) return true;
    if (control.stop_requested()) return false;
    // What was listed so far survives whatever happens while the run waits.
    store_.commit();
    const RunPhase was = phase_;
    // The phase before the pause is restored afterwards, so a pause during loading resumes in
    // Loading, not Running.
    report_phase(RunPhase::Paused);
    if (!control.wait_while_paused()) return false;
    report_phase(was);
    return true;
}

RunOutcome GenerationRun::run(RunControl& control, GenerationReporter& reporter) {
    // The reporter is held only for this call: the final flush sends rows left after the last
    // progress report, and the pointer is cleared on return.
    reporter_ = &reporter;
    batch_.clear();
    found_ = 0;
    RunOutcome out = enumerate(control);
    flush();
    reporter_ = nullptr;
    return out;
}

RunOutcome GenerationRun::enumerate(RunControl& control) {
    RunOutcome out;
    out.total = total();
    const std::size_t c = settings_.pool.size();
    // There is one slot per pool character plus one for the generation character, matching
    // given_codes_. Both are reset so an earlier run's attributes are never reused.
    info_.assign(c + 1, CharInfo{});
    info_ready_.assign(c + 1, 0);

    fill_surname_cache(inputs_.surname);
    surname_simplified_ = surname_kangxi_ = 0;
    for (std::string_view ch : gbk_chars(inputs_.surname)) {
        const CharInfo info = describe_char(ch);
        surname_simplified_ += info.simplified_strokes;
        surname_kangxi_ += info.kangxi_strokes;
    }

    std::vector<ResultRow> stored;
    if (stored_run_ && store_.is_open()) {
        // A row that cannot be read or that this run would not list as it stands means the
        // store is damaged: nothing of it is trusted, and the run starts afresh.
        if (!store_.load_rows(stored) || !rows_are_sound(stored)) {
            stored.clear();
            store_notice_ = kStoreDamagedMessage;
            // When the damaged store cannot be replaced, it is closed, so the run lists names
            // without keeping rows.
            if (!store_.replace_damaged()) store_.close();
        }
    }
    // Every candidate may be listed once; the pages of the unused part are never touched.
    out.list.rows.reserve(stored.size() + static_cast<std::size_t>(out.total));
    if (!stored.empty()) {
        const int count = static_cast<int>(stored.size());
        stored_names_.reserve(stored.size());
        report_phase(RunPhase::Loading);
        // Each loaded row is a point where the run can pause or stop. A stop closes the store and
        // returns with finished false and nothing enumerated.
        for (int i = 1; i <= count; ++i) {
            if (!checkpoint(control)) {
                store_.close();
                return out;
            }
            const ResultRow& row = stored[static_cast<std::size_t>(i - 1)];
            stored_names_.insert(name_key(row));
            out.list.rows.push_back(row);
            batch_.push_back(row);
            ++found_;
            if (i % 50 == 0) report_progress(i, count);
        }
        out.loaded = count;
        report_progress(count, count);
    } else if (stored_run_ && store_.is_open()) {
        report_phase(RunPhase::Loading);
        report_progress(0, 0);
    }
    report_phase(RunPhase::Running);

    const std::size_t none = static_cast<std::size_t>(-1);
    const std::size_t generation_index = c;
    bool stopped = false;
    // Two-character names and runs with a generation character try one given character per pool
    // entry. The pairs loop in the else branch is for stored runs only.
    if (!inputs_.three_characters || position_ != 0) {
        for (std::size_t i = 0; i < c && !stopped; ++i) {
            if (!checkpoint(control)) {
                stopped = true;
                break;
            }
            ++out.computed;
            // Without three_characters the given name is one pool character (second strokes -1).
            // With position 2 the generation character leads the given name; otherwise it follows
            // the pool character.
            if (!inputs_.three_characters) {
                evaluate(pool_strokes_[i], -1, i, none, out);
            } else if (position_ == 2) {
                evaluate(generation_strokes_, pool_strokes_[i], generation_index, i, out);
            } else {
                evaluate(pool_strokes_[i], generation_strokes_, i, generation_index, out);
            }
        }
    } else {
        // The first characters finished before this run (looked up once each).
        std::vector<char> done(c, 0);
        // The store's list of finished first characters is consulted only when it is non-empty,
        // once per pool character.
        if (store_.is_open() && !store_.completed_first_chars().empty())
            for (std::size_t i = 0; i < c; ++i) done[i] = store_.completed(settings_.pool[i]);
        for (std::size_t i = 0; i < c && !stopped; ++i) {
            if (done[i]) {
                // Counted as done; adding keeps the count right even when the finished
                // characters are not the first ones of the pool.
                out.computed += static_cast<int>(c);
                continue;
            }
            // A first character interrupted last time is redone from its first pair. Its rows
            // already in the store are found in stored_names_ and counted as repeats, not listed
            // again.
            for (std::size_t j = 0; j < c; ++j) {
                if (!checkpoint(control)) {
                    stopped = true;
                    break;
                }
                ++out.computed;
                evaluate(pool_strokes_[i], pool_strokes_[j], i, j, out);
            }
            // A first character is marked finished only after all its pairs ran, so a stop inside
            // the loop leaves it to be redone.
            if (!stopped && store_.is_open()) store_.complete_first_char(settings_.pool[i]);
        }
    }

    if (!stopped) {
        out.finished = true;
        // A stored run keeps list order, with stored rows first and enumerated rows after. Other
        // runs are sorted by the score column before returning.
        if (!stored_run_) {
            report_phase(RunPhase::Sorting);
            sort_report_list(out.list, kScoreColumn, true, false, kSortNumeric);
        }
    }
    store_.close();
    return out;
}

}  // namespace lancheng
