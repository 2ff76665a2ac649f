// The exploration as one pass down a growing list. The plain procedure
// restarts a scan of the whole list after every new group and calls itself
// once per group; every such restart first meets the topmost line whose
// target is unexplored, so reading the list once from the top, with a flag
// per text for "explored", yields the same groups in the same order.
//
// A line is read again after its group is added: when a source holds an "="
// (or the first symbol is empty), the source read back from the new group's
// line is not the target that asked for it, the target stays unexplored and
// the plain procedure would append the same group again, until the list is
// full. So does this loop.
#include "engine/exploration.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/failures.h"

namespace velmor {
namespace {

// Four characters per step in two independent lanes, then a full
// avalanche: the table takes the low bits, which a multiply alone leaves
// poorly mixed.
std::uint64_t hash_of(std::u32string_view text) {
  std::uint64_t a = 0x9E3779B97F4A7C15ull ^ text.size();
  std::uint64_t b = 0xC2B2AE3D27D4EB4Full;
  std::size_t i = 0;
  for (; i + 4 <= text.size(); i += 4) {
    a = (a ^ (std::uint64_t{text[i]} | std::uint64_t{text[i + 1]} << 32)) * 0x100000001B3ull;
    b = (b ^ (std::uint64_t{text[i + 2]} | std::uint64_t{text[i + 3]} << 32)) * 0x100000001B3ull;
  }
  for (; i < text.size(); ++i) a = (a ^ text[i]) * 0x100000001B3ull;
  std::uint64_t h = a ^ (b * 0x9E3779B97F4A7C15ull);
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

// Sets are long and seldom hold an "=": blocks of sixteen characters are
// looked at whole, which the compiler does side by side.
std::size_t first_equals(std::u32string_view text) {
  constexpr std::size_t kBlock = 16;
  std::size_t at = 0;
  for (; at + kBlock <= text.size(); at += kBlock) {
    bool any = false;
    for (std::size_t k = 0; k < kBlock; ++k) any |= text[at + k] == U'=';
    if (any) break;
  }
  for (; at < text.size(); ++at) {
    if (text[at] == U'=') return at + 1;
  }
  return 0;
}

}  // namespace

WorkList::Parts WorkList::parts(std::size_t i) const {
  const std::size_t n = alfabeto_->size();
  const std::size_t g = i / n;
  const std::size_t k = i % n;
  return Parts{text(moved_[g]), (*alfabeto_)[k], text(reached_[i]), igual(g, k)};
}

Texto WorkList::texto(std::size_t i) const {
  const Parts p = parts(i);
  Texto line;
  line.reserve(p.source.size() + p.symbol.size() + p.target.size() + 2);
  line.append(p.source).append(1, U',').append(p.symbol).append(1, U'=').append(p.target);
  return line;
}

bool WorkList::plain(std::size_t i) const {
  const std::size_t n = alfabeto_->size();
  const std::size_t k = i % n;
  return moved_equals_[i / n] == 0 && symbol_equals_[k] == 0 && (*alfabeto_)[k].size() == 1;
}

std::size_t WorkList::igual(std::size_t g, std::size_t k) const {
  if (moved_equals_[g] != 0) return moved_equals_[g];
  const std::size_t source = texts_[moved_[g]].size();
  if (symbol_equals_[k] != 0) return source + 1 + symbol_equals_[k];
  return source + (*alfabeto_)[k].size() + 2;
}

WorkList::TextId WorkList::intern(std::u32string_view text) {
  const std::uint64_t h = hash_of(text);
  const std::size_t mask = slots_.size() - 1;
  std::size_t slot = h & mask;
  for (; slots_[slot].id_plus_1 != 0; slot = (slot + 1) & mask) {
    const TextId id = slots_[slot].id_plus_1 - 1;
    if (slots_[slot].hash == h && mismo_estado(this->text(id), text)) return id;
  }
  const TextId id = static_cast<TextId>(texts_.size());
  constexpr std::size_t kBlock = std::size_t{1} << 16;  // characters
  if (blocks_.empty() || text.size() > static_cast<std::size_t>(block_end_ - block_next_)) {
    const std::size_t size = std::max(kBlock, text.size());
    blocks_.push_back(std::make_unique_for_overwrite<char32_t[]>(size));
    block_next_ = blocks_.back().get();
    block_end_ = block_next_ + size;
  }
  char32_t* const at = block_next_;
  std::copy(text.begin(), text.end(), at);
  block_next_ += text.size();
  texts_.emplace_back(at, text.size());
  slots_[slot] = Slot{h, id + 1};
  if (2 * texts_.size() > slots_.size()) {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    const std::size_t grown = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.id_plus_1 == 0) continue;
      std::size_t to = s.hash & grown;
      while (slots_[to].id_plus_1 != 0) to = (to + 1) & grown;
      slots_[to] = s;
    }
  }
  return id;
}

class Explorer {
 public:
  Explorer(const MoveTable& tabla, const std::vector<Texto>& alfabeto, std::size_t max_lines)
      : tabla_(tabla), alfabeto_(alfabeto), max_lines_(max_lines) {
    list_.alfabeto_ = &alfabeto;
    for (const Texto& letra : alfabeto) list_.symbol_equals_.push_back(first_equals(letra));
  }

  Result<WorkList> run(const Texto& estado_inicial) {
    if (std::optional<Failure> failed = add_group(intern(estado_inicial))) return *failed;
    for (std::size_t i = 0; i < list_.size();) {
      const WorkList::TextId target = list_.targets_[i];
      if (explored_[target]) {
        ++i;
      } else if (std::optional<Failure> failed = add_group(target)) {
        return *failed;
      }
    }
    // Only a group's first line is taken apart during the exploration; the
    // others fail when the DFA lines are built from them.
    if (first_early_ != kNone) {
      return early_equals_failure(list_.texto(first_early_), list_.parts(first_early_).igual);
    }
    return std::move(list_);
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  WorkList::TextId intern(std::u32string_view text) {
    const WorkList::TextId id = list_.intern(text);
    if (id >= explored_.size()) explored_.resize(id + 1, 0);
    return id;
  }

  unsigned char& moved_before(WorkList::TextId set) {
    if (set >= moved_before_.size()) moved_before_.resize(set + 1, 0);
    return moved_before_[set];
  }

  // Appends the moves of the set `moved` on every symbol. The limit is
  // checked before anything is built, so a powerset too large for the list
  // costs no more than the list itself.
  std::optional<Failure> add_group(WorkList::TextId moved) {
    const std::size_t n = alfabeto_.size();
    if (n == 0) return std::nullopt;
    if (std::exchange(moved_before(moved), 1) && !moved_again_) moved_again_ = list_.text(moved);
    if (list_.size() + n > max_lines_) {
      return too_many_lines_failure(max_lines_, alfabeto_, moved_again_);
    }
    const std::u32string_view moved_text = list_.text(moved);
    if (std::optional<Failure> failed = tabla_.targets(moved_text, alfabeto_, scratch_)) {
      return failed;
    }
    const std::size_t g = list_.groups();
    const std::size_t first = list_.size();
    list_.moved_.push_back(moved);
    list_.moved_equals_.push_back(first_equals(moved_text));
    for (std::size_t k = 0; k < n; ++k) {
      const WorkList::TextId reached = intern(scratch_.targets[k].view());
      list_.reached_.push_back(reached);
      // Only an "=" before the move's own one moves the reading.
      const bool shifted = list_.moved_equals_[g] != 0 || list_.symbol_equals_[k] != 0;
      list_.targets_.push_back(shifted ? intern(list_.texto(first + k).substr(list_.igual(g, k)))
                                       : reached);
    }

    const std::size_t p = list_.igual(g, 0);
    if (p < 3) return early_equals_failure(list_.texto(first), p);
    WorkList::TextId source = moved;
    if (!list_.plain(first)) source = intern(list_.texto(first).substr(0, p - 3));
    list_.sources_.push_back(source);
    explored_[source] = 1;
    for (std::size_t k = 1; k < n && first_early_ == kNone; ++k) {
      if (list_.igual(g, k) < 3) first_early_ = first + k;
    }
    return std::nullopt;
  }

  const MoveTable& tabla_;
  const std::vector<Texto>& alfabeto_;
  const std::size_t max_lines_;
  WorkList list_;
  std::vector<unsigned char> explored_;      // by text id: the source of some group
  std::vector<unsigned char> moved_before_;  // by text id: the set of some group
  // The first set moved a second time: one that its group left unexplored.
  std::optional<std::u32string_view> moved_again_;
  std::size_t first_early_ = kNone;  // first line, not a group's first, with "=" before position 3
  MoveTable::Scratch scratch_;
};

Result<WorkList> Buscar_Transiciones(const MoveTable& tabla, const std::vector<Texto>& alfabeto,
                                     const Texto& estado_inicial, std::size_t max_lines) {
  return Explorer(tabla, alfabeto, max_lines).run(estado_inicial);
}

}  // namespace velmor
