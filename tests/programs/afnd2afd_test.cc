// afnd2afd as a process: what it prints, where, and its exit status.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "io/loader.h"
#include "tests/programs/afnd2afd_fixture.h"
#include "tests/support/problem_lines.h"
#include "tests/support/samples.h"

namespace velmor {
namespace {

using namespace std::chrono_literals;
using testing_support::Outcome;
using Afnd2afd = testing_support::Afnd2afdInFolder;

// The bundled example with CRLF line ends, as a file from Windows has them.
std::string with_crlf(std::string_view text) {
  std::string out;
  for (const char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

TEST_F(Afnd2afd, PrintsTheDfaListingOfAfndTxtInTheWorkingFolder) {
  write("AFND.TXT", with_crlf(samples::kExampleAfndTxt));
  const Outcome r = run();
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "A={a,b}\nS={{q0},{q0,q1},{q0,q2}}\nSo={{q0}}\nF={{q0,q2}}\nd({q0},a)={q0,q1}\n"
            "d({q0},b)={q0}\nd({q0,q1},a)={q0,q1}\nd({q0,q1},b)={q0,q2}\nd({q0,q2},a)={q0,q1}\n"
            "d({q0,q2},b)={q0}\n");
}

TEST_F(Afnd2afd, ReadsTheNamedFileAndWritesTheEmptySetAsUtf8) {
  write("sin_movimientos.txt", "\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n");
  const Outcome r = run({"sin_movimientos.txt"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "A={a}\nS={{q0},{\xC3\x98}}\nSo={{q0}}\nF={{q0}}\nd({q0},a)={\xC3\x98}\n"
            "d({\xC3\x98},a)={\xC3\x98}\n");
}

TEST_F(Afnd2afd, PrintsTheNfaListingOnRequest) {
  write("AFND.TXT", samples::kExampleAfndTxt);
  const Outcome r = run({"--nfa"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out,
            "A={a,b}\nE={q0,q1,q2}\nEo={q0}\nF={q2}\nd(q0,a)={q0,q1}\nd(q0,b)={q0}\n"
            "d(q1,b)={q2}\n");
}

TEST_F(Afnd2afd, ReportsAFailureAsOneLineOnStandardError) {
  struct Case {
    const char* what;
    std::string file;  // empty: no AFND.TXT at all
    const char* words;
  };
  const Case cases[] = {
      {"no file", "", "AFND.TXT"},
      {"too few records", "\"A={a}\"\n\"E={q0}\"\n", "2 registros"},
      {"a taken line too short", "\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={}\"\n\"d(q0,a)\"\n",
       "\"d(q0,a)\""},
      {"the limit", samples::afnd_txt(samples::kth_from_end(14)), "32767"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(dir_.path() / "AFND.TXT");
    if (!c.file.empty()) write("AFND.TXT", c.file);
    const Outcome r = run();
    EXPECT_EQ(r.status, 1) << c.what;
    EXPECT_EQ(r.out, "") << c.what;
    const std::string own = testing_support::own_lines(r.err);
    EXPECT_NE(own.find(c.words), std::string::npos) << c.what << ": " << r.err;
    EXPECT_EQ(own.find('\n'), own.size() - 1) << c.what << ": one line, ended: " << r.err;
  }
}

// Final-state records as students write them: with nothing inside the
// braces, with a comma at the end, with no braces at all.
TEST_F(Afnd2afd, FinalRecordsWithoutAStateNameMarkNothingFinal) {
  const std::string start = "\"A={a,b}\"\n\"E={q0,q1,q2}\"\n\"Eo={q0}\"\n";
  const std::string lines = "\"d(q0,a)={q0,q1}\"\n\"d(q0,b)={q0}\"\n\"d(q1,b)={q2}\"\n";
  const std::string states = "A={a,b}\nS={{q0},{q0,q1},{q0,q2}}\nSo={{q0}}\n";
  const std::pair<const char*, const char*> cases[] = {
      {"\"F={}\"", "F={}"},
      {"\"F=\"", "F={}"},
      {"\"F={q2,}\"", "F={{q0,q2}}"},
      {"\"F={q2,q2}\"", "F={{q0,q2},{q0,q2}}"},
  };
  for (const auto& [record, listed] : cases) {
    write("AFND.TXT", start + record + "\n" + lines);
    const Outcome r = run();
    EXPECT_EQ(r.status, 0) << record << ": " << r.err;
    EXPECT_EQ(r.out.substr(0, r.out.find("\nd(")), states + listed) << record;
  }
}

TEST_F(Afnd2afd, ConvertsTheLargestFamilyMemberWithinTheLimit) {
  write("AFND.TXT", samples::afnd_txt(samples::kth_from_end(13)));
  const Outcome r = run();
  EXPECT_EQ(r.status, 0) << r.err;
  std::size_t lines = 0;
  for (const char c : r.out) lines += c == '\n';
  EXPECT_EQ(lines, 4u + 16384u);
}

// "-" is standard input, read to its end as a file would be: the same
// listings, and a failure named as standard input.
TEST_F(Afnd2afd, ReadsStandardInputForADash) {
  write("ejemplo.txt", with_crlf(samples::kExampleAfndTxt));
  for (const std::vector<std::string>& mode :
       std::vector<std::vector<std::string>>{{}, {"--nfa"}}) {
    std::vector<std::string> named = mode, dash = mode;
    named.push_back("ejemplo.txt");
    dash.push_back("-");
    const Outcome from_file = run(named);
    const Outcome from_input = run(dash, "ejemplo.txt");
    EXPECT_EQ(from_input.status, 0) << from_input.err;
    EXPECT_EQ(from_input.out, from_file.out);
    EXPECT_FALSE(from_input.out.empty());
  }
  write("corto.txt", "\"A={a}\"\n");
  const Outcome short_input = run({"-"}, "corto.txt");
  EXPECT_EQ(short_input.status, 1);
  EXPECT_EQ(short_input.err,
            "La entrada estándar tiene 1 registro, y se necesitan al menos 4: el alfabeto, los "
            "estados, el estado inicial y los estados finales.\n");
  // Within the budget of a file, and named as standard input past it.
  write("grande.txt", std::string(kMaxFileBytes + 1, ' '));
  const Outcome large = run({"-"}, "grande.txt");
  EXPECT_EQ(large.status, 1);
  EXPECT_TRUE(large.err.starts_with("La entrada estándar ocupa más de 16 MB")) << large.err;
  // After "--" too; without input, an empty automaton.
  EXPECT_NE(run({"--", "-"}).err.find("La entrada estándar está vacía"), std::string::npos);
}

TEST_F(Afnd2afd, ExplainsItsUsageAndVersion) {
  Outcome r = run({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_NE(r.out.find("Uso: afnd2afd [OPCIÓN] [ARCHIVO]"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("afnd2afd -"), std::string::npos) << r.out;
  for (const char* mode : {"\n  --nfa ", "\n  --table ", "\n  --steps ", "\n  --minimize ",
                           "\n  --rounds ", "\n  --dot nfa|dfa|min\n", "\n  --tikz nfa|dfa|min\n"})
    EXPECT_NE(r.out.find(mode), std::string::npos) << mode << " in\n" << r.out;
  r = run({"--version"});
  EXPECT_EQ(r.status, 0);
  EXPECT_TRUE(r.out.starts_with("afnd2afd (velmor) ")) << r.out;
}

// Every misuse: one line naming the fault and pointing at --help, status 2,
// nothing on standard output.
TEST_F(Afnd2afd, MisuseIsOneLinePointingAtHelp) {
  write("a.txt", samples::kExampleAfndTxt);
  const struct {
    std::vector<std::string> args;
    const char* fault;
  } cases[] = {
      {{"--desconocida"}, "opción desconocida \"--desconocida\""},
      {{"-x", "a.txt"}, "opción desconocida \"-x\""},
      {{"a.txt", "a.txt"}, "un solo archivo"},
      // What was typed is quoted with its line end and its byte that is not
      // UTF-8 escaped, so the line stays one.
      {{"--dot", "a\nb\xFF"}, "--dot necesita nfa, dfa o min, no \"a\\nb\\xff\""},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.fault;
    EXPECT_EQ(r.out, "") << c.fault;
    EXPECT_TRUE(r.err.starts_with("afnd2afd: ")) << r.err;
    EXPECT_NE(r.err.find(c.fault), std::string::npos) << r.err;
    EXPECT_TRUE(r.err.ends_with("; pruebe afnd2afd --help.\n")) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
  }
}

// A missing file: where it was looked for, and how to name another.
TEST_F(Afnd2afd, AMissingFileSaysWhereItLookedAndHowToNameAnother) {
  const Outcome r = run({"sub/falta.txt"});
  EXPECT_EQ(r.status, 1);
  const std::string folder = std::filesystem::canonical(dir_.path()).string() + "/sub";
  EXPECT_NE(r.err.find("\"falta.txt\" en la carpeta " + folder + "."), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("afnd2afd ARCHIVO"), std::string::npos) << r.err;
}

// The exports: --table, --dot and --tikz.

TEST_F(Afnd2afd, TheTableOfAfndTxtInTheWorkingFolder) {
  write("AFND.TXT", samples::kExampleAfndTxt);
  const Outcome r = run({"--table"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "estado\tconjunto\ta\tb\tfinal\n"
            "r1\t{q0}\tr2\tr1\tno\n"
            "r2\t{q0,q1}\tr2\tr3\tno\n"
            "r3\t{q0,q2}\tr2\tr1\tsí\n");
}

// The lines of `text`, each cut at its tabs.
std::vector<std::vector<std::string>> rows_of(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at);
    const std::string line = text.substr(at, end - at);
    std::vector<std::string>& row = rows.emplace_back();
    for (std::size_t cell = 0;;) {
      const std::size_t tab = line.find('\t', cell);
      row.push_back(line.substr(cell, tab - cell));
      if (tab == std::string::npos) break;
      cell = tab + 1;
    }
    at = end + 1;
  }
  return rows;
}

// --steps on every bundled file and the larger ones, on both
// constructions: step i is transition line i of the listing,
// d(conjunto,símbolo)=llega, and its destino is the table's cell read in
// the same order, row by row.
TEST_F(Afnd2afd, TheStepsAreTheListingsLinesAndTheTablesCells) {
  std::vector<std::filesystem::path> files;
  for (const char* folder : {VELMOR_EXAMPLES, VELMOR_CORPUS}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      if (entry.path().extension() == ".txt" || entry.path().filename() == "AFND.TXT") {
        files.push_back(entry.path());
      }
    }
  }
  for (const int k : {5, 9, 13}) {
    const std::string name = "k" + std::to_string(k) + ".txt";
    write(name, samples::afnd_txt(samples::kth_from_end(k)));
    files.push_back(dir_.path() / name);
  }
  std::size_t compared = 0;
  // Each mode on the file, with --conjuntos or without.
  const auto on = [](bool conjuntos, std::vector<std::string> args) {
    if (conjuntos) args.insert(args.begin(), "--conjuntos");
    return args;
  };
  for (const std::filesystem::path& file : files)
    for (const bool conjuntos : {false, true}) {
      SCOPED_TRACE(file.string() + (conjuntos ? " --conjuntos" : ""));
      const Outcome steps = run(on(conjuntos, {"--steps", file.string()}));
      const Outcome listing = run(on(conjuntos, {file.string()}));
      if (listing.status != 0) {
        EXPECT_EQ(steps.status, listing.status);
        EXPECT_EQ(steps.err, listing.err);
        continue;
      }
      ASSERT_EQ(steps.status, 0) << steps.err;
      const auto step_rows = rows_of(steps.out);
      const auto lines = rows_of(listing.out);
      const auto table = rows_of(run(on(conjuntos, {"--table", file.string()})).out);
      ASSERT_EQ(step_rows.front(),
                (std::vector<std::string>{"paso", "estado", "conjunto", "símbolo", "aportes",
                                          "llega", "destino", "nuevo"}));
      ASSERT_EQ(step_rows.size() - 1, lines.size() - 4);
      std::vector<std::string> cells;  // the table's, row by row
      for (std::size_t r = 1; r < table.size(); ++r) {
        cells.insert(cells.end(), table[r].begin() + 2, table[r].end() - 1);
      }
      ASSERT_EQ(cells.size(), step_rows.size() - 1);
      for (std::size_t i = 1; i < step_rows.size(); ++i) {
        const std::vector<std::string>& row = step_rows[i];
        ASSERT_EQ(row.size(), 8u);
        EXPECT_EQ(row[0], std::to_string(i));
        EXPECT_EQ("d(" + row[2] + "," + row[3] + ")=" + row[5], lines[i + 3].front()) << i;
        EXPECT_EQ(row[6], cells[i - 1]) << i;
      }
      ++compared;
    }
  EXPECT_GE(compared, 20u);
  // Standard input as a file, and a failure as the listing's.
  write("ejemplo.txt", samples::kExampleAfndTxt);
  EXPECT_EQ(run({"--steps", "-"}, "ejemplo.txt").out, run({"--steps", "ejemplo.txt"}).out);
}

// One set reached in two orders: r2 and r3 are one class.
constexpr std::string_view kTwoOrders =
    "\"A={a,b}\"\n\"E={q0,q1,q2}\"\n\"Eo={q0}\"\n\"F={q2}\"\n"
    "\"d(q0,a)={q1,q2}\"\n\"d(q0,b)={q2,q1}\"\n";

TEST_F(Afnd2afd, TheMinimalDfaAndTheRoundsThatFindIt) {
  write("dos.txt", kTwoOrders);
  const struct {
    std::vector<std::string> args;
    std::string out;
  } cases[] = {
      {{"--minimize", "dos.txt"},
       "estado\tclase\ta\tb\tfinal\n"
       "m1\t{r1}\tm2\tm2\tno\n"
       "m2\t{r2,r3}\tm3\tm3\tsí\n"
       "m3\t{r4}\tm3\tm3\tno\n"},
      {{"dos.txt", "--rounds"},
       "Π0\t{r1,r4}\t{r2,r3}\n"
       "Π1\t{r1}\t{r2,r3}\t{r4}\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, c.out);
  }
  const Outcome dot = run({"--dot", "min", "dos.txt"});
  EXPECT_EQ(dot.status, 0) << dot.err;
  EXPECT_EQ(dot.out.rfind("digraph AFD_minimo {\n", 0), 0u) << dot.out;
  EXPECT_NE(dot.out.find("  m2 [label=\"m2\\n{r2,r3}\", shape=doublecircle];\n"), std::string::npos)
      << dot.out;
  // The k-th from the end at k = 13: 8192 states in as many classes.
  write("k13.txt", samples::afnd_txt(samples::kth_from_end(13)));
  const Outcome k13 = run({"--minimize", "k13.txt"});
  EXPECT_EQ(k13.status, 0) << k13.err;
  EXPECT_EQ(std::count(k13.out.begin(), k13.out.end(), '\n'), 1 + 8192);
}

// A chain of 3000 states on one symbol, the last final: Moore tells its
// states apart one round at a time, 3000 rounds of 3001 states, past the
// rounds' budget; the classes alone come at once.
TEST_F(Afnd2afd, TheRoundsHaveABudgetTheClassesDoNot) {
  std::vector<Texto> lineas;
  const auto name = [](int i) {
    return Texto{char32_t(0x100 + i / 100), char32_t(0x100 + i % 100)};
  };
  for (int i = 0; i < 3000; ++i) lineas.push_back(U"d(" + name(i) + U",a)={" + name(i + 1) + U"}");
  write("cadena.txt", samples::afnd_txt(samples::nfa_of({U"a"}, name(0), {name(3000)}, lineas)));
  const Outcome rounds = run({"--rounds", "cadena.txt"});
  EXPECT_EQ(rounds.status, 1);
  EXPECT_EQ(rounds.out, "");
  EXPECT_EQ(rounds.err,
            "Las rondas de la minimización no caben: el AFD tiene 3002 estados y en la ronda "
            "1397 aún se dividen clases, y el programa guarda como mucho 4194304 clases de estado "
            "en todas las rondas juntas (estados por rondas).\n");
  const Outcome minimal = run({"--minimize", "cadena.txt"});
  EXPECT_EQ(minimal.status, 0) << minimal.err;
  EXPECT_EQ(std::count(minimal.out.begin(), minimal.out.end(), '\n'), 1 + 3002);
}

TEST_F(Afnd2afd, PicturesOfTheNamedFileInEitherOrder) {
  write("ejemplo.txt", samples::kExampleAfndTxt);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--dot", "nfa", "ejemplo.txt"},
        std::vector<std::string>{"ejemplo.txt", "--dot", "nfa"}}) {
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("digraph AFND {\n", 0), 0u) << r.out;
  }
  const Outcome dfa = run({"--tikz", "dfa", "ejemplo.txt"});
  EXPECT_EQ(dfa.status, 0) << dfa.err;
  EXPECT_NE(dfa.out.find("{r3};"), std::string::npos) << dfa.out;
}

// On kTwoOrders the listing's construction has four DFA states, r1 to r4,
// {q1,q2} and {q2,q1} among them; the textbooks' has three.
TEST_F(Afnd2afd, ConjuntosRunsEveryModeOfTheDfaOnTheTextbooksConstruction) {
  write("AFND.TXT", kTwoOrders);
  const struct {
    std::vector<std::string> mode;
    std::string only_without;  // in the mode's output without --conjuntos, not with it
  } cases[] = {
      {{}, "{q2,q1}"},
      {{"--table"}, "r4"},
      {{"--minimize"}, "r4"},
      {{"--rounds"}, "r4"},
      {{"--dot", "dfa"}, "{q2,q1}"},
      {{"--dot", "min"}, "r4"},
      {{"--tikz", "dfa"}, "q2,q1"},
      {{"--tikz", "min"}, "r4"},
      {{"--word", "b"}, "r1 b r3"},
  };
  for (const auto& c : cases) {
    const std::string mode = c.mode.empty() ? "the listing" : c.mode.front();
    const Outcome listing = run(c.mode);
    EXPECT_EQ(listing.status, 0) << mode << listing.err;
    EXPECT_NE(listing.out.find(c.only_without), std::string::npos) << mode;
    std::vector<std::string> before = c.mode, after = c.mode;
    before.insert(before.begin(), "--conjuntos");
    after.push_back("--conjuntos");
    const Outcome textbook = run(before);
    EXPECT_EQ(textbook.status, 0) << mode << textbook.err;
    EXPECT_EQ(textbook.out.find(c.only_without), std::string::npos) << mode << textbook.out;
    EXPECT_EQ(run(after).out, textbook.out) << mode;
  }
  EXPECT_EQ(run({"--conjuntos"}).out,
            "A={a,b}\nS={{q0},{q1,q2},{\xC3\x98}}\nSo={{q0}}\nF={{q1,q2}}\nd({q0},a)={q1,q2}\n"
            "d({q0},b)={q1,q2}\nd({q1,q2},a)={\xC3\x98}\nd({q1,q2},b)={\xC3\x98}\n"
            "d({\xC3\x98},a)={\xC3\x98}\nd({\xC3\x98},b)={\xC3\x98}\n");
  EXPECT_EQ(run({"--word", "b", "--conjuntos"}).out, "b\tacepta\tacepta\tr1 b r2\n");
  // The NFA's listing, the file's check and the comparison of languages do
  // not depend on it.
  for (const std::vector<std::string>& mode :
       {std::vector<std::string>{"--nfa"}, std::vector<std::string>{"--check"},
        std::vector<std::string>{"--compare", "AFND.TXT", "AFND.TXT"}}) {
    std::vector<std::string> with = mode;
    with.push_back("--conjuntos");
    const Outcome r = run(with);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, run(mode).out);
  }
}

TEST_F(Afnd2afd, CommandsWrittenWrongSayHowOnOneLine) {
  write("AFND.TXT", samples::kExampleAfndTxt);
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--dot"}, "afnd2afd: --dot necesita nfa, dfa o min; pruebe afnd2afd --help.\n"},
      {{"--tikz", "AFND.TXT"},
       "afnd2afd: --tikz necesita nfa, dfa o min, no \"AFND.TXT\"; pruebe afnd2afd --help.\n"},
      {{"--dot", "DFA"},
       "afnd2afd: --dot necesita nfa, dfa o min, no \"DFA\"; pruebe afnd2afd --help.\n"},
      {{"--table", "--dot", "dfa"},
       "afnd2afd: --table y --dot no se combinan; pruebe afnd2afd --help.\n"},
      {{"--minimize", "--rounds"},
       "afnd2afd: --minimize y --rounds no se combinan; pruebe afnd2afd --help.\n"},
      {{"--table", "a.txt", "b.txt"},
       "afnd2afd: se lee un solo archivo cada vez; pruebe afnd2afd --help.\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args.front();
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(Afnd2afd, FailuresOfTheFileAndTheConversionEndWithStatus1) {
  write("corto.txt", "\"A={a}\"\n\"E={q0}\"\n");
  // 2^8 DFA states: more than a TikZ row holds, but a DOT graph does not mind.
  write("grande.txt", samples::afnd_txt(samples::kth_from_end(8)));
  const struct {
    std::vector<std::string> args;
    std::string err_starts;
  } cases[] = {
      {{"--table", "falta.txt"}, "No se encuentra el archivo \"falta.txt\""},
      {{"--minimize", "falta.txt"}, "No se encuentra el archivo \"falta.txt\""},
      {{"--steps", "corto.txt"}, "El archivo \"corto.txt\""},
      {{"--rounds", "corto.txt"}, "El archivo \"corto.txt\""},
      {{"--dot", "nfa", "corto.txt"}, "El archivo \"corto.txt\""},
      {{"--tikz", "min", "grande.txt"},
       "afnd2afd: el dibujo TikZ admite hasta 200 estados y este autómata tiene 256; para "
       "autómatas grandes, use --dot.\n"},
      {{"--tikz", "dfa", "grande.txt"},
       "afnd2afd: el dibujo TikZ admite hasta 200 estados y este autómata tiene 256; para "
       "autómatas grandes, use --dot.\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 1) << c.args.front();
    EXPECT_EQ(r.err.rfind(c.err_starts, 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(run({"--dot", "dfa", "grande.txt"}).status, 0);
}

// --check on files as students write them: one line per problem in file
// order, and the status that says whether one of them is an error.
TEST_F(Afnd2afd, CheckTellsEveryProblemAndWhetherOneIsAnError) {
  const std::string slipped = testing_support::read_alike_files().slipped;
  const struct {
    const char* what;
    std::string file;
    int status;
    std::vector<std::string> lines;  // on standard output, each one's beginning
  } cases[] = {
      {"clean", std::string(samples::kExampleAfndTxt), 0, {}},
      {"warnings only",
       "\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={}\"\n\"d(q0,a)={q0}\"\n\"d(q0,a)={q0}\"\n",
       0,
       {"AFND.TXT:4: aviso: F={} no tiene estados finales",
        "AFND.TXT:6: aviso: ya hay una línea para d(q0,a) en la línea 5"}},
      {"errors, in file order",
       "\"A={a, b}\"\n\"E={q0,q1}\"\n\"Eo={q1}\"\n\"F={q2}\"\n\"d(q0,a)={q3}\"\n",
       1,
       {"AFND.TXT:1:6: error: hay un espacio después de la coma: el símbolo se lee « ». Escriba "
        "A={a,b}.",
        "AFND.TXT:4: error: el estado final «q2» no es un estado de E={q0,q1}",
        "AFND.TXT:5: error: el destino «q3» no es un estado de E={q0,q1}"}},
      {"more than another mode tells: all of them", slipped, 0,
       std::vector<std::string>(26, "AFND.TXT:")},
  };
  for (const auto& c : cases) {
    write("AFND.TXT", c.file);
    const Outcome r = run({"--check"});
    EXPECT_EQ(r.status, c.status) << c.what << ": " << r.out;
    EXPECT_EQ(r.err, "") << c.what;
    std::vector<std::string> got;
    for (std::size_t at = 0; at < r.out.size();) {
      const std::size_t end = r.out.find('\n', at);
      got.push_back(r.out.substr(at, end - at));
      at = end + 1;
    }
    ASSERT_EQ(got.size(), c.lines.size()) << c.what << ": " << r.out;
    for (std::size_t i = 0; i < got.size(); ++i) {
      EXPECT_EQ(got[i].rfind(c.lines[i], 0), 0u) << c.what << ": " << got[i];
    }
  }
}

// A file that cannot be loaded: its one failure line and status 1, after
// what the checker can say of the records it holds.
TEST_F(Afnd2afd, CheckOnAFileThatCannotBeLoaded) {
  Outcome r = run({"--check", "falta.txt"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err.find("No se encuentra el archivo \"falta.txt\""), 0u) << r.err;
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;

  // A quote left open joins two lines: three records where four were meant.
  write("abierta.txt", "\"A={a,b}\"\n\"E={q0}\"\n\"Eo={q0}\n\"F={q0}\"\n");
  for (const auto& [args, name] :
       {std::pair{std::vector<std::string>{"--check", "abierta.txt"}, "abierta.txt"},
        std::pair{std::vector<std::string>{"--check", "-"}, "-"}}) {
    r = run(args, "abierta.txt");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, std::string(name) +
                         ":3:9: error: falta la comilla de cierre al final de la línea: el "
                         "programa sigue hasta la comilla siguiente, en la línea 4, y lee las dos "
                         "líneas como un solo registro, «Eo={q0}⏎». Lo que sigue a esa comilla, "
                         "«F={q0}\"», no se lee. Cierre la comilla: \"Eo={q0}\".\n");
    EXPECT_NE(r.err.find("tiene 3 registros, y se necesitan al menos 4"), std::string::npos)
        << r.err;
  }
}

// Every other mode tells the file's problems on standard error, at most 20
// of them, and then does what it does on a clean file: a file that reads
// the same gives the same output and status.
TEST_F(Afnd2afd, OtherModesTellTheProblemsAndWorkAsBefore) {
  const testing_support::ReadAlike files = testing_support::read_alike_files();
  write("limpio.txt", files.clean);
  write("AFND.TXT", files.slipped);
  const Outcome check = run({"--check"});
  ASSERT_EQ(std::count(check.out.begin(), check.out.end(), '\n'), 26) << check.out;
  const std::string told = check.out.substr(0, [&] {
    std::size_t end = 0;
    for (int i = 0; i < 20; ++i) end = check.out.find('\n', end) + 1;
    return end;
  }());
  for (const std::vector<std::string>& mode : std::vector<std::vector<std::string>>{
           {}, {"--table"}, {"--dot", "nfa"}, {"--dot", "dfa"}, {"--tikz", "dfa"}}) {
    std::vector<std::string> clean = mode;
    clean.push_back("limpio.txt");
    const Outcome expected = run(clean);
    ASSERT_EQ(expected.err, "");
    const Outcome r = run(mode);
    EXPECT_EQ(r.status, expected.status);
    EXPECT_EQ(r.out, expected.out);
    EXPECT_EQ(r.err, told + "… y 6 problemas más; afnd2afd --check AFND.TXT los muestra todos\n");
  }
  // The name as given, written for a shell to read back.
  write("mi ejercicio.txt", files.slipped);
  const Outcome named = run({"--nfa", "mi ejercicio.txt"});
  EXPECT_EQ(named.status, 0);
  EXPECT_EQ(named.err.find("mi ejercicio.txt:2:2: aviso: "), 0u) << named.err;
  EXPECT_NE(named.err.find("; afnd2afd --check 'mi ejercicio.txt' los muestra todos\n"),
            std::string::npos)
      << named.err;
}

}  // namespace
}  // namespace velmor
