#pragma once
// What the local service answers for poetry naming: a poet's poem list and a poem page, from the
// shipped poem corpus.
namespace lancheng {

void register_poetry_pages();

}  // namespace lancheng
