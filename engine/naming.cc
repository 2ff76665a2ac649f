// The order of a set's names under the textbooks' construction, and a state
// list rewritten in it.
#include "engine/naming.h"

#include <algorithm>
#include <tuple>
#include <vector>

#include "engine/finality.h"

namespace velmor {

SetOrder::SetOrder(const NfaData& nfa) {
  for (const Texto& estado : nfa.estados_afnd) {
    // Names of another length are left out, since a rank's key is made of exactly two characters.
    if (estado.size() == 2) add(estado);
  }
  for_each_name(nfa.estado_inicial, [&](std::u32string_view name) { add(name); });
  for (const Texto& t : nfa.transiciones_afnd) {
    // The head's name is added before its targets, and even when the line is too short for a list.
    if (t.size() >= 4) add(std::u32string_view(t).substr(2, 2));
    if (t.size() >= 10) {
      for_each_name(std::u32string_view(t).substr(9, t.size() - 10),
                    [&](std::u32string_view name) { add(name); });
    }
  }
}

void SetOrder::add(std::u32string_view name) {
  // A name seen again keeps its first rank. The size is read before the insertion, so ranks run 0,
  // 1, 2 without gaps.
  rank_.try_emplace(name_key(name[0], name[1]), static_cast<std::uint32_t>(rank_.size()));
}

std::uint32_t SetOrder::rank(std::u32string_view name) const {
  const auto found = rank_.find(name_key(name[0], name[1]));
  // The largest 32-bit value sorts after every rank given out.
  return found == rank_.end() ? kNeverWritten : found->second;
}

bool SetOrder::before(std::u32string_view a, std::u32string_view b) const {
  // Two different names tie on rank only when neither was written; their characters then decide,
  // so the order stays total.
  return std::make_tuple(rank(a), a) < std::make_tuple(rank(b), b);
}

void SetOrder::arrange(Texto& list) const {
  const std::size_t n = (list.size() + 1) / 3;
  if (n < 2) return;
  std::vector<std::u32string_view> names;
  names.reserve(n);
  for_each_name(list, [&](std::u32string_view name) { names.push_back(name); });
  // With q1 ranked 0 and q2 ranked 1, the list q2,q1 is arranged as q1,q2.
  std::stable_sort(names.begin(), names.end(),
                   [&](std::u32string_view a, std::u32string_view b) { return before(a, b); });
  Texto arranged;
  arranged.reserve(list.size());
  for (const std::u32string_view name : names) {
    if (!arranged.empty()) arranged.push_back(U',');
    arranged.append(name);
  }
  // What follows the last whole name, name n at 3n - 2 (from 1).
  arranged.append(std::u32string_view(list).substr(3 * n - 1));
  // Replaced only at the end, because the sorted names are views into the old text.
  list = std::move(arranged);
}

}  // namespace velmor
