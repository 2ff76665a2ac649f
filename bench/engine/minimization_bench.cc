// The minimal DFA against the conversion that precedes it, on the speed
// goals' automata: "the k-th symbol from the end is a" at k = 13 (8192 DFA
// states, already minimal) and the 60 names (make_nfa dense 28: 16,015 DFA
// states in 7 classes). The goal: minimize() within twice convert().
//
//   Convert/...     convert(): the DFA data and listing the minimisation reads
//   ConvertDrawn/... convert_drawn(): the same data without the listing, what
//                   afnd2afd --minimize and --rounds convert with
//   Minimize/...    minimize(): the DFA read by positions, then its classes
//   Numbering/...   number_dfa() alone: the names hashed and looked up
//   Moore/...       the classes by rounds, on the numbered DFA
//   Hopcroft/...    the classes by splitters, on the numbered DFA
//   Rounds/...      moore_rounds(): every round kept, as --rounds shows them
#include <benchmark/benchmark.h>

#include "engine/conversion.h"
#include "engine/minimization.h"
#include "tests/support/samples.h"

namespace velmor {
namespace {

NfaData sample(int which) {
  return which == 0 ? samples::kth_from_end(13) : samples::dense_random_nfa(28);
}

void name(benchmark::State& state) {
  state.SetLabel(state.range(0) == 0 ? "k=13" : "dense 28");
}

DfaData converted(const NfaData& nfa) {
  Result<DfaData> dfa = convert(nfa);
  return dfa.ok() ? std::move(dfa).value() : DfaData{};
}

void Convert(benchmark::State& state) {
  const NfaData nfa = sample(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Result<DfaData> dfa = convert(nfa);
    benchmark::DoNotOptimize(dfa);
  }
  name(state);
}
BENCHMARK(Convert)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void ConvertDrawn(benchmark::State& state) {
  const NfaData nfa = sample(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Result<DfaData> dfa = convert_drawn(nfa);
    benchmark::DoNotOptimize(dfa);
  }
  name(state);
}
BENCHMARK(ConvertDrawn)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Minimize(benchmark::State& state) {
  const NfaData nfa = sample(static_cast<int>(state.range(0)));
  const DfaData dfa = converted(nfa);
  for (auto _ : state) {
    MinimalDfa minimal = minimize(nfa, dfa);
    benchmark::DoNotOptimize(minimal);
  }
  name(state);
}
BENCHMARK(Minimize)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void Numbering(benchmark::State& state) {
  const NfaData nfa = sample(static_cast<int>(state.range(0)));
  const DfaData dfa = converted(nfa);
  for (auto _ : state) {
    NumberedDfa numbered = number_dfa(nfa, dfa);
    benchmark::DoNotOptimize(numbered);
  }
  name(state);
}
BENCHMARK(Numbering)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

template <Refinement how>
void Classes(benchmark::State& state) {
  const NfaData nfa = sample(static_cast<int>(state.range(0)));
  const NumberedDfa numbered = number_dfa(nfa, converted(nfa));
  for (auto _ : state) {
    MinimalDfa minimal = minimize(numbered, how);
    benchmark::DoNotOptimize(minimal);
  }
  name(state);
}
BENCHMARK(Classes<Refinement::kMoore>)
    ->Name("Moore")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(Classes<Refinement::kHopcroft>)
    ->Name("Hopcroft")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

void Rounds(benchmark::State& state) {
  const NfaData nfa = sample(static_cast<int>(state.range(0)));
  const NumberedDfa numbered = number_dfa(nfa, converted(nfa));
  for (auto _ : state) {
    Result<std::vector<Partition>> rounds = moore_rounds(numbered);
    benchmark::DoNotOptimize(rounds);
  }
  name(state);
}
BENCHMARK(Rounds)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor

BENCHMARK_MAIN();
