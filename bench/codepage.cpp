/*
 * Times GBK to UTF-8 conversion of a three-character Chinese prefix followed by 1,000 ASCII bytes.
 */
#include "platform/codepage.h"

#include <benchmark/benchmark.h>

static void BM_GbkToUtf8(benchmark::State& state) {
    const std::string text(1000, 'a');
    const std::string chinese = std::string("王小明") + text;
    for (auto _ : state) benchmark::DoNotOptimize(lancheng::gbk_to_utf8(chinese));
}
BENCHMARK(BM_GbkToUtf8);
