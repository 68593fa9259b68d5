#pragma once
// The high-score run: every candidate given name for a surname, evaluated by its five grids,
// three talents and score, listed when it passes the allowed lists and reaches the threshold.
//
// A run is prepared and run on a worker; the reporter hears about every listed row and the
// progress, the control pauses and stops the worker between two candidates.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "chars/char_info.h"
#include "generation/candidate_settings.h"
#include "generation/generation_char.h"
#include "generation/naming_inputs.h"
#include "generation/result_list.h"
#include "generation/result_store.h"
#include "generation/run_control.h"
#include "generation/stroke_cache.h"
#include "numerology/five_grids.h"

namespace lancheng {

struct RunInputs {
    std::string surname;
    bool male = true;
    bool three_characters = true;
    GenerationCharSetting generation_char;
    std::string store_path;  // the query's result store; empty: keep nothing
};

// What the high-score run reports: stored rows being loaded (progress after every 50th row and
// once at the end, done and total counting rows), the enumeration (progress every 100
// candidates), pauses and the sort by score of runs that list every candidate. Rows come in
// batches of at most one progress step.
using GenerationReporter = RunReporter<ResultRow>;

struct RunOutcome {
    bool finished = false;  // false: stopped before the enumeration ended
    int computed = 0;       // candidates counted, resumed ones included
    int total = 0;
    int loaded = 0;     // rows taken from the store
    int evaluated = 0;  // candidates evaluated by this run
    int repeats = 0;    // rows of an interrupted first character found in the store already
    ResultList list;    // every listed row, in the final order
};

// Shown (titled "错误") when the result store cannot be created; the run goes on without it.
inline constexpr std::string_view kStoreFailureMessage =
    "写出数据库失败!请检查您是否有读写权限[vista或win7用户请使用管理员权限运行本软件],"
    "或者磁盘是否已经满[至少留出50MB空间]";
// Shown (titled "提示") when a paused run is continued after the query changed.
inline constexpr std::string_view kQueryChangedMessage =
    "在『高分模式』运行过程中,您修改了宝宝信息设置!\r\n\r\n"
    "为了保证高分模式正常运行,线程已经自动中止,请您重新运行『高分模式』";

// "已计算 N / 总数 T - P%" (P rounded to two decimals) and "已计算 N / 总数 T".
std::string progress_text(int computed, int total);
std::string finished_text(int computed, int total);

// What a run's store carries to tell its query: the surname, the sex, the name length, the
// generation character and a digest of the candidate settings and of the stroke corrections in
// force, so a store is only ever read for the query that wrote it.
std::string result_store_signature(const RunInputs& inputs, const CandidateSettings& settings);

// The list rebuilt from the store of the inputs' query after filtering (restore_result_list
// with the query's path and signature, under the parameters in force); empty for a run that
// keeps no rows, which never touches a store.
ResultList restore_query_results(const NamingInputs& inputs,
                                 const std::function<void(int, int)>& progress = {});

class GenerationRun {
  public:
    GenerationRun(RunInputs inputs, CandidateSettings settings);
    ~GenerationRun();

    // Opens the store (false when it cannot be created; the run then keeps nothing) and builds
    // the stroke cache, reporting done and total characters.
    bool prepare(const std::function<void(std::size_t, std::size_t)>& cache_progress = {});

    // The enumeration; call once, on the worker.
    RunOutcome run(RunControl& control, GenerationReporter& reporter);

    const RunInputs& inputs() const { return inputs_; }
    const CandidateSettings& settings() const { return settings_; }
    // True exactly for three-character runs without a generation character.
    bool stored_run() const { return stored_run_; }
    int total() const;
    // result_store_signature() of this run.
    std::string store_signature() const;
    // kStoreDamagedMessage when the store was found damaged (at prepare() or while loading)
    // and was moved aside, kStoreOtherQueryMessage when the store file belongs to another
    // query (this run then keeps nothing); empty otherwise. Read after prepare() and after run().
    std::string_view store_notice() const { return store_notice_; }

  private:
    struct Verdict;
    const Verdict& judge(int first_strokes, int second_strokes);
    // first and second index the given characters: the pool, then the generation character
    // (index pool size); second is none for a one-character given name.
    bool evaluate(int first_strokes, int second_strokes, std::size_t first, std::size_t second,
                  RunOutcome& out);
    const CharInfo& given_info(std::size_t index);
    RunOutcome enumerate(RunControl& control);
    bool checkpoint(RunControl& control);
    // The reporter of the run under way, the rows not yet sent to it and the phase it was told.
    void flush();
    void report_phase(RunPhase phase);
    void report_progress(std::int64_t done, std::int64_t total);
    GenerationReporter* reporter_ = nullptr;
    std::vector<ResultRow> batch_;
    RunPhase phase_ = RunPhase::Running;
    std::int64_t found_ = 0;
    // True when every loaded row is one this run would list, as the run would list it.
    bool rows_are_sound(const std::vector<ResultRow>& rows);
    static std::uint64_t name_key(const ResultRow& row);

    RunInputs inputs_;
    CandidateSettings settings_;
    bool stored_run_ = false;
    int position_ = 0;
    StrokeCache cache_;
    ResultStore store_;
    std::string store_notice_;
    std::vector<int> surname_strokes_;
    std::vector<std::uint16_t> surname_codes_;
    int surname_simplified_ = 0, surname_kangxi_ = 0;
    std::vector<int> pool_strokes_;
    int generation_strokes_ = 0;
    // The GBK codes of each given character (the pool, then the generation character).
    std::vector<std::vector<std::uint16_t>> given_codes_;
    // Given-character attributes: the pool, then the generation character; filled when a
    // candidate with that character is listed.
    std::vector<CharInfo> info_;
    std::vector<char> info_ready_;
    std::vector<Verdict> verdicts_;
    struct Sets;
    std::unique_ptr<Sets> sets_;
    std::unordered_set<std::uint64_t> stored_names_;
};

}  // namespace lancheng
