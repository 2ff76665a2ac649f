// make_nfa: writes an "AFND.TXT" on standard output, for timing whole runs
// of afnd2afd; with --att, the same automaton in the AT&T text format that
// general finite-state toolkits read (state 0 initial, one arc per line).
//
//   make_nfa kth K [--att]                  the k-th symbol from the end is a
//   make_nfa random N SEED [T [F]] [--att]  N states, up to T targets per
//                                           symbol, one state in F final
//   make_nfa dense SEED [--att]             60 states, each pair reaching each
//                                           state with probability 2/60
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/text.h"
#include "engine/utf8.h"
#include "tests/support/samples.h"

namespace {

// Arcs "from to symbol symbol", then the final states, by the order of the
// state names in record 2 (the initial state first).
std::string att(const velmor::NfaData& nfa) {
  std::map<velmor::Texto, int> id;
  for (const velmor::Texto& name : nfa.estados_afnd) id.emplace(name, static_cast<int>(id.size()));
  std::string out;
  for (const velmor::Texto& t : nfa.transiciones_afnd) {
    const velmor::Texto list = velmor::part(t, 10, t.size() - 10);
    const std::string from = std::to_string(id.at(velmor::part(t, 3, 2)));
    const std::string symbol = velmor::encode_utf8(velmor::part(t, 6, 1));
    for (std::size_t i = 1; i <= velmor::count_names(list); ++i) {
      out += from + "\t" + std::to_string(id.at(velmor::part(list, 3 * i - 2, 2))) + "\t" + symbol +
             "\t" + symbol + "\n";
    }
  }
  for (const velmor::Texto& f : nfa.finales) out += std::to_string(id.at(f)) + "\n";
  return out;
}

int usage() {
  std::fputs(
      "usage: make_nfa kth K [--att] | make_nfa random N SEED [T [F]] [--att] |"
      " make_nfa dense SEED [--att]\n",
      stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string_view> args(argv + 1, argv + argc);
  bool as_att = false;
  if (!args.empty() && args.back() == "--att") {
    as_att = true;
    args.pop_back();
  }
  auto number = [&](std::size_t i, int otherwise) {
    return i < args.size() ? std::atoi(std::string(args[i]).c_str()) : otherwise;
  };
  velmor::NfaData nfa;
  if (args.size() == 2 && args[0] == "kth" && number(1, 0) >= 1 && number(1, 0) <= 35) {
    nfa = velmor::samples::kth_from_end(number(1, 0));
  } else if (args.size() >= 3 && args.size() <= 5 && args[0] == "random" && number(1, 0) >= 1 &&
             number(1, 0) <= 36 * 8) {
    nfa = velmor::samples::random_nfa(number(1, 0), number(3, 3), number(4, 2),
                                      static_cast<std::uint32_t>(number(2, 1)));
  } else if (args.size() == 2 && args[0] == "dense") {
    nfa = velmor::samples::dense_random_nfa(static_cast<std::uint32_t>(number(1, 1)));
  } else {
    return usage();
  }
  const std::string text = as_att ? att(nfa) : velmor::samples::afnd_txt(nfa);
  std::fwrite(text.data(), 1, text.size(), stdout);
  return 0;
}
