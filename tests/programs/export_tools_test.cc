// What the tools a student or a teacher feeds the exports make of them:
// afnd2afd --dot through Graphviz's dot to SVG and PNG, afnd2afd --tikz
// through pdflatex, on automata with every kind of edge, the characters
// both languages treat specially, and a long row. Graphviz and TeX are not
// needed to build the project; a test whose tool is missing is skipped and
// says which package brings it. Every run has a time bound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/samples.h"
#include "tests/support/temp_dir.h"

namespace velmor {
namespace {

using namespace std::chrono_literals;
using testing_support::Launch;
using testing_support::Outcome;
using testing_support::read_file;
using testing_support::run_to_end;
using testing_support::TempDir;

// The program `name` as found on PATH.
std::optional<std::filesystem::path> on_path(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::stringstream folders(path ? path : "");
  for (std::string folder; std::getline(folders, folder, ':');) {
    const std::filesystem::path candidate = std::filesystem::path(folder) / name;
    if (!folder.empty() && ::access(candidate.c_str(), X_OK) == 0) return candidate;
  }
  return std::nullopt;
}

// `launch` run to its end; status -1 when it was still running at `limit`.
Outcome run(const Launch& launch, std::chrono::milliseconds limit) {
  return run_to_end(launch, limit).value_or(Outcome{});
}

struct Sample {
  const char* name;
  NfaData nfa;
};

std::vector<Sample> samples_to_draw() {
  return {
      // The bundled example, and one with a loop, both straight edges, an
      // arc and a sag, and a state with two symbols to the same target.
      {"ejemplo", samples::nfa_of({U"a", U"b"}, U"q0", {U"q2"},
                                  {U"d(q0,a)={q0,q1}", U"d(q0,b)={q0}", U"d(q1,b)={q2}"})},
      {"flechas", samples::nfa_of({U"a", U"b"}, U"q0", {U"q2"},
                                  {U"d(q0,a)={q0,q1}", U"d(q0,b)={q2}", U"d(q1,b)={q0}",
                                   U"d(q2,a)={q0}", U"d(q2,b)={q0}"})},
      // Names and symbols TeX and DOT treat specially ("\N" is a node's own
      // name in a DOT label), "Ø" and accented letters, a letter TeX's fonts
      // lack (ε), and the dead state {Ø} in the DFA.
      {"especiales",
       samples::nfa_of({U"$", U"^", U"\\", U"~", U"ε"}, U"#1", {U"Øé", U"%&"},
                       {U"d(#1,$)={a_,Øé}", U"d(a_,^)={%&}", U"d(%&,\\)={#1,a_}", U"d(Øé,~)={Øé}",
                        U"d(#1,~)={--}", U"d(--,$)={#1}", U"d(--,^)={\\N}", U"d(\\N,ε)={\\N}"})},
      // 16 DFA states: arcs and sags over many states.
      {"k4", samples::kth_from_end(4)},
  };
}

class ExportTools : public ::testing::Test {
 protected:
  // afnd2afd OPTION AUTOMATON on the sample, its output in `out`.
  void export_to(const Sample& sample, const std::string& option, const std::string& automaton,
                 const std::filesystem::path& out) {
    const std::filesystem::path file =
        dir_.write(std::string(sample.name) + ".txt", samples::afnd_txt(sample.nfa));
    const Outcome r = run({.argv = {AFND2AFD_PATH, option, automaton, file.string()},
                           .out = out,
                           .err = dir_.path() / "afnd2afd.err"},
                          20s);
    ASSERT_EQ(r.status, 0) << r.err;
  }

  TempDir dir_;
};

TEST_F(ExportTools, DotDrawsBothAutomataAsSvgAndPngWithoutAWord) {
  const std::optional<std::filesystem::path> dot = on_path("dot");
  if (!dot) GTEST_SKIP() << "dot no está instalado (paquete graphviz): no se prueba --dot";
  for (const Sample& sample : samples_to_draw()) {
    for (const std::string automaton : {"nfa", "dfa"}) {
      SCOPED_TRACE(std::string(sample.name) + " " + automaton);
      const std::filesystem::path source = dir_.path() / (sample.name + automaton + ".dot");
      export_to(sample, "--dot", automaton, source);
      for (const std::string format : {"svg", "png"}) {
        const std::filesystem::path picture = dir_.path() / ("dibujo." + format);
        const Outcome r =
            run({.argv = {dot->string(), "-T" + format, "-o", picture.string(), source.string()},
                 .err = dir_.path() / "dot.err"},
                60s);
        EXPECT_EQ(r.status, 0) << format;
        EXPECT_EQ(r.err, "") << format << ": dot said something about\n" << read_file(source);
        EXPECT_GT(std::filesystem::file_size(picture), 100u) << format;
      }
      if (std::string(sample.name) == "especiales" && automaton == "nfa") {
        const std::string svg = read_file(dir_.path() / "dibujo.svg");
        for (const char* label : {">\\N</text>", ">Øé</text>", ">%&amp;</text>", ">\\</text>"})
          EXPECT_NE(svg.find(label), std::string::npos) << label << " in\n" << svg;
      }
    }
  }
}

TEST_F(ExportTools, TikzCompilesWithPdflatexWithoutAWarning) {
  const std::optional<std::filesystem::path> pdflatex = on_path("pdflatex");
  if (!pdflatex) {
    GTEST_SKIP() << "pdflatex no está instalado (paquetes texlive-latex-base y texlive-pictures): "
                    "no se prueba --tikz";
  }
  std::vector<Sample> samples = samples_to_draw();
  // 128 DFA states: a row some 3 m long, arcs of up to 127 states.
  samples.push_back({"k7", samples::kth_from_end(7)});
  for (const Sample& sample : samples) {
    for (const std::string automaton : {"nfa", "dfa"}) {
      SCOPED_TRACE(std::string(sample.name) + " " + automaton);
      const std::string job = std::string(sample.name) + "-" + automaton;
      export_to(sample, "--tikz", automaton, dir_.path() / (job + ".tex"));
      const Outcome r = run({.argv = {pdflatex->string(), "-interaction=nonstopmode",
                                      "-halt-on-error", "-no-shell-escape", job + ".tex"},
                             .cwd = dir_.path(),
                             .out = dir_.path() / "pdflatex.out"},
                            120s);
      const std::string log = read_file(dir_.path() / (job + ".log"));
      ASSERT_EQ(r.status, 0) << log;
      EXPECT_GT(std::filesystem::file_size(dir_.path() / (job + ".pdf")), 1000u);
      for (const char* complaint : {"Warning", "Missing character", "Overfull", "Underfull"})
        EXPECT_EQ(log.find(complaint), std::string::npos) << complaint << " in\n" << log;
    }
  }
}

}  // namespace
}  // namespace velmor
