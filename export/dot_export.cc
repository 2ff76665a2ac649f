// Graphviz reads no quoted string longer than 16 KiB, and a label of
// thousands of symbols on one line makes a picture far wider than any
// screen: a label longer than kDotLine characters goes on lines of at most
// kDotLine, each its own quoted string joined by "+" (DOT's concatenation),
// so that every label is shown whole. Sets of 50 two-character names fit
// on one line.
#include "export/dot_export.h"

#include <vector>

#include "engine/line_text.h"
#include "export/label_lines.h"

namespace velmor::exports {
namespace {

constexpr std::size_t kDotLine = 160;

// Text inside a DOT string, as it would be written into a line (a control
// character such as NUL, which Graphviz refuses, shown escaped). In a
// label a backslash starts an escape (\n, \N, ...), so every backslash is
// doubled and shows as itself.
std::string escaped(const Texto& text) {
  std::string out;
  for (const char c : line_text(text)) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out;
}

// `lines` centred one under another, each its own string after `lead`
// (escaped already) and the first: "lead first\n" + "second".
std::string quoted_lines(const std::string& lead, const std::vector<Texto>& lines) {
  std::string out = "\"" + lead;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) out += "\\n\" + \"";
    out += escaped(lines[i]);
  }
  return out + "\"";
}

std::string node(const Drawing& drawing, int position) {
  if (drawing.automaton != Automaton::kAfnd) return escaped(drawing.states[position - 1].name);
  return "e" + std::to_string(position);
}

}  // namespace

std::string dot(const Drawing& drawing) {
  std::string out = drawing.automaton == Automaton::kAfnd  ? "digraph AFND {\n"
                    : drawing.automaton == Automaton::kAfd ? "digraph AFD {\n"
                                                           : "digraph AFD_minimo {\n";
  out += "  rankdir=LR;\n  node [shape=circle];\n";
  if (drawing.initial) out += "  inicio [shape=point, style=invis];\n";
  for (std::size_t i = 1; i <= drawing.states.size(); ++i) {
    const DrawnState& state = drawing.states[i - 1];
    // A DFA state's set goes on the lines under its name.
    const std::string label = state.set.empty() ? quoted_lines("", {state.name})
                                                : quoted_lines(escaped(state.name) + "\\n",
                                                               label_lines(state.set, kDotLine));
    out += "  " + node(drawing, static_cast<int>(i)) + " [label=" + label;
    if (state.final) out += ", shape=doublecircle";
    out += "];\n";
  }
  if (drawing.initial) out += "  inicio -> " + node(drawing, *drawing.initial) + ";\n";
  for (const DrawnEdge& edge : drawing.edges)
    out += "  " + node(drawing, edge.from) + " -> " + node(drawing, edge.to) +
           " [label=" + quoted_lines("", label_lines(edge.label, kDotLine)) + "];\n";
  out += "}\n";
  return out;
}

}  // namespace velmor::exports
