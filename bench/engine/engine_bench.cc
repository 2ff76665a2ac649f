// The conversion against the plain procedures on "the k-th symbol from the
// end is a" (k + 1 NFA states, 2^k DFA states, 2^(k+1) work lines). The
// plain exploration rescans the whole list for every new group, so its time
// grows with the cube of the DFA's size; the engine's should grow with its
// size. "per_state" is the time per DFA state.
//
//   Plain/kth_from_end     the plain procedures, DFA data and listing
//   Engine/kth_from_end    convert(): the same DFA data and listing
//   Listing/kth_from_end   write_listing(): the UTF-8 listing afnd2afd prints
//   .../conjuntos/...      the same on the textbooks' construction (--conjuntos)
//   Exploration/ids/13     the exploration alone, on name ids (regular automata)
//   Exploration/texts/13   the same on texts, the path of the others
//   Random60/...           60 random NFA states, about 8000 sets of ~55 names
//   Dense60/...            the automaton of the speed goals (make_nfa dense 28)
#include <benchmark/benchmark.h>

#include "engine/conversion.h"
#include "engine/exploration.h"
#include "engine/id_exploration.h"
#include "engine/moves.h"
#include "tests/support/literal.h"
#include "tests/support/samples.h"

namespace velmor {
namespace {

void per_state(benchmark::State& state, double states) {
  state.counters["per_state"] = benchmark::Counter(
      states, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

struct Nowhere : ListingOutput {
  void write(std::string_view bytes) override { benchmark::DoNotOptimize(bytes.data()); }
};

template <Result<DfaData> (*Convert)(const NfaData&, std::size_t)>
void Family(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const NfaData nfa = samples::kth_from_end(k);
  for (auto _ : state) {
    Result<DfaData> dfa = Convert(nfa, kMaxWorkLines);
    if (!dfa.ok()) state.SkipWithError(dfa.failure().message.c_str());
    benchmark::DoNotOptimize(dfa);
  }
  per_state(state, double(1 << k));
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

// "per_byte" is the time per byte of the listing: flat when the cost grows
// with the listing's size.
template <Naming kNaming>
void Listing(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const NfaData nfa = samples::kth_from_end(k);
  struct Count : ListingOutput {
    void write(std::string_view bytes) override {
      benchmark::DoNotOptimize(bytes.data());
      size += bytes.size();
    }
    std::size_t size = 0;
  } out;
  for (auto _ : state) {
    out.size = 0;
    if (std::optional<Failure> failed = write_listing(nfa, out, {}, kNaming)) {
      state.SkipWithError(failed->message.c_str());
    }
  }
  per_state(state, double(1 << k));
  state.counters["per_byte"] =
      benchmark::Counter(double(out.size), benchmark::Counter::kIsIterationInvariantRate |
                                               benchmark::Counter::kInvert);
}
BENCHMARK(Listing<Naming::kAsReached>)
    ->Name("Listing/kth_from_end")
    ->DenseRange(9, 13)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Listing<Naming::kAsSet>)
    ->Name("Listing/conjuntos/kth_from_end")
    ->Arg(13)
    ->Unit(benchmark::kMicrosecond);

// The exploration alone, on name ids (the path every regular automaton
// takes) and on texts (the path of the others), on the same automaton.
template <Naming kNaming>
void Exploration(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const NfaData nfa = samples::kth_from_end(k);
  for (auto _ : state) {
    auto sets = explore_by_ids<std::uint8_t>(nfa, kMaxWorkLines, kNaming);
    benchmark::DoNotOptimize(sets);
  }
  per_state(state, double(1 << k));
}
BENCHMARK(Exploration<Naming::kAsReached>)
    ->Name("Exploration/ids")
    ->Arg(13)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(Exploration<Naming::kAsSet>)
    ->Name("Exploration/conjuntos/ids")
    ->Arg(13)
    ->Unit(benchmark::kMicrosecond);

void TextExploration(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const NfaData nfa = samples::kth_from_end(k);
  const MoveTable tabla(nfa.transiciones_afnd);
  for (auto _ : state) {
    auto lines = Buscar_Transiciones(tabla, nfa.alfabeto, nfa.estado_inicial, kMaxWorkLines);
    benchmark::DoNotOptimize(lines);
  }
  per_state(state, double(1 << k));
}
BENCHMARK(TextExploration)->Name("Exploration/texts")->Arg(13)->Unit(benchmark::kMicrosecond);

// The listing of tens of megabytes that whole runs of afnd2afd are timed on
// (make_nfa random 60 2 4 4).
void Random60(benchmark::State& state) {
  const NfaData nfa = samples::random_nfa(60, 4, 4, 2);
  Nowhere out;
  for (auto _ : state) {
    if (std::optional<Failure> failed = write_listing(nfa, out)) {
      state.SkipWithError(failed->message.c_str());
    }
  }
}
BENCHMARK(Random60)->Name("Random60/listing")->Unit(benchmark::kMillisecond);

// The automaton the speed goals are set on (make_nfa dense 28): some 16,000
// DFA states, a listing of 42 MB. Its exploration, and the whole listing.
void Dense60Exploration(benchmark::State& state) {
  const NfaData nfa = samples::dense_random_nfa(28);
  for (auto _ : state) {
    auto sets = explore_by_ids<std::uint8_t>(nfa, kMaxWorkLines);
    benchmark::DoNotOptimize(sets);
  }
}
BENCHMARK(Dense60Exploration)->Name("Dense60/exploration")->Unit(benchmark::kMillisecond);

template <Naming kNaming>
void Dense60(benchmark::State& state) {
  const NfaData nfa = samples::dense_random_nfa(28);
  Nowhere out;
  for (auto _ : state) {
    if (std::optional<Failure> failed = write_listing(nfa, out, {}, kNaming)) {
      state.SkipWithError(failed->message.c_str());
    }
  }
}
BENCHMARK(Dense60<Naming::kAsReached>)->Name("Dense60/listing")->Unit(benchmark::kMillisecond);
BENCHMARK(Dense60<Naming::kAsSet>)
    ->Name("Dense60/conjuntos/listing")
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor

BENCHMARK_MAIN();
