// The table of a regular automaton's moves on name ids, built once from its
// transition lines, and the move kernel that reads it.
#include "engine/id_moves.h"

#include <algorithm>
#include <cstring>
#include <unordered_map>

#include "engine/regular.h"
#include "engine/text.h"

namespace velmor {

template <typename NameId>
IdMoves<NameId>::IdMoves(const NfaData& nfa) {
  std::u32string letters;
  for (const Texto& letra : nfa.alfabeto) {
    std::size_t letter = letters.find(letra[0]);
    if (letter == Texto::npos) letter = letters.size(), letters += letra[0];
    letter_of_.push_back(static_cast<std::uint32_t>(letter));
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
    if (letter == Texto::npos) continue;
    Line line{letter, id_of(t[2], t[3]), {}};
    const std::u32string_view list = std::u32string_view(t).substr(9, t.size() - 10);
    for (std::size_t at = 0; at + 1 < list.size(); at += 3) {
      line.ids.push_back(id_of(list[at], list[at + 1]));
    }
    lines.push_back(std::move(line));
  }
  const std::size_t heads = names_.size() * letters.size();
  std::vector<std::vector<NameId>> reached(heads);  // by letter * names + name
  for (const Line& line : lines) {
    std::vector<NameId>& of_head = reached[line.letter * names_.size() + line.head];
    of_head.insert(of_head.end(), line.ids.begin(), line.ids.end());
  }

  std::vector<std::size_t> listed_in(names_.size(), heads);  // by id: the last list holding it
  std::vector<std::size_t> longest(letters.size());          // by letter: its lists' ids together
  for (std::size_t letter = 0; letter < letters.size(); ++letter) {
    const std::size_t first = targets_.size();
    for (std::size_t name = 0; name < names_.size(); ++name) {
      begin_.push_back(static_cast<std::uint32_t>(targets_.size()));
      const std::size_t head = letter * names_.size() + name;
      for (const NameId id : reached[head]) {
        if (listed_in[id] != head) listed_in[id] = head, targets_.push_back(id);
      }
    }
    begin_.push_back(static_cast<std::uint32_t>(targets_.size()));
    longest[letter] = targets_.size() - first;
  }
  targets_.resize(targets_.size() + kChunk);
  for (const std::uint32_t letter : letter_of_) reached_.emplace_back(longest[letter] + kChunk);
  first_at_.resize(names_.size());
}

template <typename NameId>
std::span<const NameId> IdMoves<NameId>::move(std::span<const NameId> set, std::size_t k) {
  const std::uint32_t* const begin = begin_.data() + letter_of_[k] * (names_.size() + 1);
  const NameId* const targets = targets_.data();
  NameId* const first = reached_[k].data();

  // The lists end to end. A set holds each name once, so they fit.
  NameId* end = first;
  for (const NameId name : set) {
    const NameId* const list = targets + begin[name];
    const std::size_t count = begin[name + 1] - begin[name];
    std::size_t at = 0;
    do {
      std::memcpy(end + at, list + at, kChunk * sizeof(NameId));
      at += kChunk;
    } while (at < count);
    end += count;
  }

  // Each id kept where it first comes: walked from the back, the last
  // position written for an id is its first. Then, from the front, an id is
  // kept at the position that is its first. Neither pass reads what it
  // writes, and no branch depends on the ids.
  std::uint32_t* const first_at = first_at_.data();
  for (std::size_t at = end - first; at-- > 0;)
    first_at[first[at]] = static_cast<std::uint32_t>(at);
  NameId* kept = first;
  for (std::size_t at = 0; at < static_cast<std::size_t>(end - first); ++at) {
    const NameId id = first[at];
    *kept = id;
    kept += first_at[id] == at;
  }
  return std::span<const NameId>(first, kept);
}

template class IdMoves<std::uint8_t>;
template class IdMoves<std::uint16_t>;

}  // namespace velmor
