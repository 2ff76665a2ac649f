// Interning: every distinct sequence kept once and named by a small id, the
// first one 0, in the order they were first met. Both paths of the
// exploration keep their sets here: the general path the texts of its sets
// (char32_t), the regular path the name ids of its sets (std::uint16_t).
//
// Two sequences are the same only when they hold the same elements in the
// same order: a set reached in another order is another set, so that it
// becomes another DFA state.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <span>
#include <vector>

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
    const std::uint64_t h = hash_of(sequence);
    const std::uint32_t check = static_cast<std::uint32_t>(h >> 32);
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = h & mask;
    for (; slots_[slot].id_plus_1 != 0; slot = (slot + 1) & mask) {
      const Id id = slots_[slot].id_plus_1 - 1;
      if (slots_[slot].check == check && same((*this)[id], sequence)) return {id, false};
    }
    const Id id = static_cast<Id>(size());
    if (sequence.size() > static_cast<std::size_t>(block_end_ - block_next_)) {
      const std::size_t size = std::max(kBlock, sequence.size());
      blocks_.push_back(std::make_unique_for_overwrite<Element[]>(size));
      block_next_ = blocks_.back().get();
      block_end_ = block_next_ + size;
    }
    std::copy(sequence.begin(), sequence.end(), block_next_);
    sequences_.emplace_back(block_next_, sequence.size());
    block_next_ += sequence.size();
    elements_ += sequence.size();
    slots_[slot] = Slot{check, id + 1, static_cast<std::uint32_t>(h)};
    if (2 * size() > slots_.size()) grow();
    return {id, true};
  }

  // Frees what finds a sequence, once no more will be interned; the
  // sequences stay.
  void close() { std::vector<Slot>().swap(slots_); }

  std::span<const Element> operator[](Id id) const { return sequences_[id]; }
  std::size_t size() const { return sequences_.size(); }
  // The elements of every sequence together.
  std::size_t elements() const { return elements_; }

 private:
  struct Slot {
    std::uint32_t check;  // the hash's high half, compared before the sequences
    Id id_plus_1;         // 0: a free slot
    std::uint32_t low;    // the hash's low half, where the slot is sought
  };

  static bool same(std::span<const Element> a, std::span<const Element> b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
  }

  // Eight bytes a step in two lanes, then a full avalanche: the table takes
  // the low bits, which a multiply alone leaves poorly mixed.
  static std::uint64_t hash_of(std::span<const Element> sequence) {
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(sequence.data());
    std::size_t n = sequence.size_bytes();
    std::uint64_t a = 0x9E3779B97F4A7C15ull ^ n;
    std::uint64_t b = 0xC2B2AE3D27D4EB4Full;
    for (; n >= 16; n -= 16, bytes += 16) {
      std::uint64_t x;
      std::uint64_t y;
      std::memcpy(&x, bytes, 8);
      std::memcpy(&y, bytes + 8, 8);
      a = (a ^ x) * 0x100000001B3ull;
      b = (b ^ y) * 0x100000001B3ull;
    }
    if (n > 0) {
      std::uint64_t x = 0;
      std::uint64_t y = 0;
      std::memcpy(&x, bytes, std::min<std::size_t>(n, 8));
      if (n > 8) std::memcpy(&y, bytes + 8, n - 8);
      a = (a ^ x) * 0x100000001B3ull;
      b = (b ^ y) * 0x100000001B3ull;
    }
    std::uint64_t h = a ^ (b * 0x9E3779B97F4A7C15ull);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
  }

  void grow() {
    std::vector<Slot> old(2 * slots_.size());
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.id_plus_1 == 0) continue;
      std::size_t to = s.low & mask;
      while (slots_[to].id_plus_1 != 0) to = (to + 1) & mask;
      slots_[to] = s;
    }
  }

  // Every sequence, back to back in blocks that never move, so that no
  // sequence is copied twice and no page is filled twice.
  static constexpr std::size_t kBlock = std::size_t{1} << 15;  // elements
  std::vector<std::unique_ptr<Element[]>> blocks_;
  Element* block_next_ = nullptr;  // the free part of the last block
  Element* block_end_ = nullptr;
  std::vector<std::span<const Element>> sequences_;  // by id
  std::size_t elements_ = 0;
  std::vector<Slot> slots_ = std::vector<Slot>(64);  // open addressing, at most half full
};

}  // namespace velmor
