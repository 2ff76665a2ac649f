#include "engine/moves.h"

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
// are searched in place; long ones (moves of large sets gather hundreds of
// names) get an open-addressed table, so the cleaning stays linear.
class NameSet {
 public:
  explicit NameSet(std::size_t names) {
    if (names <= kSmall) return;
    std::size_t size = 64;
    while (size < 2 * names) size *= 2;
    keys_.resize(size);
    used_.resize(size);
    mask_ = size - 1;
  }

  // True when `key` was not in the set yet.
  bool insert(std::uint64_t key) {
    if (keys_.empty()) {
      for (std::size_t i = 0; i < small_count_; ++i) {
        if (small_[i] == key) return false;
      }
      small_[small_count_++] = key;
      return true;
    }
    std::size_t slot = ((key * 0x9E3779B97F4A7C15ull) >> 32) & mask_;
    while (used_[slot]) {
      if (keys_[slot] == key) return false;
      slot = (slot + 1) & mask_;
    }
    used_[slot] = 1;
    keys_[slot] = key;
    return true;
  }

 private:
  static constexpr std::size_t kSmall = 16;
  std::array<std::uint64_t, kSmall> small_;
  std::size_t small_count_ = 0;
  std::vector<std::uint64_t> keys_;
  std::vector<unsigned char> used_;
  std::size_t mask_ = 0;
};

std::size_t first_equals(std::u32string_view text) {
  const std::size_t at = text.find(U'=');
  return at == std::u32string_view::npos ? 0 : at + 1;
}

}  // namespace

MoveTable::MoveTable(const std::vector<Texto>& transiciones_afnd) : lines_(transiciones_afnd) {
  for (std::size_t j = 0; j < lines_.size(); ++j) {
    const Texto& t = lines_[j];
    if (t.size() >= 5 && t[4] == U',') {
      lines_of_name_[name_key(t[2], t[3])].push_back(static_cast<std::uint32_t>(j));
    }
  }
}

Result<Texto> MoveTable::Transicion(const Texto& Estados, const Texto& Letra) const {
  const std::vector<Texto> alfabeto{Letra};
  std::vector<WorkLine> group;
  Scratch scratch;
  if (std::optional<Failure> failed = moves(Estados, alfabeto, group, scratch)) return *failed;
  return std::move(group.front().texto);
}

std::optional<Failure> MoveTable::moves(std::u32string_view Estados,
                                        const std::vector<Texto>& alfabeto,
                                        std::vector<WorkLine>& group, Scratch& scratch) const {
  const std::size_t symbols = alfabeto.size();
  std::vector<Texto>& targets = scratch.targets;
  if (targets.size() < symbols) targets.resize(symbols);
  for (std::size_t k = 0; k < symbols; ++k) targets[k].clear();
  // A move fails at its first short line, in name and line order; the
  // first symbol whose move fails is the one reported.
  std::size_t failed_symbol = symbols;
  const Texto* failed_line = nullptr;

  const std::size_t n = (Estados.size() + 1) / 3;
  for (std::size_t i = 0; i < n; ++i) {
    const auto found = lines_of_name_.find(name_key(Estados[3 * i], Estados[3 * i + 1]));
    if (found == lines_of_name_.end()) continue;
    for (const std::uint32_t j : found->second) {
      const Texto& t = lines_[j];
      const std::u32string_view after_head = std::u32string_view(t).substr(5);
      for (std::size_t k = 0; k < symbols && k < failed_symbol; ++k) {
        // The head continues with the symbol at position 6.
        if (!after_head.starts_with(alfabeto[k])) continue;
        if (t.size() < 10) {
          failed_symbol = k;
          failed_line = &t;
          break;
        }
        const std::u32string_view list = std::u32string_view(t).substr(9, t.size() - 10);
        if (list.empty()) continue;
        if (!targets[k].empty()) targets[k].push_back(U',');
        targets[k].append(list);
      }
    }
  }
  if (failed_line != nullptr) return short_line_failure(*failed_line);

  const std::size_t in_source = first_equals(Estados);
  group.resize(symbols);
  for (std::size_t k = 0; k < symbols; ++k) {
    Texto& target = targets[k];
    if (target.empty()) target = kConjuntoVacio;
    Elimina_repetidos(target);
    const Texto& letra = alfabeto[k];
    WorkLine& line = group[k];
    line.texto.clear();
    line.texto.reserve(Estados.size() + letra.size() + target.size() + 2 + kSpare);
    line.texto.append(Estados).append(1, U',').append(letra).append(1, U'=').append(target);
    if (in_source != 0) {
      line.igual = in_source;
    } else if (const std::size_t in_symbol = first_equals(letra)) {
      line.igual = Estados.size() + 1 + in_symbol;
    } else {
      line.igual = Estados.size() + letra.size() + 2;
    }
  }
  return std::nullopt;
}

Texto Elimina_repetidos(Texto& Tran_e) {
  // Name i (from 0) stands at 3i and 3i + 1, the character in front of it at
  // 3i - 1; whatever follows the last name starts at 3n - 1. Names only go,
  // so the text is compacted in place.
  Texto& t = Tran_e;
  const std::size_t n = (t.size() + 1) / 3;
  if (n < 2) return Tran_e;

  NameSet kept(n);
  std::size_t first_repeat = 0;
  for (std::size_t i = 0; i < n; ++i) {
    if (!kept.insert(name_key(t[3 * i], t[3 * i + 1]))) {
      first_repeat = i;
      break;
    }
  }
  if (first_repeat == 0) return Tran_e;

  std::size_t end = 3 * first_repeat - 1;
  for (std::size_t i = first_repeat + 1; i < n; ++i) {
    if (kept.insert(name_key(t[3 * i], t[3 * i + 1]))) {
      t.copy(&t[end], 3, 3 * i - 1);
      end += 3;
    }
  }
  const std::size_t tail = t.size() - (3 * n - 1);
  t.copy(&t[end], tail, 3 * n - 1);
  t.resize(end + tail);
  return Tran_e;
}

}  // namespace velmor
