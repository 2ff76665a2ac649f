// The construction's steps: the worked example row by row, a set reached in
// two orders, the steps against the listing they come from (on both paths
// of the exploration, the bundled files and 2,000 random automata), and the
// bounds.
#include "engine/steps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/conversion.h"
#include "engine/moves.h"
#include "engine/regular.h"
#include "engine/utf8.h"
#include "io/loader.h"
#include "tests/support/samples.h"

namespace velmor {
namespace {

using samples::nfa_of;

std::string steps_text(const NfaData& nfa, const StepLimits& limits = {}) {
  struct Collect : ListingOutput {
    void write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
  } out;
  if (std::optional<Failure> failed = write_steps(nfa, out, limits)) return failed->message;
  return out.text;
}

TEST(Steps, TheWorkedExampleRowByRow) {
  EXPECT_EQ(steps_text(samples::example_nfa()),
            "paso\testado\tconjunto\tsímbolo\taportes\tllega\tdestino\tnuevo\n"
            "1\tr1\t{q0}\ta\tq0→{q0,q1}\t{q0,q1}\tr2\tsí\n"
            "2\tr1\t{q0}\tb\tq0→{q0}\t{q0}\tr1\tno\n"
            "3\tr2\t{q0,q1}\ta\tq0→{q0,q1} q1→{}\t{q0,q1}\tr2\tno\n"
            "4\tr2\t{q0,q1}\tb\tq0→{q0} q1→{q2}\t{q0,q2}\tr3\tsí\n"
            "5\tr3\t{q0,q2}\ta\tq0→{q0,q1} q2→{}\t{q0,q1}\tr2\tno\n"
            "6\tr3\t{q0,q2}\tb\tq0→{q0} q2→{}\t{q0}\tr1\tno\n");
}

// {q1,q2} and {q2,q1} are two states, each new when first reached; the
// empty set contributes nothing and reaches itself; a name's contribution
// keeps its lines' order and loses its repeats. Both paths: the second
// automaton's line of a state never reached, with a target of three
// characters, takes the path over texts.
TEST(Steps, ASetReachedInAnotherOrderIsAnotherState) {
  const std::vector<Texto> lines = {U"d(q0,a)={q1,q2}", U"d(q0,b)={q2}", U"d(q2,a)={q1}",
                                    U"d(q2,b)={q1}",    U"d(q1,a)={q2}", U"d(q1,a)={q0,q2}"};
  const NfaData regular = nfa_of({U"a", U"b"}, U"q0", {}, lines);
  ASSERT_TRUE(is_regular(regular));
  const std::string rows = steps_text(regular);
  EXPECT_NE(rows.find("3\tr2\t{q1,q2}\ta\tq1→{q2,q0} q2→{q1}\t{q2,q0,q1}\tr4\tsí\n"),
            std::string::npos)
      << rows;
  EXPECT_NE(rows.find("\tr2\t{q1,q2}\tb\tq1→{} q2→{q1}\t{q1}\tr5\tsí\n"), std::string::npos)
      << rows;
  EXPECT_NE(rows.find("\tr3\t{q2}\ta\tq2→{q1}\t{q1}\tr5\tno\n"), std::string::npos) << rows;
  EXPECT_NE(rows.find("\t{Ø}\ta\t\t{Ø}\t"), std::string::npos) << rows;

  std::vector<Texto> odd = lines;
  odd.push_back(U"d(q7,a)={q1x}");
  const NfaData texts = nfa_of({U"a", U"b"}, U"q0", {}, odd);
  ASSERT_FALSE(is_regular(texts));
  EXPECT_EQ(steps_text(texts), rows);
}

// Every step against the conversion of the same automaton: the state moved
// is the listing's, its line reads d(conjunto,symbol)=llega, llega is the
// state the table names (the last of that name), the first step to reach a
// state says so, and the contributions joined, repeats removed, are the
// set reached.
void expect_steps_follow_the_listing(const NfaData& nfa, const std::string& what) {
  SCOPED_TRACE(what);
  const Result<DfaData> dfa = convert(nfa);
  const Result<std::vector<Paso>> steps = pasos(nfa);
  ASSERT_EQ(steps.ok(), dfa.ok());
  if (!dfa.ok()) {
    EXPECT_EQ(steps.failure().message, dfa.failure().message);
    return;
  }
  const std::vector<Texto>& estados = dfa.value().estados_afd;
  const std::vector<Texto>& lines = dfa.value().transiciones_afd;
  ASSERT_EQ(steps.value().size(), lines.size());
  std::unordered_map<Texto, std::size_t> last_of;  // the last state of each name
  for (std::size_t g = 0; g < estados.size(); ++g) last_of[estados[g]] = g;
  std::vector<bool> reached(estados.size(), false);
  if (!reached.empty()) reached[0] = true;
  const std::size_t n = nfa.alfabeto.size();
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const Paso& paso = steps.value()[i];
    SCOPED_TRACE("step " + std::to_string(i + 1) + ": " + encode_utf8(lines[i]));
    ASSERT_EQ(paso.estado, i / n);
    ASSERT_EQ(paso.simbolo, i % n);
    ASSERT_EQ(paso.conjunto, estados[paso.estado]);
    ASSERT_EQ(lines[i],
              U"d(" + paso.conjunto + U"," + nfa.alfabeto[paso.simbolo] + U")=" + paso.llega);
    std::optional<std::size_t> last;
    if (const auto found = last_of.find(paso.llega); found != last_of.end()) last = found->second;
    ASSERT_EQ(paso.destino, last);
    ASSERT_EQ(paso.nuevo, last && !reached[*last]);
    if (last) reached[*last] = true;

    // "q0→{q0,q1} q1→{}": each list after its "{" up to its "}".
    Texto joined;
    for (std::size_t at = paso.aportes.find(U"→{"); at != Texto::npos;
         at = paso.aportes.find(U"→{", at + 2)) {
      const Texto list = paso.aportes.substr(at + 2, paso.aportes.find(U'}', at) - at - 2);
      if (list.empty()) continue;
      if (!joined.empty()) joined += U",";
      joined += list;
    }
    if (joined.empty()) {
      joined = kConjuntoVacio;
    } else {
      Elimina_repetidos(joined);
    }
    ASSERT_EQ(U"{" + joined + U"}", paso.llega);
  }
}

TEST(Steps, FollowTheListingOnTheBundledFilesAndTheLargerOnes) {
  for (const char* folder : {VELMOR_EXAMPLES, VELMOR_CORPUS}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.path().extension() != ".txt" && entry.path().filename() != "AFND.TXT") continue;
      const Result<NfaData> nfa = load_nfa(entry.path());
      if (nfa) expect_steps_follow_the_listing(nfa.value(), entry.path().string());
    }
  }
  for (const int k : {5, 9, 13}) {
    expect_steps_follow_the_listing(samples::kth_from_end(k), "k = " + std::to_string(k));
  }
}

// Half of them regular; the others with a target of three characters,
// which takes the path over texts and is read by position.
TEST(Steps, FollowTheListingOnTwoThousandRandomAutomata) {
  for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
    NfaData nfa = samples::random_nfa(2 + seed % 9, 1 + seed % 3, 3, seed);
    if (seed % 2 == 0) nfa.transiciones_afnd.push_back(U"d(s0,b)={s1x}");
    ASSERT_EQ(is_regular(nfa), seed % 2 == 1);
    expect_steps_follow_the_listing(nfa, "seed " + std::to_string(seed));
  }
}

// The listing's bounds, then the steps' own: nothing is written past any.
TEST(Steps, KeepTheListingsBoundsAndTheirOwn) {
  const NfaData short_line = nfa_of({U"a"}, U"q0", {}, {U"d(q0,a)={q1}", U"d(q1,a)"});
  expect_steps_follow_the_listing(short_line, "a short line taken");
  expect_steps_follow_the_listing(samples::kth_from_end(14), "past 32767 lines");

  const NfaData example = samples::example_nfa();
  StepLimits tight;
  tight.max_characters = 100;
  const std::string refused = steps_text(example, tight);
  EXPECT_NE(refused.find("Los pasos de la construcción tendrían más de 100 caracteres"),
            std::string::npos)
      << refused;
  bool visited = false;
  EXPECT_TRUE(for_each_step(example, tight, [&](const Paso&) { visited = true; }));
  EXPECT_FALSE(visited);
}

}  // namespace
}  // namespace velmor
