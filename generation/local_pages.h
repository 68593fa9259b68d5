#pragma once
// What the local service answers for generation: the parameter record and the classic name page.
namespace lancheng {

void register_generation_pages();

}  // namespace lancheng
