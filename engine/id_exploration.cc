// The exploration on name ids: sets interned as they are reached, each moved
// once on every symbol in the order of its id, which is its group's.
#include "engine/id_exploration.h"

#include "engine/failures.h"
#include "engine/finality.h"

namespace velmor {

template <typename NameId>
Result<IdWorkList<NameId>> explore_by_ids(const NfaData& nfa, std::size_t max_lines,
                                          Naming naming) {
  IdWorkList<NameId> list(nfa, naming);
  IdMoves<NameId>& moves = list.moves_;

  // By name id: which distinct final name it is, if any.
  std::vector<std::uint32_t> final_of(moves.names());
  for (std::size_t id = 0; id < moves.names(); ++id) {
    final_of[id] = list.finals_.of(list.name(static_cast<NameId>(id)));
  }
  // What a new set adds to "F={...}": a set holds each name once.
  auto intern = [&](std::span<const NameId> set) {
    const auto [id, added] = list.sets_.intern(set);
    if (added) {
      for (const NameId name : set) {
        if (final_of[name] != FinalStates::kNotFinal) list.finals_.add(final_of[name], id);
      }
    }
    return id;
  };

  const NameId initial[] = {moves.initial()};
  intern(initial);
  // Each set moved on every symbol in turn, in the order of its id.
  const std::size_t n = moves.symbols();
  for (typename IdWorkList<NameId>::SetId g = 0; g < list.sets_.size(); ++g) {
    if (list.size() + n > max_lines) return too_many_lines_failure(max_lines);
    for (std::size_t k = 0; k < n; ++k)
      list.targets_.push_back(intern(moves.move(list.sets_[g], k)));
  }
  list.sets_.close();
  return list;
}

template Result<IdWorkList<std::uint8_t>> explore_by_ids(const NfaData&, std::size_t, Naming);
template Result<IdWorkList<std::uint16_t>> explore_by_ids(const NfaData&, std::size_t, Naming);

}  // namespace velmor
