// The row is 2.5 cm a state, the picture's unit. Every edge that is not a
// loop or a step to the next state curves to the left of its way: forward,
// that is above the row, backward below it, so an edge and its way back
// never lie on each other and an arc over the states in between rises with
// its length.
#include "export/tikz_export.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/line_text.h"
#include "engine/utf8.h"
#include "export/label_lines.h"

namespace velmor::exports {
namespace {

// The Latin-1 letters pdflatex prints from UTF-8 input in its standard
// fonts (accented letters, ß, æ, ç, ...); of that block, the symbols and the
// Icelandic letters would need fonts that are not there.
bool latin1_letter(char32_t c) {
  if (c < 0xC0 || c > 0xFF) return false;
  return c != 0xD0 && c != 0xD7 && c != 0xDE && c != 0xF0 && c != 0xF7 && c != 0xFE;
}

std::string code_point(char32_t c) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%04X", static_cast<unsigned>(c));
  return std::string("\\texttt{U+") + digits + "}";
}

std::string node(int i) {
  return "e" + std::to_string(i);
}

// An arc is drawn through its own control points, not with "bend": TikZ's
// bend measures the way between the two states in lengths that overflow
// beyond about 35 cm, some 14 states apart. Its control points leave at 60
// degrees, 0.6 states out for every state the arc spans, so that it clears
// the loops and labels of the states it passes; a step back to the
// previous state passes none and sags gently, at 30 degrees and 0.4 out.
struct Arc {
  int angle;   // degrees from the row
  int tenths;  // of a state, how far out the control points stand
};

Arc arc(int span) {
  return span == 1 ? Arc{30, 4} : Arc{60, 6 * span};
}

// A label on one line, or on lines of kTikzLine characters, one under
// another and each on a line of the source.
std::string edge_label(const Texto& label) {
  const std::vector<Texto> lines = label_lines(label, kTikzLine);
  if (lines.size() == 1) return " node {" + tex_text(label) + "} ";
  std::string out = " node[align=center] {";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "\\\\%\n    ";
    out += tex_text(lines[i]);
  }
  return out + "} ";
}

// "r1 = {q0,q1}" in the legend; a long set goes on in further rows, under
// its own beginning.
std::string legend_row(const DrawnState& state) {
  const std::vector<Texto> lines = label_lines(state.set, kTikzLine);
  const std::string name = tex_text(state.name) + " = ";
  std::string out = "\\\\\n" + name + tex_text(lines.front());
  for (std::size_t i = 1; i < lines.size(); ++i)
    out += "\\\\\n\\hphantom{" + name + "}" + tex_text(lines[i]);
  return out;
}

std::string refused(const std::string& what) {
  return "afnd2afd: el dibujo TikZ admite hasta " + what + "; para autómatas grandes, use --dot.";
}

constexpr double kPointsPerCm = 72.27 / 2.54;

// The page's height in points, over-estimated: TikZ's bounding box takes in
// an arc's control points, so the arcs reach as far above the row, and
// below it, as their farthest control point; the tallest label is counted
// above and below them; 100 pt hold the states, the loops over them and a
// start from below; the legend takes a line of 12 pt for its title and for
// each line of a set; and the page adds 1 cm round the picture.
double page_height_pt(const Drawing& drawing) {
  constexpr double kRowUnit = 2.5 * kPointsPerCm;
  constexpr double kLine = 12;
  const double pi = std::acos(-1.0);
  double above = 0;
  double below = 0;
  std::size_t label = 1;
  for (const DrawnEdge& e : drawing.edges) {
    label = std::max(label, label_lines(e.label, kTikzLine).size());
    const int d = e.to - e.from;
    if (d == 0 || d == 1) continue;
    const auto [angle, tenths] = arc(d > 0 ? d : -d);
    const double reach = tenths / 10.0 * kRowUnit * std::sin(angle * pi / 180);
    (d > 0 ? above : below) = std::max(d > 0 ? above : below, reach);
  }
  double legend = 0;
  if (!drawing.states.empty() && !drawing.states.front().set.empty()) {
    legend = 2 * kLine;
    for (const DrawnState& state : drawing.states)
      legend += kLine * label_lines(state.set, kTikzLine).size();
  }
  return above + below + 2 * (kLine * label + 7) + 100 + legend + 2 * kPointsPerCm;
}

// Why TeX could not draw `drawing`, if it could not: the first limit it
// passes.
std::optional<Failure> past_a_limit(const Drawing& drawing) {
  const std::size_t n = drawing.states.size();
  if (n > kMaxTikzStates) {
    return Failure{refused(std::to_string(kMaxTikzStates) + " estados y este autómata tiene " +
                           std::to_string(n))};
  }
  if (drawing.edges.size() > kMaxTikzEdges) {
    return Failure{refused(std::to_string(kMaxTikzEdges) + " flechas y este autómata tiene " +
                           std::to_string(drawing.edges.size()))};
  }
  std::size_t symbols = 0;
  for (const DrawnEdge& e : drawing.edges) symbols += e.symbols;
  if (symbols > kMaxTikzSymbols) {
    return Failure{refused(std::to_string(kMaxTikzSymbols) +
                           " símbolos en todas sus flechas y este autómata lleva " +
                           std::to_string(symbols))};
  }
  const int height = static_cast<int>(std::ceil(page_height_pt(drawing) / kPointsPerCm));
  if (height > kMaxTikzHeightCm) {
    return Failure{refused(std::to_string(kMaxTikzHeightCm) + " cm de alto y este tendría unos " +
                           std::to_string(height))};
  }
  return std::nullopt;
}

// One \draw per edge: a loop, a straight step to the next state, or an arc.
std::string edge(const DrawnEdge& e) {
  const int d = e.to - e.from;
  const std::string label = edge_label(e.label);
  const std::string from = "(" + node(e.from) + ")";
  const std::string to = "(" + node(e.to) + ")";
  if (d == 0) return "  \\draw[->] " + from + " to [loop above]" + label + to + ";\n";
  if (d == 1) return "  \\draw[->] " + from + " to" + label + to + ";\n";
  const auto [angle, tenths] = arc(d > 0 ? d : -d);
  const int out = d > 0 ? angle : 180 + angle;  // forward rises, backward sinks
  const int in = d > 0 ? 180 - angle : 360 - angle;
  const std::string reach = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
  return "  \\draw[->] " + from + " .. controls +(" + std::to_string(out) + ":" + reach +
         ") and +(" + std::to_string(in) + ":" + reach + ") .." + label + to + ";\n";
}

}  // namespace

std::string tex_text(const Texto& text) {
  std::string out;
  for (char32_t c : text) {
    switch (c) {
      case U'#':
      case U'$':
      case U'%':
      case U'&':
      case U'_':
      case U'{':
      case U'}':
        out += '\\';
        out += static_cast<char>(c);
        break;
      case U'\\':
        out += "\\textbackslash{}";
        break;
      case U'~':
        out += "\\~{}";
        break;
      case U'^':
        out += "\\^{}";
        break;
      case U'<':
        out += "\\textless{}";
        break;
      case U'>':
        out += "\\textgreater{}";
        break;
      case U'|':
        out += "\\textbar{}";
        break;
      case U'"':
        out += "\\texttt{\"}";
        break;
      case U' ':
        out += "\\ ";
        break;
      // Alone, so that no two of them make a ligature: -- is a dash, '' a
      // closing quote, !` an opening exclamation mark.
      case U'-':
      case U'\'':
      case U'`':
        out += '{';
        out += static_cast<char>(c);
        out += '}';
        break;
      case kVacio:
        out += "\\O{}";
        break;
      case U'\u00F8':
        out += "\\o{}";
        break;
      default:
        if ((c > 0x20 && c < 0x7F) || latin1_letter(c))
          out += encode_utf8(Texto(1, c));
        else
          out += code_point(c);
    }
  }
  return out;
}

Result<std::string> tikz(const Drawing& drawing) {
  if (std::optional<Failure> failure = past_a_limit(drawing)) return *failure;
  const std::size_t n = drawing.states.size();
  std::string out =
      "\\documentclass{article}\n"
      "\\usepackage[utf8]{inputenc}\n"
      "\\usepackage{tikz}\n"
      "\\usetikzlibrary{automata}\n"
      "\\pagestyle{empty}\n"
      "\\newsavebox{\\dibujo}\n"
      "\\begin{document}\n"
      "\\begin{lrbox}{\\dibujo}\n"
      "\\begin{tabular}{@{}l@{}}\n"
      "% El dibujo: los estados en fila, cada uno 2,5 cm a la derecha del anterior.\n"
      "\\begin{tikzpicture}[x=2.5cm, y=2.5cm, auto, >=stealth, initial text=]\n";
  for (std::size_t i = 1; i <= n; ++i) {
    const DrawnState& state = drawing.states[i - 1];
    const int at = static_cast<int>(i);
    std::string style = "state";
    // From the left, where nothing else comes in, unless a state stands
    // there whose straight arrow would be taken for the start: then from
    // below.
    if (drawing.initial == at) style += at == 1 ? ", initial" : ", initial below";
    if (state.final) style += ", accepting";
    out += "  \\node[" + style + "] (" + node(at) + ") at (" + std::to_string(at - 1) + ",0) {" +
           tex_text(state.name) + "};\n";
  }
  for (const DrawnEdge& e : drawing.edges) out += edge(e);
  out += "\\end{tikzpicture}\n";
  // The legend of the DFA's sets, one row per state under the picture.
  if (!drawing.states.empty() && !drawing.states.front().set.empty()) {
    out += "\\\\[2ex]\nReferencia:";
    for (const DrawnState& state : drawing.states) out += legend_row(state);
    out += "\n";
  }
  out +=
      "\\end{tabular}\n"
      "\\end{lrbox}\n"
      "% La página toma el tamaño del dibujo, con 1 cm de margen alrededor.\n"
      "\\pdfpagewidth=\\dimexpr\\wd\\dibujo+2cm\\relax\n"
      "\\pdfpageheight=\\dimexpr\\ht\\dibujo+\\dp\\dibujo+2cm\\relax\n"
      "\\pdfhorigin=1cm\n"
      "\\pdfvorigin=1cm\n"
      "\\shipout\\box\\dibujo\n"
      "\\end{document}\n";
  return out;
}

}  // namespace velmor::exports
