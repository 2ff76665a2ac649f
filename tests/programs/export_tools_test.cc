// What the tools a student or a teacher feeds the exports make of them:
// afnd2afd --dot through Graphviz's dot to SVG and PNG, afnd2afd --tikz
// through pdflatex, on automata with every kind of edge, the characters
// both languages treat specially, and a long row; then on the automata
// that pass what the tools can take, each drawn whole or refused in one
// line, and on the largest picture the TikZ limits allow. Graphviz and TeX
// are not needed to build the project; a test whose tool is missing is
// skipped and says which package brings it. Every run has a time bound.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "engine/utf8.h"
#include "export/tikz_export.h"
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

bool installed(const char* tool) {
  return on_path(tool).has_value();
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
    for (const std::string automaton : {"nfa", "dfa", "min"}) {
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
    for (const std::string automaton : {"nfa", "dfa", "min"}) {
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

// pdflatex on `job`.tex in `dir`, its objects left uncompressed so that the
// page's size can be read from the PDF; the log, and in `page` the page's
// width and height in points.
struct TexRun {
  int status;
  std::string log;
  std::pair<double, double> page;
};

TexRun pdflatex(const std::filesystem::path& dir, const std::string& job) {
  const Outcome r = run({.argv = {on_path("pdflatex")->string(), "-interaction=nonstopmode",
                                  "-halt-on-error", "-no-shell-escape", "-jobname=" + job,
                                  "\\pdfobjcompresslevel=0 \\input{" + job + ".tex}"},
                         .cwd = dir,
                         .out = dir / "pdflatex.out"},
                        240s);
  TexRun tex{r.status, read_file(dir / (job + ".log")), {0, 0}};
  const std::string pdf =
      std::filesystem::exists(dir / (job + ".pdf")) ? read_file(dir / (job + ".pdf")) : "";
  // The page's size, "/MediaBox [0 0 W H]", read by plain search (<regex>
  // trips a false -Wmaybe-uninitialized of GCC 12 in the sanitizer build).
  constexpr std::string_view kBox = "/MediaBox [0 0 ";
  if (const std::size_t at = pdf.find(kBox); at != std::string::npos) {
    std::istringstream sizes(pdf.substr(at + kBox.size(), 64));
    double width = 0, height = 0;
    if (sizes >> width >> height) tex.page = {width, height};
  }
  return tex;
}

void expect_clean_page(const TexRun& tex, double least_width) {
  // TeX's complaint starts with "!".
  const std::size_t complaint = tex.log.find("\n!");
  ASSERT_EQ(tex.status, 0) << tex.log.substr(complaint == std::string::npos ? 0 : complaint, 2000);
  for (const char* complaint : {"Warning", "Missing character", "Overfull", "Underfull"})
    EXPECT_EQ(tex.log.find(complaint), std::string::npos) << complaint;
  // TeX's lengths end at 16384 pt; past it a page's size wraps round and
  // cuts the picture, so the page must hold at least the row.
  EXPECT_GE(tex.page.first, least_width);
  EXPECT_LT(tex.page.first, 16384);
  EXPECT_GT(tex.page.second, 0);
  EXPECT_LT(tex.page.second, 16384);
}

// Texts of `count` symbols or names, each of characters TeX prints as their
// code points, its widest: "一,丁,...".
std::vector<Texto> wide_names(std::size_t count, std::size_t length) {
  std::vector<Texto> names;
  for (std::size_t i = 0; i < count; ++i) {
    Texto name;
    for (std::size_t k = 0, n = i; k < length; ++k, n /= 1000) name += char32_t(0x4E00 + n % 1000);
    names.push_back(name);
  }
  return names;
}

Texto joined(const std::vector<Texto>& items, std::size_t from, std::size_t count) {
  Texto out;
  for (std::size_t i = from; i < from + count; ++i) out += (i > from ? U"," : U"") + items[i];
  return out;
}

// A row of 200 states with 3000 arrows bearing 50000 symbols, every
// character one TeX prints as its code point: arcs both ways over `span`
// states and loops at both ends of it, those four with `label` symbols
// each, and arrows of spans up to `span` bearing the rest; for the DFA,
// sets of some `legend` lines in all.
exports::Drawing row_of_arcs(exports::Automaton automaton, int span, std::size_t label,
                             std::size_t legend) {
  using exports::DrawnEdge;
  const std::size_t states = exports::kMaxTikzStates;
  exports::Drawing d{automaton, {}, 1, {}};
  const std::vector<Texto> names = wide_names(13 * (1 + legend / states + 1), 2);
  for (std::size_t i = 0; i < states; ++i) {
    Texto set;
    if (automaton == exports::Automaton::kAfd) {
      // 13 names to a line of 40 characters.
      const std::size_t lines = legend / states + (i < legend % states ? 1 : 0);
      set = U"{" + joined(names, 0, 13 * std::max<std::size_t>(lines, 1)) + U"}";
    }
    d.states.push_back({U"r" + Texto(1, U'0' + i % 10), set, i % 2 == 0});
  }
  const std::vector<Texto> symbols = wide_names(std::max<std::size_t>(label, 100), 1);
  const auto edge = [&symbols](int from, int to, std::size_t count) {
    return DrawnEdge{from, to, joined(symbols, 0, count), count};
  };
  const int last = span + 1;
  for (const auto& [from, to] : {std::pair{1, last}, {last, 1}, {1, 1}, {last, last}})
    d.edges.push_back(edge(from, to, label));
  std::size_t left = exports::kMaxTikzSymbols - 4 * label;
  for (int i = 0; d.edges.size() < exports::kMaxTikzEdges; ++i) {
    const int from = 1 + i % int(states);
    const int offset = 1 + (i / int(states) * 7 + i) % span;
    const int to = from + ((i / int(states)) % 2 ? offset : -offset);
    if (to < 1 || to > int(states)) continue;
    const std::size_t here = left / (exports::kMaxTikzEdges - d.edges.size());
    d.edges.push_back(edge(from, to, here));
    left -= here;
  }
  return d;
}

// The largest n for which tikz(build(n)) draws, within [0, most].
template <typename Build>
std::size_t largest_drawn(std::size_t most, Build build) {
  std::size_t drawn = 0;
  while (drawn < most) {
    const std::size_t middle = drawn + (most - drawn + 1) / 2;
    if (exports::tikz(build(middle)).ok()) {
      drawn = middle;
    } else {
      most = middle - 1;
    }
  }
  return drawn;
}

// The largest pictures the TikZ limits allow, every limit reached at once:
// arcs over the whole row with the longest labels the height allows, and
// arcs over half the row under the longest legend it allows. pdflatex
// takes both, whole and without a complaint.
TEST_F(ExportTools, TheLargestTikzPicturesTheLimitsAllowCompileWhole) {
  if (!installed("pdflatex")) GTEST_SKIP() << "pdflatex no está instalado: no se prueba --tikz";
  const int whole = int(exports::kMaxTikzStates) - 1;
  const std::size_t label = largest_drawn(
      5000, [whole](std::size_t n) { return row_of_arcs(exports::Automaton::kAfnd, whole, n, 0); });
  const std::size_t legend = largest_drawn(
      5000, [](std::size_t n) { return row_of_arcs(exports::Automaton::kAfd, 100, 1, n); });
  EXPECT_GE(label, 800u) << "symbols on each of the longest arcs";
  EXPECT_GE(legend, 400u) << "lines of the legend";
  const struct {
    const char* job;
    exports::Drawing drawing;
  } largest[] = {
      {"arcos", row_of_arcs(exports::Automaton::kAfnd, whole, label, 0)},
      {"referencia", row_of_arcs(exports::Automaton::kAfd, 100, 1, legend)},
  };
  for (const auto& [job, drawing] : largest) {
    SCOPED_TRACE(job);
    std::ofstream(dir_.path() / (std::string(job) + ".tex")) << exports::tikz(drawing).value();
    expect_clean_page(pdflatex(dir_.path(), job), whole * 2.5 / 2.54 * 72);
  }
}

// Automata past what Graphviz or TeX take: --dot draws each whole, and dot
// takes it; --tikz draws it, and pdflatex takes it whole, or refuses it in
// one line that names the limit and --dot.
struct Hostile {
  const char* name;
  std::string (*file)();
  const char* which;  // the automaton drawn, "nfa" or "dfa"
  std::string tikz;   // "": drawn; else what the refusal says
  bool fed_to_dot;    // false where dot's own layout takes minutes (10,000 arrows)
};

std::string file_of(const std::vector<Texto>& alfabeto, const std::vector<Texto>& estados,
                    const std::vector<Texto>& lines) {
  NfaData nfa;
  nfa.lineas_afnd = {U"A={" + joined(alfabeto, 0, alfabeto.size()) + U"}",
                     U"E={" + joined(estados, 0, estados.size()) + U"}",
                     U"Eo={" + estados.front() + U"}", U"F={" + estados.back() + U"}"};
  nfa.lineas_afnd.insert(nfa.lineas_afnd.end(), lines.begin(), lines.end());
  return samples::afnd_txt(nfa);
}

// Two states, q0 to q1 on each of `count` symbols: one arrow bearing them all.
std::string one_arrow(std::size_t count) {
  std::vector<Texto> symbols;
  std::vector<Texto> lines;
  for (std::size_t i = 0; i < count; ++i) {
    symbols.push_back(Texto(1, char32_t(0x100 + i)));
    lines.push_back(U"d(q0," + symbols.back() + U")={q1}");
  }
  return file_of(symbols, {U"q0", U"q1"}, lines);
}

// q0 on "a" to every one of `count` states: a DFA state of `count` names.
std::string one_set(std::size_t count) {
  const std::vector<Texto> names = wide_names(count, 2);
  return file_of({U"a"}, names,
                 {U"d(" + names.front() + U",a)={" + joined(names, 0, count) + U"}"});
}

// `count` states, each to every one on "a": count² arrows.
std::string every_pair(std::size_t count) {
  const std::vector<Texto> names = wide_names(count, 2);
  std::vector<Texto> lines;
  for (const Texto& name : names)
    lines.push_back(U"d(" + name + U",a)={" + joined(names, 0, count) + U"}");
  return file_of({U"a"}, names, lines);
}

const Hostile kHostile[] = {
    {"nul_in_a_name",
     [] {
       return file_of({U"a"}, {Texto(U"q") + U'\0', U"q1"}, {Texto(U"d(q") + U'\0' + U",a)={q1}"});
     },
     "dfa", "", true},
    {"tab_as_a_symbol_and_in_a_name",
     [] {
       return file_of({U"\t", U"b"}, {U"q\t", U"q1"}, {U"d(q\t,\t)={q1}"});
     },
     "nfa", "", true},
    {"arrow_of_600_symbols", [] { return one_arrow(600); }, "nfa", "", true},
    {"arrow_of_1500_symbols", [] { return one_arrow(1500); }, "nfa", "", true},
    {"label_over_16_kib", [] { return one_arrow(9000); }, "nfa", "", true},
    {"set_of_1200_names", [] { return one_set(1200); }, "dfa", "", true},
    {"set_of_70000_names", [] { return one_set(70000); }, "dfa",
     "562 cm de alto y este tendría unos 2280", true},
    {"100_states_10000_arrows", [] { return every_pair(100); }, "nfa",
     "3000 flechas y este autómata tiene 10000", false},
};

void PrintTo(const Hostile& c, std::ostream* os) {
  *os << c.name;
}

class HostileExports : public ExportTools, public testing::WithParamInterface<Hostile> {};

TEST_P(HostileExports, AreDrawnWholeOrRefusedInOneLine) {
  const Hostile& c = GetParam();
  const std::filesystem::path file = dir_.write("automata.txt", c.file());
  const auto afnd2afd = [&](const std::string& option, const std::string& out) {
    return run({.argv = {AFND2AFD_PATH, option, c.which, file.string()},
                .out = dir_.path() / out,
                .err = dir_.path() / "afnd2afd.err"},
               60s);
  };
  const Outcome dot_text = afnd2afd("--dot", "dibujo.dot");
  ASSERT_EQ(dot_text.status, 0) << dot_text.err;
  if (c.fed_to_dot && installed("dot")) {
    const Outcome drawn =
        run({.argv = {on_path("dot")->string(), "-Tsvg", "-o",
                      (dir_.path() / "dibujo.svg").string(), (dir_.path() / "dibujo.dot").string()},
             .err = dir_.path() / "dot.err"},
            120s);
    EXPECT_EQ(drawn.status, 0) << drawn.err;
    EXPECT_EQ(drawn.err, "");
  }

  const Outcome tikz_text = afnd2afd("--tikz", "dibujo.tex");
  if (!c.tikz.empty()) {
    EXPECT_EQ(tikz_text.status, 1);
    EXPECT_EQ(tikz_text.err, "afnd2afd: el dibujo TikZ admite hasta " + c.tikz +
                                 "; para autómatas grandes, use --dot.\n");
    EXPECT_EQ(std::filesystem::file_size(dir_.path() / "dibujo.tex"), 0u);
    return;
  }
  ASSERT_EQ(tikz_text.status, 0) << tikz_text.err;
  if (installed("pdflatex")) expect_clean_page(pdflatex(dir_.path(), "dibujo"), 0);
}

INSTANTIATE_TEST_SUITE_P(Exports, HostileExports, testing::ValuesIn(kHostile),
                         [](const testing::TestParamInfo<Hostile>& info) {
                           return std::string(info.param.name);
                         });
}  // namespace
}  // namespace velmor
