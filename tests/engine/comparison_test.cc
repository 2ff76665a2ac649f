// The engine against the plain procedures, on many small random automata,
// half of them regular, the others with the oddities real files have: state names made of symbol
// characters, commas and "=" inside names, empty and repeated symbols, repeated and empty lines,
// lines too short to read, malformed target lists, short initial and final names. Every outcome
// must agree: the same listing and DFA data, or the same failure.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "engine/conversion.h"
#include "engine/moves.h"
#include "engine/regular.h"
#include "engine/utf8.h"
#include "tests/support/listing_text.h"
#include "tests/support/literal.h"
#include "tests/support/samples.h"
#include "tests/support/utf8_strings.h"
#include "tests/support/work_line.h"

namespace velmor {
namespace {

using testing_support::utf8;

class RandomTexts {
 public:
  explicit RandomTexts(std::uint32_t seed) : random_(seed) {}

  int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
  bool one_in(int n) { return below(n) == 0; }

  Texto pick(const std::vector<Texto>& from) { return from[below(static_cast<int>(from.size()))]; }

  Texto symbol() {
    return one_in(6) ? pick({U"", U"=", U",", U"0", U"q", U"Ø", U" "}) : pick({U"a", U"b"});
  }

  // Mostly plain names; some made of symbol characters, commas or "=".
  Texto name() {
    if (one_in(5)) return pick({U"a1", U"1a", U"ab", U"q,", U",q", U"=1", U"q=", U"Ø0", U"0,"});
    return one_in(6) ? pick({U"q4", U"q5", U"q6", U"q7"}) : pick({U"q0", U"q1", U"q2", U"q3"});
  }

  Texto list() {
    Texto out;
    const int n = below(4);
    for (int i = 0; i < n; ++i) out += (i ? U"," : U"") + name();
    if (one_in(8)) out = pick({U"q10,q1", U" q1", U"q1, q2", U"q1,", U"q1,,q2", U"Ø", U"q1q2"});
    return out;
  }

  Texto line(const std::vector<Texto>& alfabeto) {
    const Texto symbol = one_in(4) ? this->symbol() : pick(alfabeto);
    Texto t = U"d(" + name() + U"," + symbol + U")={" + list() + U"}";
    if (one_in(12)) t = t.substr(0, std::min<std::size_t>(t.size(), 5 + below(5)));  // short
    if (one_in(25)) t.clear();
    if (one_in(25)) t = pick({U"xx", U"d(q0,a)", U"d(q0a)={q1}", U"ddq0,a)=q1q2}"});
    return t;
  }

  // An automaton of regular texts (engine/regular.h): one-character
  // symbols, two-character names, well-formed lines, yet repeated heads,
  // repeated symbols, empty lists, lines of other symbols, names of other
  // scripts and final elements that are no names.
  NfaData regular_nfa() {
    auto regular_name = [&] {
      return one_in(10) ? pick({U"\u00D80", U"\u00E9\u00E9", U"a1", U"1a"})
                        : pick({U"q0", U"q1", U"q2", U"q3", U"q4", U"q5"});
    };
    NfaData nfa;
    const int symbols = 1 + below(3);
    for (int k = 0; k < symbols; ++k) nfa.alfabeto.push_back(pick({U"a", U"b", U"c", U"Ø"}));
    nfa.estado_inicial = regular_name();
    const int finals = below(4);
    for (int i = 0; i < finals; ++i) {
      nfa.finales.push_back(one_in(6) ? pick({U"", U"}", U"q"}) : regular_name());
    }
    const int lines = below(one_in(4) ? 40 : 16);
    for (int j = 0; j < lines; ++j) {
      Texto list;
      const int n = below(5);
      for (int i = 0; i < n; ++i) list += (i ? U"," : U"") + regular_name();
      const Texto symbol = one_in(10) ? Texto(U"z") : pick(nfa.alfabeto);
      nfa.transiciones_afnd.push_back(U"d(" + regular_name() + U"," + symbol + U")={" + list +
                                      U"}");
    }
    nfa.lineas_afnd = {U"A={" + nfa.alfabeto[0] + U"}", U"E={q0}",
                       U"Eo={" + nfa.estado_inicial + U"}", U"F={}"};
    nfa.lineas_afnd.insert(nfa.lineas_afnd.end(), nfa.transiciones_afnd.begin(),
                           nfa.transiciones_afnd.end());
    return nfa;
  }

  NfaData nfa() {
    NfaData nfa;
    const int symbols = one_in(25) ? 17 + below(4) : 1 + below(3);
    for (int k = 0; k < symbols; ++k)
      nfa.alfabeto.push_back(one_in(3) ? symbol() : pick({U"a", U"b"}));
    nfa.estado_inicial = one_in(15) ? pick({U"", U"q", U"Ø"}) : name();
    const int finals = below(4);
    for (int i = 0; i < finals; ++i)
      nfa.finales.push_back(one_in(8) ? pick({U"", U"}", U"q", U"0,"}) : name());
    const int lines = below(one_in(8) ? 40 : 14);
    for (int j = 0; j < lines; ++j) {
      nfa.transiciones_afnd.push_back(j > 0 && one_in(8) ? nfa.transiciones_afnd[below(j)]
                                                         : line(nfa.alfabeto));
    }
    nfa.lineas_afnd = {U"A={" + nfa.alfabeto[0] + U"}", U"E={q0}",
                       U"Eo={" + nfa.estado_inicial + U"}", U"F={}"};
    nfa.lineas_afnd.insert(nfa.lineas_afnd.end(), nfa.transiciones_afnd.begin(),
                           nfa.transiciones_afnd.end());
    return nfa;
  }

 private:
  std::mt19937 random_;
};

std::string describe(const NfaData& nfa) {
  std::string out = "alfabeto:";
  for (const Texto& a : nfa.alfabeto) out += " [" + encode_utf8(a) + "]";
  out += "\ninicial: [" + encode_utf8(nfa.estado_inicial) + "]\nfinales:";
  for (const Texto& f : nfa.finales) out += " [" + encode_utf8(f) + "]";
  for (const Texto& t : nfa.transiciones_afnd) out += "\n  " + encode_utf8(t);
  return out;
}

// What came out, as a word for the tally.
std::string outcome(const Result<DfaData>& r) {
  if (r.ok()) return "converted";
  if (!r.failure().ends_program) {
    return r.failure().message.find("una y otra vez") != std::string::npos ? "limit, a set repeated"
                                                                           : "limit";
  }
  if (r.failure().message.find("corta") != std::string::npos) return "short line";
  return "equals";
}

TEST(RandomComparison, EngineAndPlainProceduresAgree) {
  RandomTexts random(20240611);
  std::map<std::string, int> tally;
  for (int round = 0; round < 20000; ++round) {
    // Half the automata are regular, so both paths of the engine are met
    // about as often; a few of the others are regular by chance.
    const NfaData nfa = random.one_in(2) ? random.regular_nfa() : random.nfa();
    ++tally[is_regular(nfa) ? "regular" : "not regular"];
    const std::size_t limit = random.one_in(4) ? 1 + random.below(12) : 20 + random.below(100);
    const Result<DfaData> ours = convert(nfa, limit);
    const Result<DfaData> plain = literal::convert(nfa, limit);
    SCOPED_TRACE("round " + std::to_string(round) + ", limit " + std::to_string(limit) + "\n" +
                 describe(nfa));
    ASSERT_EQ(ours.ok(), plain.ok()) << (ours.ok() ? plain : ours).failure().message;
    if (ours.ok()) {
      ASSERT_EQ(utf8(ours.value().listado), utf8(plain.value().listado));
      ASSERT_EQ(utf8(ours.value().estados_afd), utf8(plain.value().estados_afd));
      ASSERT_EQ(utf8(ours.value().transiciones_afd), utf8(plain.value().transiciones_afd));
      ASSERT_EQ(encode_utf8(ours.value().inicial_afd), encode_utf8(plain.value().inicial_afd));
      std::string listing;
      for (const Texto& item : plain.value().listado) listing += encode_utf8(item) + "\n";
      const Result<std::string> text =
          testing_support::listing_text(nfa, {.max_work_lines = limit});
      ASSERT_TRUE(text.ok());
      ASSERT_EQ(text.value(), listing);
      if (ours.value().estados_afd.size() >= 4) {
        ++tally[is_regular(nfa) ? "regular, 4 or more states" : "converted to 4 or more states"];
      }
    } else {
      ASSERT_EQ(ours.failure().message, plain.failure().message);
      ASSERT_EQ(ours.failure().ends_program, plain.failure().ends_program);
      const Result<std::string> text =
          testing_support::listing_text(nfa, {.max_work_lines = limit});
      ASSERT_FALSE(text.ok());
      ASSERT_EQ(text.failure().message, plain.failure().message);
    }
    ++tally[outcome(ours)];
    if (is_regular(nfa)) ++tally["regular, " + outcome(ours)];
  }
  // The generator must reach every kind of outcome often enough to matter.
  for (const char* kind : {"regular", "not regular", "converted", "converted to 4 or more states",
                           "limit", "limit, a set repeated", "short line", "equals",
                           "regular, 4 or more states", "regular, limit"}) {
    EXPECT_GE(tally[kind], 40) << kind;
  }
}

// Both conversions succeed, the DFA has more than `states` states, and the
// listings are the same.
void expect_same_listing(const NfaData& nfa, std::size_t max_work_lines, std::size_t states) {
  const Result<DfaData> ours = convert(nfa, max_work_lines);
  const Result<DfaData> plain = literal::convert(nfa, max_work_lines);
  ASSERT_TRUE(plain.ok()) << plain.failure().message;
  ASSERT_TRUE(ours.ok()) << ours.failure().message;
  EXPECT_GT(ours.value().estados_afd.size(), states);
  EXPECT_EQ(utf8(ours.value().listado), utf8(plain.value().listado));
}

// Many names and symbols, with sets of many names.
TEST(RandomComparison, ManyNamesAndSymbolsAgree) {
  std::vector<Texto> alfabeto;
  for (char32_t c = U'a'; c < U'a' + 20; ++c) alfabeto.push_back(Texto(1, c));
  std::vector<Texto> lines;
  auto name = [](int i) { return Texto{char32_t(U'A' + i / 10), char32_t(U'0' + i % 10)}; };
  for (int i = 0; i + 1 < 90; ++i) {
    lines.push_back(U"d(" + name(i) + U",a)={" + name(i + 1) + U"}");
    if (i + 2 < 90) {
      lines.push_back(U"d(" + name(i) + U"," + alfabeto[1 + i % 19] + U")={" + name(i + 2) + U"," +
                      name(i + 1) + U"}");
    }
  }
  expect_same_listing(samples::nfa_of(alfabeto, name(0), {name(5), name(40)}, lines), 4000, 20);
}

// Target lists longer than a move copies at a time, each repeating most of
// the others' names in another order; with one-byte and two-byte name ids.
TEST(RandomComparison, LongOverlappingListsAgree) {
  for (const int extra : {0, 300}) {  // names no move reaches, for wider ids
    auto name = [](int i) { return Texto{char32_t(0x4E00 + i / 64), char32_t(0x4E00 + i % 64)}; };
    std::vector<Texto> lines;
    for (int i = 0; i < 30; ++i) {
      Texto on_a;
      Texto on_b;
      for (int j = 0; j < 20; ++j) on_a += (j ? U"," : U"") + name((i * 7 + j * 11) % 30);
      for (int j = 0; j < 18; ++j) on_b += (j ? U"," : U"") + name((i * 13 + j * 7) % 30);
      lines.push_back(U"d(" + name(i) + U",a)={" + on_a + U"}");
      lines.push_back(U"d(" + name(i) + U",b)={" + on_b + U"}");
    }
    if (extra > 0) {
      Texto unreached;
      for (int i = 0; i < extra; ++i) unreached += (i ? U"," : U"") + name(30 + i);
      lines.push_back(U"d(" + name(29 + extra) + U",a)={" + unreached + U"}");
    }
    NfaData nfa = samples::nfa_of({U"a", U"b"}, name(0), {name(3), name(17)}, lines);
    EXPECT_EQ(representation_of(nfa),
              extra == 0 ? Representation::byte_ids : Representation::wide_ids);
    expect_same_listing(nfa, 400, 3);
  }
}

TEST(RandomComparison, MovesAgreeOnAnySourceText) {
  RandomTexts random(7);
  for (int round = 0; round < 3000; ++round) {
    const NfaData nfa = random.nfa();
    const MoveTable tabla(nfa.transiciones_afnd);
    Texto estados;
    const int chars = random.below(12);
    for (int i = 0; i < chars; ++i) estados += random.pick({U"q", U"0", U"1", U",", U"a", U"="});
    const Texto letra = random.symbol();
    const Result<Texto> ours = testing_support::Transicion(tabla, estados, letra);
    const Result<Texto> plain = literal::Transicion(nfa.transiciones_afnd, estados, letra);
    SCOPED_TRACE("[" + encode_utf8(estados) + "] on [" + encode_utf8(letra) + "]\n" +
                 describe(nfa));
    ASSERT_EQ(ours.ok(), plain.ok());
    if (ours.ok()) {
      ASSERT_EQ(encode_utf8(ours.value()), encode_utf8(plain.value()));
    } else {
      ASSERT_EQ(ours.failure().message, plain.failure().message);
    }
  }
}

TEST(RandomComparison, DuplicateRemovalAgreesOnAnyText) {
  RandomTexts random(11);
  for (int round = 0; round < 20000; ++round) {
    Texto text;
    const int chars = random.below(random.one_in(10) ? 120 : 16);
    for (int i = 0; i < chars; ++i) text += random.pick({U"q", U"1", U"2", U",", U",", U" "});
    Texto ours = text;
    Texto plain = text;
    ASSERT_EQ(encode_utf8(Elimina_repetidos(ours)), encode_utf8(literal::Elimina_repetidos(plain)))
        << encode_utf8(text);
    ASSERT_EQ(ours, plain);
  }
}

}  // namespace
}  // namespace velmor
