#include "engine/moves.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/failures.h"

namespace velmor {
namespace {

// A state name (the two characters at a name position) as one exact key.
std::uint64_t name_key(char32_t first, char32_t second) {
  return (std::uint64_t{first} << 32) | second;
}

// The names already kept while a list is cleaned of repeats. Short lists
// are searched in place; longer ones (moves of large sets gather hundreds of
// names) get an open-addressed table, so the cleaning stays linear.
class NameSet {
 public:
  explicit NameSet(std::size_t names) {
    if (names <= kSmall) return;
    std::size_t size = 32;
    while (size < 2 * names) size *= 2;
    if (size <= kLocal) {
      table_ = local_.data();
    } else {
      heap_.resize(size);
      table_ = heap_.data();
    }
    std::fill(table_, table_ + size, kFree);
    mask_ = size - 1;
  }

  // True when `key` was not in the set yet.
  bool insert(std::uint64_t key) {
    if (table_ == nullptr) {
      for (std::size_t i = 0; i < small_count_; ++i) {
        if (small_[i] == key) return false;
      }
      small_[small_count_++] = key;
      return true;
    }
    if (key == kFree) {
      if (free_key_seen_) return false;
      return free_key_seen_ = true;
    }
    std::size_t slot = ((key * 0x9E3779B97F4A7C15ull) >> 40) & mask_;
    while (table_[slot] != kFree) {
      if (table_[slot] == key) return false;
      slot = (slot + 1) & mask_;
    }
    table_[slot] = key;
    return true;
  }

 private:
  static constexpr std::size_t kSmall = 8;
  static constexpr std::size_t kLocal = 128;
  // Marks a free slot. It is also a possible key (two U+FFFFFFFF
  // characters), kept aside in free_key_seen_.
  static constexpr std::uint64_t kFree = ~std::uint64_t{0};

  std::array<std::uint64_t, kSmall> small_;
  std::size_t small_count_ = 0;
  std::uint64_t* table_ = nullptr;
  std::array<std::uint64_t, kLocal> local_;
  std::vector<std::uint64_t> heap_;
  std::size_t mask_ = 0;
  bool free_key_seen_ = false;
};

// Elimina_repetidos on a buffer of `size` characters, in place; returns the
// new size.
std::size_t remove_repeats(char32_t* t, std::size_t size) {
  // Name i (from 0) stands at 3i and 3i + 1, the character in front of it at
  // 3i - 1; whatever follows the last name starts at 3n - 1. Names only go,
  // so the text is compacted in place.
  const std::size_t n = (size + 1) / 3;
  if (n < 2) return size;

  NameSet kept(n);
  std::size_t first_repeat = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!kept.insert(name_key(t[3 * i], t[3 * i + 1]))) {
      first_repeat = i;
      break;
    }
  }
  if (first_repeat == 0) return size;

  std::size_t end = 3 * first_repeat - 1;
  for (std::size_t i = first_repeat + 1; i < n; ++i) {
    if (kept.insert(name_key(t[3 * i], t[3 * i + 1]))) {
      t[end] = t[3 * i - 1];
      t[end + 1] = t[3 * i];
      t[end + 2] = t[3 * i + 1];
      end += 3;
    }
  }
  for (std::size_t c = 3 * n - 1; c < size; ++c) t[end++] = t[c];
  return end;
}

std::size_t slot_of(std::uint64_t key, std::size_t mask) {
  return ((key * 0x9E3779B97F4A7C15ull) >> 32) & mask;
}

}  // namespace

MoveTable::MoveTable(const std::vector<Texto>& transiciones_afnd) {
  // Lines of one name, in file order, grouped by a stable sort on the name.
  std::vector<std::pair<std::uint64_t, std::uint32_t>> heads;
  for (std::size_t j = 0; j < transiciones_afnd.size(); ++j) {
    const Texto& t = transiciones_afnd[j];
    if (t.size() >= 5 && t[4] == U',') heads.emplace_back(name_key(t[2], t[3]), j);
  }
  std::stable_sort(heads.begin(), heads.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  std::size_t size = 16;
  while (size < 2 * heads.size()) size *= 2;
  names_.assign(size, Name{0, 0, 0});
  mask_ = size - 1;
  candidates_.reserve(heads.size());
  for (std::size_t h = 0; h < heads.size(); ++h) {
    const Texto& t = transiciones_afnd[heads[h].second];
    candidates_.push_back(Candidate{std::u32string_view(t).substr(5), &t});
    if (h + 1 < heads.size() && heads[h + 1].first == heads[h].first) continue;
    std::size_t begin = h;
    while (begin > 0 && heads[begin - 1].first == heads[h].first) --begin;
    std::size_t slot = slot_of(heads[h].first, mask_);
    while (names_[slot].end != 0) slot = (slot + 1) & mask_;
    names_[slot] =
        Name{heads[h].first, static_cast<std::uint32_t>(begin), static_cast<std::uint32_t>(h + 1)};
  }
}

const MoveTable::Name* MoveTable::lookup(std::uint64_t key) const {
  for (std::size_t slot = slot_of(key, mask_);; slot = (slot + 1) & mask_) {
    const Name& name = names_[slot];
    if (name.end == 0) return nullptr;
    if (name.key == key) return &name;
  }
}

Result<Texto> MoveTable::Transicion(const Texto& Estados, const Texto& Letra) const {
  const std::vector<Texto> alfabeto{Letra};
  std::vector<Target> target;
  if (std::optional<Failure> failed = targets(Estados, alfabeto, target)) return *failed;
  return Estados + U"," + Letra + U"=" + Texto(target.front().begin(), target.front().end());
}

std::optional<Failure> MoveTable::targets(std::u32string_view Estados,
                                          const std::vector<Texto>& alfabeto,
                                          std::vector<Target>& targets) const {
  const std::size_t symbols = alfabeto.size();
  if (targets.size() < symbols) targets.resize(symbols);
  for (std::size_t k = 0; k < symbols; ++k) targets[k].clear();
  // A move fails at its first short line, in name and line order; the
  // first symbol whose move fails is the one reported.
  std::size_t failed_symbol = symbols;
  const Texto* failed_line = nullptr;

  const std::size_t n = (Estados.size() + 1) / 3;
  for (std::size_t i = 0; i < n; ++i) {
    const Name* name = lookup(name_key(Estados[3 * i], Estados[3 * i + 1]));
    if (name == nullptr) continue;
    for (std::uint32_t c = name->begin; c < name->end; ++c) {
      const std::u32string_view after_comma = candidates_[c].after_comma;
      for (std::size_t k = 0; k < symbols && k < failed_symbol; ++k) {
        // The head continues with the symbol at position 6.
        if (!after_comma.starts_with(alfabeto[k])) continue;
        // Position 10 on, less the closing character: four after the comma.
        if (after_comma.size() < 5) {
          failed_symbol = k;
          failed_line = candidates_[c].line;
          break;
        }
        const std::u32string_view list = after_comma.substr(4, after_comma.size() - 5);
        if (list.empty()) continue;
        Target& target = targets[k];
        if (!target.empty()) target.push_back(U',');
        for (const char32_t ch : list) target.push_back(ch);
      }
    }
  }
  if (failed_line != nullptr) return short_line_failure(*failed_line);

  for (std::size_t k = 0; k < symbols; ++k) {
    Target& target = targets[k];
    if (target.empty()) target.push_back(kVacio);
    target.resize(remove_repeats(target.data(), target.size()));
  }
  return std::nullopt;
}

Texto Elimina_repetidos(Texto& Tran_e) {
  Tran_e.resize(remove_repeats(Tran_e.data(), Tran_e.size()));
  return Tran_e;
}

}  // namespace velmor
