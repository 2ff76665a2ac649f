// The textbooks' construction (Naming::kAsSet): its whole listing checked
// against a subset construction written plainly here on std::set<std::string>,
// on both of the engine's paths and on 2,000 random files whose target lists
// come in every order; beside the listing's construction on the bundled
// files; and automata whose ordered sets pass the line limit while their
// sets are few.
#include "engine/naming.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/conversion.h"
#include "engine/regular.h"
#include "engine/utf8.h"
#include "io/loader.h"
#include "tests/support/utf8_strings.h"

namespace velmor {
namespace {

using testing_support::utf8;

NfaData loaded(const std::string& bytes) {
  Result<NfaData> nfa = load_nfa_bytes(bytes, "AFND.TXT");
  EXPECT_TRUE(nfa.ok()) << (nfa.ok() ? "" : nfa.failure().message);
  return nfa.ok() ? std::move(nfa).value() : NfaData{};
}

std::vector<std::string> listing(const NfaData& nfa, Naming naming) {
  Result<DfaData> dfa = convert(nfa, naming);
  EXPECT_TRUE(dfa.ok()) << (dfa.ok() ? "" : dfa.failure().message);
  return dfa.ok() ? utf8(dfa.value().listado) : std::vector<std::string>{};
}

// The same automaton on the engine's path on texts: a line no set reaches
// whose target list is not a list of names ("abc") makes it irregular.
NfaData on_texts(NfaData nfa) {
  nfa.transiciones_afnd.push_back(U"d(zz," + nfa.alfabeto.front() + U")={abc}");
  nfa.lineas_afnd.push_back(nfa.transiciones_afnd.back());
  EXPECT_EQ(representation_of(nfa), Representation::texts);
  return nfa;
}

// The names of a well-formed list, between its commas.
std::vector<std::string> names_of(const std::string& list) {
  std::vector<std::string> names;
  for (std::size_t at = 0; at + 1 < list.size(); at += 3) names.push_back(list.substr(at, 2));
  return names;
}

// The subset construction as a textbook does it, on sets of names: from
// {initial}, breadth first, symbols in alphabet order, each new set a state;
// a set is written in the order of record 2, then the other names in the
// order the file first writes them; F lists each state holding a final name
// once. Lines are read whole: d(xy,s)={list}.
std::vector<std::string> textbook_listing(const NfaData& nfa) {
  using Set = std::set<std::string>;
  std::map<std::string, std::size_t> rank;
  const auto ranked = [&](const std::string& name) { rank.try_emplace(name, rank.size()); };
  for (const Texto& e : nfa.estados_afnd) ranked(utf8(e));
  ranked(utf8(nfa.estado_inicial));
  std::map<std::pair<std::string, std::string>, Set> moves;  // (name, symbol) to targets
  for (const Texto& t : nfa.transiciones_afnd) {
    const std::string line = utf8(t);
    const std::string from = line.substr(2, 2);
    ranked(from);
    Set& to = moves[{from, line.substr(5, 1)}];
    for (const std::string& name : names_of(line.substr(9, line.size() - 10))) {
      ranked(name);
      to.insert(name);
    }
  }
  const auto written = [&](const Set& set) {
    std::vector<std::string> names(set.begin(), set.end());
    std::sort(names.begin(), names.end(),
              [&](const std::string& a, const std::string& b) { return rank[a] < rank[b]; });
    std::string text;
    for (const std::string& name : names) text += (text.empty() ? "" : ",") + name;
    return "{" + (text.empty() ? std::string("Ø") : text) + "}";
  };

  std::vector<Set> states{{utf8(nfa.estado_inicial)}};
  std::vector<std::string> lines;
  for (std::size_t g = 0; g < states.size(); ++g) {
    const Set source = states[g];
    for (const Texto& symbol : nfa.alfabeto) {
      Set target;
      for (const std::string& name : source) {
        const auto found = moves.find({name, utf8(symbol)});
        if (found != moves.end()) target.insert(found->second.begin(), found->second.end());
      }
      if (std::find(states.begin(), states.end(), target) == states.end()) states.push_back(target);
      lines.push_back("d(" + written(source) + "," + utf8(symbol) + ")=" + written(target));
    }
  }
  std::string s, f;
  for (const Set& state : states) {
    s += (s.empty() ? "" : ",") + written(state);
    const bool final = std::any_of(nfa.finales.begin(), nfa.finales.end(),
                                   [&](const Texto& name) { return state.count(utf8(name)); });
    if (final) f += (f.empty() ? "" : ",") + written(state);
  }
  std::vector<std::string> out{utf8(nfa.lineas_afnd.front()), "S={" + s + "}",
                               "So={{" + utf8(nfa.estado_inicial) + "}}", "F={" + f + "}"};
  out.insert(out.end(), lines.begin(), lines.end());
  return out;
}

// Two to eight states with names whose record order is not their order in
// the file nor by their characters, sometimes a name that record 2 leaves
// out; one to three symbols; for each name and symbol up to two lines whose
// targets come in any order, repeated or none; final names in any order,
// repeated, or naming no state.
std::string random_file(std::mt19937& random) {
  const auto below = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  std::vector<std::string> pool = {"q0", "q1", "q2", "q3", "p1", "p7", "r2", "s9", "a1", "B0"};
  std::shuffle(pool.begin(), pool.end(), random);
  const std::vector<std::string> names(pool.begin(), pool.begin() + 2 + below(7));
  std::vector<std::string> symbols = {"a", "b", "c", "0"};
  std::shuffle(symbols.begin(), symbols.end(), random);
  symbols.resize(1 + below(3));

  const auto braced = [](const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "" : ",") + item;
    return "{" + out + "}";
  };
  std::vector<std::string> estados = names;
  std::shuffle(estados.begin(), estados.end(), random);
  if (below(4) == 0) estados.erase(estados.begin() + below(estados.size()));
  std::vector<std::string> finales;
  for (std::size_t i = below(4); i > 0; --i) finales.push_back(names[below(names.size())]);
  if (below(6) == 0) finales.push_back("zy");

  std::vector<std::string> lines;
  for (const std::string& from : names) {
    for (const std::string& symbol : symbols) {
      const int copies = below(10) < 3 ? 0 : below(3) == 0 ? 2 : 1;
      for (int copy = 0; copy < copies; ++copy) {
        std::vector<std::string> targets;
        for (std::size_t i = below(5); i > 0; --i) targets.push_back(names[below(names.size())]);
        lines.push_back("d(" + from + "," + symbol + ")=" + braced(targets));
      }
    }
  }
  std::shuffle(lines.begin(), lines.end(), random);
  std::string file = "\"A=" + braced(symbols) + "\"\n\"E=" + braced(estados) + "\"\n\"Eo={" +
                     names.front() + "}\"\n\"F=" + braced(finales) + "\"\n";
  for (const std::string& line : lines) file += "\"" + line + "\"\n";
  return file;
}

TEST(Textbook, EveryListingIsTheSubsetConstructionOnSetsOnBothPaths) {
  std::mt19937 random(22);
  std::size_t in_two_orders = 0;  // files whose listing's construction has a set twice
  for (int i = 0; i < 2000; ++i) {
    const std::string file = random_file(random);
    SCOPED_TRACE(file);
    const NfaData nfa = loaded(file);
    ASSERT_NE(representation_of(nfa), Representation::texts);
    const std::vector<std::string> expected = textbook_listing(nfa);
    EXPECT_EQ(listing(nfa, Naming::kAsSet), expected);
    EXPECT_EQ(listing(on_texts(nfa), Naming::kAsSet), expected);
    if (listing(nfa, Naming::kAsReached).size() > expected.size()) ++in_two_orders;
  }
  // The files tell the two constructions apart often enough to matter.
  EXPECT_GT(in_two_orders, 200u);
}

// A set reached in two orders: q1,q2 from q0 and q2,q1 from it.
const std::string kTwoOrders =
    "\"A={a,b}\"\n\"E={q0,q1,q2}\"\n\"Eo={q0}\"\n\"F={q2,q1}\"\n\"d(q0,a)={q1,q2}\"\n"
    "\"d(q0,b)={q2}\"\n\"d(q2,a)={q1}\"\n\"d(q2,b)={q1}\"\n\"d(q1,a)={q2}\"\n";

TEST(Textbook, ASetReachedInTwoOrdersIsOneStateAndFinalStatesComeOnceInStateOrder) {
  const NfaData nfa = loaded(kTwoOrders);
  const std::vector<std::string> expected = {"A={a,b}",
                                             "S={{q0},{q1,q2},{q2},{q1},{Ø}}",
                                             "So={{q0}}",
                                             "F={{q1,q2},{q2},{q1}}",
                                             "d({q0},a)={q1,q2}",
                                             "d({q0},b)={q2}",
                                             "d({q1,q2},a)={q1,q2}",
                                             "d({q1,q2},b)={q1}",
                                             "d({q2},a)={q1}",
                                             "d({q2},b)={q1}",
                                             "d({q1},a)={q2}",
                                             "d({q1},b)={Ø}",
                                             "d({Ø},a)={Ø}",
                                             "d({Ø},b)={Ø}"};
  EXPECT_EQ(listing(nfa, Naming::kAsSet), expected);
  EXPECT_EQ(listing(on_texts(nfa), Naming::kAsSet), expected);
  // The listing's construction keeps both orders, each final state once for
  // each final name, q2's first.
  EXPECT_EQ(listing(nfa, Naming::kAsReached)[3], "F={{q1,q2},{q2},{q2,q1},{q1,q2},{q2,q1},{q1}}");

  // The drawn DFA and the streamed listing are named the same way.
  const Result<DfaData> drawn = convert_drawn(nfa, Naming::kAsSet);
  ASSERT_TRUE(drawn.ok());
  EXPECT_EQ(utf8(drawn.value().estados_afd),
            (std::vector<std::string>{"{q0}", "{q1,q2}", "{q2}", "{q1}", "{Ø}"}));
  struct Collected : ListingOutput {
    void write(std::string_view bytes) override { text += bytes; }
    std::string text;
  } out;
  ASSERT_FALSE(write_listing(nfa, out, {}, Naming::kAsSet));
  std::string joined;
  for (const std::string& item : expected) joined += item + "\n";
  EXPECT_EQ(out.text, joined);
}

TEST(Textbook, TheLimitsAreTheListingsOwn) {
  const NfaData nfa = loaded(kTwoOrders);
  for (const NfaData& path : {nfa, on_texts(nfa)}) {
    // Five states of two lines each.
    EXPECT_TRUE(convert(path, Limits{.max_work_lines = 10}, Naming::kAsSet).ok());
    const Result<DfaData> refused = convert(path, Limits{.max_work_lines = 9}, Naming::kAsSet);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.failure().message, convert(path, 9).failure().message);
    const Result<DfaData> too_long = convert(path, Limits{.max_characters = 100}, Naming::kAsSet);
    ASSERT_FALSE(too_long.ok());
    EXPECT_FALSE(too_long.failure().ends_program);
  }
}

// Where every set comes in one order only, the two constructions have the
// same states and lines: the textbooks' writes each set in the order of
// record 2 and lists each final state once, in the order of "S={...}".
TEST(Textbook, BesideTheListingsConstructionWhereNoSetComesInTwoOrders) {
  std::size_t compared = 0;
  std::size_t rewritten = 0;  // files with a set that the listing writes in another order
  for (const char* folder : {VELMOR_EXAMPLES, VELMOR_CORPUS}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (!entry.is_regular_file()) continue;
      const Result<NfaData> nfa = load_nfa(entry.path());
      if (!nfa.ok()) continue;
      SCOPED_TRACE(entry.path().string());
      const Result<DfaData> reached = convert(nfa.value(), Naming::kAsReached);
      const Result<DfaData> as_set = convert(nfa.value(), Naming::kAsSet);
      ASSERT_TRUE(reached.ok() && as_set.ok());
      const std::vector<Texto>& states = reached.value().estados_afd;
      const SetOrder order(nfa.value());
      // Each state of the listing's construction, written as the textbooks do.
      std::map<Texto, Texto> as_written;
      std::set<Texto> sets;
      for (const Texto& state : states) {
        Texto list = state.substr(1, state.size() - 2);
        order.arrange(list);
        as_written[state] = U"{" + list + U"}";
        sets.insert(as_written[state]);
      }
      if (sets.size() < states.size()) continue;  // a set in two orders
      ++compared;
      const auto rewrite = [&](const Texto& text) {
        Texto out = text;
        for (const auto& [from, to] : as_written) {
          for (std::size_t at = out.find(from); at != Texto::npos; at = out.find(from, at + 1)) {
            if (from != to) out.replace(at, from.size(), to);
          }
        }
        return out;
      };
      std::vector<Texto> expected = reached.value().listado;
      for (std::size_t i = 1; i < expected.size(); ++i) expected[i] = rewrite(expected[i]);
      if (expected != reached.value().listado) ++rewritten;
      // F: the listing's states, each once, in the order of S.
      Texto f;
      for (const Texto& state : states) {
        if (expected[3].find(as_written[state]) == Texto::npos) continue;
        f += (f.empty() ? U"" : U",") + as_written[state];
      }
      expected[3] = U"F={" + f + U"}";
      EXPECT_EQ(utf8(as_set.value().listado), utf8(expected));
    }
  }
  EXPECT_GE(compared, 10u);
  EXPECT_GE(rewritten, 1u);  // examples/flechas reaches {q2,q0}
}

// Eight states, an 8-cycle on a (q_i to q_i+r), a swap of q0 and q_r on b,
// and q0 on a reaching all eight in the order given: the eight are one set,
// reached in thousands of orders. The listing's construction passes the
// 32767 lines; the textbooks' has nine states.
TEST(Textbook, EightStatesWhoseOrdersPassTheLineLimitConvertAsSets) {
  struct Case {
    int r;
    const char* order;  // of q0's targets on a, by digit
  };
  const Case cases[] = {{1, "12345670"}, {3, "36147250"}, {5, "52741630"},
                        {7, "76543210"}, {1, "16032754"}, {3, "31654270"},
                        {5, "52037461"}, {3, "32051467"}, {3, "34721065"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.r) + " " + c.order);
    const auto q = [](int i) { return "q" + std::to_string(i % 8); };
    std::string file = "\"A={a,b}\"\n\"E={q0,q1,q2,q3,q4,q5,q6,q7}\"\n\"Eo={q0}\"\n\"F={q7}\"\n";
    std::string all;
    for (const char* d = c.order; *d; ++d) all += (all.empty() ? "" : ",") + q(*d - '0');
    file += "\"d(q0,a)={" + all + "}\"\n";
    for (int i = 1; i < 8; ++i) file += "\"d(" + q(i) + ",a)={" + q(i + c.r) + "}\"\n";
    for (int i = 0; i < 8; ++i) {
      const int to = i == 0 ? c.r : i == c.r ? 0 : i;
      file += "\"d(" + q(i) + ",b)={" + q(to) + "}\"\n";
    }
    const NfaData nfa = loaded(file);
    const Result<DfaData> reached = convert(nfa);
    ASSERT_FALSE(reached.ok());
    EXPECT_NE(reached.failure().message.find("32767"), std::string::npos);
    const Result<DfaData> as_set = convert(nfa, Naming::kAsSet);
    ASSERT_TRUE(as_set.ok()) << as_set.failure().message;
    EXPECT_EQ(as_set.value().estados_afd.size(), 9u);  // the eight alone and all eight
    EXPECT_EQ(utf8(as_set.value().listado), textbook_listing(nfa));
  }
}

TEST(SetOrder, RecordTwoFirstThenTheFilesOrderThenNamesTheFileNeverWrites) {
  NfaData nfa;
  nfa.estados_afnd = {U"q2", U"q0", U"q1", U"toolong"};
  nfa.estado_inicial = U"q0";
  nfa.transiciones_afnd = {U"d(x9,a)={z1,q1}", U"d(q0,a)={y5,x9}"};
  const SetOrder order(nfa);
  struct Case {
    Texto list, arranged;
  };
  const Case cases[] = {
      {U"q1,q0,q2", U"q2,q0,q1"},
      {U"y5,z1,x9,q1", U"q1,x9,z1,y5"},  // the file writes x9, z1, then y5
      {U"zz,q0,aa", U"q0,aa,zz"},        // never written: by their characters
      {U"q1,q0x", U"q0,q1x"},            // what follows the last name stays
      {U"q1;q0", U"q0,q1"},              // a list read by position
      {U"q1", U"q1"},
      {U"Ø", U"Ø"},
      {U"", U""},
  };
  for (const Case& c : cases) {
    Texto list = c.list;
    order.arrange(list);
    EXPECT_EQ(utf8(list), utf8(c.arranged)) << utf8(c.list);
  }
}

}  // namespace
}  // namespace velmor
