// afnd2afd --word and --compare as processes: the lines they print, what
// goes to standard error, and their exit statuses, on a folder of files as
// a student or a teacher has them.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tests/programs/afnd2afd_fixture.h"
#include "tests/support/problem_lines.h"
#include "tests/support/samples.h"

namespace velmor {
namespace {

using testing_support::Outcome;
using testing_support::own_lines;

class WordsAndComparisons : public testing_support::Afnd2afdInFolder {
 protected:
  // The lines of `text`, each ended by "\n"; npos for a text whose last
  // line has no end.
  static std::size_t lines(const std::string& text) {
    if (!text.empty() && text.back() != '\n') return std::string::npos;
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
  }
};

TEST_F(WordsAndComparisons, WordsOnTheBundledExample) {
  write("AFND.TXT", samples::kExampleAfndTxt);
  const Outcome r = run({"--word", "ab", "--word", "abb", "--word", "", "--word", "ε", "--word",
                         "abc", "--word", "aab"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "ab\tacepta\tacepta\tr1 a r2 b r3\n"
            "abb\trechaza\trechaza\tr1 a r2 b r3 b r1\n"
            "ε\trechaza\trechaza\tr1\n"
            "ε\trechaza\trechaza\tr1\n"
            "abc\trechaza\trechaza\tr1 a r2 b r3\n"
            "aab\tacepta\tacepta\tr1 a r2 a r2 b r3\n");
}

TEST_F(WordsAndComparisons, WordsOnANamedFileWithADeadState) {
  write("muerto.txt", "\"A={a,b}\"\n\"E={q0,q1}\"\n\"Eo={q0}\"\n\"F={q1}\"\n\"d(q0,a)={q1}\"\n");
  const Outcome r = run({"muerto.txt", "--word", "a", "--word", "ba"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "a\tacepta\tacepta\tr1 a r2\nba\trechaza\trechaza\tr1 b r3 a r3\n");
}

// A line the conversion takes by positions 3 to 6 alone and the NFA run,
// which needs the whole head "d(q0,a)={", does not: the verdicts differ,
// and the tool says so.
TEST_F(WordsAndComparisons, VerdictsThatDifferAreReported) {
  write("AFND.TXT", "\"A={a,b}\"\n\"E={q0,q1}\"\n\"Eo={q0}\"\n\"F={q1}\"\n\"x(q0,a)={q1}\"\n");
  const Outcome r = run({"--word", "a", "--word", "b"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "a\trechaza\tacepta\tr1 a r2\nb\trechaza\trechaza\tr1 b r3\n");
  EXPECT_EQ(lines(own_lines(r.err)), 1u) << r.err;
  EXPECT_NE(own_lines(r.err).find("\"a\""), std::string::npos) << r.err;
}

TEST_F(WordsAndComparisons, WordFailuresAndMisuse) {
  write("corta.txt", "\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n\"d(q0,a)={\"\n");
  const struct {
    const char* what;
    std::vector<std::string> args;
    int status;
    const char* words;
  } cases[] = {
      {"no file", {"--word", "a"}, 1, "AFND.TXT"},
      {"a line too short to read", {"--word", "a", "corta.txt"}, 1, "\"d(q0,a)={\""},
      {"no word after --word", {"corta.txt", "--word"}, 2, "--help"},
      {"a word that is not UTF-8", {"--word", "a\xFF", "corta.txt"}, 2, "UTF-8"},
      {"with another mode", {"--word", "a", "--nfa", "corta.txt"}, 2, "--help"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    EXPECT_EQ(lines(own_lines(r.err)), 1u) << c.what << ": " << r.err;
    EXPECT_NE(own_lines(r.err).find(c.words), std::string::npos) << c.what << ": " << r.err;
  }
}

// A class folder: right answers under other names and orders, a wrong one,
// one right but for the empty word, a file with too few records, and a
// student who handed nothing in.
TEST_F(WordsAndComparisons, GradesAClassFolder) {
  write("REF.TXT", samples::kExampleAfndTxt);
  std::filesystem::create_directory(dir_.path() / "clase");
  write(
      "clase/ana.txt",
      "\"A={a,b}\"\n\"E={A0,A1,A2}\"\n\"Eo={A0}\"\n\"F={A2}\"\n\"d(A0,a)={A1}\"\n"
      "\"d(A0,b)={A0}\"\n\"d(A1,a)={A1}\"\n\"d(A1,b)={A2}\"\n\"d(A2,a)={A1}\"\n\"d(A2,b)={A0}\"\n");
  write(
      "clase/luis.txt",
      "\"A={a,b}\"\n\"E={r1,r2,r3}\"\n\"Eo={r1}\"\n\"F={r3}\"\n\"d(r1,a)={r2}\"\n"
      "\"d(r1,b)={r1}\"\n\"d(r2,a)={r2}\"\n\"d(r2,b)={r3}\"\n\"d(r3,a)={r2}\"\n\"d(r3,b)={r3}\"\n");
  write("clase/marta.txt",
        "\"A={b,a}\"\n\"E={m3,m1,m2,m9}\"\n\"Eo={m1}\"\n\"F={m3}\"\n\"d(m9,a)={m3}\"\n"
        "\"d(m9,b)={m9}\"\n\"d(m3,b)={m1}\"\n\"d(m3,a)={m2}\"\n\"d(m2,b)={m3}\"\n\"d(m2,a)={m2}\"\n"
        "\"d(m1,b)={m1}\"\n\"d(m1,a)={m2}\"\n");
  write("clase/pablo.txt", "\"A={a,b}\"\n\"E={p0,p1}\"\n\"Eo={p0}\"\n");
  write(
      "clase/sara.txt",
      "\"A={a,b}\"\n\"E={s0,s1,s2}\"\n\"Eo={s0}\"\n\"F={s2,s0}\"\n\"d(s0,a)={s1}\"\n"
      "\"d(s0,b)={s0}\"\n\"d(s1,a)={s1}\"\n\"d(s1,b)={s2}\"\n\"d(s2,a)={s1}\"\n\"d(s2,b)={s0}\"\n");
  const std::string folder = std::filesystem::canonical(dir_.path() / "clase").string();

  const Outcome r = run({"--compare", "REF.TXT", "clase/ana.txt", "clase/jorge.txt",
                         "clase/luis.txt", "clase/marta.txt", "clase/pablo.txt", "clase/sara.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "clase/ana.txt\tequivalentes\n"
            "clase/jorge.txt\terror\tNo se encuentra el archivo \"jorge.txt\" en la carpeta " +
                folder +
                ".\n"
                "clase/luis.txt\tdistintos\tabb\trechaza\tacepta\n"
                "clase/marta.txt\tequivalentes\n"
                "clase/pablo.txt\terror\tEl archivo \"pablo.txt\" de la carpeta " +
                folder +
                " tiene 3 registros, y se necesitan al menos 4: el alfabeto, los estados, el "
                "estado inicial y los estados finales.\n"
                "clase/sara.txt\tdistintos\tε\trechaza\tacepta\n");

  const Outcome all_right = run({"--compare", "REF.TXT", "clase/marta.txt", "clase/ana.txt"});
  EXPECT_EQ(all_right.status, 0) << all_right.err;
  EXPECT_EQ(all_right.out, "clase/marta.txt\tequivalentes\nclase/ana.txt\tequivalentes\n");
}

TEST_F(WordsAndComparisons, AFailureOfTheReferenceEndsTheComparison) {
  write("REF.TXT", samples::kExampleAfndTxt);
  // Accepts the empty word like a.txt; its move on a cannot be read.
  write("corta.txt", "\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n\"d(q0,a)={\"\n");
  write("a.txt", "\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n\"d(q0,a)={q0}\"\n");
  // Loads, and says «q3» where it means q2: an error, whatever it accepts.
  write("q3.txt", std::string(samples::kExampleAfndTxt) + "\"d(q2,a)={q3}\"\n");

  Outcome r = run({"--compare", "falta.txt", "REF.TXT"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(lines(r.err), 1u) << r.err;
  EXPECT_NE(r.err.find("falta.txt"), std::string::npos) << r.err;

  // A reference with an error is not graded against: its problems, then
  // the one line that says so.
  for (const auto& [reference, where] :
       {std::pair{"corta.txt", "corta.txt:5:11: error: "}, {"q3.txt", "q3.txt:8: error: "}}) {
    r = run({"--compare", reference, "REF.TXT", "a.txt"});
    EXPECT_EQ(r.status, 2) << reference;
    EXPECT_EQ(r.out, "") << reference;
    EXPECT_EQ(r.err.find(where), 0u) << r.err;
    EXPECT_EQ(own_lines(r.err), std::string("La referencia \"") + reference +
                                    "\" tiene errores: corríjala antes de comparar con ella.\n");
  }

  // The same slips in a FILE are that FILE's error only, its first one
  // with its line and column, told beside its problems on standard error.
  r = run({"--compare", "a.txt", "corta.txt", "a.txt", "q3.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out,
            "corta.txt\terror\tlínea 5, columna 11: falta la llave de cierre «}»: el programa "
            "toma como destinos lo que va del carácter 10 al penúltimo, y aquí toma esta línea "
            "como transición de «q0» con «a», y la conversión se detiene: no le caben los "
            "destinos. Escriba d(q0,a)={}.\n"
            "a.txt\tequivalentes\n"
            "q3.txt\terror\tlínea 8: el destino «q3» no es un estado de E={q0,q1,q2}.\n");
  EXPECT_EQ(own_lines(r.err), "");
  EXPECT_EQ(lines(r.err), 2u) << r.err;
  EXPECT_NE(r.err.find("q3.txt:8: error: el destino «q3»"), std::string::npos) << r.err;

  r = run({"--compare", "REF.TXT"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(lines(r.err), 1u) << r.err;
}

// Warnings leave the verdict as it was: F={} beside a file that accepts
// nothing, a line for a state and symbol written twice beside one line.
TEST_F(WordsAndComparisons, WarningsChangeNoVerdict) {
  write("nada.txt", "\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={}\"\n\"d(q0,a)={q0}\"\n");
  write("vacio.txt", "\"A={a}\"\n\"E={q0,q1}\"\n\"Eo={q0}\"\n\"F={q1}\"\n");
  write("dos.txt",
        "\"A={a}\"\n\"E={q0,q1}\"\n\"Eo={q0}\"\n\"F={q1}\"\n\"d(q0,a)={q0}\"\n"
        "\"d(q0,a)={q1}\"\n");
  write("una.txt", "\"A={a}\"\n\"E={q0,q1}\"\n\"Eo={q0}\"\n\"F={q1}\"\n\"d(q0,a)={q0,q1}\"\n");
  const Outcome r = run({"--compare", "nada.txt", "vacio.txt", "nada.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "vacio.txt\tequivalentes\nnada.txt\tequivalentes\n");
  EXPECT_EQ(r.err.find("nada.txt:4: aviso: F={}"), 0u) << r.err;
  EXPECT_EQ(own_lines(r.err), "");

  const Outcome twice = run({"--compare", "una.txt", "dos.txt"});
  EXPECT_EQ(twice.status, 0) << twice.err;
  EXPECT_EQ(twice.out, "dos.txt\tequivalentes\n");
  EXPECT_EQ(twice.err.find("dos.txt:6: aviso: ya hay una línea para d(q0,a)"), 0u) << twice.err;
}

// A tab, a control character and ε as symbols, and files named with a tab,
// a line end or a byte that is not UTF-8: every line keeps its columns, and
// ε (the empty word) and "ε" (the word of the symbol ε) tell apart. A tab
// as a symbol is an error of the file, told on standard error; the words
// run on it all the same.
TEST_F(WordsAndComparisons, NamesAndSymbolsKeepTheirLinesAndColumns) {
  const std::string tab_and_epsilon =
      "\"A={\t,ε}\"\n\"E={q0,q1}\"\n\"Eo={q0}\"\n\"F={q1}\"\n\"d(q0,\t)={q1}\"\n"
      "\"d(q1,ε)={q0}\"\n";
  write("AFND.TXT", tab_and_epsilon);
  Outcome r = run({"--word", "\t", "--word", "", "--word", "ε", "--word", "\tε"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err.find("AFND.TXT:1:4: error: "), 0u) << r.err;
  EXPECT_EQ(own_lines(r.err), "");
  EXPECT_EQ(r.out,
            "\\t\tacepta\tacepta\tr1 \\t r2\n"
            "ε\trechaza\trechaza\tr1\n"
            "\"ε\"\trechaza\trechaza\tr1 ε r3\n"
            "\\tε\trechaza\trechaza\tr1 \\t r2 ε r1\n");

  // Accepts the word "ε" alone; the other, the empty word alone.
  write("solo_e.txt", "\"A={ε}\"\n\"E={q0,q1}\"\n\"Eo={q0}\"\n\"F={q1}\"\n\"d(q0,ε)={q1}\"\n");
  write("vacia.txt", "\"A={ε}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n");
  write("nada.txt", "\"A={ε}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={}\"\n");
  const std::string control_and_epsilon =
      "\"A={\x01,ε}\"\n\"E={q0,q1}\"\n\"Eo={q0}\"\n\"F={q1}\"\n\"d(q0,\x01)={q1}\"\n"
      "\"d(q1,ε)={q0}\"\n";
  write("AFND.TXT", control_and_epsilon);
  write("a\tb.txt", control_and_epsilon);
  write("c\nd.txt", control_and_epsilon);
  write("e\xFF.txt", control_and_epsilon);
  write("x\ny.txt", "\"A={ε}\"\n");
  const std::string folder = std::filesystem::canonical(dir_.path()).string();
  r = run({"--compare", "AFND.TXT", "a\tb.txt", "c\nd.txt", "e\xFF.txt", "x\ny.txt", "no\r.txt",
           "solo_e.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "a\\tb.txt\tequivalentes\n"
            "c\\nd.txt\tequivalentes\n"
            "e\\xff.txt\tequivalentes\n"
            "x\\ny.txt\terror\tEl archivo \"x\\ny.txt\" de la carpeta " +
                folder +
                " tiene 1 registro, y se necesitan al menos 4: el alfabeto, los estados, el "
                "estado inicial y los estados finales.\n"
                "no\\r.txt\terror\tNo se encuentra el archivo \"no\\r.txt\" en la carpeta " +
                folder +
                ".\n"
                "solo_e.txt\tdistintos\t\\x01\tacepta\trechaza\n");

  r = run({"--compare", "solo_e.txt", "nada.txt", "vacia.txt"});
  EXPECT_EQ(r.out,
            "nada.txt\tdistintos\t\"ε\"\tacepta\trechaza\n"
            "vacia.txt\tdistintos\tε\trechaza\tacepta\n");
}

// A counter of `n` states on "a" that accepts nothing: 1000 and 1001 states
// accept the same (empty) language, but only after 1001000 pairs of
// states has the search seen them all, so the budget ends it first.
std::string counter(int n) {
  const std::string digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const auto name = [&digits](int i) { return std::string{digits[i / 62], digits[i % 62]}; };
  std::string states;
  for (int i = 0; i < n; ++i) states += (i == 0 ? "" : ",") + name(i);
  std::string file = "\"A={a}\"\n\"E={" + states + "}\"\n\"Eo={" + name(0) + "}\"\n\"F={}\"\n";
  for (int i = 0; i < n; ++i) file += "\"d(" + name(i) + ",a)={" + name((i + 1) % n) + "}\"\n";
  return file;
}

TEST_F(WordsAndComparisons, TheBudgetHasItsOwnMessage) {
  write("mil.txt", counter(1000));
  write("mil_uno.txt", counter(1001));
  write("REF.TXT", samples::kExampleAfndTxt);
  const Outcome r = run({"--compare", "mil.txt", "mil_uno.txt", "REF.TXT", "mil.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(own_lines(r.err), "");  // F={}: a warning, no error
  EXPECT_EQ(r.out,
            "mil_uno.txt\terror\tLa comparación pasa de 1000000 pares de estados sin llegar a una "
            "respuesta; no se ha podido comparar.\n"
            "REF.TXT\tdistintos\tab\trechaza\tacepta\n"
            "mil.txt\tequivalentes\n");
}

// Work that grows with what a file or a word brings, refused by its budget
// in one line or done: the 1.9 KB file of k = 20 with 400 symbols that no
// line reads, against itself, passes the comparison's steps; a word of
// 131,000 letters passes its budget on 200 states, and is refused before
// any word is run, but not on 2 states; a word of 1000 letters on an NFA of
// 100 states each reaching all is run.
std::string k20_with_unread_symbols() {
  const NfaData k20 = samples::kth_from_end(20);
  std::vector<Texto> alfabeto = k20.alfabeto;
  for (char32_t c = U'\u0100'; alfabeto.size() < 402; ++c) alfabeto.push_back(Texto(1, c));
  return samples::afnd_txt(
      samples::nfa_of(alfabeto, k20.estado_inicial, k20.finales, k20.transiciones_afnd));
}

std::string all_reaching_all(int n) {
  const std::string digits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
  const auto name = [&digits](int i) { return std::string{digits[i / 62], digits[i % 62]}; };
  std::string names;
  for (int i = 0; i < n; ++i) names += (i ? "," : "") + name(i);
  std::string file =
      "\"A={a,b}\"\n\"E={" + names + "}\"\n\"Eo={" + name(0) + "}\"\n\"F={" + name(n - 1) + "}\"\n";
  for (int i = 0; i < n; ++i) {
    for (const char symbol : {'a', 'b'})
      file += "\"d(" + name(i) + "," + symbol + ")={" + names + "}\"\n";
  }
  return file;
}

// The counter of `n` states with its first state final.
std::string counter_back_to_start(int n) {
  std::string file = counter(n);
  return file.replace(file.find("\"F={}\""), 6, "\"F={00}\"");
}

TEST_F(WordsAndComparisons, WorkThatGrowsIsDoneOrRefusedByItsBudget) {
  const std::string long_word(131'000, 'a');
  std::string thousand;
  for (int i = 0; i < 1000; ++i) thousand += i % 3 ? 'a' : 'b';
  const struct {
    const char* what;
    std::string file;
    std::vector<std::string> args;
    int status;
    std::string out_begins;  // the whole output when `one_line` is false
    bool one_line;
    std::string err;
  } cases[] = {
      {"k = 20 and 400 symbols no line reads",
       k20_with_unread_symbols(),
       {"--compare", "AFND.TXT", "AFND.TXT"},
       1,
       "AFND.TXT\terror\tLa comparación pasa de 32000000 pasos (uno por cada par de estados y "
       "símbolo, y uno por cada nombre de estado de un conjunto que mueve) sin llegar a una "
       "respuesta; no se ha podido comparar.\n",
       false,
       ""},
      {"131,000 letters on 200 states",
       counter_back_to_start(200),
       {"--word", "a", "--word", long_word},
       1,
       "",
       false,
       "Probar la palabra de 131000 letras en el AFND de 200 estados necesita 26200000 pasos "
       "(letras por estados), más de los 20000000 que admite el programa; no se ha probado.\n"},
      {"131,000 letters on 2 states",
       counter_back_to_start(2),
       {"--word", long_word},
       0,
       long_word + "\tacepta\tacepta\tr1 a r2 a r1 ",
       true,
       ""},
      {"1000 letters on 100 states each reaching all",
       all_reaching_all(100),
       {"--word", thousand},
       0,
       thousand + "\tacepta\tacepta\tr1 " + thousand.substr(0, 1) + " r2 ",
       true,
       ""},
  };
  for (const auto& c : cases) {
    write("AFND.TXT", c.file);
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.what;
    EXPECT_EQ(r.err, c.err) << c.what;
    if (c.one_line) {
      EXPECT_EQ(r.out.substr(0, c.out_begins.size()), c.out_begins) << c.what;
      EXPECT_EQ(lines(r.out), 1u) << c.what;
    } else {
      EXPECT_EQ(r.out, c.out_begins) << c.what;
    }
  }
}

}  // namespace
}  // namespace velmor
