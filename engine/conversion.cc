// The whole conversion, in the order the listing depends on:
//
//   1. seed and explore: the work list of Buscar_Transiciones, group by group;
//   2. each group becomes a DFA state "{" + source + "}", in group order;
//   3. F lists, for each final NFA state in the order given, every DFA state
//      whose name contains it as text, in DFA-state order (a state holding
//      two final NFA states is listed twice);
//   4. each work line source,x=target becomes d({source},x)={target}.
//
// The listing is the alphabet record, "S={...}", "So={{q0}}", "F={...}" and
// the DFA transition lines in work-list order.
#include "engine/conversion.h"

#include <string_view>

#include "engine/exploration.h"
#include "engine/moves.h"

namespace velmor {
namespace {

Texto joined(std::u32string_view lead_in, const std::vector<const Texto*>& names) {
  std::size_t size = lead_in.size() + 1 + names.size();
  for (const Texto* name : names) size += name->size();
  Texto out;
  out.reserve(size);
  out.append(lead_in);
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (i > 0) out.push_back(U',');
    out.append(*names[i]);
  }
  out.push_back(U'}');
  return out;
}

// source,x=target becomes d({source},x)={target} in the same text, which has
// the room for it. p is the 1-based position of the first "=".
void make_dfa_line(WorkLine& line) {
  Texto& t = line.texto;
  const std::size_t m = t.size();
  const std::size_t p = line.igual;
  t.resize(m + 7);
  char32_t* c = t.data();
  Texto::traits_type::move(c + p + 6, c + p, m - p);  // target
  c[m + 6] = U'}';
  Texto::traits_type::copy(c + p + 3, U")={", 3);
  Texto::traits_type::move(c + p + 1, c + p - 3, 2);  // ",x"
  c[p] = U'}';
  Texto::traits_type::move(c + 3, c, p - 3);  // source
  Texto::traits_type::copy(c, U"d({", 3);
}

}  // namespace

Result<DfaData> convert(const NfaData& nfa) {
  return convert(nfa, kMaxWorkLines);
}

Result<DfaData> convert(const NfaData& nfa, std::size_t max_work_lines) {
  const MoveTable tabla(nfa.transiciones_afnd);
  Result<std::vector<WorkLine>> explored =
      Buscar_Transiciones(tabla, nfa.alfabeto, nfa.estado_inicial, max_work_lines);
  if (!explored) return explored.failure();
  std::vector<WorkLine>& lines = explored.value();
  const std::size_t n = nfa.alfabeto.size();
  const std::size_t groups = n == 0 ? 0 : lines.size() / n;

  DfaData dfa;
  dfa.transiciones_afd.reserve(lines.size());
  dfa.estados_afd.reserve(groups);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    make_dfa_line(lines[i]);
    // A group's first line begins d({source}: the DFA state's name.
    if (i % n == 0) dfa.estados_afd.push_back(lines[i].texto.substr(2, lines[i].igual - 1));
    dfa.transiciones_afd.push_back(std::move(lines[i].texto));
  }

  std::vector<const Texto*> all;
  all.reserve(groups);
  for (const Texto& name : dfa.estados_afd) all.push_back(&name);
  std::vector<const Texto*> finals;
  for (const Texto& final_state : nfa.finales) {
    for (const Texto& name : dfa.estados_afd) {
      if (find(name, final_state, 1) != 0) finals.push_back(&name);
    }
  }

  dfa.inicial_afd = U"So={{" + nfa.estado_inicial + U"}}";
  dfa.listado.reserve(4 + lines.size());
  dfa.listado.push_back(nfa.lineas_afnd.empty() ? Texto() : nfa.lineas_afnd.front());
  dfa.listado.push_back(joined(U"S={", all));
  dfa.listado.push_back(dfa.inicial_afd);
  dfa.listado.push_back(joined(U"F={", finals));
  dfa.listado.insert(dfa.listado.end(), dfa.transiciones_afd.begin(), dfa.transiciones_afd.end());
  return dfa;
}

}  // namespace velmor
