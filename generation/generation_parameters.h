#pragma once
// The generation parameter record: "/"-separated fields, loaded once at start-up and kept
// until the program ends. Field 1 is the caption of a paused run ("继续"); an empty field 1
// means that no record is loaded. Field 3 lists the auspicious numbers, field 4 holds the
// boys' and the girls' candidate pools, field 5 the scoring parameters.
#include <string>
#include <string_view>
#include <vector>

namespace lancheng {

struct GenerationParameters {
    std::vector<std::string> fields;

    // Field n (1-based); empty when the record has fewer fields.
    std::string field(int n) const;
    bool loaded() const { return !field(1).empty(); }
};

// Splits a record at "/" (on character boundaries). An empty text gives an empty record.
GenerationParameters parse_generation_parameters(std::string_view record);

// The record shipped with the program.
GenerationParameters shipped_generation_parameters();

// The record delivered by the parameter service, or the shipped record when the service gives
// nothing usable (an empty answer or one whose field 1 is empty).
GenerationParameters fetch_generation_parameters();

// The record in force for this process (empty until set). The start-up task sets it once,
// before the Generate buttons are enabled; everything after only reads it.
const GenerationParameters& generation_parameters();
void set_generation_parameters(GenerationParameters parameters);

// The pool of one sex as single characters in pool order: the part of field 4 before "{|}"
// for boys, after it for girls, split at "\". Empty items are dropped.
std::vector<std::string> pool_for_sex(const GenerationParameters& parameters, bool male);

}  // namespace lancheng
