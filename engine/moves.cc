// The text path's move table and kernel, and the removal of repeated names.
#include "engine/moves.h"

#include <unordered_set>
#include <utility>

#include "engine/failures.h"

namespace velmor {

MoveTable::MoveTable(const std::vector<Texto>& transiciones_afnd, std::optional<SetOrder> order)
    : order_(std::move(order)) {
  for (const Texto& t : transiciones_afnd) {
    // The length test comes first because t[4] exists only from five characters on. A line without
    // a comma there is never indexed, so no move can take it.
    if (t.size() < 5 || t[4] != U',') continue;
    const bool too_short = t.size() < 10;
    // The list runs from position 9 up to the last character, which is dropped: d(q0,a)={q1,q2}
    // has 15 characters, so substr(9, 5) gives q1,q2.
    const std::u32string_view list =
        too_short ? std::u32string_view() : std::u32string_view(t).substr(9, t.size() - 10);
    Lines& lines = lines_of_[name_key(t[2], t[3])];
    // The index is taken before the push_back below, so it is the position this line is about to
    // get in `all`.
    if (t.size() > 5) lines.by_first[t[5]].push_back(static_cast<std::uint32_t>(lines.all.size()));
    lines.all.push_back(Candidate{std::u32string_view(t).substr(5), list, &t, too_short});
  }
}

// The taken lists joined by commas as they come, then cleaned by position.
std::optional<Failure> MoveTable::move(std::u32string_view estados, const Texto& letra,
                                       Texto& target) const {
  target.clear();
  const std::size_t n = (estados.size() + 1) / 3;
  for (std::size_t i = 0; i < n; ++i) {
    // On failure `target` keeps what earlier names added, so a caller must not read it as a set.
    if (auto failed = append_lists(estados.substr(3 * i, 2), letra, target)) return failed;
  }
  if (target.empty()) {
    target.push_back(kVacio);
  } else {
    // Repeats go first, so the order only ever arranges distinct names.
    Elimina_repetidos(target);
    if (order_) order_->arrange(target);
  }
  return std::nullopt;
}

std::optional<Failure> MoveTable::append_lists(std::u32string_view nombre, const Texto& letra,
                                               Texto& target) const {
  const auto lines = lines_of_.find(name_key(nombre[0], nombre[1]));
  if (lines == lines_of_.end()) return std::nullopt;
  const auto take = [&](const Candidate& line) -> std::optional<Failure> {
    if (!line.after_comma.starts_with(letra)) return std::nullopt;
    // Tested after the symbol, so a short line fails only the moves that would take it.
    if (line.too_short) return short_line_failure(*line.line);
    // Leaving before the comma is added keeps names at multiples of three; a stray separator would
    // shift every later one.
    if (line.list.empty()) return std::nullopt;
    if (!target.empty()) target.push_back(U',');
    target.append(line.list);
    return std::nullopt;
  };
  // Every line starts with an empty symbol, and there is no letra[0] to look up, so all the lines
  // are tried.
  if (letra.empty()) {
    for (const Candidate& line : lines->second.all) {
      if (std::optional<Failure> failed = take(line)) return failed;
    }
    return std::nullopt;
  }
  const auto starting = lines->second.by_first.find(letra[0]);
  if (starting == lines->second.by_first.end()) return std::nullopt;
  for (const std::uint32_t at : starting->second) {
    if (std::optional<Failure> failed = take(lines->second.all[at])) return failed;
  }
  return std::nullopt;
}

void MoveTable::contribution(std::u32string_view nombre, const Texto& letra, Texto& targets) const {
  targets.clear();
  // A failure may come after some lists were appended; they are dropped so that no partial
  // contribution is seen.
  if (append_lists(nombre, letra, targets)) targets.clear();
  Elimina_repetidos(targets);
}

Texto Elimina_repetidos(Texto& tran_e) {
  // Name i (from 0) stands at 3i and 3i + 1, the character in front of it at
  // 3i - 1; whatever follows the last name starts at 3n - 1. Names only go,
  // so the text is compacted in place.
  char32_t* const t = tran_e.data();
  const std::size_t n = (tran_e.size() + 1) / 3;
  if (n < 2) return tran_e;
  std::unordered_set<std::uint64_t> kept;
  kept.reserve(n);
  std::size_t end = 0;
  for (std::size_t i = 0; i < n; ++i) {
    // Skipping a copy also drops the comma before it: q1,q2,q1 becomes q1,q2.
    if (!kept.insert(name_key(t[3 * i], t[3 * i + 1])).second) continue;
    // `end` never passes the position being read, so no character is overwritten before it is
    // used. Name 0 is always kept and has nothing in front.
    if (i > 0) t[end++] = t[3 * i - 1];
    t[end++] = t[3 * i];
    t[end++] = t[3 * i + 1];
  }
  // With q1,q1,x there are two whole names; the tail from position 5 is copied and the text
  // becomes q1,x.
  for (std::size_t c = 3 * n - 1; c < tran_e.size(); ++c) t[end++] = t[c];
  tran_e.resize(end);
  return tran_e;
}

}  // namespace velmor
