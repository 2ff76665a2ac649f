#include "engine/moves.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/failures.h"

namespace velmor {
namespace {

// The names already kept while a list is cleaned of repeats. Short lists
// are searched in place; longer ones (moves of large sets gather hundreds of
// names) use a table that lives from one list to the next: each list has
// its own stamp, so the table is never cleared and the cleaning stays linear.
class NameSet {
 public:
  explicit NameSet(std::size_t names) {
    if (names <= kSmall) return;
    Table& table = shared();
    std::size_t size = 64;
    while (size < 2 * names) size *= 2;
    if (table.slots.size() < size) {
      table.slots.assign(size, Slot{0, 0});
      table.stamp = 0;
    }
    if (++table.stamp == 0) {
      std::fill(table.slots.begin(), table.slots.end(), Slot{0, 0});
      table.stamp = 1;
    }
    table_ = &table;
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
    const std::size_t mask = table_->slots.size() - 1;
    for (std::size_t slot = ((key * 0x9E3779B97F4A7C15ull) >> 40) & mask;;
         slot = (slot + 1) & mask) {
      Slot& s = table_->slots[slot];
      if (s.stamp != table_->stamp) {
        s = Slot{key, table_->stamp};
        return true;
      }
      if (s.key == key) return false;
    }
  }

 private:
  static constexpr std::size_t kSmall = 8;
  struct Slot {
    std::uint64_t key;
    std::uint32_t stamp;  // the slot is taken only when it holds the current stamp
  };
  struct Table {
    std::vector<Slot> slots;
    std::uint32_t stamp = 0;
  };
  static Table& shared() {
    thread_local Table table;
    return table;
  }

  std::array<std::uint64_t, kSmall> small_;
  std::size_t small_count_ = 0;
  Table* table_ = nullptr;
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
  // Every line of a name, and again every line of a name and a symbol
  // character, each run in file order (a stable sort on the head).
  std::vector<std::pair<Run, std::uint32_t>> by_name;
  std::vector<std::pair<Run, std::uint32_t>> by_head;
  for (std::uint32_t j = 0; j < transiciones_afnd.size(); ++j) {
    const Texto& t = transiciones_afnd[j];
    if (t.size() < 5 || t[4] != U',') continue;
    const std::uint64_t name = name_key(t[2], t[3]);
    by_name.push_back({Run{name, 0, 0, 0}, j});
    if (t.size() >= 6) by_head.push_back({Run{name, (std::uint64_t{1} << 32) | t[5], 0, 0}, j});
  }
  std::size_t size = 16;
  while (size < 2 * (by_name.size() + by_head.size())) size *= 2;
  runs_.assign(size, Run{0, 0, 0, 0});
  mask_ = size - 1;
  candidates_.reserve(by_name.size() + by_head.size());
  add_runs(transiciones_afnd, by_name);
  add_runs(transiciones_afnd, by_head);
  if (id_names_.size() <= kMaskedIds) {
    for (Ids& line : ids_) {
      for (std::uint32_t k = line.ids_begin; k < line.ids_end; ++k) {
        line.mask |= std::uint64_t{1} << name_ids_[k];
      }
    }
    for (const auto& [c0, c1] : id_names_) id_pieces_.push_back({U',', c0, c1, 0});
    // The unused places of HeadMoves::first read piece 0 (and write nothing).
    if (id_pieces_.empty()) id_pieces_.push_back({U',', 0, 0, 0});
    // The heads of two ASCII characters, for the move by heads.
    head_of_.assign(128 * 128, 0);
    for (const auto& [run, line] : by_name) {
      const char32_t c0 = static_cast<char32_t>(run.name >> 32);
      const char32_t c1 = static_cast<char32_t>(run.name);
      if (c0 >= 128 || c1 >= 128 || head_of_[128 * c0 + c1] != 0) continue;
      head_names_.push_back(run.name);
      head_of_[128 * c0 + c1] = static_cast<std::uint16_t>(head_names_.size());
    }
  }
}

void MoveTable::add_runs(const std::vector<Texto>& lines,
                         std::vector<std::pair<Run, std::uint32_t>>& heads) {
  std::stable_sort(heads.begin(), heads.end(), [](const auto& a, const auto& b) {
    return std::tie(a.first.name, a.first.symbol) < std::tie(b.first.name, b.first.symbol);
  });
  std::unordered_map<std::uint64_t, std::uint32_t> ids;  // name key to name id
  for (std::uint32_t id = 0; id < id_names_.size(); ++id) {
    ids.emplace(name_key(id_names_[id][0], id_names_[id][1]), id);
  }
  for (std::size_t h = 0; h < heads.size(); ++h) {
    const Texto& t = lines[heads[h].second];
    const bool too_short = t.size() < 10;
    const std::u32string_view list =
        too_short ? std::u32string_view() : std::u32string_view(t).substr(9, t.size() - 10);
    candidates_.push_back(Candidate{std::u32string_view(t).substr(5), list, &t, too_short});
    Ids line_ids{0, 0, 0};
    if (is_name_list(list)) {
      line_ids.ids_begin = static_cast<std::uint32_t>(name_ids_.size());
      for (std::size_t at = 0; at < list.size(); at += 3) {
        const auto [known, added] = ids.try_emplace(name_key(list[at], list[at + 1]),
                                                    static_cast<std::uint32_t>(id_names_.size()));
        if (added) id_names_.push_back({list[at], list[at + 1]});
        name_ids_.push_back(known->second);
      }
      line_ids.ids_end = static_cast<std::uint32_t>(name_ids_.size());
    }
    ids_.push_back(line_ids);

    const Run& head = heads[h].first;
    const bool last_of_run = h + 1 == heads.size() || heads[h + 1].first.name != head.name ||
                             heads[h + 1].first.symbol != head.symbol;
    if (!last_of_run) continue;
    std::size_t begin = h;
    while (begin > 0 && heads[begin - 1].first.name == head.name &&
           heads[begin - 1].first.symbol == head.symbol) {
      --begin;
    }
    const std::uint32_t end = static_cast<std::uint32_t>(candidates_.size());
    std::size_t slot = slot_of(head.name ^ head.symbol, mask_);
    while (runs_[slot].end != 0) slot = (slot + 1) & mask_;
    runs_[slot] =
        Run{head.name, head.symbol, static_cast<std::uint32_t>(end - (h + 1 - begin)), end};
  }
}

const MoveTable::Run* MoveTable::lookup(std::uint64_t name, std::uint64_t symbol) const {
  for (std::size_t slot = slot_of(name ^ symbol, mask_);; slot = (slot + 1) & mask_) {
    const Run& run = runs_[slot];
    if (run.end == 0) return nullptr;
    if (run.name == name && run.symbol == symbol) return &run;
  }
}

char32_t* MoveTable::Target::room(std::size_t n) {
  if (size_ + n > chars_.size()) chars_.resize(std::max(2 * chars_.size(), size_ + n + 64));
  return chars_.data() + size_;
}

void MoveTable::Target::append(std::u32string_view text) {
  std::copy(text.begin(), text.end(), room(text.size()));
  size_ += text.size();
}

Result<Texto> MoveTable::Transicion(const Texto& Estados, const Texto& Letra) const {
  const std::vector<Texto> alfabeto{Letra};
  Scratch scratch;
  if (std::optional<Failure> failed = targets(Estados, alfabeto, scratch)) return *failed;
  return Estados + U"," + Letra + U"=" + Texto(scratch.targets.front().view());
}

const std::vector<std::uint32_t>* MoveTable::ascii_runs(std::size_t k, const Texto& letra,
                                                        Scratch& scratch) const {
  if (letra.size() != 1 || k >= kTabledSymbols) return nullptr;
  if (scratch.ascii_runs.size() <= k) scratch.ascii_runs.resize(k + 1);
  std::vector<std::uint32_t>& table = scratch.ascii_runs[k];
  if (table.empty()) {
    table.assign(128 * 128, kNoRun);
    const std::uint64_t symbol = (std::uint64_t{1} << 32) | letra[0];
    for (std::uint32_t at = 0; at < runs_.size(); ++at) {
      const Run& run = runs_[at];
      const char32_t c0 = static_cast<char32_t>(run.name >> 32);
      const char32_t c1 = static_cast<char32_t>(run.name);
      if (run.end != 0 && run.symbol == symbol && c0 < 128 && c1 < 128) table[128 * c0 + c1] = at;
    }
  }
  return &table;
}

std::optional<Failure> MoveTable::targets(std::u32string_view Estados,
                                          const std::vector<Texto>& alfabeto,
                                          Scratch& scratch) const {
  std::vector<Target>& targets = scratch.targets;
  if (targets.size() < alfabeto.size()) targets.resize(alfabeto.size());
  if (move_by_heads(Estados, alfabeto, scratch)) return std::nullopt;
  if (scratch.taken.size() < id_names_.size()) scratch.taken.resize(id_names_.size());
  for (std::size_t k = 0; k < alfabeto.size(); ++k) {
    Target& target = targets[k];
    const Texto* failed_line = nullptr;
    if (!move_by_ids(Estados, alfabeto[k], ascii_runs(k, alfabeto[k], scratch), target, scratch,
                     failed_line)) {
      move_by_text(Estados, alfabeto[k], target, failed_line);
    }
    if (failed_line != nullptr) return short_line_failure(*failed_line);
    if (target.empty()) target.push_back(kVacio);
  }
  return std::nullopt;
}

// When every list the move takes is well formed, the lists joined by commas
// are one well-formed list, and removing its repeats by position keeps the
// first of each name: so each name goes in once, as its id is first met.
// False, with nothing decided, when some list is not well formed.
bool MoveTable::move_by_ids(std::u32string_view Estados, const Texto& letra,
                            const std::vector<std::uint32_t>* tabled, Target& target,
                            Scratch& scratch, const Texto*& failed_line) const {
  target.clear();
  if (++scratch.stamp == 0) {
    std::fill(scratch.taken.begin(), scratch.taken.end(), 0);
    scratch.stamp = 1;
  }
  const std::uint32_t stamp = scratch.stamp;
  std::uint32_t* const taken = scratch.taken.data();
  const bool masked = id_names_.size() <= kMaskedIds;
  std::uint64_t taken_mask = 0;
  const bool one_character = letra.size() == 1;
  const std::uint64_t symbol = one_character ? (std::uint64_t{1} << 32) | letra[0] : 0;
  const std::uint32_t* const ascii = tabled == nullptr ? nullptr : tabled->data();
  const std::size_t n = (Estados.size() + 1) / 3;
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c0 = Estados[3 * i];
    const char32_t c1 = Estados[3 * i + 1];
    std::uint32_t begin;
    std::uint32_t end;
    if (ascii != nullptr && c0 < 128 && c1 < 128) {
      const std::uint32_t at = ascii[128 * c0 + c1];
      if (at == kNoRun) continue;
      begin = runs_[at].begin;
      end = runs_[at].end;
    } else {
      const Run* run = lookup(name_key(c0, c1), symbol);
      if (run == nullptr) continue;
      begin = run->begin;
      end = run->end;
    }
    for (std::uint32_t c = begin; c < end; ++c) {
      if (!one_character && !candidates_[c].after_comma.starts_with(letra)) continue;
      const Ids& line = ids_[c];
      if (line.ids_begin == line.ids_end) {
        const Candidate& other = candidates_[c];
        if (other.too_short) {
          failed_line = other.line;
          return true;
        }
        if (other.list.empty()) continue;
        return false;  // not well formed
      }
      if (masked) {
        const std::uint64_t fresh = line.mask & ~taken_mask;
        taken_mask |= line.mask;
        if (fresh == 0) continue;
      }
      // Each name goes in as ",xy"; the cursor moves on only past a new one,
      // and the first comma goes at the end.
      char32_t* out = target.room(3 * (line.ids_end - line.ids_begin));
      for (std::uint32_t k = line.ids_begin; k < line.ids_end; ++k) {
        const std::uint32_t id = name_ids_[k];
        const bool fresh = taken[id] != stamp;
        taken[id] = stamp;
        out[0] = U',';
        out[1] = id_names_[id][0];
        out[2] = id_names_[id][1];
        out += 3 * fresh;
      }
      target.end_at(out);
    }
  }
  if (!target.empty()) {
    std::copy(target.data() + 1, target.data() + target.size(), target.data());
    target.end_at(target.data() + target.size() - 1);
  }
  return true;
}

const MoveTable::SymbolMoves& MoveTable::symbol_moves(std::size_t k, const Texto& letra,
                                                      Scratch& scratch) const {
  if (scratch.symbol_moves.size() <= k) scratch.symbol_moves.resize(k + 1);
  SymbolMoves& moves = scratch.symbol_moves[k];
  if (!moves.by_head.empty()) return moves;
  moves.by_head.assign(1 + head_names_.size(), HeadMoves{0, 0, 0, true, {}});
  const std::uint64_t symbol = (std::uint64_t{1} << 32) | letra[0];
  for (std::size_t h = 0; h < head_names_.size(); ++h) {
    const Run* run = lookup(head_names_[h], symbol);
    if (run == nullptr) continue;
    HeadMoves& head = moves.by_head[h + 1];
    head.begin = static_cast<std::uint32_t>(moves.flat.size());
    for (std::uint32_t c = run->begin; c < run->end; ++c) {
      const Ids& line = ids_[c];
      if (line.ids_begin == line.ids_end) {
        // An empty list is no move; a short or malformed one is the
        // general path's to read.
        if (candidates_[c].too_short || !candidates_[c].list.empty()) head.plain = false;
        continue;
      }
      // Only a name's first place among the head's lines can bring it in.
      for (std::uint32_t i = line.ids_begin; i < line.ids_end; ++i) {
        const std::uint64_t bit = std::uint64_t{1} << name_ids_[i];
        if ((head.mask & bit) == 0) moves.flat.push_back(static_cast<std::uint8_t>(name_ids_[i]));
        head.mask |= bit;
      }
    }
    head.count = static_cast<std::uint16_t>(moves.flat.size() - head.begin);
    for (std::size_t j = 0; j < head.count && j < HeadMoves::kFirst; ++j) {
      head.first[j] = moves.flat[head.begin + j];
    }
  }
  return moves;
}

// The common case in a few operations per name: an NFA of at most 64 names,
// one-character symbols, a set whose names are ASCII, and heads whose lines
// are all well formed. The set's names are looked up once for all symbols,
// each head's lines come as one run of distinct ids, and the names taken
// are the bits of one word: the names a head brings are its bits not taken
// before it. The names go in as by move_by_ids: each once, as first met.
// False, with nothing decided, when the general path must read the move.
bool MoveTable::move_by_heads(std::u32string_view Estados, const std::vector<Texto>& alfabeto,
                              Scratch& scratch) const {
  if (head_of_.empty()) return false;
  for (const Texto& letra : alfabeto) {
    if (letra.size() != 1) return false;
  }
  std::vector<std::uint16_t>& heads = scratch.heads;
  heads.clear();
  const std::size_t n = (Estados.size() + 1) / 3;
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c0 = Estados[3 * i];
    const char32_t c1 = Estados[3 * i + 1];
    if (c0 >= 128 || c1 >= 128) return false;
    heads.push_back(head_of_[128 * c0 + c1]);
  }
  for (std::size_t k = 0; k < alfabeto.size(); ++k) {
    const SymbolMoves& moves = symbol_moves(k, alfabeto[k], scratch);
    const HeadMoves* const by_head = moves.by_head.data();
    const std::uint8_t* const flat = moves.flat.data();
    Target& target = scratch.targets[k];
    target.clear();
    // At most 64 names go in, three characters each, and the last name
    // written may be one already taken.
    char32_t* const begin = target.room(3 * kMaskedIds + 4);
    char32_t* out = begin;
    const std::array<char32_t, 4>* const pieces = id_pieces_.data();
    std::uint64_t taken = 0;
    for (const std::uint16_t h : heads) {
      const HeadMoves& head = by_head[h];
      if (!head.plain) return false;
      const std::uint64_t fresh = head.mask & ~taken;
      taken |= head.mask;
      if (head.count <= HeadMoves::kFirst) {
        // A few names, written without a branch: whether a name stays
        // depends on the names taken before, which no predictor knows.
        for (std::uint32_t j = 0; j < HeadMoves::kFirst; ++j) {
          const std::uint32_t id = head.first[j];
          std::memcpy(out, &pieces[id], sizeof pieces[id]);
          out += 3 * (((fresh >> id) & 1) & (j < head.count));
        }
        continue;
      }
      const std::uint8_t* const ids = flat + head.begin;
      for (std::uint32_t j = 0; j < head.count; ++j) {
        const std::uint32_t id = ids[j];
        std::memcpy(out, &pieces[id], sizeof pieces[id]);
        out += 3 * ((fresh >> id) & 1);
      }
    }
    if (out == begin) {
      target.push_back(kVacio);
    } else {
      std::copy(begin + 1, out, begin);
      target.end_at(out - 1);
    }
  }
  return true;
}

// Any lists: joined by commas as they come, then cleaned by position.
void MoveTable::move_by_text(std::u32string_view Estados, const Texto& letra, Target& target,
                             const Texto*& failed_line) const {
  target.clear();
  const bool one_character = letra.size() == 1;
  const std::uint64_t symbol = one_character ? (std::uint64_t{1} << 32) | letra[0] : 0;
  const std::size_t n = (Estados.size() + 1) / 3;
  for (std::size_t i = 0; i < n; ++i) {
    const Run* run = lookup(name_key(Estados[3 * i], Estados[3 * i + 1]), symbol);
    if (run == nullptr) continue;
    for (std::uint32_t c = run->begin; c < run->end; ++c) {
      const Candidate& line = candidates_[c];
      if (!one_character && !line.after_comma.starts_with(letra)) continue;
      if (line.too_short) {
        failed_line = line.line;
        return;
      }
      if (line.list.empty()) continue;
      if (!target.empty()) target.push_back(U',');
      target.append(line.list);
    }
  }
  target.end_at(target.data() + remove_repeats(target.data(), target.size()));
}

Texto Elimina_repetidos(Texto& Tran_e) {
  Tran_e.resize(remove_repeats(Tran_e.data(), Tran_e.size()));
  return Tran_e;
}

}  // namespace velmor
