#include "generation/generation_run.h"

#include <cmath>

#include "generation/allowed_lists.h"
#include "numerology/name_score.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

// Stroke counts below this are judged once per pair and remembered.
constexpr int kMemoStrokes = 72;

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

std::string grids_text(const FiveGrids& g) {
    return std::to_string(g.heaven) + "," + std::to_string(g.person) + "," +
           std::to_string(g.earth) + "," + std::to_string(g.total) + "," + std::to_string(g.outer);
}

}  // namespace

std::string progress_text(int computed, int total) {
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
    enum State : char { kUnknown, kDropped, kListed };
    State state = kUnknown;
    std::string grids, talents, score;
};

GenerationRun::GenerationRun(RunInputs inputs, CandidateSettings settings)
    : inputs_(std::move(inputs)), settings_(std::move(settings)) {
    position_ = generation_char_position(inputs_.generation_char, inputs_.three_characters);
    stored_run_ = inputs_.three_characters && position_ == 0;
    sets_ = std::make_unique<Sets>(
        Sets{NumberSet(settings_.person_numbers), NumberSet(settings_.earth_numbers),
             NumberSet(settings_.total_numbers), TalentSet(settings_.talents)});
}

GenerationRun::~GenerationRun() = default;

int GenerationRun::total() const {
    const int c = static_cast<int>(settings_.pool.size());
    return stored_run_ ? c * c : c;
}

bool GenerationRun::prepare(const std::function<void(std::size_t, std::size_t)>& cache_progress) {
    bool store_ok = true;
    if (!inputs_.store_path.empty()) store_ok = store_.open(inputs_.store_path);
    const std::string generation_char = position_ != 0 ? inputs_.generation_char.character : "";
    cache_.build(stroke_cache_characters(inputs_.surname, generation_char, settings_.pool),
                 cache_progress);
    surname_strokes_.clear();
    for (std::string_view ch : gbk_chars(inputs_.surname))
        surname_strokes_.push_back(cache_.strokes(ch));
    pool_strokes_.clear();
    for (const std::string& ch : settings_.pool) pool_strokes_.push_back(cache_.strokes(ch));
    generation_strokes_ = generation_char.empty() ? 0 : cache_.strokes(generation_char);
    verdicts_.assign((kMemoStrokes + 1) * kMemoStrokes, Verdict{});
    return store_ok;
}

const GenerationRun::Verdict& GenerationRun::judge(int first, int second) {
    static thread_local Verdict scratch;
    const bool memo = first >= 0 && first < kMemoStrokes && second >= -1 && second < kMemoStrokes;
    Verdict& v = memo ? verdicts_[static_cast<std::size_t>(first * (kMemoStrokes + 1) + second + 1)]
                      : scratch;
    if (memo && v.state != Verdict::kUnknown) return v;
    const int given[2] = {first, second};
    const FiveGrids g =
        five_grids_from_strokes(surname_strokes_, std::span<const int>(given, second < 0 ? 1 : 2));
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
        if (score - settings_.threshold >= -0.0000001) {
            v.state = Verdict::kListed;
            v.grids = grids_text(g);
            v.talents = three_talents_of(g);
            v.score = format_score(score);
        }
    }
    return v;
}

const CharInfo& GenerationRun::given_info(std::size_t index) {
    if (!info_ready_[index]) {
        const std::string& ch = index < settings_.pool.size() ? settings_.pool[index]
                                                              : inputs_.generation_char.character;
        info_[index] = describe_char(ch);
        info_ready_[index] = 1;
    }
    return info_[index];
}

bool GenerationRun::evaluate(const std::string& given, int first, int second,
                             std::size_t first_info, std::size_t second_info, RunOutcome& out,
                             RunListener& listener) {
    ++out.evaluated;
    if (out.computed % 100 == 0) listener.progress(out.computed, out.total);
    const Verdict& v = judge(first, second);
    if (v.state != Verdict::kListed) return false;
    std::string name = inputs_.surname + given;
    if (stored_names_.count(name)) {
        // Listed already from the store: the first character was interrupted after a commit.
        ++out.repeats;
        return false;
    }
    int simplified = 0, kangxi = 0;
    std::string elements;
    auto add = [&](const CharInfo& info) {
        simplified += info.simplified_strokes;
        kangxi += info.kangxi_strokes;
        elements += info.element;
    };
    for (const CharInfo& info : surname_info_) add(info);
    add(given_info(first_info));
    if (second_info != static_cast<std::size_t>(-1)) add(given_info(second_info));
    ResultRow row{std::move(name),
                  std::to_string(simplified),
                  std::to_string(kangxi),
                  std::move(elements),
                  v.grids,
                  v.talents,
                  v.score};
    if (stored_run_ && store_.is_open()) store_.insert_row(row);
    out.list.rows.push_back(std::move(row));
    listener.listed(static_cast<int>(out.list.rows.size()), out.list.rows.back());
    return true;
}

bool GenerationRun::checkpoint(RunControl& control, RunListener& listener) {
    if (control.running()) return true;
    if (control.stop_requested()) return false;
    // What was listed so far survives whatever happens while the run waits.
    store_.commit();
    listener.paused();
    return control.wait_while_paused();
}

RunOutcome GenerationRun::run(RunControl& control, RunListener& listener) {
    RunOutcome out;
    out.total = total();
    const std::size_t c = settings_.pool.size();
    info_.assign(c + 1, CharInfo{});
    info_ready_.assign(c + 1, 0);

    if (stored_run_ && store_.is_open()) {
        std::vector<ResultRow> rows = store_.load_rows();
        const int count = static_cast<int>(rows.size());
        for (int i = 1; i <= count; ++i) {
            if (!checkpoint(control, listener)) {
                store_.close();
                return out;
            }
            ResultRow& row = rows[static_cast<std::size_t>(i - 1)];
            stored_names_.insert(row.name);
            out.list.rows.push_back(std::move(row));
            listener.listed(i, out.list.rows.back());
            if (i % 50 == 0) listener.loading(i, count);
        }
        out.loaded = count;
        listener.loading(count, count);
    }

    fill_surname_cache(inputs_.surname);
    surname_info_.clear();
    for (std::string_view ch : gbk_chars(inputs_.surname))
        surname_info_.push_back(describe_char(ch));

    const std::size_t none = static_cast<std::size_t>(-1);
    const std::size_t generation_index = c;
    bool stopped = false;
    if (!inputs_.three_characters || position_ != 0) {
        for (std::size_t i = 0; i < c && !stopped; ++i) {
            if (!checkpoint(control, listener)) {
                stopped = true;
                break;
            }
            ++out.computed;
            if (!inputs_.three_characters) {
                evaluate(settings_.pool[i], pool_strokes_[i], -1, i, none, out, listener);
            } else if (position_ == 2) {
                evaluate(inputs_.generation_char.character + settings_.pool[i], generation_strokes_,
                         pool_strokes_[i], generation_index, i, out, listener);
            } else {
                evaluate(settings_.pool[i] + inputs_.generation_char.character, pool_strokes_[i],
                         generation_strokes_, i, generation_index, out, listener);
            }
        }
    } else {
        const std::string history = store_.is_open() ? store_.completed_first_chars() : "";
        for (std::size_t i = 0; i < c && !stopped; ++i) {
            if (gbk_find(history, settings_.pool[i]) != std::string_view::npos) {
                // Counted as done; adding keeps the count right even when the finished
                // characters are not the first ones of the pool.
                out.computed += static_cast<int>(c);
                continue;
            }
            for (std::size_t j = 0; j < c; ++j) {
                if (!checkpoint(control, listener)) {
                    stopped = true;
                    break;
                }
                ++out.computed;
                evaluate(settings_.pool[i] + settings_.pool[j], pool_strokes_[i], pool_strokes_[j],
                         i, j, out, listener);
            }
            if (!stopped && store_.is_open()) store_.complete_first_char(settings_.pool[i]);
        }
    }

    if (!stopped) {
        out.finished = true;
        if (!stored_run_) {
            listener.sorting();
            sort_report_list(out.list, kScoreColumn, true, false, kSortNumeric);
        }
    }
    store_.close();
    return out;
}

}  // namespace lancheng
