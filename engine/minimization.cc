// The classes of equivalent DFA states, by rounds (Moore) and by splitters
// (Hopcroft), and the minimal DFA they make.
//
// Both work on the DFA with one more state when some target names no state:
// "nowhere", the last state, alone in its class from the start, so it is
// always the last class and is dropped when the classes are handed out.
#include "engine/minimization.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/dfa_line.h"
#include "engine/finality.h"
#include "engine/short_name.h"

namespace velmor {
namespace {

using StateId = std::uint32_t;

// The DFA with "nowhere" as a state of its own when a target names no state.
struct Completed {
  const NumberedDfa& dfa;
  bool has_nowhere;
  std::size_t states() const { return dfa.states() + (has_nowhere ? 1 : 0); }
  StateId nowhere() const { return static_cast<StateId>(dfa.states()); }
  StateId next(StateId s, std::size_t k) const {
    if (s == nowhere()) return s;
    const StateId t = dfa.next[s * dfa.symbols + k];
    return t == NumberedDfa::kNowhere ? nowhere() : t;
  }
};

Completed completed(const NumberedDfa& dfa) {
  const bool has_nowhere =
      std::find(dfa.next.begin(), dfa.next.end(), NumberedDfa::kNowhere) != dfa.next.end();
  return Completed{dfa, has_nowhere};
}

// Π0: final, not final, nowhere; numbered by first state.
std::vector<StateId> round_zero(const Completed& dfa, std::size_t& classes) {
  std::vector<StateId> clase(dfa.states());
  StateId number[3] = {~StateId{0}, ~StateId{0}, ~StateId{0}};
  classes = 0;
  for (StateId s = 0; s < clase.size(); ++s) {
    const int kind = dfa.has_nowhere && s == dfa.nowhere() ? 2 : dfa.dfa.final[s] ? 1 : 0;
    if (number[kind] == ~StateId{0}) number[kind] = static_cast<StateId>(classes++);
    clase[s] = number[kind];
  }
  return clase;
}

// Renumbers `clase` in the order of each class's first state.
void name_by_first_state(std::vector<StateId>& clase, std::size_t classes) {
  std::vector<StateId> renamed(classes, ~StateId{0});
  StateId next = 0;
  for (StateId& c : clase) {
    if (renamed[c] == ~StateId{0}) renamed[c] = next++;
    c = renamed[c];
  }
}

// One round of Moore: `previous` split by the class of each state's target
// on every symbol in turn. Returns the new class count.
//
// A symbol splits each class by the previous class of its states' targets:
// the states of one class, visited together, share a new number exactly
// when their targets' classes agree, which `owner` and `given` tell in one
// step per state (owner[b]: the class that last numbered target class b).
// The numbers are put in the order of the classes' first states once, at
// the end of the round.
std::size_t moore_round(const Completed& dfa, const std::vector<StateId>& previous,
                        std::size_t previous_classes, std::vector<StateId>& clase) {
  const std::size_t states = dfa.states();
  clase = previous;
  std::size_t classes = previous_classes;
  std::vector<StateId> start;
  std::vector<StateId> order(states);
  std::vector<StateId> owner(previous_classes);
  std::vector<StateId> given(previous_classes);
  std::vector<StateId> split(states);
  for (std::size_t k = 0; k < dfa.dfa.symbols; ++k) {
    // The states by their present class.
    start.assign(classes + 1, 0);
    for (const StateId c : clase) ++start[c + 1];
    for (std::size_t c = 0; c < classes; ++c) start[c + 1] += start[c];
    {
      std::vector<StateId> at(start.begin(), start.end() - 1);
      for (StateId s = 0; s < states; ++s) order[at[clase[s]]++] = s;
    }
    std::fill(owner.begin(), owner.end(), ~StateId{0});
    StateId numbers = 0;
    for (std::size_t c = 0; c < classes; ++c) {
      for (StateId i = start[c]; i < start[c + 1]; ++i) {
        const StateId s = order[i];
        const StateId b = previous[dfa.next(s, k)];
        if (owner[b] != c) {
          owner[b] = static_cast<StateId>(c);
          given[b] = numbers++;
        }
        split[s] = given[b];
      }
    }
    clase.swap(split);
    classes = numbers;
  }
  name_by_first_state(clase, classes);
  return classes;
}

// Hopcroft's algorithm on a partition kept as one array of states, each
// block a range of it: a splitter (block B, symbol k) splits every block
// into the states that go into B on k and the others. Of the two parts the
// smaller takes a new number and becomes a splitter for every symbol, the
// larger keeps the block's number and whatever splitters it had; so each
// state moves into a new block at most log2 N times.
std::vector<StateId> hopcroft(const Completed& dfa, std::size_t& classes) {
  const std::size_t states = dfa.states();
  const std::size_t n = dfa.dfa.symbols;
  // Who goes into each state on each symbol: from[begin[t * n + k] ...].
  std::vector<StateId> begin(states * n + 1, 0);
  for (StateId s = 0; s < states; ++s) {
    for (std::size_t k = 0; k < n; ++k) ++begin[dfa.next(s, k) * n + k + 1];
  }
  for (std::size_t i = 0; i < states * n; ++i) begin[i + 1] += begin[i];
  std::vector<StateId> from(states * n);
  {
    std::vector<StateId> at(begin.begin(), begin.end() - 1);
    for (StateId s = 0; s < states; ++s) {
      for (std::size_t k = 0; k < n; ++k) from[at[dfa.next(s, k) * n + k]++] = s;
    }
  }

  // The blocks of Π0, in order, each a range of `element`.
  std::size_t initial_classes = 0;
  std::vector<StateId> block = round_zero(dfa, initial_classes);
  std::vector<StateId> element(states);
  std::vector<StateId> first(initial_classes + 1, 0);
  for (const StateId b : block) ++first[b + 1];
  for (std::size_t b = 0; b < initial_classes; ++b) first[b + 1] += first[b];
  std::vector<StateId> end(first.begin() + 1, first.end());
  first.pop_back();
  std::vector<StateId> where(states);  // by state: its index in `element`
  {
    std::vector<StateId> at(first);
    for (StateId s = 0; s < states; ++s) {
      where[s] = at[block[s]]++;
      element[where[s]] = s;
    }
  }
  std::vector<StateId> marked(initial_classes, 0);  // by block: its marked states, at its front

  // Every block of Π0 but a largest, on every symbol.
  std::vector<std::pair<StateId, std::uint32_t>> splitters;
  StateId largest = 0;
  for (StateId b = 0; b < initial_classes; ++b) {
    if (end[b] - first[b] > end[largest] - first[largest]) largest = b;
  }
  for (StateId b = 0; b < initial_classes; ++b) {
    if (b == largest) continue;
    for (std::size_t k = 0; k < n; ++k) splitters.emplace_back(b, static_cast<std::uint32_t>(k));
  }

  std::vector<StateId> splitter_states;
  std::vector<StateId> touched;
  while (!splitters.empty()) {
    const auto [b, k] = splitters.back();
    splitters.pop_back();
    // Marking moves states inside their blocks, b's own among them.
    splitter_states.assign(element.begin() + first[b], element.begin() + end[b]);
    for (const StateId t : splitter_states) {
      for (StateId i = begin[t * n + k]; i < begin[t * n + k + 1]; ++i) {
        const StateId s = from[i];
        const StateId y = block[s];
        const StateId front = first[y] + marked[y];
        if (where[s] < front) continue;  // marked already
        if (marked[y] == 0) touched.push_back(y);
        const StateId other = element[front];
        std::swap(element[front], element[where[s]]);
        where[other] = where[s];
        where[s] = front;
        ++marked[y];
      }
    }
    for (const StateId y : touched) {
      const StateId in = marked[y];
      marked[y] = 0;
      const StateId size = end[y] - first[y];
      if (in == size) continue;
      const StateId z = static_cast<StateId>(first.size());
      if (in <= size - in) {  // the marked front is the smaller part
        first.push_back(first[y]);
        end.push_back(first[y] + in);
        first[y] += in;
      } else {
        first.push_back(first[y] + in);
        end.push_back(end[y]);
        end[y] = first[y] + in;
      }
      marked.push_back(0);
      for (StateId i = first[z]; i < end[z]; ++i) block[element[i]] = z;
      for (std::size_t c = 0; c < n; ++c) splitters.emplace_back(z, static_cast<std::uint32_t>(c));
    }
    touched.clear();
  }
  classes = first.size();
  name_by_first_state(block, classes);
  return block;
}

// The partition as handed out: without "nowhere" and its class, the last.
Partition without_nowhere(const Completed& dfa, std::vector<StateId> clase, std::size_t classes) {
  if (dfa.has_nowhere) {
    clase.pop_back();
    --classes;
  }
  return Partition{std::move(clase), classes};
}

Failure too_many_rounds_failure(std::size_t states, std::size_t rounds, std::size_t max_cells) {
  return Failure{"Las rondas de la minimización no caben: el AFD tiene " + std::to_string(states) +
                     " estados y en la ronda " + std::to_string(rounds) +
                     " aún se dividen clases, y el programa guarda como mucho " +
                     std::to_string(max_cells) +
                     " clases de estado en todas las rondas juntas (estados por rondas).",
                 false};
}

}  // namespace

NumberedDfa number_dfa(const NfaData& nfa, const DfaData& dfa) {
  NumberedDfa numbered;
  const std::size_t states = dfa.estados_afd.size();
  const std::size_t n = nfa.alfabeto.size();
  numbered.symbols = n;
  // A name listed twice stands for its last state, as in the AFD window.
  std::unordered_map<std::u32string_view, StateId> position;
  position.reserve(states);
  for (StateId g = 0; g < states; ++g) position[dfa.estados_afd[g]] = g;

  numbered.next.assign(states * n, NumberedDfa::kNowhere);
  for (std::size_t i = 0; i < numbered.next.size() && i < dfa.transiciones_afd.size(); ++i) {
    const std::optional<DfaLineFields> fields = read_dfa_line(dfa.transiciones_afd[i]);
    if (!fields) continue;
    const auto found = position.find(fields->target);
    if (found != position.end()) numbered.next[i] = found->second;
  }

  // es_final_afd's rule, with the elements of finales looked up once.
  const FinalStates finals(nfa.finales);
  numbered.final.resize(states);
  for (StateId g = 0; g < states; ++g) {
    numbered.final[g] = holds_final_name(dfa.estados_afd[g], [&](std::u32string_view name) {
      return finals.of(name) != FinalStates::kNotFinal;
    });
  }
  return numbered;
}

std::vector<std::vector<std::uint32_t>> members(const Partition& partition) {
  std::vector<std::vector<std::uint32_t>> by_class(partition.clases);
  for (StateId s = 0; s < partition.clase.size(); ++s) by_class[partition.clase[s]].push_back(s);
  return by_class;
}

MinimalDfa minimize(const NumberedDfa& dfa, Refinement how) {
  const Completed complete = completed(dfa);
  if (how == Refinement::kChosen) {
    how = dfa.states() * dfa.next.size() <= kMooreMaxSteps ? Refinement::kMoore
                                                           : Refinement::kHopcroft;
  }
  std::size_t classes = 0;
  std::vector<StateId> clase;
  if (how == Refinement::kHopcroft) {
    clase = hopcroft(complete, classes);
  } else {
    std::vector<StateId> previous = round_zero(complete, classes);
    for (;;) {
      const std::size_t split = moore_round(complete, previous, classes, clase);
      if (split == classes) break;
      classes = split;
      previous.swap(clase);
    }
  }

  MinimalDfa minimal;
  const std::size_t n = dfa.symbols;
  minimal.symbols = n;
  minimal.particion = without_nowhere(complete, std::move(clase), classes);
  minimal.estados = members(minimal.particion);
  const std::size_t kept = minimal.particion.clases;
  minimal.siguiente.assign(kept * n, MinimalDfa::kNowhere);
  minimal.final.resize(kept);
  for (std::size_t c = 0; c < kept; ++c) {
    // Every state of a class goes into the same classes: its first speaks for it.
    const StateId s = minimal.estados[c].front();
    minimal.final[c] = dfa.final[s];
    for (std::size_t k = 0; k < n; ++k) {
      const StateId t = dfa.next[s * n + k];
      if (t != NumberedDfa::kNowhere) minimal.siguiente[c * n + k] = minimal.particion.clase[t];
    }
  }
  return minimal;
}

Texto conjunto_de_clase(const std::vector<std::uint32_t>& estados) {
  Texto set = U"{";
  for (const StateId s : estados) {
    if (set.size() > 1) set += U',';
    set += short_name(s + 1);
  }
  return set + U"}";
}

DfaData escrito_como_afd(const NfaData& nfa, const MinimalDfa& minimal) {
  DfaData dfa;
  const auto state = [](std::size_t c) { return U"{" + class_name(c + 1) + U"}"; };
  for (std::size_t c = 0; c < minimal.states(); ++c) dfa.estados_afd.push_back(state(c));
  if (minimal.states() > 0) dfa.inicial_afd = U"So={" + state(0) + U"}";
  for (std::size_t c = 0; c < minimal.states(); ++c) {
    for (std::size_t k = 0; k < minimal.symbols; ++k) {
      const std::uint32_t t = minimal.siguiente[c * minimal.symbols + k];
      dfa.transiciones_afd.push_back(U"d(" + dfa.estados_afd[c] + U"," + nfa.alfabeto[k] + U")=" +
                                     (t == MinimalDfa::kNowhere ? U"{}" : dfa.estados_afd[t]));
    }
  }
  return dfa;
}

MinimalDfa minimize(const NfaData& nfa, const DfaData& dfa) {
  return minimize(number_dfa(nfa, dfa));
}

Result<std::vector<Partition>> moore_rounds(const NumberedDfa& dfa, std::size_t max_cells) {
  const Completed complete = completed(dfa);
  std::vector<Partition> rounds;
  std::size_t classes = 0;
  std::vector<StateId> previous = round_zero(complete, classes);
  std::vector<StateId> clase;
  for (;;) {
    if ((rounds.size() + 1) * dfa.states() > max_cells) {
      return too_many_rounds_failure(dfa.states(), rounds.size(), max_cells);
    }
    rounds.push_back(without_nowhere(complete, previous, classes));
    const std::size_t split = moore_round(complete, previous, classes, clase);
    if (split == classes) return rounds;
    classes = split;
    previous.swap(clase);
  }
}

}  // namespace velmor
