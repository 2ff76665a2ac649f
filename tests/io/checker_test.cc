/*
 * Turns raw file bytes into a list of problems and compares that list with the expected one. Most
 * tests send a string through load_file_bytes and hand the LoadedFile to check_file. A table of
 * small files, with one slip apiece, pins the place, kind and wording of the messages; bundled,
 * generated and random well-formed files then pin the opposite, that correct input draws no
 * complaint. The last tests compare the two loading entry points, and cover the lines written by
 * editor_line, reader_line and told_problems and the grouping of repeated slips.
 */
#include "io/checker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "engine/utf8.h"
#include "tests/support/process.h"
#include "tests/support/samples.h"
#include "tests/support/utf8_strings.h"

namespace velmor {
namespace {

using testing_support::utf8;

// The loader's failure is not looked at here: check_file takes the LoadedFile either way, so a
// file the loader refuses can still be explained, as the LoadFile test below requires.
std::vector<Problem> check(std::string bytes) {
  return check_file(load_file_bytes(std::move(bytes), "AFND.TXT"));
}

// Gives one line per problem in the editor form, for use as the message of a failed expectation: a
// wrong count then shows what was really told. An empty list gives an empty string.
std::string listed(const std::vector<Problem>& problems) {
  std::string out;
  for (const Problem& p : problems) out += editor_line("AFND.TXT", p) + "\n";
  return out;
}

// ---- One small file per slip ------------------------------------------------

constexpr const char* kHead = "\"A={a,b}\"\n\"E={q0,q1,q2}\"\n\"Eo={q0}\"\n\"F={q2}\"\n";
// Appended to kHead, these make a complete automaton for the words over a, b that end in "ab".
// NoFinalStates starts from it, puts F={} in place of the final states and must then get that
// single warning.
constexpr const char* kLines = "\"d(q0,a)={q0,q1}\"\n\"d(q0,b)={q0}\"\n\"d(q1,b)={q2}\"\n";

// Writes two bytes for each code point and no byte order mark, as the two Utf16 rows need. 'A'
// (U+0041) becomes 41 00 in little-endian order and 00 41 in big-endian. No surrogate pairs are
// made, so the text must stay below U+10000 or its high bits are lost. It must also be valid
// UTF-8, because value() is taken without testing for failure.
std::string utf16(std::string_view utf8_text, bool big_endian) {
  std::string bytes;
  const Texto text = decode_utf8(utf8_text).value();
  for (const char32_t c : text) {
    const char hi = static_cast<char>(c >> 8);
    const char lo = static_cast<char>(c & 0xFF);
    // The braces matter: std::string{hi, lo} is a list of two characters, while parentheses would
    // ask for a count and a fill character.
    bytes += big_endian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return bytes;
}

struct Slip {
  const char* name;
  std::string bytes;
  std::size_t line;
  std::size_t column;
  ProblemKind kind;
  std::string gist;       // part of the first problem's message
  std::size_t count = 1;  // every problem of the file: a slip is told once, not echoed
};

class SlipTable : public testing::TestWithParam<Slip> {};

// The count is asserted first, since front() on an empty list is undefined. Place, kind and gist
// are compared for the first problem alone, but the newline check runs over the whole list: the
// formatters give a problem one line, and a line break inside a message would split it.
TEST_P(SlipTable, IsToldAtItsLineAndColumn) {
  const Slip& slip = GetParam();
  const std::vector<Problem> problems = check(slip.bytes);
  ASSERT_EQ(problems.size(), slip.count) << listed(problems);
  const Problem& p = problems.front();
  EXPECT_EQ(p.line, slip.line) << listed(problems);
  EXPECT_EQ(p.column, slip.column) << listed(problems);
  EXPECT_EQ(p.kind, slip.kind) << listed(problems);
  EXPECT_NE(p.message.find(slip.gist), std::string::npos) << listed(problems);
  for (const Problem& each : problems) {
    EXPECT_EQ(each.message.find('\n'), std::string::npos) << each.message;
  }
}

// In the editor form kError is written "error" and kWarning "aviso".
constexpr ProblemKind E = ProblemKind::kError;
constexpr ProblemKind W = ProblemKind::kWarning;

// Rows edit the result by offset, so kHead and those numbers belong together: A={a,b} is 7
// characters at 1, E={q0,q1,q2} is 12 at 11, Eo={q0} is 7 at 26 and F={q2} is 6 at 36. Changing
// the length of a line in kHead shifts the offsets after it. with_head("") is a usable base too:
// four records without a transition draw no problem of their own.
std::string with_head(std::string lines) {
  return kHead + lines;
}

INSTANTIATE_TEST_SUITE_P(
    Slips, SlipTable,
    testing::Values(
        // Names and symbols of the wrong width.
        Slip{"ThreeCharacterNames", "\"A={a,b}\"\n\"E={q00,q01,q02}\"\n\"Eo={q0}\"\n\"F={q2}\"\n",
             2, 5, E,
             "«q00» tiene 3 caracteres; cada estado se nombra con 2 (q0, q1…). Así se lee «q0». "
             "Lo mismo ocurre 2 veces más en esta línea."},
        Slip{"OneCharacterNames", "\"A={a,b}\"\n\"E={0,1,2}\"\n\"Eo={q0}\"\n\"F={q2}\"\n", 2, 5, E,
             "«0» tiene 1 carácter; cada estado se nombra con 2 (q0, q1…). Así se lee «0,»."},
        Slip{"TwoCharacterSymbol", with_head("").replace(1, 7, "A={ab,b}"), 1, 5, E,
             "«ab» tiene 2 caracteres; cada símbolo es un solo carácter"},
        Slip{"ThreeCharacterInitialState", with_head("").replace(26, 7, "Eo={q00}"), 3, 6, E,
             "«q00» tiene 3 caracteres"},
        Slip{"ThreeCharacterFromState", with_head("\"d(q00,a)={q1}\"\n"), 5, 4, E,
             "«q00» tiene 3 caracteres; cada estado se nombra con 2 (q0, q1…): el programa no usa "
             "esta línea."},
        Slip{"ThreeCharacterTarget", with_head("\"d(q0,a)={q10,q2}\"\n"), 5, 11, E,
             "«q10» tiene 3 caracteres"},
        // Quotes.
        Slip{"NoQuotes", "A={a,b}\n\"E={q0,q1,q2}\"\n\"Eo={q0}\"\n\"F={q2}\"\n", 1, 1, E,
             "la línea no está entre comillas: el programa corta la línea en cada coma y lee 2 "
             "registros, «A={a» y «b}», y cada línea que sigue se corre 1 registro. Escriba "
             "\"A={a,b}\"."},
        Slip{"NoQuotesOnATransition", with_head("d(q0,a)={q1}\n"), 5, 1, E,
             "la línea no está entre comillas"},
        Slip{"MissingClosingQuote",
             "\"A={a,b}\"\n\"E={q0,q1,q2}\n\"Eo={q0}\"\n\"F={q2}\"\n\"d(q0,a)={q1}\"\n", 2, 14, E,
             "falta la comilla de cierre al final de la línea: el programa sigue hasta la comilla "
             "siguiente, en la línea 3, y lee las dos líneas como un solo registro"},
        Slip{"MissingClosingQuoteOnTheLastLine", with_head("\"d(q0,a)={q1}"), 5, 14, W,
             "falta la comilla de cierre: el programa lee igual la línea"},
        Slip{"ClosingQuoteMissingToTheEnd", with_head("\"d(q0,a)={q1}\n\"d(q0,b)={q1}\n"), 5, 14, E,
             "falta la comilla de cierre al final de la línea"},
        Slip{"TypographicQuotes", with_head("“d(q0,a)={q1}”\n"), 5, 1, E,
             "la comilla tipográfica «“» no abre un registro"},
        Slip{"TypographicQuotesWithoutAComma",
             "\"A={a,b}\"\n\"E={q0,q1,q2}\"\n“Eo={q0}”\n\"F={q2}\"\n", 3, 1, E,
             "la comilla tipográfica «“» no abre un registro: el programa solo reconoce las "
             "comillas rectas (\"), y lee las otras como parte del texto. Escriba \"Eo={q0}\"."},
        Slip{"SingleQuotes", with_head("'d(q0,a)={q1}'\n"), 5, 1, E,
             "la comilla simple «'» no abre un registro"},
        Slip{"TextAfterTheClosingQuote", with_head("\"d(q0,a)={q1}\" q2\n"), 5, 16, E,
             "después de la comilla de cierre hay «q2», y el programa no lo lee"},
        Slip{"CommaAfterTheClosingQuote", "\"A={a,b}\",\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n", 1,
             10, E, "la coma tras la comilla de cierre empieza otro registro"},
        // Blanks.
        Slip{"SpaceAfterAComma", with_head(kLines).replace(1, 7, "A={a, b}"), 1, 6, E,
             "hay un espacio después de la coma: el símbolo se lee « ». Escriba A={a,b}."},
        Slip{"SpaceAfterACommaInATransition", with_head("\"d(q0,a)={q0, q1}\"\n"), 5, 13, E,
             "hay un espacio después de la coma"},
        Slip{"SpaceAfterTheSymbolComma", with_head("\"d(q0, a)={q1}\"\n"), 5, 6, E,
             "hay un espacio después de la coma: el símbolo se lee « »"},
        Slip{"TabAfterAComma", with_head("").replace(1, 7, "A={a,\tb}"), 1, 6, E,
             "hay un tabulador después de la coma: el símbolo se lee «⇥»"},
        Slip{"TabBeforeTheQuote", with_head("\t\"d(q0,a)={q1}\"\n"), 5, 1, E,
             "hay un tabulador al principio de la línea: el programa salta los espacios, no los "
             "tabuladores, y la comilla que sigue no abre el registro"},
        Slip{"BlankLineAfterTheFirstRecord", "\"A={a,b}\"\n\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n",
             2, 0, E,
             "línea vacía: el programa la lee como el registro 2, los estados, E={…}, y cada línea "
             "que sigue pasa a leerse como el registro siguiente. Bórrela."},
        Slip{"BlankLineAmongTheTransitions", with_head("\"d(q0,a)={q1}\"\n\n\"d(q1,b)={q2}\"\n"), 6,
             0, W, "línea vacía: el programa la lee como una transición vacía"},
        Slip{"BlankLineAtTheEnd", with_head("\"d(q0,a)={q1}\"\n\n"), 6, 0, W, "línea vacía"},
        // Records out of place.
        Slip{"RecordsOutOfOrder", "\"E={q0,q1}\"\n\"A={a,b}\"\n\"Eo={q0}\"\n\"F={q1}\"\n", 1, 2, E,
             "las cuatro primeras líneas van en otro orden: esta es la de los estados, y el "
             "programa lee aquí el alfabeto"},
        Slip{"InitialWithoutItsLeadIn", "\"A={a,b}\"\n\"E={q0,q1}\"\n\"q0\"\n\"F={q1}\"\n", 3, 2, E,
             "el programa toma el estado inicial de los caracteres 5 y 6 de esta línea, tras los 4 "
             "de «Eo={», y aquí no hay nada. Escriba Eo={q0}."},
        Slip{"MissingFinalsLine", "\"A={a,b}\"\n\"E={q0,q1}\"\n\"Eo={q0}\"\n\"d(q0,a)={q1}\"\n", 4,
             2, E,
             "esta línea es una transición, pero el programa lee aquí, en el registro 4, los "
             "estados finales"},
        Slip{"AlphabetAmongTheTransitions", with_head("\"A={a,b}\"\n"), 5, 2, E,
             "esta línea es la del alfabeto, pero el programa lee como transiciones todas las "
             "líneas desde la quinta"},
        Slip{"UnknownLeadIn", with_head("").replace(11, 12, "X={q0,q1,q2}"), 2, 2, W,
             "«X={» no es como empieza esta línea: el programa no mira esos 3 caracteres"},
        Slip{"LeadInOfTheWrongLength", with_head("").replace(11, 12, "Es={q0,q1,q2}"), 2, 2, E,
             "el programa salta siempre los 3 primeros caracteres de esta línea (los de «E={»), y "
             "lee el primer estado desde el cuarto: «{q»"},
        Slip{"ListWithoutBraces", with_head("").replace(1, 7, "A=a,b"), 1, 2, E,
             "y lee el primer símbolo desde el cuarto: «,»; faltan las llaves. Escriba A={a,b}."},
        Slip{"UnknownTransitionLeadIn", with_head("\"D(q0,a)={q1}\"\n"), 5, 2, W,
             "«D(» no es como empieza una transición"},
        // Characters the program uses itself.
        Slip{"EqualsAsASymbol", with_head("").replace(1, 7, "A={a,=}"), 1, 7, E,
             "«=» no puede ser un símbolo: el programa lo usa para separar cada movimiento de su "
             "destino"},
        Slip{"BraceInAName", "\"A={a}\"\n\"E={q0,q}}\"\n\"Eo={q0}\"\n\"F={q0}\"\n", 2, 8, E,
             "«q}» lleva «}», que el programa usa para encerrar conjuntos de estados"},
        Slip{"EqualsInAName", "\"A={a}\"\n\"E={q0,q=}\"\n\"Eo={q0}\"\n\"F={q0}\"\n", 2, 8, E,
             "«q=» lleva «=»"},
        Slip{"ExtraComma", "\"A={a,,b}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n", 1, 6, E,
             "hay una coma de más: el programa lee «,» como el símbolo siguiente. La coma no "
             "puede ser un símbolo: separa los elementos. Escriba A={a,b}."},
        // The fix drops the empty element rather than writing the slip again.
        Slip{"CommaBeforeTheBrace", "\"A={a,}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n", 1, 6, E,
             "hay una coma de más: el programa lee «}» como el símbolo siguiente. La coma no "
             "puede ser un símbolo: separa los elementos. Escriba A={a}."},
        Slip{"CommaAfterTheBrace", "\"A={,b}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n", 1, 4, E,
             "la lista empieza con una coma: el programa lee «,» como el primer símbolo. La "
             "coma no puede ser un símbolo: separa los elementos. Escriba A={b}."},
        Slip{"TabAsTheFirstSymbol", "\"A={\t,b}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n", 1, 4, E,
             "hay un tabulador después de la llave: el símbolo se lee «⇥». Escriba A={b}."},
        // What the lines name, against E and A.
        Slip{"TargetThatIsNoState", with_head("\"d(q0,a)={q0,q1}\"\n\"d(q1,a)={q3}\"\n"), 6, 0, E,
             "el destino «q3» no es un estado de E={q0,q1,q2}."},
        Slip{"FromStateThatIsNoState", with_head("\"d(q5,a)={q0}\"\n"), 5, 0, E,
             "el estado de partida «q5» no es un estado de E={q0,q1,q2}"},
        Slip{"SymbolOutsideTheAlphabet", with_head("\"d(q0,a)={q1}\"\n\"d(q0,c)={q1}\"\n"), 6, 0, E,
             "el símbolo «c» no está en el alfabeto A={a,b}: esta transición no se usa nunca."},
        Slip{"InitialThatIsNoState", with_head("").replace(26, 7, "Eo={q7}"), 3, 0, E,
             "el estado inicial «q7» no es un estado de E={q0,q1,q2}."},
        Slip{"FinalThatIsNoState", with_head("").replace(36, 6, "F={q9}"), 4, 0, E,
             "el estado final «q9» no es un estado de E={q0,q1,q2}."},
        Slip{"EmptySetAmongTargets", with_head("\"d(q0,a)={q1,Ø}\"\n"), 5, 14, E,
             "«Ø» no es un estado"},
        Slip{"TooShortToHoldTargets", with_head("\"d(q0,a)\"\n"), 5, 2, E,
             "la línea no tiene la forma de una transición, d(q0,a)={q1,q2}: el programa toma esta "
             "línea como transición de «q0» con «a», y la conversión se detiene"},
        Slip{"MissingClosingBrace", with_head("\"d(q0,a)={q1\"\n"), 5, 13, E,
             "falta la llave de cierre «}»: el programa toma como destinos lo que va del carácter "
             "10 al penúltimo, y aquí lee esta línea como d(q0,a)={q}. Escriba d(q0,a)={q1}."},
        Slip{"SpaceAfterTheClosingBrace", with_head("\"d(q0,a)={q1} \"\n"), 5, 14, E,
             "después de la llave de cierre hay « »"},
        Slip{"SpacesAroundTheEquals", with_head("\"d(q0,a) = {q1}\"\n"), 5, 8, E,
             "entre el símbolo y la lista de destinos va «)={» sin espacios"},
        // Suggestions.
        Slip{"SuggestsByCase", with_head("\"d(q0,a)={Q1}\"\n"), 5, 0, E,
             "el destino «Q1» no es un estado de E={q0,q1,q2}: ¿quiso decir «q1»?"},
        Slip{"SuggestsTheSwap", with_head("\"d(q0,a)={1q}\"\n"), 5, 0, E, "¿quiso decir «q1»?"},
        Slip{"SuggestsTheDigitForALetter", with_head("\"d(qo,a)={q1}\"\n"), 5, 0, E,
             "¿quiso decir «q0»?"},
        Slip{"SuggestsTheOneNameOneEditAway",
             "\"A={a}\"\n\"E={q0,p1}\"\n\"Eo={q0}\"\n\"F={p1}\"\n\"d(q0,a)={p2}\"\n", 5, 0, E,
             "¿quiso decir «p1»?"},
        Slip{"NoSuggestionWhenSeveralAreNear", with_head("\"d(q0,a)={q3}\"\n"), 5, 0, E,
             "E={q0,q1,q2}."},
        Slip{"SuggestsTheSymbolByCase", with_head("\"d(q0,A)={q1}\"\n"), 5, 0, E,
             "el símbolo «A» no está en el alfabeto A={a,b}: ¿quiso decir «a»?"},
        // Legal, but likely not what was meant.
        Slip{"TwoLinesForOneStateAndSymbol", with_head("\"d(q0,a)={q1}\"\n\"d(q0,a)={q2}\"\n"), 6,
             0, W, "ya hay una línea para d(q0,a) en la línea 5: el programa junta los destinos"},
        Slip{"DuplicateState", with_head("").replace(11, 12, "E={q0,q1,q2,q1}"), 2, 14, W,
             "«q1» aparece dos veces en E"},
        Slip{"DuplicateSymbol", with_head("").replace(1, 7, "A={a,b,a}"), 1, 9, W,
             "«a» aparece dos veces en el alfabeto"},
        Slip{"NoFinalStates", with_head(kLines).replace(36, 6, "F={}"), 4, 0, W,
             "F={} no tiene estados finales: el autómata no acepta ninguna palabra."},
        Slip{"EmptySetAsTheOnlyTarget", with_head("\"d(q0,a)={Ø}\"\n"), 5, 11, W,
             "«Ø» como destino no hace falta"},
        Slip{"DecomposedName", "\"A={a}\"\n\"E={q0,e\xCC\x81}\"\n\"Eo={q0}\"\n\"F={q0}\"\n", 2, 8,
             W, "está escrito en Unicode descompuesto (NFD)"},
        Slip{"DecomposedSymbol", "\"A={a,e\xCC\x81}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n", 1, 7,
             E,
             "está escrito en Unicode descompuesto (NFD): la letra y su acento son 2 caracteres "
             "aparte, y cada símbolo es un solo carácter (a, b…). Así se lee «e»."},
        // Encodings.
        Slip{"Utf16WithoutAMark", utf16(with_head(kLines), /*big_endian=*/false), 0, 0, W,
             "el archivo está en UTF-16 sin marca de orden de bytes (en cada par de bytes, uno es "
             "nulo): se lee como UTF-16 little-endian"},
        Slip{"Utf16BigEndianWithoutAMark", utf16(with_head(kLines), /*big_endian=*/true), 0, 0, W,
             "big-endian"},
        Slip{"NulCharacter", with_head(std::string("\"d(q0,a)={q1}\"\n\"\0\"\n", 19)), 6, 2, E,
             "hay un carácter nulo (␀)", 2}),
    [](const testing::TestParamInfo<Slip>& info) { return std::string(info.param.name); });

// ---- Every well-formed file is clean ---------------------------------------------

TEST(CheckerOnWellFormedFiles, TheBundledFilesAreCleanButThoseMadeOdd) {
  // Files kept for what they get wrong, with the problems they must show.
  const std::map<std::string, std::vector<std::string>> odd = {
      {"sin-marca-utf16.txt", {": aviso: el archivo está en UTF-16 sin marca"}},
      {"sin-finales.txt", {"4: aviso: F={} no tiene", "6:11: aviso: «Ø» como destino"}},
      {"todos-los-nombres.txt",
       {"2:2: error: el programa salta siempre los 3 primeros", "4: aviso: F={} no tiene"}},
  };
  std::size_t files = 0;
  for (const char* folder : {"examples", "fuzz/corpus"}) {
    const std::filesystem::path root = std::filesystem::path(VELMOR_SOURCE_DIR) / folder;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      if (!entry.is_regular_file()) continue;
      // The key is the path below the folder, written with forward slashes on every platform, so
      // that it matches the keys of `odd`. The folder itself is not part of the key: a file of the
      // same name in both folders would share one entry.
      const std::string name = entry.path().lexically_relative(root).generic_string();
      const std::vector<Problem> problems =
          check(testing_support::read_file(entry.path().string()));
      ++files;
      const auto it = odd.find(name);
      // A file without an entry must be clean, so a new file added to either folder with a
      // deliberate slip needs its entry in `odd`.
      if (it == odd.end()) {
        EXPECT_TRUE(problems.empty()) << name << ":\n" << listed(problems);
        continue;
      }
      // The count has to match before the loop, which indexes both lists with the same k. The
      // order of the expected fragments is therefore the order in which the checker tells them.
      ASSERT_EQ(problems.size(), it->second.size()) << name << ":\n" << listed(problems);
      for (std::size_t k = 0; k < problems.size(); ++k) {
        EXPECT_NE(editor_line("", problems[k]).find(it->second[k]), std::string::npos)
            << name << ":\n"
            << listed(problems);
      }
    }
  }
  // Without a lower bound, folders that had been emptied would pass with nothing checked.
  EXPECT_GE(files, 10u);
}

TEST(CheckerOnWellFormedFiles, TheBenchmarkAutomataAreClean) {
  // This seed has to give an automaton whose targets are all in E, since no problem is accepted
  // here. The next test deals with seeds for which the same generator leaves some out.
  std::vector<NfaData> automata{samples::dense_random_nfa(28)};  // the speed goals' automaton
  // k takes the odd values from 1 to 35, which is 18 automata; with the dense one and the 20
  // random ones below, 39 are checked.
  for (int k = 1; k <= 35; k += 2) automata.push_back(samples::kth_from_end(k));
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    automata.push_back(samples::random_nfa(60, 3, 2, seed));
    automata.push_back(samples::random_nfa(36 * 8, 4, 3, seed));
  }
  for (const NfaData& nfa : automata) {
    // The automaton is written as text and read back, so the check covers the writer's output as
    // well as the automaton. The failure message cuts that text at 200 bytes, while the problems
    // are listed in full.
    const std::string text = samples::afnd_txt(nfa);
    const std::vector<Problem> problems = check(text);
    EXPECT_TRUE(problems.empty()) << text.substr(0, 200) << "\n" << listed(problems);
  }
}

// The dense generator names in E only the states that some line leaves or
// that are final; a state that is only ever a target (about one in a file
// of 60) is missing from E, and so from the NFA's drawing. Those targets,
// and nothing else, are told.
TEST(CheckerOnWellFormedFiles, TheDenseGeneratorsTargetsMissingFromEAreAllThatIsTold) {
  // The expected names are worked out from the automaton itself, without the checker, and then
  // compared with the names found in the checker's messages.
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    const NfaData nfa = samples::dense_random_nfa(seed);
    std::set<std::string> missing;
    for (const Texto& t : nfa.transiciones_afnd) {
      // part() counts from 1. In d(q0,a)={q1,q2}, 15 characters long, the first target starts at
      // character 10, and taking 15 - 10 = 5 characters gives "q1,q2" without the closing brace.
      // An empty list gives length 0. A line shorter than 10 would wrap the unsigned subtraction,
      // so the generator's lines must have this shape.
      const Texto list = part(t, 10, t.size() - 10);
      for (std::size_t i = 1; i <= count_names(list); ++i) {
        // Names are two characters wide with a comma between them, so name i starts at 3i - 2: the
        // first at 1, the second at 4.
        const Texto name = part(list, 3 * i - 2, 2);
        if (std::find(nfa.estados_afnd.begin(), nfa.estados_afnd.end(), name) ==
            nfa.estados_afnd.end()) {
          missing.insert(encode_utf8(name));
        }
      }
    }
    // A set, like `missing`, because the same absent state can be a target on many lines and is
    // then told for more than one of them.
    std::set<std::string> told;
    for (const Problem& p : check(samples::afnd_txt(nfa))) {
      EXPECT_EQ(p.kind, ProblemKind::kError);
      const std::size_t open = p.message.find("«");
      // rfind with position 0 tests only the start of the message. It is asserted before the
      // substr below, so a message of another form ends the test instead of being cut at a wrong
      // place.
      ASSERT_EQ(p.message.rfind("el destino «", 0), 0u) << p.message;
      // «  takes two bytes in UTF-8, hence the + 2. The two bytes kept after it are the whole name
      // only while the generator's names are ASCII.
      told.insert(p.message.substr(open + 2, 2));
    }
    // Equality works in both directions: a target that was not told fails, and so does a name told
    // without cause.
    EXPECT_EQ(told, missing) << "seed " << seed;
  }
}

// Random automata written as the format asks, in every way it allows: any
// symbols but the few the format reserves (non-ASCII ones and "Ø"
// included), any two-character names, any of them initial, any transitions
// in any order, lines
// ended by LF or CRLF, with or without a last line end, with or without a
// UTF-8 byte order mark, spaces before a record or after its closing quote.
class RandomFile {
 public:
  // The draws from random_ happen in a fixed sequence, so with a given standard library a seed
  // reproduces its automaton. Adding, removing or moving a draw changes what later draws give, and
  // so the files that existing seeds stand for.
  explicit RandomFile(std::uint32_t seed) : random_(seed) {
    // Neither pool holds a comma, an equals sign, a brace, a quote or a blank: the checker reports
    // those in a symbol or a name, and the file would no longer be well formed.
    const std::u32string symbol_pool = U"abcxyz019AB()-+*#<>ñéçλπØ";
    const std::u32string name_pool = U"qpsQ0123456789AZz_()ñéØλ";
    std::u32string symbols = symbol_pool;
    std::shuffle(symbols.begin(), symbols.end(), random_);
    // Takes 1 to 4 symbols from the front of a shuffled pool that has no repeats, so they are
    // distinct. A symbol listed twice would draw a warning.
    for (int k = 0, n = below(4) + 1; k < n; ++k) alfabeto_.emplace_back(1, symbols[k]);
    std::set<Texto> names;
    // Draws until there are n different names, from 1 to 12. The set rejects a repeat, and
    // estados_ keeps the order of drawing, which is the order written in E and expected back from
    // the loader. The name pool must allow at least 12 different pairs or the loop would not end;
    // its 24 characters give 576.
    for (int n = below(12) + 1; static_cast<int>(names.size()) < n;) {
      const Texto name{name_pool[below(name_pool.size())], name_pool[below(name_pool.size())]};
      if (names.insert(name).second) estados_.push_back(name);
    }
    std::vector<Texto> pool = estados_;
    std::shuffle(pool.begin(), pool.end(), random_);
    // Between one and all of the states are final. The + 1 rules out an empty list, since F={}
    // draws a warning. finales_ is a copy, so reshuffling the pool below does not disturb it.
    finales_.assign(pool.begin(), pool.begin() + below(estados_.size()) + 1);
    inicial_ = estados_[below(estados_.size())];
    for (const Texto& from : estados_) {
      for (const Texto& symbol : alfabeto_) {
        // About a third of the pairs get no line. The others get exactly one, because a second
        // line for the same state and symbol would draw a warning.
        if (below(3) == 0) continue;
        std::shuffle(pool.begin(), pool.end(), random_);
        Texto line = U"d(" + from + U"," + symbol + U")={";
        // The pool was just reshuffled, so its first n names are distinct targets. n runs from 0
        // to 4, or to the number of states if that is smaller: with two states, below(3) gives 0,
        // 1 or 2. With n = 0 the line ends in {}, which the format allows.
        for (int k = 0, n = below(std::min<int>(4, pool.size()) + 1); k < n; ++k) {
          if (k > 0) line += U',';
          line += pool[k];
        }
        lines_.push_back(line + U"}");
      }
    }
    std::shuffle(lines_.begin(), lines_.end(), random_);
  }

  // Chooses only the layout; the automaton was settled in the constructor. It draws from random_
  // too, so a second call can return different bytes for the same automaton: call it once and keep
  // the result.
  std::string bytes() {
    // Chosen once, so a file does not mix the two line ends.
    const std::string end = below(2) ? "\r\n" : "\n";
    std::string out = below(4) == 0 ? "\xEF\xBB\xBF" : "";
    std::vector<Texto> records = {U"A={" + joined(alfabeto_) + U"}",
                                  U"E={" + joined(estados_) + U"}", U"Eo={" + inicial_ + U"}",
                                  U"F={" + joined(finales_) + U"}"};
    records.insert(records.end(), lines_.begin(), lines_.end());
    for (std::size_t k = 0; k < records.size(); ++k) {
      // Spaces before the opening quote are skipped by the reader, but a tab there is an error, so
      // spaces are what is written.
      if (below(8) == 0) out += "  ";
      out += "\"" + encode_utf8(records[k]) + "\"";
      if (below(8) == 0) out += " ";
      // The draw is made for the last record alone, because the || stops early for the others. At
      // most one line end follows that record: a second one would be an empty line, which draws a
      // warning.
      if (k + 1 < records.size() || below(2)) out += end;
    }
    return out;
  }

  // The automaton the file describes, as the loader must read it.
  void expect_read_as_written(const NfaData& nfa) const {
    // Lists are compared in order and element by element, so a byte order mark, a carriage return
    // or a space that leaked into a record would show here. A clean report would mean little if
    // the automaton had been misread.
    EXPECT_EQ(nfa.alfabeto, alfabeto_);
    EXPECT_EQ(nfa.estados_afnd, estados_);
    EXPECT_EQ(nfa.estado_inicial, inicial_);
    EXPECT_EQ(nfa.finales, finales_);
    EXPECT_EQ(nfa.transiciones_afnd, lines_);
  }

 private:
  // Gives 0 to n - 1. n must not be 0, as the remainder would be undefined; callers pass a
  // constant, the size of a non-empty list or a size plus one. below(2) serves as a coin toss.
  int below(std::size_t n) { return static_cast<int>(random_() % n); }
  // An empty `out` marks the first item, which works because no symbol or name is empty: q0 and q1
  // give "q0,q1".
  static Texto joined(const std::vector<Texto>& items) {
    Texto out;
    for (const Texto& item : items) out += (out.empty() ? U"" : U",") + item;
    return out;
  }

  // Shared by the constructor and bytes(), which continues the sequence where the constructor left
  // it.
  std::mt19937 random_;
  std::vector<Texto> alfabeto_, estados_, finales_, lines_;
  Texto inicial_;
};

TEST(CheckerOnWellFormedFiles, TwoThousandRandomFilesAreClean) {
  for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
    RandomFile file(seed);
    const std::string bytes = file.bytes();
    // Loads directly instead of through check(), so that the automaton compared and the one
    // checked come from the same LoadedFile.
    const LoadedFile loaded = load_file_bytes(bytes, "AFND.TXT");
    ASSERT_FALSE(loaded.failure) << seed;
    file.expect_read_as_written(loaded.nfa);
    const std::vector<Problem> problems = check_file(loaded);
    // ASSERT stops at the first seed that fails and prints its bytes, enough to repeat the case
    // without running the seeds before it.
    ASSERT_TRUE(problems.empty()) << "seed " << seed << ":\n" << bytes << "\n" << listed(problems);
  }
}

// ---- The loader's file and the formatters -----------------------------------------

TEST(LoadFile, ReadsAsLoadNfaDoesAndKeepsTheRecordsOfAFileItRefuses) {
  // The two entry points must agree on a good file. LoadedFile additionally keeps the original
  // bytes and a layout with one place per record.
  const std::string example(samples::kExampleAfndTxt);
  const LoadedFile loaded = load_file_bytes(example, "AFND.TXT");
  const Result<NfaData> nfa = load_nfa_bytes(example, "AFND.TXT");
  ASSERT_TRUE(nfa && !loaded.failure);
  EXPECT_EQ(loaded.nfa.lineas_afnd, nfa.value().lineas_afnd);
  EXPECT_EQ(loaded.nfa.estados_afnd, nfa.value().estados_afnd);
  EXPECT_EQ(loaded.nfa.transiciones_afnd, nfa.value().transiciones_afnd);
  EXPECT_EQ(loaded.layout.places.size(), loaded.nfa.lineas_afnd.size());
  EXPECT_EQ(loaded.bytes, example);

  // Three records, the third swallowed by a missing quote: refused, and
  // the checker still tells why.
  const std::string short_file = "\"A={a,b}\"\n\"E={q0,q1}\n\"Eo={q0}\"\n\"F={q1}\"\n";
  const LoadedFile refused = load_file_bytes(short_file, "AFND.TXT");
  ASSERT_TRUE(refused.failure);
  EXPECT_EQ(refused.failure->message, load_nfa_bytes(short_file, "AFND.TXT").failure().message);
  EXPECT_EQ(utf8(refused.nfa.lineas_afnd),
            (std::vector<std::string>{"A={a,b}", "E={q0,q1}\n", "F={q1}"}));
  const std::vector<Problem> problems = check_file(refused);
  ASSERT_FALSE(problems.empty());
  EXPECT_TRUE(
      reader_line(problems[0]).starts_with("línea 2, columna 11: falta la comilla de cierre"))
      << listed(problems);
}

// A zero drops its part of the place: without a column the line stands alone, and without a line
// neither number is written. editor_line also names the file and the kind, which reader_line
// leaves out.
TEST(ProblemLines, NameTheFileLineAndColumnWhereEachApplies) {
  const Problem at_column{2, 5, ProblemKind::kError, "«q00» tiene 3 caracteres."};
  const Problem at_line{7, 0, ProblemKind::kWarning, "ya hay una línea."};
  const Problem whole_file{0, 0, ProblemKind::kWarning, "el archivo está en UTF-16."};
  EXPECT_EQ(editor_line("AFND.TXT", at_column), "AFND.TXT:2:5: error: «q00» tiene 3 caracteres.");
  EXPECT_EQ(editor_line("AFND.TXT", at_line), "AFND.TXT:7: aviso: ya hay una línea.");
  EXPECT_EQ(editor_line("-", whole_file), "-: aviso: el archivo está en UTF-16.");
  EXPECT_EQ(reader_line(at_column), "línea 2, columna 5: «q00» tiene 3 caracteres.");
  EXPECT_EQ(reader_line(at_line), "línea 7: ya hay una línea.");
  EXPECT_EQ(reader_line(whole_file), "el archivo está en UTF-16.");
}

// What a mode other than --check tells: at most 20, then one line for the
// rest naming the command that shows them, with a name a shell reads back.
TEST(ProblemLines, AModeTellsTwentyAndCountsTheRest) {
  const auto problems = [](std::size_t n) {
    std::vector<Problem> out;
    for (std::size_t i = 1; i <= n; ++i) out.push_back({i + 4, 0, ProblemKind::kError, "x."});
    return out;
  };
  EXPECT_TRUE(told_problems("AFND.TXT", {}).empty());
  const std::vector<std::string> twenty = told_problems("AFND.TXT", problems(20));
  // Exactly twenty fit without a closing line; the twenty-first brings one. It counts what is left
  // over, 21 - 20 = 1 and 27 - 20 = 7, and the Spanish sentence changes between singular and
  // plural.
  ASSERT_EQ(twenty.size(), 20u);
  EXPECT_EQ(twenty.front(), "AFND.TXT:5: error: x.");
  EXPECT_EQ(twenty.back(), "AFND.TXT:24: error: x.");
  EXPECT_EQ(told_problems("AFND.TXT", problems(21)).back(),
            "… y 1 problema más; afnd2afd --check AFND.TXT lo muestra");
  EXPECT_EQ(told_problems("clase/ana-1.txt", problems(27)).back(),
            "… y 7 problemas más; afnd2afd --check clase/ana-1.txt los muestra todos");
  // The space and the apostrophe call for shell quoting. Inside single quotes an apostrophe is
  // written by closing them, adding an escaped one and opening them again. The plain name above,
  // with a slash, a hyphen and a dot, stays unquoted.
  EXPECT_EQ(told_problems("el de Ana's.txt", problems(22)).back(),
            "… y 2 problemas más; afnd2afd --check 'el de Ana'\\''s.txt' los muestra todos");
  // A name that would break the line is written escaped, as every name.
  EXPECT_EQ(told_problems("a\nb.txt", problems(1)).front(), "a\\nb.txt:5: error: x.");
}

TEST(CheckerBounds, TellsEachKindOfProblemOncePerLine) {
  // A list of many bad names gives one problem, with the count of the rest.
  std::string states = "E={";
  // The names run from q100 to q5099, so all 5000 are longer than two characters. The first is
  // told and the other 4999 are counted in its message.
  for (int k = 0; k < 5000; ++k) states += (k ? ",q" : "q") + std::to_string(100 + k);
  const std::vector<Problem> problems =
      check("\"A={a}\"\n\"" + states + "}\"\n\"Eo={q0}\"\n\"F={q0}\"\n");
  // Eo and F name q0, which this E does not list, yet that adds no second problem: the bad list is
  // the one cause told.
  ASSERT_EQ(problems.size(), 1u) << listed(problems);
  EXPECT_NE(problems[0].message.find("Lo mismo ocurre 4999 veces más en esta línea."),
            std::string::npos);
}

}  // namespace
}  // namespace velmor
