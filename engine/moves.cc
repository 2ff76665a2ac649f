// The text path's move table and kernel, and the removal of repeated names.
#include "engine/moves.h"

#include <algorithm>
#include <utility>

#include "engine/failures.h"

namespace velmor {
namespace {

// No name key: name_key() of two characters, both beyond Unicode.
constexpr std::uint64_t kFree = ~std::uint64_t{0};

std::size_t slot_of(std::uint64_t key, std::size_t mask) {
  return ((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

MoveTable::MoveTable(const std::vector<Texto>& transiciones_afnd) {
  // Every line of a name, each run in file order (a stable sort on the head).
  std::vector<std::pair<std::uint64_t, std::uint32_t>> heads;
  for (std::uint32_t j = 0; j < transiciones_afnd.size(); ++j) {
    const Texto& t = transiciones_afnd[j];
    if (t.size() >= 5 && t[4] == U',') heads.push_back({name_key(t[2], t[3]), j});
  }
  std::stable_sort(heads.begin(), heads.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::size_t size = 16;
  while (size < 2 * heads.size()) size *= 2;
  runs_.assign(size, Run{0, 0, 0});
  mask_ = size - 1;
  candidates_.reserve(heads.size());
  for (std::size_t h = 0; h < heads.size(); ++h) {
    const Texto& t = transiciones_afnd[heads[h].second];
    const bool too_short = t.size() < 10;
    const std::u32string_view list =
        too_short ? std::u32string_view() : std::u32string_view(t).substr(9, t.size() - 10);
    candidates_.push_back(Candidate{std::u32string_view(t).substr(5), list, &t, too_short});
    const bool last_of_run = h + 1 == heads.size() || heads[h + 1].first != heads[h].first;
    if (!last_of_run) continue;
    std::size_t begin = h;
    while (begin > 0 && heads[begin - 1].first == heads[h].first) --begin;
    std::size_t slot = slot_of(heads[h].first, mask_);
    while (runs_[slot].end != 0) slot = (slot + 1) & mask_;
    runs_[slot] =
        Run{heads[h].first, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(h + 1)};
  }
}

const MoveTable::Run* MoveTable::lookup(std::uint64_t name) const {
  for (std::size_t slot = slot_of(name, mask_);; slot = (slot + 1) & mask_) {
    const Run& run = runs_[slot];
    if (run.end == 0) return nullptr;
    if (run.name == name) return &run;
  }
}

// The taken lists joined by commas as they come, then cleaned by position.
std::optional<Failure> MoveTable::move(std::u32string_view Estados, const Texto& Letra,
                                       Texto& target) const {
  target.clear();
  const std::size_t n = (Estados.size() + 1) / 3;
  for (std::size_t i = 0; i < n; ++i) {
    const Run* run = lookup(name_key(Estados[3 * i], Estados[3 * i + 1]));
    if (run == nullptr) continue;
    for (std::uint32_t c = run->begin; c < run->end; ++c) {
      const Candidate& line = candidates_[c];
      if (!line.after_comma.starts_with(Letra)) continue;
      if (line.too_short) return short_line_failure(*line.line);
      if (line.list.empty()) continue;
      if (!target.empty()) target.push_back(U',');
      target.append(line.list);
    }
  }
  if (target.empty()) {
    target.push_back(kVacio);
  } else {
    Elimina_repetidos(target);
  }
  return std::nullopt;
}

Texto Elimina_repetidos(Texto& Tran_e) {
  // Name i (from 0) stands at 3i and 3i + 1, the character in front of it at
  // 3i - 1; whatever follows the last name starts at 3n - 1. Names only go,
  // so the text is compacted in place.
  char32_t* const t = Tran_e.data();
  const std::size_t n = (Tran_e.size() + 1) / 3;
  if (n < 2) return Tran_e;
  // The names kept so far, by open addressing in a table at most half full.
  std::size_t size = 4;
  while (size < 2 * n) size *= 2;
  std::vector<std::uint64_t> kept(size, kFree);
  auto keep = [&](std::uint64_t key) {
    for (std::size_t slot = (key * 0x9E3779B97F4A7C15ull) >> 40 & (size - 1);;
         slot = (slot + 1) & (size - 1)) {
      if (kept[slot] == key) return false;
      if (kept[slot] == kFree) return kept[slot] = key, true;
    }
  };
  std::size_t end = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!keep(name_key(t[3 * i], t[3 * i + 1]))) continue;
    if (i > 0) t[end++] = t[3 * i - 1];
    t[end++] = t[3 * i];
    t[end++] = t[3 * i + 1];
  }
  for (std::size_t c = 3 * n - 1; c < Tran_e.size(); ++c) t[end++] = t[c];
  Tran_e.resize(end);
  return Tran_e;
}

}  // namespace velmor
