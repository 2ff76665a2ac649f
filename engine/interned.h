// Interning: every distinct sequence kept once and named by a small id, the
// first one 0, in the order they were first met. Both paths of the
// exploration keep their sets here: the general path the texts of its sets
// (char32_t), the regular path the name ids of its sets (one or two bytes
// each, engine/regular.h).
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
  Found intern(std::span<const Element> sequence) { return intern(sequence, hash_of(sequence)); }

  // The same, `h` being hash_of(sequence). Where a sequence is sought lies
  // at random in a table larger than the nearest caches: prefetch(h) some
  // work before intern() has it there in time.
  void prefetch(std::uint32_t h) const { __builtin_prefetch(&slots_[h & (slots_.size() - 1)]); }
  Found intern(std::span<const Element> sequence, std::uint32_t h) {
    const std::size_t mask = slots_.size() - 1;
    std::size_t slot = h & mask;
    for (; slots_[slot].id_plus_1 != 0; slot = (slot + 1) & mask) {
      const Id id = slots_[slot].id_plus_1 - 1;
      if (slots_[slot].hash == h && same((*this)[id], sequence)) return {id, false};
    }
    const Id id = static_cast<Id>(size());
    if (sequence.size() > static_cast<std::size_t>(block_end_ - block_next_)) {
      const std::size_t size = std::max(kBlock, sequence.size());
      blocks_.push_back(std::unique_ptr<Element[]>(new Element[size]));
      block_next_ = blocks_.back().get();
      block_end_ = block_next_ + size;
    }
    std::copy(sequence.begin(), sequence.end(), block_next_);
    sequences_.emplace_back(block_next_, sequence.size());
    block_next_ += sequence.size();
    elements_ += sequence.size();
    slots_[slot] = Slot{h, id + 1};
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

  // Eight bytes a step in two lanes, then a full avalanche: the table takes
  // the low bits, which a multiply alone leaves poorly mixed.
  static std::uint32_t hash_of(std::span<const Element> sequence) {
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
      unsigned char tail[16] = {};
      std::memcpy(tail, bytes, n);
      std::uint64_t x;
      std::uint64_t y;
      std::memcpy(&x, tail, 8);
      std::memcpy(&y, tail + 8, 8);
      a = (a ^ x) * 0x100000001B3ull;
      b = (b ^ y) * 0x100000001B3ull;
    }
    std::uint64_t h = a ^ (b * 0x9E3779B97F4A7C15ull);
    h ^= h >> 33;
    h *= 0xFF51AFD7ED558CCDull;
    h ^= h >> 33;
    h *= 0xC4CEB9FE1A85EC53ull;
    return static_cast<std::uint32_t>(h ^ (h >> 33));
  }

 private:
  struct Slot {
    std::uint32_t hash;  // where the slot is sought, and compared before the sequences
    Id id_plus_1;        // 0: a free slot
  };

  static bool same(std::span<const Element> a, std::span<const Element> b) {
    return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size_bytes()) == 0;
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
