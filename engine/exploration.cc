// The exploration as one pass down a growing list. The plain procedure
// restarts a scan of the whole list after every new group and calls itself
// once per group; every such restart first meets the topmost line whose
// target is unexplored, so reading the list once from the top, with the
// explored sources in a hash set, yields the same groups in the same order.
//
// A line is read again after its group is added: when a source holds an "=",
// the source taken from the new group's line is not the target that asked
// for it, the target stays unexplored and the plain procedure would append
// the same group again, until the list is full. So does this loop.
#include "engine/exploration.h"

#include <cstdint>
#include <deque>
#include <iterator>
#include <optional>
#include <string_view>
#include <utility>

#include "engine/failures.h"

namespace velmor {
namespace {

// Two characters per step, then a full avalanche: the table takes the low
// bits, which a multiply alone leaves poorly mixed.
std::uint64_t hash_of(std::u32string_view text) {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ text.size();
  std::size_t i = 0;
  for (; i + 2 <= text.size(); i += 2) {
    h = (h ^ (std::uint64_t{text[i]} | std::uint64_t{text[i + 1]} << 32)) * 0x100000001B3ull;
  }
  if (i < text.size()) h = (h ^ text[i]) * 0x100000001B3ull;
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

// The explored sources: views into the group's first lines, which never
// move. Open addressing over the views and their hashes, grown at half full.
class SourceSet {
 public:
  bool contains(std::u32string_view source) const {
    const std::uint64_t h = hash_of(source);
    for (std::size_t slot = h & mask_;; slot = (slot + 1) & mask_) {
      const Entry& e = entries_[slot];
      if (e.source.data() == nullptr) return false;
      if (e.hash == h && mismo_estado(e.source, source)) return true;
    }
  }

  void insert(std::u32string_view source) {
    if (source.data() == nullptr) source = kEmpty;
    if (contains(source)) return;
    if (2 * (size_ + 1) > entries_.size()) grow();
    place(Entry{source, hash_of(source)});
    ++size_;
  }

 private:
  struct Entry {
    std::u32string_view source;  // data() == nullptr: a free slot
    std::uint64_t hash = 0;
  };
  static constexpr std::u32string_view kEmpty = U"";

  void place(const Entry& entry) {
    std::size_t slot = entry.hash & mask_;
    while (entries_[slot].source.data() != nullptr) slot = (slot + 1) & mask_;
    entries_[slot] = entry;
  }

  void grow() {
    std::vector<Entry> old(entries_.size() * 2);
    old.swap(entries_);
    mask_ = entries_.size() - 1;
    for (const Entry& e : old) {
      if (e.source.data() != nullptr) place(e);
    }
  }

  std::vector<Entry> entries_ = std::vector<Entry>(64);
  std::size_t mask_ = 63;
  std::size_t size_ = 0;
};

class Explorer {
 public:
  Explorer(const MoveTable& tabla, const std::vector<Texto>& alfabeto, std::size_t max_lines)
      : tabla_(tabla), alfabeto_(alfabeto), max_lines_(max_lines) {}

  Result<std::vector<WorkLine>> run(const Texto& estado_inicial) {
    if (std::optional<Failure> failed = add_group(estado_inicial)) return *failed;
    for (std::size_t i = 0; i < lines_.size();) {
      const WorkLine& line = lines_[i];
      const std::u32string_view target = std::u32string_view(line.texto).substr(line.igual);
      if (explored_.contains(target)) {
        ++i;
      } else if (std::optional<Failure> failed = add_group(target)) {
        return *failed;
      }
    }
    // Only a group's first line is taken apart during the exploration; the
    // others fail when the DFA lines are built from them.
    if (first_early_ != kNone) {
      return early_equals_failure(lines_[first_early_].texto, lines_[first_early_].igual);
    }
    return std::vector<WorkLine>(std::make_move_iterator(lines_.begin()),
                                 std::make_move_iterator(lines_.end()));
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  // Appends the moves of `source` on every symbol. The limit is checked
  // before anything is built, so a powerset too large for the list costs no
  // more than the list itself.
  std::optional<Failure> add_group(std::u32string_view source) {
    const std::size_t n = alfabeto_.size();
    if (n == 0) return std::nullopt;
    if (lines_.size() + n > max_lines_) return too_many_lines_failure(max_lines_);
    if (std::optional<Failure> failed = tabla_.moves(source, alfabeto_, group_, scratch_)) {
      return failed;
    }
    const std::size_t first = lines_.size();
    for (WorkLine& line : group_) lines_.push_back(std::move(line));
    const WorkLine& head = lines_[first];
    if (head.igual < 3) return early_equals_failure(head.texto, head.igual);
    explored_.insert(std::u32string_view(head.texto).substr(0, head.igual - 3));
    for (std::size_t k = first + 1; k < first + n && first_early_ == kNone; ++k) {
      if (lines_[k].igual < 3) first_early_ = k;
    }
    return std::nullopt;
  }

  const MoveTable& tabla_;
  const std::vector<Texto>& alfabeto_;
  const std::size_t max_lines_;
  // A deque never moves its elements, so the views in explored_ stay valid.
  std::deque<WorkLine> lines_;
  SourceSet explored_;
  std::size_t first_early_ = kNone;  // first line, not a group's first, with "=" before position 3
  std::vector<WorkLine> group_;      // the group being built
  MoveTable::Scratch scratch_;
};

}  // namespace

Result<std::vector<WorkLine>> Buscar_Transiciones(const MoveTable& tabla,
                                                  const std::vector<Texto>& alfabeto,
                                                  const Texto& estado_inicial,
                                                  std::size_t max_lines) {
  return Explorer(tabla, alfabeto, max_lines).run(estado_inicial);
}

}  // namespace velmor
