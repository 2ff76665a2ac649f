// The exports of afnd2afd after the conversion, on "the k-th symbol from the
// end is a": at k = 13 its DFA has 8192 states and 16384 transition lines,
// near the listing's limit, the size at which --table and --dot are the
// only readable outputs; at k = 7 (128 states) the TikZ row is within its
// bound.
#include <benchmark/benchmark.h>

#include "engine/conversion.h"
#include "export/automaton_drawing.h"
#include "export/dfa_table.h"
#include "export/dot_export.h"
#include "export/tikz_export.h"
#include "tests/support/samples.h"

namespace velmor::exports {
namespace {

struct Converted {
  NfaData nfa;
  DfaData dfa;
};

Converted kth(int k) {
  NfaData nfa = samples::kth_from_end(k);
  DfaData dfa = convert(nfa).value();
  return {std::move(nfa), std::move(dfa)};
}

void BM_TablaAfd(benchmark::State& state) {
  const Converted c = kth(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(tabla_afd(c.nfa, c.dfa).size());
}
BENCHMARK(BM_TablaAfd)->Arg(13)->Unit(benchmark::kMillisecond);

void BM_DotAfd(benchmark::State& state) {
  const Converted c = kth(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(dot(dfa_drawing(c.nfa, c.dfa)).size());
}
BENCHMARK(BM_DotAfd)->Arg(13)->Unit(benchmark::kMillisecond);

void BM_TikzAfd(benchmark::State& state) {
  const Converted c = kth(static_cast<int>(state.range(0)));
  for (auto _ : state) benchmark::DoNotOptimize(tikz(dfa_drawing(c.nfa, c.dfa)).ok());
}
BENCHMARK(BM_TikzAfd)->Arg(7)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace velmor::exports

BENCHMARK_MAIN();
