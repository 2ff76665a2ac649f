// The move: the set of NFA states reached from a set of states by one
// symbol, written as a work line
//
//   source + "," + symbol + "=" + target        q0,q1,a=q1,q2
//
// where source is the set exactly as given and target lists the reached
// states in the order of their first appearance (the source's names in
// order; for each name its transition lines in file order; within a line
// the order the file writes), without repeats, or "Ø" when nothing is
// reached.
//
// A state list is read by position, never split at its commas: name i is
// part(list, 3i - 2, 2) and a list of length L holds (L + 1) / 3 names. So
// a malformed list (a three-character name, a space after a comma) is read
// the same odd way everywhere, and the results stay those of the plain
// procedure that compares names at those positions.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "engine/text.h"

namespace velmor {

// The NFA transition lines indexed once by their heads, so that a move looks
// up each name instead of scanning every line.
//
// A line is taken for a name only by its own head: name + "," + symbol must
// stand at position 3, as in d(q0,a)={...}. A name that merely occurs inside
// a target list ("q1,a" in d(q0,b)={q1,a1}) does not make the line a move of
// that name. An empty target list ({}) is no move at all: it adds neither a
// name nor a separator.
class MoveTable {
 public:
  // Keeps views into the lines: `transiciones_afnd` must outlive the table.
  explicit MoveTable(const std::vector<Texto>& transiciones_afnd);

  // The work line of the move of `Estados` on `Letra`. Fails when a line it
  // takes is shorter than ten characters (too short for a target list).
  Result<Texto> Transicion(const Texto& Estados, const Texto& Letra) const;

  // A target being gathered, in a buffer that only grows.
  class Target {
   public:
    std::u32string_view view() const { return {chars_.data(), size_}; }
    bool empty() const { return size_ == 0; }
    void clear() { size_ = 0; }
    void push_back(char32_t c) { *room(1) = c, ++size_; }
    void append(std::u32string_view text);
    // Where `n` more characters go; end_at() then says how many went.
    char32_t* room(std::size_t n);
    void end_at(const char32_t* end) { size_ = end - chars_.data(); }
    char32_t* data() { return chars_.data(); }
    std::size_t size() const { return size_; }

   private:
    std::vector<char32_t> chars_;  // only the first size_ count
    std::size_t size_ = 0;
  };

  // What one head name's lines on one symbol add to a move, when they are all
  // well formed and the NFA has at most 64 names: the ids of their names,
  // each once in the order the lines first give it, and the same ids as
  // bits. A name the move took before this head adds nothing; any other
  // comes in at its place here. `plain` is false when some line of the head
  // is too short or malformed, which the general path reads.
  struct HeadMoves {
    static constexpr std::size_t kFirst = 4;
    std::uint64_t mask;
    std::uint32_t begin;
    std::uint16_t count;  // ids flat[begin, begin + count), at most 64
    bool plain;
    std::array<std::uint8_t, kFirst> first;  // flat[begin, ...) again, 0 past count
  };
  struct SymbolMoves {
    std::vector<HeadMoves> by_head;  // by head index; index 0, no head, adds nothing
    std::vector<std::uint8_t> flat;  // name ids, below 64
  };

  // The targets of the moves of `Estados` on every symbol of `alfabeto`, in
  // alphabet order, into scratch.targets[k] for alfabeto[k]. The scratch
  // keeps its buffers from one call to the next, so that a long exploration
  // allocates once. The failure is that of the first move, in alphabet
  // order, that fails.
  struct Scratch {
    std::vector<Target> targets;
    std::vector<std::uint32_t> taken;  // by name id: the stamp of the move that took it last
    std::uint32_t stamp = 0;
    // By symbol: for a name of two ASCII characters c0 c1, the run of its
    // lines for that symbol at 128 * c0 + c1 (or none). Built the
    // first time the symbol moves; names of other characters are looked up.
    std::vector<std::vector<std::uint32_t>> ascii_runs;
    // By symbol, for the move by heads; built the first time the symbol moves.
    std::vector<SymbolMoves> symbol_moves;
    std::vector<std::uint16_t> heads;  // the head index of each name of the set moved
  };
  std::optional<Failure> targets(std::u32string_view Estados, const std::vector<Texto>& alfabeto,
                                 Scratch& scratch) const;

 private:
  // Up to this many name ids, a line's names are also kept as bits, and a
  // move skips a line whose names it has all taken already.
  static constexpr std::size_t kMaskedIds = 64;
  // Symbols beyond these many get no table of their own.
  static constexpr std::size_t kTabledSymbols = 16;
  static constexpr std::uint32_t kNoRun = ~std::uint32_t{0};

  // A line whose head is some name + ",": what follows the "," (the symbol
  // and the rest), its target list, and the line itself for the failure of
  // one too short to hold a list.
  struct Candidate {
    std::u32string_view after_comma;
    std::u32string_view list;  // part(t, 10, length(t) - 10); empty when short
    const Texto* line;
    bool too_short;  // fewer than ten characters
  };
  // What a move reads of a candidate first: a well-formed list (names at
  // every third position, commas between) as the ids of its names,
  // name_ids_[ids_begin, ids_end), and as bits when there are few ids in all.
  // Any other line, short, empty or malformed, has no ids.
  struct Ids {
    std::uint32_t ids_begin;
    std::uint32_t ids_end;
    std::uint64_t mask;
  };
  // The lines of one head, in file order: candidates_[begin, end). The head
  // is a name alone (symbol 0), or a name and the character at position 6
  // (symbol 2^32 + that character), which is all a one-character symbol
  // needs to look at.
  struct Run {
    std::uint64_t name;
    std::uint64_t symbol;
    std::uint32_t begin;
    std::uint32_t end;  // 0: a free slot
  };

  const Run* lookup(std::uint64_t name, std::uint64_t symbol) const;
  const std::vector<std::uint32_t>* ascii_runs(std::size_t k, const Texto& letra,
                                               Scratch& scratch) const;
  void add_runs(const std::vector<Texto>& lines, std::vector<std::pair<Run, std::uint32_t>>& heads);
  bool move_by_ids(std::u32string_view Estados, const Texto& letra,
                   const std::vector<std::uint32_t>* tabled, Target& target, Scratch& scratch,
                   const Texto*& failed_line) const;
  const SymbolMoves& symbol_moves(std::size_t k, const Texto& letra, Scratch& scratch) const;
  bool move_by_heads(std::u32string_view Estados, const std::vector<Texto>& alfabeto,
                     Scratch& scratch) const;
  void move_by_text(std::u32string_view Estados, const Texto& letra, Target& target,
                    const Texto*& failed_line) const;

  std::vector<Candidate> candidates_;
  std::vector<Ids> ids_;  // by candidate
  std::vector<std::uint32_t> name_ids_;
  std::vector<std::array<char32_t, 2>> id_names_;  // by name id
  // By name id, when there are few: "," + the name, and a fourth character
  // to copy each as one 16-byte piece.
  std::vector<std::array<char32_t, 4>> id_pieces_;
  std::vector<Run> runs_;  // open addressing, at most half full
  // For names of two ASCII characters c0 c1 that head some line, at
  // 128 * c0 + c1: 1 + their index in head_names_; 0 for the others.
  std::vector<std::uint16_t> head_of_;
  std::vector<std::uint64_t> head_names_;  // name keys
  std::size_t mask_ = 0;
};

// Removes repeated names from a state list: the first occurrence of each
// name stays in its place and later copies go, each with the character in
// front of it (its ","). Whatever follows the last whole name stays. "Ø" and
// texts of fewer than two names come back unchanged. Rewrites `Tran_e` and
// returns the same text.
Texto Elimina_repetidos(Texto& Tran_e);

}  // namespace velmor
