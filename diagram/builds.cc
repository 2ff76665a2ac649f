// The two builds, crear_afnd and crear_afd: twins that clone a diagram into a
// fresh window (windows.h) from its templates, in two halves.
//
// First the state row: the start arrow fig_line(1), then for every state i
// its circle, name label and ring (created for every state, shown for final
// ones by the one rule of engine/finality.h) and, in AFD, its entry in the
// legend. In AFND the start arrow then points at the initial state's circle
// (the one arrows into that name reach) when that is not circle 1: it
// becomes the entry arrow under that circle. Then the arrows, in drawing order (line_groups.h):
// every target t of a line that the pair of state j and symbol k matches gets one arrow, chosen by
// d = t - j, and one symbol label. That order numbers the clones: each array counts its elements in
// drawing order, fig_line from 2 since the start arrow is its element 1.
//
// Every position is in twips and is worked out from values read back from
// controls placed before it (the row's circles, the picture just placed),
// exactly, in double, then stored in the control as float.
#include "diagram/builds.h"

#include <cmath>
#include <span>
#include <string_view>
#include <vector>

#include "diagram/lookups.h"
#include "diagram/windows.h"
#include "engine/finality.h"
#include "engine/minimization.h"
#include "engine/short_name.h"

namespace velmor::diagram {
namespace {

enum class Twin { kAfnd, kAfd };

// The clones of a build as far as they are known before its arrows are
// matched: all of them for lines in pair order, else the row.
std::size_t known_clones(std::size_t states, const LineGroups& groups) {
  return clone_count(states, groups.in_pair_order ? groups.targets.size() : 0);
}

float twips(double exact) {
  return static_cast<float>(exact);
}

// Where the entry arrow's line runs across its picture, from the left: at 8
// of its 20 units (assets/fig_line_entrada.svg).
constexpr double kEntryLine = 0.4;

// One build in progress on its window.
class Diagram {
 public:
  Diagram(Window& window, Twin twin, std::size_t n)
      : window_(window),
        twin_(twin),
        n_(static_cast<double>(n)),
        fig_estado_(window.array("fig_estado")),
        nom_estado_(window.array("nom_estado")),
        fig_estado_final_(window.array("fig_estado_final")),
        fig_line_{window.array("fig_line"), 1},
        fig_line_atras_{window.array("fig_line_atras"), 0},
        fig_line_arriba_{window.array("fig_line_arriba"), 0},
        fig_line_abajo_{window.array("fig_line_abajo"), 0},
        Fig_linemi_{window.array("Fig_linemi"), 0},
        Alfabeto_{window.array("Alfabeto"), 0} {}

  // fig_line(1), from x = 500 to the left edge of circle 1.
  void start_arrow() {
    Control& arrow = window_.create(fig_line_.array, 1);
    arrow.visible = true;
    arrow.left = 500;
    arrow.width = 500;
    arrow.top = 2200;
    start_ = &arrow;
  }

  // The start arrow moved to circle p > 1, once the row stands: as long
  // and as thick as before, turned to stand under the circle's middle and
  // point up at its bottom edge, so that it belongs to that circle alone.
  // The row leaves room there: the straight arrows run through the gaps
  // beside a circle with their labels over and under them, arches leave and
  // reach it on top, sags at its lower corners, and under its middle only
  // sags from farther off pass, a row's height or more below.
  void entry_arrow(int p) {
    Control& arrow = *start_;
    const Control& target = circle(p);
    arrow.picture = Picture::kLineEntrada;
    const float length = arrow.width;
    arrow.width = arrow.height;
    arrow.height = length;
    arrow.left = twips(W(p) / 2 + L(p) - kEntryLine * arrow.width);
    arrow.top = twips(static_cast<double>(target.top) + target.height);
  }

  // Circle, name label and ring of state i, placed; the caller gives the
  // name its caption and the circle its tooltip.
  struct State {
    Control& circle;
    Control& name;
  };
  State state(int i, bool final) {
    Control& circle = window_.create(fig_estado_, i);
    row_.push_back(&circle);
    Control& name = window_.create(nom_estado_, i);
    Control& ring = window_.create(fig_estado_final_, i);
    circle.visible = true;
    circle.top = 2000;
    circle.left = twips(1500.0 * i - 500);
    if (final) {
      ring.visible = true;
      ring.top = twips(circle.top - 60.0);
      ring.left = twips(circle.left - 120.0);
    }
    name.visible = true;
    name.top = twips(circle.top + 200.0);
    name.left = twips(circle.width / 2.0 + circle.left - 100);
    return {circle, name};
  }

  void transitions(const std::vector<Texto>& estados, const std::vector<Texto>& alfabeto,
                   const LineGroups& groups) {
    for_each_match(estados, alfabeto, groups,
                   [&](int j, int k, std::u32string_view symbol, std::span<const int> targets) {
                     for (int t : targets) arrow(j, k, t, symbol);
                   });
  }

 private:
  // An array of the arrows' half and the elements created in it so far; the
  // next one takes the count raised by 1 as its index.
  struct Clones {
    Window::Array array;
    int count;
  };

  // The row as placed, read back from its circles.
  const Control& circle(int x) const { return *row_[static_cast<std::size_t>(x - 1)]; }
  double L(int x) const { return circle(x).left; }
  double W(int x) const { return circle(x).width; }
  double R(int x) const { return W(x) + L(x); }
  double T1() const { return circle(1).top; }
  double W1() const { return W(1); }

  bool afd() const { return twin_ == Twin::kAfd; }

  Control& next(Clones& clones) { return window_.create(clones.array, ++clones.count); }

  // Created, captioned with the line's symbol and shown; the caller places it.
  Control& symbol_label(std::u32string_view symbol) {
    Control& label = next(Alfabeto_);
    window_.set_caption(label, Texto(symbol));
    label.visible = true;
    return label;
  }

  void arrow(int j, int k, int t, std::u32string_view symbol) {
    const int d = t - j;
    if (d == 0)
      loop(j, k, symbol);
    else if (d == 1)
      right_neighbour(j, t, k, symbol);
    else if (d == -1)
      left_neighbour(j, t, k, symbol);
    else if (d > 1)
      arch(j, t, k, symbol);
    else
      sag(j, t, k, symbol);
  }

  // Stands on circle j, its lower edge 5 above the circle's top.
  void loop(int j, int k, std::u32string_view symbol) {
    Control& p = next(Fig_linemi_);
    p.visible = true;
    p.top = twips(T1() - 700);
    p.left = twips(L(j));
    Control& label = symbol_label(symbol);
    label.left = twips(R(j) + 200.0 * k - (afd() ? 200 : 400) * (n_ / 2));
    label.top = twips(p.top - 200.0);
  }

  // Fills the gap between j and t = j + 1 above the row's centre line.
  void right_neighbour(int j, int t, int k, std::u32string_view symbol) {
    Control& p = next(fig_line_);
    p.visible = true;
    p.left = twips(R(j));
    p.width = twips(L(t) - R(j));
    p.top = twips(T1() + 100);
    Control& label = symbol_label(symbol);
    label.left = twips(R(j) + 150.0 * k - 150);
    label.top = twips(p.top - 200.0);
  }

  // Fills the gap between t = j - 1 and j below the centre line. Its label
  // is measured from R(j), the right edge of the source, the circle on the
  // arrow's right; in AFND it hangs under the arrow, in AFD it sits over it.
  void left_neighbour(int j, int t, int k, std::u32string_view symbol) {
    Control& p = next(fig_line_atras_);
    p.visible = true;
    p.left = twips(R(t));
    p.width = twips(L(j) - R(t));
    p.top = twips(T1() + 400);
    Control& label = symbol_label(symbol);
    label.left = twips(R(j) - 300.0 * k - 500);
    label.top = twips(p.top + (afd() ? -150.0 : 200.0));
  }

  // Over the circles between j and t > j + 1, 900 higher for every further
  // state it passes.
  void arch(int j, int t, int k, std::u32string_view symbol) {
    Control& p = next(fig_line_arriba_);
    p.visible = true;
    p.left = twips(R(j) - 100);
    p.width = twips(L(t) - R(j) + 200);
    p.height = twips(std::floor(p.width / 5.0) * 3 - 500);
    p.top = twips(T1() - (p.height - 100.0));
    Control& label = symbol_label(symbol);
    label.left = twips(curve_label_left(p, k));
    label.top = twips(p.top - 200.0);
  }

  // Under the circles between t < j - 1 and j, hanging from their bottom
  // edge. In AFD its depth grows with how far right it ends, not with its
  // width.
  void sag(int j, int t, int k, std::u32string_view symbol) {
    Control& p = next(fig_line_abajo_);
    p.visible = true;
    p.left = twips(R(t) - 100);
    p.width = twips(L(j) - R(t) + 200);
    p.height = afd() ? twips(std::floor((static_cast<double>(p.left) + p.width) / 15) + 100)
                     : twips(std::floor(p.width / 5.0) * 3 - 500);
    p.top = twips(W1() + T1());
    Control& label = symbol_label(symbol);
    label.left = twips(curve_label_left(p, k));
    label.top = twips(static_cast<double>(p.height) + p.top);
  }

  // An arch's or a sag's label: from the middle of the picture, moved right
  // by 200 per symbol and left by 100 per state of the row; in AFND 300
  // further left.
  double curve_label_left(const Control& p, int k) const {
    return p.width / 2.0 + p.left + 200.0 * k - (afd() ? 0 : 300) - 200 * (n_ / 2);
  }

  Window& window_;
  Twin twin_;
  Control* start_ = nullptr;         // fig_line(1)
  double n_;                         // the number of states in the row
  std::vector<const Control*> row_;  // fig_estado(1) onward; a window's controls never move
  Window::Array fig_estado_, nom_estado_, fig_estado_final_;
  // fig_line(1) is the start arrow.
  Clones fig_line_, fig_line_atras_, fig_line_arriba_, fig_line_abajo_, Fig_linemi_, Alfabeto_;
};

}  // namespace

Window crear_afnd(const NfaData& nfa, const LineGroups& groups, MeasureText measure) {
  Window window = ventana_afnd(std::move(measure));
  const std::vector<Texto>& estados = nfa.estados_afnd;
  window.reserve(known_clones(estados.size(), groups));
  Diagram diagram(window, Twin::kAfnd, estados.size());
  diagram.start_arrow();
  for (std::size_t i = 1; i <= estados.size(); ++i) {
    const auto [circle, name] =
        diagram.state(static_cast<int>(i), es_final(nfa.finales, estados[i - 1]));
    window.set_caption(name, estados[i - 1]);
    circle.tooltip = estados[i - 1];
  }
  if (const std::optional<int> inicial = indice(nfa, nfa.estado_inicial); inicial && *inicial > 1) {
    diagram.entry_arrow(*inicial);
  }
  diagram.transitions(estados, nfa.alfabeto, groups);
  return window;
}

namespace {

// The AFD window's build, on a deterministic automaton's lines: state i of
// `estados` captioned `caption(i)`, its legend entry and tooltip saying it
// stands for `stands_for(i)`, its ring shown when `final(i)`.
template <typename Caption, typename StandsFor, typename Final>
Window crear_deterministic(const NfaData& nfa, const std::vector<Texto>& estados,
                           const LineGroups& groups, MeasureText measure, Caption caption,
                           StandsFor stands_for, Final final) {
  Window window = ventana_afd(std::move(measure));
  window.reserve(known_clones(estados.size(), groups));
  Diagram diagram(window, Twin::kAfd, estados.size());
  diagram.start_arrow();
  Control& referencia = window.at("Referencia");
  // An entry for each state (legend_entry_size): written into room made at
  // once, since it runs to hundreds of thousands of characters; the last
  // caption is the longest.
  Texto legend = referencia.caption;
  std::size_t legend_room = legend.size();
  const std::size_t longest_name = estados.empty() ? 0 : caption(estados.size()).size();
  for (std::size_t i = 1; i <= estados.size(); ++i) {
    legend_room += legend_entry_size(longest_name, stands_for(i).size());
  }
  legend.reserve(legend_room);
  Texto tooltip;  // one buffer for every state's
  for (std::size_t i = 1; i <= estados.size(); ++i) {
    const Texto& meaning = stands_for(i);
    const auto [circle, name] = diagram.state(static_cast<int>(i), final(i));
    window.set_caption(name, caption(i));
    legend.append(kLegendSpaces).append(name.caption).append(1, U'=').append(meaning);
    // Which set a short name stands for, where the legend is cut off.
    circle.tooltip = tooltip.assign(name.caption).append(U" = ").append(meaning);
  }
  // The legend grows by one entry per state; nothing reads its size in
  // between, so it is measured once, complete.
  window.set_caption(referencia, std::move(legend));
  diagram.transitions(estados, nfa.alfabeto, groups);
  return window;
}

}  // namespace

Window crear_afd(const NfaData& nfa, const DfaData& dfa, const LineGroups& groups,
                 MeasureText measure) {
  const std::vector<Texto>& estados = dfa.estados_afd;
  return crear_deterministic(
      nfa, estados, groups, std::move(measure), short_name,
      [&](std::size_t i) -> const Texto& { return estados[i - 1]; },
      [&](std::size_t i) { return es_final_afd(nfa.finales, estados[i - 1]); });
}

Window crear_afd_minimo(const NfaData& nfa, const MinimalDfa& minimal, const DfaData& lines,
                        const LineGroups& groups, MeasureText measure) {
  std::vector<Texto> clases;
  clases.reserve(minimal.states());
  for (const std::vector<std::uint32_t>& estados : minimal.estados) {
    clases.push_back(conjunto_de_clase(estados));
  }
  return crear_deterministic(
      nfa, lines.estados_afd, groups, std::move(measure), class_name,
      [&](std::size_t i) -> const Texto& { return clases[i - 1]; },
      [&](std::size_t i) { return static_cast<bool>(minimal.final[i - 1]); });
}

Window crear_afnd(const NfaData& nfa, MeasureText measure) {
  return crear_afnd(nfa, group_afnd(nfa), std::move(measure));
}

Window crear_afd(const NfaData& nfa, const DfaData& dfa, MeasureText measure) {
  return crear_afd(nfa, dfa, group_afd(nfa, dfa), std::move(measure));
}

}  // namespace velmor::diagram
