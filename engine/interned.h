// Interning: every distinct sequence kept once and named by a small id, the
// first one 0, in the order they were first met. The engine's one store of
// sets: the conversion keeps here the texts of its sets (char32_t) on the
// general path and the name ids of its sets (one or two bytes each,
// engine/regular.h) on the regular path; the language comparison the state
// ids of its sets, and its pairs of states as sequences of two.
//
// Two sequences are the same only when they hold the same elements in the
// same order: a set reached in another order is another set, so that it
// becomes another DFA state.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/hash.h"

namespace velmor {

template <typename Element>
class Interned {
 public:
  using Id = std::uint32_t;
  struct Found {
    Id id;
    bool added;  // the sequence was new
  };

  // The id of `sequence`, added when new. Not after close().
  Found intern(std::span<const Element> sequence) {
    const std::uint32_t hash = static_cast<std::uint32_t>(hash_of(sequence));
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = hash & mask;
    for (; slots_[slot].id_plus_1 != 0; slot = (slot + 1) & mask) {
      const Id id = slots_[slot].id_plus_1 - 1;
      if (slots_[slot].hash == hash && same((*this)[id], sequence)) return {id, false};
    }
    const Id id = static_cast<Id>(size());
    if (sequence.size() > static_cast<std::size_t>(block_end_ - block_next_)) {
      const std::size_t size = std::max(kBlock, sequence.size());
      blocks_.push_back(std::unique_ptr<Element[]>(new Element[size]));
      block_next_ = blocks_.back().get();
      block_end_ = block_next_ + size;
    }
    sequences_.emplace_back(block_next_, sequence.size());
    block_next_ = std::copy(sequence.begin(), sequence.end(), block_next_);
    elements_ += sequence.size();
    slots_[slot] = Slot{hash, id + 1};
    if (2 * size() > slots_.size()) grow();
    return {id, true};
  }

  // Frees what finds a sequence, once no more will be interned; the
  // sequences stay.
  void close() { std::vector<Slot>().swap(slots_); }

  // Forgets every sequence.
  void clear() { *this = Interned(); }

  std::span<const Element> operator[](Id id) const { return sequences_[id]; }
  std::size_t size() const { return sequences_.size(); }
  // The elements of every sequence together.
  std::size_t elements() const { return elements_; }

 private:
  // The index is a table of its own rather than a std::unordered_map: open
  // addressing, at most half full, no node to allocate or follow. It buys
  // 13-15 % of afnd2afd's whole run at k = 13 and 0.75 MB (12 %) of its peak
  // memory on the 60 names (bench/engine/whole_process.sh).
  struct Slot {
    std::uint32_t hash;  // its low bits: where the slot is sought; compared before the sequences
    Id id_plus_1;        // 0: a free slot
  };

  // std::ranges::equal, which the C++ library of the web build (libc++ 13)
  // lacks.
  static bool same(std::span<const Element> a, std::span<const Element> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

  void grow() {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.id_plus_1 == 0) continue;
      std::size_t to = s.hash & mask;
      while (slots_[to].id_plus_1 != 0) to = (to + 1) & mask;
      slots_[to] = s;
    }
  }

  // Every sequence, back to back in blocks that never move.
  static constexpr std::size_t kBlock = std::size_t{1} << 15;  // elements
  std::vector<std::unique_ptr<Element[]>> blocks_;
  Element* block_next_ = nullptr;  // the free part of the last block
  Element* block_end_ = nullptr;
  std::vector<std::span<const Element>> sequences_;  // by id
  std::size_t elements_ = 0;
  std::vector<Slot> slots_ = std::vector<Slot>(64);
};

}  // namespace velmor
