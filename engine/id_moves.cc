// The table of a regular automaton's moves on name ids, built once from its
// transition lines, and the move kernel that reads it.
#include "engine/id_moves.h"

#include <algorithm>
#include <unordered_map>

#include "engine/regular.h"
#include "engine/text.h"

namespace velmor {

IdMoves::IdMoves(const NfaData& nfa) {
  std::u32string letters;
  for (const Texto& letra : nfa.alfabeto) {
    std::size_t letter = letters.find(letra[0]);
    if (letter == Texto::npos) letter = letters.size(), letters += letra[0];
    letter_of_.push_back(static_cast<std::uint32_t>(letter));
  }
  letters_ = letters.size();

  std::unordered_map<std::uint64_t, NameId> ids;
  auto id_of = [&](char32_t c0, char32_t c1) {
    const auto [at, added] = ids.try_emplace(name_key(c0, c1), static_cast<NameId>(names_.size()));
    if (added) names_.push_back({c0, c1});
    return at->second;
  };
  id_of(nfa.estado_inicial[0], nfa.estado_inicial[1]);

  // The lines a move can take, by name and letter, in file order.
  std::vector<std::vector<NameId>> reached;  // by name * letters_ + letter
  for (const Texto& t : nfa.transiciones_afnd) {
    if (t.size() < 10 || t[4] != U',' || !plain_character(t[2]) || !plain_character(t[3])) continue;
    const std::size_t letter = letters.find(t[5]);
    if (letter == Texto::npos) continue;
    const NameId head = id_of(t[2], t[3]);
    const std::u32string_view list = std::u32string_view(t).substr(9, t.size() - 10);
    std::vector<NameId> ids_of_line;
    for (std::size_t at = 0; at + 1 < list.size(); at += 3) {
      ids_of_line.push_back(id_of(list[at], list[at + 1]));
    }
    if (reached.size() < names_.size() * letters_) reached.resize(names_.size() * letters_);
    std::vector<NameId>& of_head = reached[head * letters_ + letter];
    of_head.insert(of_head.end(), ids_of_line.begin(), ids_of_line.end());
  }
  reached.resize(names_.size() * letters_);

  taken_.assign(names_.size(), 0);
  // One more than every name: the move writes each id before it knows
  // whether to keep it, so once every name is kept one more is written.
  reached_.resize(names_.size() + 1);
  begin_.reserve(reached.size() + 1);
  for (const std::vector<NameId>& of_head : reached) {
    begin_.push_back(static_cast<std::uint32_t>(targets_.size()));
    ++stamp_;
    for (const NameId id : of_head) {
      if (taken_[id] != stamp_) taken_[id] = stamp_, targets_.push_back(id);
    }
  }
  begin_.push_back(static_cast<std::uint32_t>(targets_.size()));
}

std::span<const IdMoves::NameId> IdMoves::move(std::span<const NameId> set, std::size_t k) {
  if (++stamp_ == 0) {
    std::fill(taken_.begin(), taken_.end(), 0);
    stamp_ = 1;
  }
  // Whether an id is new depends on the names before it, which no branch
  // predictor knows: every id is written, and only a new one is kept.
  const std::uint32_t stamp = stamp_;
  std::uint32_t* const taken = taken_.data();
  const NameId* const targets = targets_.data();
  const std::uint32_t* const begin = begin_.data() + letter_of_[k];
  NameId* const first = reached_.data();
  NameId* out = first;
  for (const NameId name : set) {
    const std::size_t at = name * letters_;
    for (std::uint32_t t = begin[at]; t < begin[at + 1]; ++t) {
      const NameId id = targets[t];
      const bool fresh = taken[id] != stamp;
      taken[id] = stamp;
      *out = id;
      out += fresh;
    }
  }
  return std::span<const NameId>(first, out);
}

}  // namespace velmor
