// The conversion against the plain procedures on "the k-th symbol from the
// end is a" (k + 1 NFA states, 2^k DFA states, 2^(k+1) work lines): the
// plain exploration rescans the whole list for every new group, so its time
// grows with the cube of the DFA's size; the engine's should grow with its
// size. "per_state" is the time per DFA state.
#include <benchmark/benchmark.h>

#include "engine/conversion.h"
#include "engine/exploration.h"
#include "engine/moves.h"
#include "tests/support/literal.h"
#include "tests/support/samples.h"

namespace velmor {
namespace {

template <Result<DfaData> (*Convert)(const NfaData&, std::size_t)>
void Family(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const NfaData nfa = samples::kth_from_end(k);
  for (auto _ : state) {
    Result<DfaData> dfa = Convert(nfa, kMaxWorkLines);
    if (!dfa.ok()) state.SkipWithError(dfa.failure().message.c_str());
    benchmark::DoNotOptimize(dfa);
  }
  state.counters["per_state"] = benchmark::Counter(
      double(1 << k), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

Result<DfaData> Engine(const NfaData& nfa, std::size_t max) {
  return convert(nfa, max);
}
Result<DfaData> Plain(const NfaData& nfa, std::size_t max) {
  return literal::convert(nfa, max);
}

BENCHMARK(Family<Plain>)
    ->Name("Plain/kth_from_end")
    ->Arg(9)
    ->Arg(10)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Family<Engine>)
    ->Name("Engine/kth_from_end")
    ->DenseRange(9, 13)
    ->Unit(benchmark::kMicrosecond);

// The exploration alone, without the DFA lines and the listing.
void Exploration(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const NfaData nfa = samples::kth_from_end(k);
  const MoveTable tabla(nfa.transiciones_afnd);
  for (auto _ : state) {
    auto lines = Buscar_Transiciones(tabla, nfa.alfabeto, nfa.estado_inicial, kMaxWorkLines);
    benchmark::DoNotOptimize(lines);
  }
  state.counters["per_state"] = benchmark::Counter(
      double(1 << k), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Exploration)->Arg(13)->Unit(benchmark::kMicrosecond);

// A DFA of long names near the listing's limit: 60 random NFA states.
void Random60(benchmark::State& state) {
  const NfaData nfa = samples::random_nfa(60, 3, 2, static_cast<std::uint32_t>(state.range(0)));
  std::size_t states = 0;
  for (auto _ : state) {
    Result<DfaData> dfa = convert(nfa);
    if (!dfa.ok())
      state.SkipWithError(dfa.failure().message.c_str());
    else
      states = dfa.value().estados_afd.size();
    benchmark::DoNotOptimize(dfa);
  }
  state.counters["dfa_states"] = double(states);
}
BENCHMARK(Random60)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor

BENCHMARK_MAIN();
