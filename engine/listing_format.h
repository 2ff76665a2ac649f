// The DFA listing, item by item, described once: what each item writes. The
// conversion writes it through a sink (the window's texts, the diagram's
// items, the UTF-8 bytes a tool prints), and its length is counted by the
// same description through a sink that only counts, so the budget and the
// writer cannot disagree.
//
//   item 0   the alphabet record, as the file gives it
//   item 1   "S={" + every DFA state, in group order + "}"
//   item 2   "So={{" + estado_inicial + "}}"
//   item 3   "F={" + for each element of finales in record order, every DFA
//            state holding it (engine/finality.h), in group order + "}"
//   item 4…  one DFA transition line per work line, in work-list order:
//            "d(" + the moved set's state + "," + symbol + ")=" + the
//            target's state; a line that does not come apart the plain way
//            is its work line turned by dfa_transition_line().
//
// A DFA state is "{" + its set's text + "}"; in a list, "," between states.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "engine/automata.h"
#include "engine/text.h"

namespace velmor {

inline constexpr std::size_t kStatesItem = 1;
inline constexpr std::size_t kInitialItem = 2;
inline constexpr std::size_t kFinalsItem = 3;
inline constexpr std::size_t kFirstLineItem = 4;

// The DFA transition line of any work line L whose first "=" stands at p
// (1-based): "d({" + part(L, 1, p - 3) + "}" + part(L, p - 2, 2) + ")={" +
// part(L, p + 1) + "}".
inline Texto dfa_transition_line(std::u32string_view work_line, std::size_t p) {
  Texto d;
  d.reserve(work_line.size() + 7);
  d.append(U"d({").append(work_line.substr(0, p - 3)).append(1, U'}');
  d.append(work_line.substr(p - 3, 2)).append(U")={").append(work_line.substr(p)).append(1, U'}');
  return d;
}

// Writes the listing of the exploration `list` of `nfa` into `out`.
//
// `list` answers groups(), size(), source(g) and moved(g) (the set ids of
// group g's DFA state and of the set it moved), target(i), plain(i),
// line(i) (a line that is not plain, whole), finals() and text_length(id).
//
// `out` takes put(text), state(id, first) (a DFA state by its set's
// id, after a "," unless it is the first of its list) and end() (the item
// is complete). A piece written on every line is made once in the sink's
// own form by piece(text), then put() as it is. A sink that has run(f,
// first, holders) takes the states of each distinct final name whole.
template <typename Explored, typename Sink>
void write_listing_items(const NfaData& nfa, const Explored& list, Sink& out) {
  out.put(nfa.lineas_afnd.empty() ? std::u32string_view() : nfa.lineas_afnd.front());
  out.end();

  out.put(U"S={");
  for (std::size_t g = 0; g < list.groups(); ++g) out.state(list.source(g), g == 0);
  out.put(U"}");
  out.end();

  out.put(U"So={{");
  out.put(nfa.estado_inicial);
  out.put(U"}}");
  out.end();

  out.put(U"F={");
  bool first = true;
  for (const std::uint32_t f : list.finals().elements()) {
    // The states holding final name f, each handed to `state`.
    const auto holders = [&](auto state) {
      list.finals().for_each_holding(f, [&](std::uint32_t g) { state(list.source(g)); });
    };
    if constexpr (requires { out.run(f, first, holders); }) {
      out.run(f, first, holders);
    } else {
      holders([&](std::uint32_t id) {
        out.state(id, first);
        first = false;
      });
    }
  }
  out.put(U"}");
  out.end();

  const std::size_t n = nfa.alfabeto.size();
  const auto opening = out.piece(U"d(");
  // By symbol: "," + the symbol + ")=".
  std::vector<std::remove_const_t<decltype(opening)>> on_symbol;
  for (const Texto& symbol : nfa.alfabeto) on_symbol.push_back(out.piece(U"," + symbol + U")="));
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list.plain(i)) {
      out.put(opening);
      out.state(list.moved(i / n), true);
      out.put(on_symbol[i % n]);
      out.state(list.target(i), true);
    } else {
      out.put(list.line(i));
    }
    out.end();
  }
}

// The listing's length in characters, each item with one line end (what a
// tool prints in ASCII).
struct ListingSize {
  std::array<std::size_t, kFirstLineItem> head{};  // the items before the lines, without line ends
  std::size_t lines = 0;                           // the transition lines, with their line ends

  std::size_t total() const {
    std::size_t sum = lines;
    for (const std::size_t item : head) sum += item + 1;
    return sum;
  }
  // "F={...}" and its line end.
  std::size_t f_line() const { return head[kFinalsItem] + 1; }
};

// Counts what write_listing_items() writes. "F={...}" names the states of
// a final name once for every time finales gives it, so each distinct
// name's states are weighed once: a file of a few kilobytes can ask for an
// F line of gigabytes, and its count costs no more than its distinct names.
template <typename Explored>
class CountingSink {
 public:
  explicit CountingSink(const Explored& list) : list_(list) {}

  void put(std::u32string_view text) { item_ += text.size(); }
  std::size_t piece(std::u32string_view text) const { return text.size(); }
  void put(std::size_t piece) { item_ += piece; }
  void state(std::uint32_t id, bool first) { item_ += (first ? 0 : 1) + state_length(id); }
  template <typename Holders>
  void run(std::uint32_t f, bool& first, Holders holders) {
    const auto [at, added] = runs_.try_emplace(f);
    Run& run = at->second;
    if (added) {
      holders([&](std::uint32_t id) {
        ++run.states;
        run.characters += state_length(id);
      });
    }
    if (run.states == 0) return;
    item_ += run.characters + run.states - (first ? 1 : 0);
    first = false;
  }
  void end() {
    if (items_ < kFirstLineItem) {
      size_.head[items_] = item_;
    } else {
      size_.lines += item_ + 1;
    }
    ++items_;
    item_ = 0;
  }

  const ListingSize& size() const { return size_; }

 private:
  struct Run {
    std::size_t states = 0;
    std::size_t characters = 0;  // of their names, without the "," between
  };

  std::size_t state_length(std::uint32_t id) const { return list_.text_length(id) + 2; }

  const Explored& list_;
  std::unordered_map<std::uint32_t, Run> runs_;  // by distinct final name
  ListingSize size_;
  std::size_t items_ = 0;  // complete so far
  std::size_t item_ = 0;   // characters of the item being counted
};

template <typename Explored>
ListingSize listing_size(const NfaData& nfa, const Explored& list) {
  CountingSink<Explored> counter(list);
  write_listing_items(nfa, list, counter);
  return counter.size();
}

}  // namespace velmor
