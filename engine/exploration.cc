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

// 1-based position of the first "=" in `text`, or 0 when there is none.
std::size_t first_equals(std::u32string_view text) {
  const std::size_t at = text.find(U'=');
  return at == std::u32string_view::npos ? 0 : at + 1;
}

}  // namespace

WorkList::Parts WorkList::parts(std::size_t i) const {
  const std::size_t n = alfabeto_->size();
  const std::size_t g = i / n;
  const std::size_t k = i % n;
  return Parts{set(moved_[g]), (*alfabeto_)[k], set(reached_[i]), equals_at(g, k)};
}

Texto WorkList::line(std::size_t i) const {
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

std::size_t WorkList::equals_at(std::size_t g, std::size_t k) const {
  if (moved_equals_[g] != 0) return moved_equals_[g];
  const std::size_t source = sets_[moved_[g]].size();
  if (symbol_equals_[k] != 0) return source + 1 + symbol_equals_[k];
  return source + (*alfabeto_)[k].size() + 2;
}

class Explorer {
 public:
  Explorer(const MoveTable& table, const std::vector<Texto>& alfabeto, std::size_t max_lines)
      : table_(table), alfabeto_(alfabeto), max_lines_(max_lines) {
    list_.alfabeto_ = &alfabeto;
    for (const Texto& letra : alfabeto) list_.symbol_equals_.push_back(first_equals(letra));
  }

  Result<WorkList> run(const Texto& estado_inicial) {
    if (std::optional<Failure> failed = add_group(intern(estado_inicial))) return *failed;
    for (std::size_t i = 0; i < list_.size();) {
      const WorkList::SetId target = list_.targets_[i];
      if (explored_[target]) {
        ++i;
      } else if (std::optional<Failure> failed = add_group(target)) {
        return *failed;
      }
    }
    // Only a group's first line is taken apart during the exploration; the
    // others fail when the DFA lines are built from them.
    if (first_early_ != kNone) {
      return early_equals_failure(list_.line(first_early_), list_.parts(first_early_).equals_at);
    }
    return std::move(list_);
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

  WorkList::SetId intern(std::u32string_view text) {
    const WorkList::SetId id = list_.sets_.intern(text).id;
    if (id >= explored_.size()) explored_.resize(id + 1, 0);
    return id;
  }

  unsigned char& moved_before(WorkList::SetId set) {
    if (set >= moved_before_.size()) moved_before_.resize(set + 1, 0);
    return moved_before_[set];
  }

  std::optional<std::u32string_view> moved_again_text() const {
    if (!moved_again_) return std::nullopt;
    return list_.set(*moved_again_);
  }

  // Appends the moves of the set `moved` on every symbol. The limit is
  // checked before anything is built, so a powerset too large for the list
  // costs no more than the list itself.
  std::optional<Failure> add_group(WorkList::SetId moved) {
    const std::size_t n = alfabeto_.size();
    if (n == 0) return std::nullopt;
    if (std::exchange(moved_before(moved), 1) && !moved_again_) moved_again_ = moved;
    if (list_.size() + n > max_lines_) {
      return too_many_lines_failure(max_lines_, alfabeto_, moved_again_text());
    }
    // Interned sets never move, so the view stays valid as sets are added.
    const std::u32string_view moved_text = list_.set(moved);
    targets_.resize(n);
    for (std::size_t k = 0; k < n; ++k) {
      if (std::optional<Failure> failed = table_.move(moved_text, alfabeto_[k], targets_[k])) {
        return failed;
      }
    }
    const std::size_t g = list_.groups();
    const std::size_t first = list_.size();
    list_.moved_.push_back(moved);
    list_.moved_equals_.push_back(first_equals(moved_text));
    for (std::size_t k = 0; k < n; ++k) {
      const WorkList::SetId reached = intern(targets_[k]);
      list_.reached_.push_back(reached);
      // Only an "=" before the move's own one moves the reading.
      const bool shifted = list_.moved_equals_[g] != 0 || list_.symbol_equals_[k] != 0;
      list_.targets_.push_back(shifted ? intern(list_.line(first + k).substr(list_.equals_at(g, k)))
                                       : reached);
    }

    const std::size_t p = list_.equals_at(g, 0);
    if (p < 3) return early_equals_failure(list_.line(first), p);
    WorkList::SetId source = moved;
    if (!list_.plain(first)) source = intern(list_.line(first).substr(0, p - 3));
    list_.sources_.push_back(source);
    explored_[source] = 1;
    for (std::size_t k = 1; k < n && first_early_ == kNone; ++k) {
      if (list_.equals_at(g, k) < 3) first_early_ = first + k;
    }
    return std::nullopt;
  }

  const MoveTable& table_;
  const std::vector<Texto>& alfabeto_;
  const std::size_t max_lines_;
  WorkList list_;
  std::vector<unsigned char> explored_;      // by set id: the source of some group
  std::vector<unsigned char> moved_before_;  // by set id: the set of some group
  // The first set moved a second time: one that its group left unexplored.
  std::optional<WorkList::SetId> moved_again_;
  std::size_t first_early_ = kNone;  // first line, not a group's first, with "=" before position 3
  std::vector<Texto> targets_;       // by symbol: what its move reaches
};

Result<WorkList> Buscar_Transiciones(const MoveTable& table, const std::vector<Texto>& alfabeto,
                                     const Texto& estado_inicial, std::size_t max_lines) {
  return Explorer(table, alfabeto, max_lines).run(estado_inicial);
}

}  // namespace velmor
