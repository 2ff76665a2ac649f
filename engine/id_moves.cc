// The table of a regular automaton's moves on name ids, built once from its
// transition lines, and the move kernel that reads it.
#include "engine/id_moves.h"

#include <algorithm>
#include <unordered_map>

#include "engine/regular.h"
#include "engine/symbol_index.h"
#include "engine/text.h"

namespace velmor {

template <typename NameId>
IdMoves<NameId>::IdMoves(const NfaData& nfa, Naming naming) {
  SymbolIndex letters;  // each distinct symbol at its letter
  for (const Texto& letra : nfa.alfabeto) {
    letters.add(letra[0], letters.size());
    letter_of_.push_back(static_cast<std::uint32_t>(letters.find(letra[0])));
  }

  std::unordered_map<std::uint64_t, NameId> ids;
  auto id_of = [&](char32_t c0, char32_t c1) {
    const auto [at, added] = ids.try_emplace(name_key(c0, c1), static_cast<NameId>(names_.size()));
    if (added) names_.push_back({c0, c1});
    return at->second;
  };
  id_of(nfa.estado_inicial[0], nfa.estado_inicial[1]);

  // The lines a move can take, by letter and head name, in file order.
  struct Line {
    std::size_t letter;
    NameId head;
    std::vector<NameId> ids;
  };
  std::vector<Line> lines;
  for (const Texto& t : nfa.transiciones_afnd) {
    if (t.size() < 10 || t[4] != U',' || !plain_character(t[2]) || !plain_character(t[3])) continue;
    const std::size_t letter = letters.find(t[5]);
    if (letter == SymbolIndex::kNone) continue;
    Line line{letter, id_of(t[2], t[3]), {}};
    const std::u32string_view list = std::u32string_view(t).substr(9, t.size() - 10);
    for (std::size_t at = 0; at + 1 < list.size(); at += 3) {
      line.ids.push_back(id_of(list[at], list[at + 1]));
    }
    lines.push_back(std::move(line));
  }
  // The ids given again in the one order of a set's names.
  if (naming == Naming::kAsSet) {
    const SetOrder order(nfa);
    std::vector<NameId> by_order(names_.size());
    for (std::size_t id = 0; id < names_.size(); ++id) by_order[id] = static_cast<NameId>(id);
    std::sort(by_order.begin(), by_order.end(),
              [&](NameId a, NameId b) { return order.before(name(a), name(b)); });
    std::vector<NameId> new_id(names_.size());
    std::vector<std::array<char32_t, 2>> names(names_.size());
    for (std::size_t at = 0; at < by_order.size(); ++at) {
      new_id[by_order[at]] = static_cast<NameId>(at);
      names[at] = names_[by_order[at]];
    }
    names_ = std::move(names);
    for (Line& line : lines) {
      line.head = new_id[line.head];
      for (NameId& id : line.ids) id = new_id[id];
    }
    initial_ = new_id[initial_];
    sorted_ = true;
  }
  const std::size_t heads = names_.size() * letters.size();
  std::vector<std::vector<NameId>> reached(heads);  // by letter * names + name
  for (const Line& line : lines) {
    std::vector<NameId>& of_head = reached[line.letter * names_.size() + line.head];
    of_head.insert(of_head.end(), line.ids.begin(), line.ids.end());
  }

  std::vector<std::size_t> listed_in(names_.size(), heads);  // by id: the last list holding it
  for (std::size_t letter = 0; letter < letters.size(); ++letter) {
    for (std::size_t name = 0; name < names_.size(); ++name) {
      begin_.push_back(static_cast<std::uint32_t>(targets_.size()));
      const std::size_t head = letter * names_.size() + name;
      for (const NameId id : reached[head]) {
        if (listed_in[id] != head) listed_in[id] = head, targets_.push_back(id);
      }
    }
    begin_.push_back(static_cast<std::uint32_t>(targets_.size()));
  }
  kept_in_.resize(names_.size());
}

template <typename NameId>
std::span<const NameId> IdMoves<NameId>::move(std::span<const NameId> set, std::size_t k) {
  // The lists of targets(), the letter's row of the table found once.
  const std::uint32_t* const begin = begin_.data() + letter_of_[k] * (names_.size() + 1);
  ++moves_;
  reached_.clear();
  for (const NameId name : set) {
    for (std::uint32_t at = begin[name]; at < begin[name + 1]; ++at) {
      const NameId id = targets_[at];
      if (kept_in_[id] == moves_) continue;
      kept_in_[id] = moves_;
      reached_.push_back(id);
    }
  }
  if (sorted_) std::sort(reached_.begin(), reached_.end());
  return reached_;
}

template class IdMoves<std::uint8_t>;
template class IdMoves<std::uint16_t>;

}  // namespace velmor
