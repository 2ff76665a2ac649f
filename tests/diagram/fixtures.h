// Small automata and a readable view of what a build created, for the
// diagram tests.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "diagram/builds.h"
#include "engine/utf8.h"

namespace velmor::diagram {

// How GoogleTest shows a control that differs from the one expected.
inline void PrintTo(const Control& c, std::ostream* os) {
  *os << "{shape " << static_cast<int>(c.shape) << (c.visible ? ", visible" : ", hidden") << ", at "
      << c.left << "," << c.top << " " << c.width << "x" << c.height << ", \""
      << encode_utf8(c.caption) << "\", font \"" << c.font.family << "\" " << c.font.points
      << (c.font.bold ? " bold" : "") << (c.auto_size ? ", auto-size" : "")
      << (c.transparent ? ", transparent" : "") << ", picture " << static_cast<int>(c.picture)
      << (c.stretch ? " stretched" : " natural size") << "}";
}

}  // namespace velmor::diagram

namespace velmor::diagram::testing {

// A stand-in for font metrics: 100 twips per character, one line 195 high;
// a bold font adds 1000 so that the heading's font can be told apart.
inline MeasureText fake_measure() {
  return [](const Texto& caption, const Font& font) {
    return std::pair<float, float>(
        100.0f * static_cast<float>(caption.size()) + (font.bold ? 1000.0f : 0.0f), 195.0f);
  };
}

// The builds on the stand-in metrics.
inline Window afnd(const NfaData& data) {
  return crear_afnd(data, fake_measure());
}
inline Window afd(const NfaData& data, const DfaData& d) {
  return crear_afd(data, d, fake_measure());
}

inline NfaData nfa(std::vector<Texto> alfabeto, std::vector<Texto> estados,
                   std::vector<Texto> finales, std::vector<Texto> lines) {
  NfaData data;
  data.alfabeto = std::move(alfabeto);
  data.estados_afnd = std::move(estados);
  data.estado_inicial = data.estados_afnd.empty() ? Texto() : data.estados_afnd.front();
  data.finales = std::move(finales);
  data.transiciones_afnd = std::move(lines);
  return data;
}

inline DfaData dfa(std::vector<Texto> estados, std::vector<Texto> lines) {
  DfaData data;
  data.estados_afd = std::move(estados);
  data.transiciones_afd = std::move(lines);
  return data;
}

// One control as the build left it; captions in UTF-8 so failures read well.
struct Placed {
  std::string array;
  int index = 0;
  bool visible = true;
  float left = 0, top = 0, width = 0, height = 0;
  std::string caption;

  bool operator==(const Placed&) const = default;
  friend std::ostream& operator<<(std::ostream& os, const Placed& p) {
    return os << p.array << "(" << p.index << ")" << (p.visible ? "" : " hidden") << " at "
              << p.left << "," << p.top << " " << p.width << "x" << p.height << " \"" << p.caption
              << "\"";
  }
};

inline Placed placed(const Window& w, std::string_view array, int index) {
  const Control& c = w.at(array, index);
  return {std::string(array),    index, c.visible, c.left, c.top, c.width, c.height,
          encode_utf8(c.caption)};
}

// The elements of the second half, in creation order: everything created
// after the state row (the start arrow and the three controls per state).
inline std::vector<Placed> arrows(const Window& w) {
  std::vector<Placed> out;
  for (const ControlRef& ref : w.created()) {
    const bool row = ref.name == "fig_estado" || ref.name == "nom_estado" ||
                     ref.name == "fig_estado_final" || (ref.name == "fig_line" && ref.index == 1);
    if (!row) out.push_back(placed(w, ref.name, ref.index));
  }
  return out;
}

}  // namespace velmor::diagram::testing
