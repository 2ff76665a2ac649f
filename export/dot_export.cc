#include "export/dot_export.h"

#include "engine/utf8.h"

namespace velmor::cli {
namespace {

// Text inside a DOT string. In a label a backslash starts an escape
// (\n, \N, ...), so one of the automaton's own is doubled.
Texto escaped(const Texto& text) {
  Texto out;
  for (char32_t c : text) {
    if (c == U'"' || c == U'\\') out += U'\\';
    out += c;
  }
  return out;
}

Texto node(const Drawing& drawing, int position) {
  if (drawing.automaton == Automaton::kAfd) return drawing.states[position - 1].name;
  const std::string digits = std::to_string(position);
  return U"e" + Texto(digits.begin(), digits.end());
}

}  // namespace

std::string dot(const Drawing& drawing) {
  Texto out = drawing.automaton == Automaton::kAfd ? U"digraph AFD {\n" : U"digraph AFND {\n";
  out += U"  rankdir=LR;\n  node [shape=circle];\n";
  if (drawing.initial) out += U"  inicio [shape=point, style=invis];\n";
  for (std::size_t i = 1; i <= drawing.states.size(); ++i) {
    const DrawnState& state = drawing.states[i - 1];
    // A DFA state's set goes on a second line of its label.
    Texto label = escaped(state.name);
    if (!state.set.empty()) label += U"\\n" + escaped(state.set);
    out += U"  " + node(drawing, static_cast<int>(i)) + U" [label=\"" + label + U"\"";
    if (state.final) out += U", shape=doublecircle";
    out += U"];\n";
  }
  if (drawing.initial) out += U"  inicio -> " + node(drawing, *drawing.initial) + U";\n";
  for (const DrawnEdge& edge : drawing.edges)
    out += U"  " + node(drawing, edge.from) + U" -> " + node(drawing, edge.to) + U" [label=\"" +
           escaped(edge.label) + U"\"];\n";
  out += U"}\n";
  return encode_utf8(out);
}

}  // namespace velmor::cli
