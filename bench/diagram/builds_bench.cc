// The diagram builds on automata near the listing's limit: a DFA of 8192
// states over {a, b} has 16384 transition lines, 4 short of what Lb_afd can
// hold. Font metrics are a stand-in, so this measures the build alone.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>

#include "diagram/builds.h"

namespace velmor::diagram {
namespace {

std::pair<float, float> fixed_size(const Texto& caption, const Font&) {
  return {100.0f * static_cast<float>(caption.size()), 195.0f};
}

// A two-character state name for n, from 62 letters and digits.
Texto nombre(std::size_t n) {
  static const std::string kChars =
      "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return {static_cast<char32_t>(kChars[n / 62 % 62]), static_cast<char32_t>(kChars[n % 62])};
}

// A set of three NFA states, distinct for every i below 62^2.
Texto dfa_state(std::size_t i) {
  return U"{" + nombre(i) + U"," + nombre(i + 1) + U"," + nombre(i + 7) + U"}";
}

// States in breadth-first order as the conversion gives them: on a the next
// state (a right neighbour), on b one spread over the row (arches and sags),
// with a loop every 16th state.
DfaData synthetic_dfa(std::size_t n) {
  DfaData dfa;
  for (std::size_t i = 0; i < n; ++i) dfa.estados_afd.push_back(dfa_state(i));
  std::uint64_t seed = 12345;
  for (std::size_t i = 0; i < n; ++i) {
    seed = seed * 6364136223846793005u + 1442695040888963407u;
    const std::size_t on_a = i % 16 == 15 ? i : (i + 1) % n;
    const std::size_t on_b = static_cast<std::size_t>(seed >> 33) % n;
    for (auto [symbol, target] : {std::pair{U"a", on_a}, std::pair{U"b", on_b}})
      dfa.transiciones_afd.push_back(U"d(" + dfa.estados_afd[i] + U"," + symbol + U")=" +
                                     dfa.estados_afd[target]);
  }
  return dfa;
}

NfaData alphabet_ab() {
  NfaData nfa;
  nfa.alfabeto = {U"a", U"b"};
  nfa.finales = {nombre(3)};
  return nfa;
}

void BM_CrearAfd(benchmark::State& state) {
  const NfaData nfa = alphabet_ab();
  const DfaData dfa = synthetic_dfa(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    Window w = crear_afd(nfa, dfa, fixed_size);
    benchmark::DoNotOptimize(w.order().size());
  }
  state.counters["lines"] = static_cast<double>(dfa.transiciones_afd.size());
}
BENCHMARK(BM_CrearAfd)->Arg(1024)->Arg(8192)->Unit(benchmark::kMillisecond);

// An NFA with every state listed and three targets per line: 2048 states,
// 4096 lines, 12288 arrows.
void BM_CrearAfnd(benchmark::State& state) {
  const std::size_t n = static_cast<std::size_t>(state.range(0));
  NfaData nfa = alphabet_ab();
  for (std::size_t i = 0; i < n; ++i) nfa.estados_afnd.push_back(nombre(i));
  for (std::size_t i = 0; i < n; ++i)
    for (const char32_t* symbol : {U"a", U"b"})
      nfa.transiciones_afnd.push_back(U"d(" + nombre(i) + U"," + symbol + U")={" + nombre(i) +
                                      U"," + nombre((i + 1) % n) + U"," + nombre((i * 7 + 3) % n) +
                                      U"}");
  for (auto _ : state) {
    Window w = crear_afnd(nfa, fixed_size);
    benchmark::DoNotOptimize(w.order().size());
  }
}
BENCHMARK(BM_CrearAfnd)->Arg(2048)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor::diagram

BENCHMARK_MAIN();
