// The two builds, crear_afnd and crear_afd: twins that clone a diagram into a
// fresh window from its templates, in two halves.
//
// First the state row: the start arrow fig_line(1), then for every state i
// its circle, name label and ring (created for every state, shown for final
// ones) and, in AFD, its entry in the legend. Then the arrows: every pair of
// a state j and a symbol k, in row and alphabet order, is matched against the
// transition lines in line order, and every target t of a matching line gets
// one arrow, chosen by d = t - j, and one symbol label. That order numbers
// the clones: each array counts its elements in drawing order, fig_line from
// 2 since the start arrow is its element 1.
//
// Every position is in twips and is worked out from values read back from
// controls placed before it (the row's circles, the picture just placed),
// exactly, in double, then stored in the control as float.
//
// The matching is done once per line, not once per line and pair. Lines in
// pair order (builds.h) are already in drawing order, each with its pair;
// other lines are grouped by the text the pairs are compared with, source +
// "," + symbol, keeping line order within a group, and each pair looks up
// its group. A pair that occurs twice (a state name listed twice) finds the
// same group twice and draws it twice, as the loops would.
#include "diagram/builds.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/drawn_transitions.h"
#include "diagram/windows.h"
#include "engine/dfa_line.h"
#include "engine/short_name.h"

namespace velmor::diagram {
namespace {

enum class Twin { kAfnd, kAfd };

// source + "," + symbol, written into `key`.
const Texto& join_key(std::u32string_view source, std::u32string_view symbol, Texto& key) {
  return key.assign(source).append(U",").append(symbol);
}

// The key of a line's source and symbol, both views of the line.
std::u32string_view match_key(std::u32string_view source, std::u32string_view symbol,
                              LineGroups& groups) {
  const char32_t* const after = source.data() + source.size();
  if (symbol.size() == 1 && symbol.data() == after + 1 && *after == U',')
    return {source.data(), source.size() + 2};
  return join_key(source, symbol, groups.made_keys.emplace_back());
}

// Whether each pair's key is its own: with no state name twice and every
// symbol one character, none twice, two pairs' keys differ in their state or
// in their last character.
bool pairs_differ(const RowPositions& row, const std::vector<Texto>& estados,
                  const std::vector<Texto>& alfabeto) {
  if (row.names() != estados.size()) return false;
  std::vector<char32_t> symbols;
  symbols.reserve(alfabeto.size());
  for (const Texto& symbol : alfabeto) {
    if (symbol.size() != 1) return false;
    symbols.push_back(symbol[0]);
  }
  std::sort(symbols.begin(), symbols.end());
  return std::adjacent_find(symbols.begin(), symbols.end()) == symbols.end();
}

// The lines as read, before they are matched: each one's source, in step
// with groups.lines.
class Grouping {
 public:
  Grouping(const std::vector<Texto>& estados, std::size_t lines) : row_(estados) {
    groups_.lines.reserve(lines);
    sources_.reserve(lines);
  }

  void add_line(std::u32string_view source, std::u32string_view symbol) {
    groups_.lines.push_back({.symbol = symbol, .targets_end = groups_.targets.size()});
    sources_.push_back(source);
  }
  // The next target of the line added last, by its row position
  // (indice / indice_afd); a name of no state is left out.
  void add_target(std::u32string_view estado) {
    if (const std::optional<int> t = row_.of(estado)) {
      groups_.targets.push_back(*t);
      groups_.lines.back().targets_end = groups_.targets.size();
    }
  }

  LineGroups match(const std::vector<Texto>& estados, const std::vector<Texto>& alfabeto) && {
    groups_.in_pair_order = in_pair_order(estados, alfabeto);
    if (!groups_.in_pair_order) {
      groups_.by_key.reserve(groups_.lines.size());  // at most a group per line
      for (std::size_t i = 0; i < groups_.lines.size(); ++i)
        groups_.by_key[match_key(sources_[i], groups_.lines[i].symbol, groups_)].push_back(i);
    }
    return std::move(groups_);
  }

 private:
  // Walks the pairs once, beside the lines: each line's pair is the next
  // one, at or after the last line's, that it matches. A pair's lines stand
  // together, so a line may match the pair of the line before it. Past the
  // budget on pairs the walk is not tried: the diagram is refused anyway.
  bool in_pair_order(const std::vector<Texto>& estados, const std::vector<Texto>& alfabeto) {
    const std::size_t n = alfabeto.size();
    const std::size_t pairs = estados.size() * n;
    if (pairs == 0 || pairs > kMaxPairs || !pairs_differ(row_, estados, alfabeto)) return false;
    std::size_t j = 0, k = 0;  // the pair (j + 1, k + 1) the walk stands on
    for (std::size_t i = 0; i < groups_.lines.size(); ++i) {
      LineGroups::Line& line = groups_.lines[i];
      if (line.symbol.size() != 1) return false;
      while (j < estados.size() &&
             !(sources_[i] == estados[j] && line.symbol[0] == alfabeto[k][0])) {
        if (++k == n) {
          k = 0;
          ++j;
        }
      }
      if (j == estados.size()) return false;
      line.j = static_cast<int>(j) + 1;
      line.k = static_cast<int>(k) + 1;
    }
    return true;
  }

  const RowPositions row_;
  LineGroups groups_;
  std::vector<std::u32string_view> sources_;  // by line
};

}  // namespace

// d(q0,a)={q1,q2}: the source at positions 3 and 4, the symbol at 6, the
// target list from 10 to the last character but one. A line of fewer than
// ten characters cannot hold its fixed parts and draws nothing.
LineGroups group_afnd(const NfaData& nfa) {
  Grouping grouping(nfa.estados_afnd, nfa.transiciones_afnd.size());
  for (const Texto& line : nfa.transiciones_afnd) {
    if (line.size() < 10) continue;
    const std::u32string_view text(line);  // positions below are 1-based, as in part()
    grouping.add_line(text.substr(3 - 1, 2), text.substr(6 - 1, 1));
    const std::u32string_view list = text.substr(10 - 1, line.size() - 10);
    // The m-th name of the list, part(list, 3m - 2, 2); every one starts
    // within the list.
    for (std::size_t m = 1; m <= (list.size() + 1) / 3; ++m)
      grouping.add_target(list.substr(3 * m - 2 - 1, 2));
  }
  return std::move(grouping).match(nfa.estados_afnd, nfa.alfabeto);
}

// d({q0,q1},b)={q0,q2}, read as engine/dfa_line.h says; a line without its
// fields draws nothing.
LineGroups group_afd(const NfaData& nfa, const DfaData& dfa) {
  Grouping grouping(dfa.estados_afd, dfa.transiciones_afd.size());
  for (const Texto& line : dfa.transiciones_afd) {
    const std::optional<DfaLineFields> fields = read_dfa_line(line);
    if (!fields) continue;
    grouping.add_line(fields->source, fields->symbol);
    grouping.add_target(fields->target);
  }
  return std::move(grouping).match(dfa.estados_afd, nfa.alfabeto);
}

namespace {

// Every line a pair of state j and symbol k matches, in drawing order, with
// the line's symbol and targets.
template <typename Visit>
void for_each_match(const std::vector<Texto>& estados, const std::vector<Texto>& alfabeto,
                    const LineGroups& groups, Visit visit) {
  if (groups.lines.empty()) return;
  const std::span<const int> targets(groups.targets);
  auto visit_line = [&](int j, int k, std::size_t i) {
    const LineGroups::Line& line = groups.lines[i];
    const std::size_t begin = i == 0 ? 0 : groups.lines[i - 1].targets_end;
    visit(j, k, line.symbol, targets.subspan(begin, line.targets_end - begin));
  };
  if (groups.in_pair_order) {
    for (std::size_t i = 0; i < groups.lines.size(); ++i) {
      visit_line(groups.lines[i].j, groups.lines[i].k, i);
    }
    return;
  }
  Texto key;  // source + "," + symbol, in one buffer for every pair
  for (std::size_t j = 1; j <= estados.size(); ++j)
    for (std::size_t k = 1; k <= alfabeto.size(); ++k) {
      const auto group = groups.by_key.find(join_key(estados[j - 1], alfabeto[k - 1], key));
      if (group == groups.by_key.end()) continue;
      for (std::size_t i : group->second) visit_line(static_cast<int>(j), static_cast<int>(k), i);
    }
}

// A build's clones: the start arrow, three for each state, two for each
// arrow (its picture and its label).
std::size_t clones_of(std::size_t states, std::size_t arrows) {
  return 1 + 3 * states + 2 * arrows;
}

std::size_t clones(const std::vector<Texto>& estados, const std::vector<Texto>& alfabeto,
                   const LineGroups& groups) {
  // In pair order every line is matched once, with all its targets.
  if (groups.in_pair_order) return clones_of(estados.size(), groups.targets.size());
  std::size_t arrows = 0;
  for_each_match(estados, alfabeto, groups,
                 [&](int, int, std::u32string_view, std::span<const int> targets) {
                   arrows += targets.size();
                 });
  return clones_of(estados.size(), arrows);
}

Failure too_many_controls(const std::string& diagram, const std::string& controls) {
  return Failure{"El diagrama del " + diagram + " tendría " + controls +
                     " figuras y rótulos (tres por estado, dos por cada flecha), más de los " +
                     std::to_string(kMaxControls) + " que puede dibujar el programa; no se dibuja.",
                 /*ends_program=*/false};
}

// In order of cost: the row alone, then the pairs to match (a row within
// the budget can still meet an alphabet of thousands), then every arrow.
std::optional<Failure> too_large(const std::string& diagram, const std::vector<Texto>& estados,
                                 const std::vector<Texto>& alfabeto, const LineGroups& groups) {
  const std::size_t row = 1 + 3 * estados.size();
  if (row > kMaxControls) return too_many_controls(diagram, "al menos " + std::to_string(row));
  if (!groups.lines.empty() && estados.size() * alfabeto.size() > kMaxPairs) {
    return Failure{"El diagrama del " + diagram + " compararía " +
                       std::to_string(estados.size() * alfabeto.size()) +
                       " pares de estado y símbolo (" + std::to_string(estados.size()) +
                       " estados por " + std::to_string(alfabeto.size()) +
                       " símbolos) con sus transiciones, más de los " + std::to_string(kMaxPairs) +
                       " que recorre el programa; no se dibuja.",
                   /*ends_program=*/false};
  }
  const std::size_t controls = clones(estados, alfabeto, groups);
  if (controls > kMaxControls) return too_many_controls(diagram, std::to_string(controls));
  return std::nullopt;
}

// The clones of a build as far as they are known before its arrows are
// matched: all of them for lines in pair order, else the row.
std::size_t known_clones(std::size_t states, const LineGroups& groups) {
  return clones_of(states, groups.in_pair_order ? groups.targets.size() : 0);
}

float twips(double exact) {
  return static_cast<float>(exact);
}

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
    const auto [circle, name] = diagram.state(static_cast<int>(i), es_final(nfa, estados[i - 1]));
    window.set_caption(name, estados[i - 1]);
    circle.tooltip = estados[i - 1];
  }
  diagram.transitions(estados, nfa.alfabeto, groups);
  return window;
}

Window crear_afd(const NfaData& nfa, const DfaData& dfa, const LineGroups& groups,
                 MeasureText measure) {
  Window window = ventana_afd(std::move(measure));
  const std::vector<Texto>& estados = dfa.estados_afd;
  window.reserve(known_clones(estados.size(), groups));
  Diagram diagram(window, Twin::kAfd, estados.size());
  diagram.start_arrow();
  Control& referencia = window.at("Referencia");
  // "     " + short name + "=" + state for each state: written into room
  // made at once, since it runs to hundreds of thousands of characters; the
  // last short name is the longest.
  Texto legend = referencia.caption;
  std::size_t legend_room = legend.size();
  const std::size_t longest_name = short_name(estados.size()).size();
  for (const Texto& estado : estados) legend_room += 5 + longest_name + 1 + estado.size();
  legend.reserve(legend_room);
  Texto tooltip;  // one buffer for every state's
  for (std::size_t i = 1; i <= estados.size(); ++i) {
    const Texto& estado = estados[i - 1];
    const auto [circle, name] = diagram.state(static_cast<int>(i), es_final_afd(nfa, estado));
    window.set_caption(name, short_name(i));
    legend.append(U"     ").append(name.caption).append(1, U'=').append(estado);
    // Which set a short name stands for, where the legend is cut off.
    circle.tooltip = tooltip.assign(name.caption).append(U" = ").append(estado);
  }
  // The legend grows by one entry per state; nothing reads its size in
  // between, so it is measured once, complete.
  window.set_caption(referencia, std::move(legend));
  diagram.transitions(estados, nfa.alfabeto, groups);
  return window;
}

}  // namespace velmor::diagram

namespace velmor::diagram {

std::size_t controles_afnd(const NfaData& nfa) {
  return clones(nfa.estados_afnd, nfa.alfabeto, group_afnd(nfa));
}

std::size_t controles_afd(const NfaData& nfa, const DfaData& dfa) {
  return clones(dfa.estados_afd, nfa.alfabeto, group_afd(nfa, dfa));
}

std::optional<Failure> too_large_afnd(const NfaData& nfa, const LineGroups& groups) {
  return too_large("AFND", nfa.estados_afnd, nfa.alfabeto, groups);
}

std::optional<Failure> too_large_afd(const NfaData& nfa, const DfaData& dfa,
                                     const LineGroups& groups) {
  return too_large("AFD", dfa.estados_afd, nfa.alfabeto, groups);
}

Window crear_afnd(const NfaData& nfa, MeasureText measure) {
  return crear_afnd(nfa, group_afnd(nfa), std::move(measure));
}

Window crear_afd(const NfaData& nfa, const DfaData& dfa, MeasureText measure) {
  return crear_afd(nfa, dfa, group_afd(nfa, dfa), std::move(measure));
}

std::optional<Failure> too_large_afnd(const NfaData& nfa) {
  return too_large_afnd(nfa, group_afnd(nfa));
}

std::optional<Failure> too_large_afd(const NfaData& nfa, const DfaData& dfa) {
  return too_large_afd(nfa, dfa, group_afd(nfa, dfa));
}

}  // namespace velmor::diagram

namespace velmor::diagram {
namespace {

std::vector<DrawnArrow> arrows(const std::vector<Texto>& estados,
                               const std::vector<Texto>& alfabeto, const LineGroups& groups) {
  std::vector<DrawnArrow> out;
  for_each_match(estados, alfabeto, groups,
                 [&](int j, int k, std::u32string_view symbol, std::span<const int> targets) {
                   for (int t : targets) out.push_back({j, k, t, Texto(symbol)});
                 });
  return out;
}

}  // namespace

std::vector<DrawnArrow> flechas_afnd(const NfaData& nfa) {
  return arrows(nfa.estados_afnd, nfa.alfabeto, group_afnd(nfa));
}

std::vector<DrawnArrow> flechas_afd(const NfaData& nfa, const DfaData& dfa) {
  return arrows(dfa.estados_afd, nfa.alfabeto, group_afd(nfa, dfa));
}

}  // namespace velmor::diagram
