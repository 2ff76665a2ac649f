// The whole conversion, in the order the listing depends on:
//
//   1. seed and explore: the work list of Buscar_Transiciones, group by group;
//   2. each group becomes a DFA state "{" + source + "}", in group order;
//   3. F lists, for each final NFA state in the order given, every DFA state
//      holding it, in DFA-state order (a state holding two final NFA states
//      is listed twice; engine/finality.h says what "holding" is);
//   4. each work line source,x=target becomes d({source},x)={target}.
//
// The listing (engine/listing_format.h) is counted against its budget, then
// written once into a sink: the window's texts, the diagram's items, or the
// UTF-8 bytes a tool prints.
//
// The naming (engine/naming.h) is passed to the moves, which write each set
// in its order, and to the final states; the rest does not see it.
#include "engine/conversion.h"

#include <algorithm>
#include <memory>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "engine/dfa_line.h"
#include "engine/exploration.h"
#include "engine/failures.h"
#include "engine/finality.h"
#include "engine/id_exploration.h"
#include "engine/listing_budget.h"
#include "engine/listing_format.h"
#include "engine/moves.h"
#include "engine/regular.h"
#include "engine/steps.h"
#include "engine/utf8.h"

namespace velmor {
namespace {

// The two explorations as the listing and the steps read them. A set id
// names a set's text: the source of a group, the set it moved, the target of
// a line.
//
// For the steps (engine/steps.h), line i also tells what each name of the
// moved set contributed, from the move table that made it
// (append_aportes), and the state it reaches as its DFA line names it
// (append_reached) and as the table finds that name (destination).

// A set's DFA state name, "{" + text + "}", at the end of `out`.
template <typename Explored>
void append_state_name(const Explored& list, std::uint32_t id, Texto& out) {
  out.push_back(U'{');
  list.append(id, out);
  out.push_back(U'}');
}

// The general path: texts as they were interned.
class TextExploration {
 public:
  TextExploration(const NfaData& nfa, const WorkList& list, const MoveTable& table, Naming naming)
      : alfabeto_(nfa.alfabeto),
        list_(list),
        table_(table),
        finals_(estados_finales(nfa.finales, naming, list.groups(),
                                [&](std::uint32_t g) { return list.set(list.source_id(g)); })) {}

  std::size_t groups() const { return list_.groups(); }
  std::size_t size() const { return list_.size(); }
  std::uint32_t source(std::size_t g) const { return list_.source_id(g); }
  std::uint32_t moved(std::size_t g) const { return list_.moved_id(g); }
  std::uint32_t target(std::size_t i) const { return list_.target_id(i); }
  bool plain(std::size_t i) const { return list_.plain(i); }
  Texto line(std::size_t i) const {
    return dfa_transition_line(list_.line(i), list_.parts(i).equals_at);
  }
  const FinalStates& finals() const { return finals_; }

  std::size_t texts() const { return list_.sets(); }
  std::size_t most_utf8_bytes() const { return 4 * list_.set_characters(); }
  void append(std::uint32_t id, Texto& out) const { out.append(list_.set(id)); }
  std::size_t text_length(std::uint32_t id) const { return list_.set(id).size(); }
  // Writes the text in UTF-8 at `out`, which has room for most_utf8_bytes().
  char* write_utf8(std::uint32_t id, char* out) const {
    return velmor::write_utf8(list_.set(id), out);
  }

  // Each name of the moved set read by position, as the move read it.
  void append_aportes(std::size_t i, Texto& out) const {
    const std::size_t n = alfabeto_.size();
    bool first = true;
    for_each_name(list_.set(list_.moved_id(i / n)), [&](std::u32string_view nombre) {
      table_.contribution(nombre, alfabeto_[i % n], contribution_);
      if (!first) out.push_back(U' ');
      first = false;
      out.append(nombre).append(U"\u2192{").append(contribution_).push_back(U'}');
    });
  }
  std::size_t aportes_length(std::size_t i) const {
    aportes_.clear();
    append_aportes(i, aportes_);
    return aportes_.size();
  }
  // A line that does not come apart the plain way names what the AFD
  // window reads after its first "=".
  void append_reached(std::size_t i, Texto& out) const {
    if (plain(i)) {
      append_state_name(*this, target(i), out);
    } else if (const Texto d = line(i); const auto fields = read_dfa_line(d)) {
      out.append(fields->target);
    }
  }
  std::size_t reached_length(std::size_t i) const {
    return plain(i) ? text_length(target(i)) + 2 : line(i).size();
  }
  std::optional<std::size_t> destination(std::size_t i) const {
    if (plain(i)) {
      if (group_of_set_.empty()) {
        // The last group of each source, as a state listed twice is found.
        group_of_set_.assign(list_.sets(), kNoGroup);
        for (std::size_t g = 0; g < groups(); ++g) group_of_set_[source(g)] = g;
      }
      const std::size_t g = group_of_set_[target(i)];
      return g == kNoGroup ? std::nullopt : std::optional(g);
    }
    if (group_of_state_.empty()) {
      for (std::size_t g = 0; g < groups(); ++g) {
        Texto estado;
        append_state_name(*this, source(g), estado);
        group_of_state_[std::move(estado)] = g;
      }
    }
    Texto reached;
    append_reached(i, reached);
    const auto found = group_of_state_.find(reached);
    return found == group_of_state_.end() ? std::nullopt : std::optional(found->second);
  }

 private:
  static constexpr std::size_t kNoGroup = static_cast<std::size_t>(-1);

  const std::vector<Texto>& alfabeto_;
  const WorkList& list_;
  const MoveTable& table_;
  const FinalStates finals_;
  // Made on the first question, which only the steps ask.
  mutable std::vector<std::size_t> group_of_set_;                  // by set id
  mutable std::unordered_map<Texto, std::size_t> group_of_state_;  // by DFA state name
  mutable Texto contribution_, aportes_;                           // reused room
};

// The regular path: a set's text is its names joined by ",", or "Ø".
template <typename NameId>
class IdExploration {
 public:
  explicit IdExploration(const IdWorkList<NameId>& list) : list_(list) {}

  std::size_t groups() const { return list_.groups(); }
  std::size_t size() const { return list_.size(); }
  std::uint32_t source(std::size_t g) const { return static_cast<std::uint32_t>(g); }
  std::uint32_t moved(std::size_t g) const { return static_cast<std::uint32_t>(g); }
  std::uint32_t target(std::size_t i) const { return list_.target(i); }
  bool plain(std::size_t) const { return true; }
  Texto line(std::size_t) const { return Texto(); }  // every line is plain
  const FinalStates& finals() const { return list_.finals(); }

  std::size_t texts() const { return list_.groups(); }
  // Each name with its ",", "Ø" for the empty set.
  std::size_t most_utf8_bytes() const { return 9 * list_.elements() + 2 * list_.groups(); }
  // Names of two characters, "," between.
  std::size_t text_length(std::uint32_t id) const {
    const std::size_t names = list_.set(id).size();
    return names == 0 ? 1 : 3 * names - 1;
  }
  void append(std::uint32_t id, Texto& out) const {
    const std::span<const NameId> set = list_.set(id);
    if (set.empty()) {
      out.push_back(kVacio);
      return;
    }
    const std::size_t at = out.size();
    out.resize(at + 3 * set.size() - 1, U',');
    char32_t* name = out.data() + at;
    for (const NameId n : set) {
      const std::u32string_view chars = list_.name(n);
      name[0] = chars[0];
      name[1] = chars[1];
      name += 3;
    }
  }
  // Writes the text in UTF-8 at `out`, which has room for most_utf8_bytes().
  char* write_utf8(std::uint32_t id, char* out) const {
    const std::span<const NameId> set = list_.set(id);
    if (set.empty()) return velmor::write_utf8(kConjuntoVacio, out);
    out = velmor::write_utf8(list_.name(set[0]), out);
    for (const NameId name : set.subspan(1)) {
      *out++ = ',';
      out = velmor::write_utf8(list_.name(name), out);
    }
    return out;
  }

  // The move table's list of each name of the set on the line's symbol.
  void append_aportes(std::size_t i, Texto& out) const {
    const std::size_t n = list_.moves().symbols();
    bool first = true;
    for (const NameId nombre : list_.set(static_cast<std::uint32_t>(i / n))) {
      if (!first) out.push_back(U' ');
      first = false;
      out.append(list_.name(nombre)).append(U"\u2192{");
      bool first_target = true;
      for (const NameId t : list_.moves().targets(nombre, i % n)) {
        if (!first_target) out.push_back(U',');
        first_target = false;
        out.append(list_.name(t));
      }
      out.push_back(U'}');
    }
  }
  // Each name: " " + two characters + "→{" + its list + "}".
  std::size_t aportes_length(std::size_t i) const {
    const std::size_t n = list_.moves().symbols();
    std::size_t length = 0;
    for (const NameId nombre : list_.set(static_cast<std::uint32_t>(i / n))) {
      const std::size_t reached = list_.moves().targets(nombre, i % n).size();
      length += 6 + (reached == 0 ? 0 : 3 * reached - 1);
    }
    return length == 0 ? 0 : length - 1;
  }
  void append_reached(std::size_t i, Texto& out) const { append_state_name(*this, target(i), out); }
  std::size_t reached_length(std::size_t i) const { return text_length(target(i)) + 2; }
  // A set's id is its group's number.
  std::optional<std::size_t> destination(std::size_t i) const { return target(i); }

 private:
  const IdWorkList<NameId>& list_;
};

template <typename Explored>
class TextSink {
 public:
  // `size`: the lengths of the items before the lines, so that a long one
  // is written once into room of its size rather than grown bit by bit.
  TextSink(const Explored& list, std::vector<Texto>& items, const ListingSize& size)
      : list_(list), items_(items), size_(size) {
    make_room();
  }
  void put(std::u32string_view piece) { item_.append(piece); }
  Texto piece(std::u32string_view text) const { return Texto(text); }
  void state(std::uint32_t id, bool first) {
    if (!first) item_.push_back(U',');
    append_state_name(list_, id, item_);
  }
  // A copy takes one allocation of the exact size, and the item keeps its
  // room for the next one. A long item (the list of every set, or of the
  // final ones: up to tens of millions of characters) is moved instead,
  // so that it is not written a second time.
  void end() {
    if (item_.size() < kLongItem)
      items_.emplace_back(item_);
    else
      items_.push_back(std::move(item_));
    item_.clear();
    make_room();
  }

 private:
  static constexpr std::size_t kLongItem = 1 << 16;  // characters

  void make_room() {
    if (items_.size() < kFirstLineItem) item_.reserve(size_.head[items_.size()]);
  }

  const Explored& list_;
  std::vector<Texto>& items_;
  const ListingSize& size_;
  Texto item_;
};

// The items a diagram reads, the initial state's and the lines, each written
// into an item of its own; the others are passed over unwritten.
template <typename Explored>
class DrawnSink {
 public:
  DrawnSink(const Explored& list, DfaData& dfa) : list_(list), dfa_(dfa) {}
  Texto piece(std::u32string_view text) const { return Texto(text); }
  void put(std::u32string_view piece) {
    if (kept()) item_.append(piece);
  }
  void state(std::uint32_t id, bool first) {
    if (!kept()) return;
    if (!first) item_.push_back(U',');
    append_state_name(list_, id, item_);
  }
  void end() {
    if (item_number_ == kInitialItem) dfa_.inicial_afd = item_;
    if (item_number_ >= kFirstLineItem) dfa_.transiciones_afd.emplace_back(item_);
    item_.clear();
    ++item_number_;
  }

 private:
  bool kept() const { return item_number_ == kInitialItem || item_number_ >= kFirstLineItem; }

  const Explored& list_;
  DfaData& dfa_;
  std::size_t item_number_ = 0;
  Texto item_;
};

// The DFA state names {q0}, {q0,q1}, ... in group order.
template <typename Explored>
void name_states(const Explored& list, DfaData& dfa) {
  dfa.estados_afd.reserve(list.groups());
  for (std::size_t g = 0; g < list.groups(); ++g) {
    append_state_name(list, list.source(g), dfa.estados_afd.emplace_back());
  }
}

// Every set's DFA state name in UTF-8, once, as "," + "{" + text + "}":
// the listing names each set many times, and copying bytes is cheaper than
// encoding them again. Against encoding each state as it is written this
// buys 12-18 % of afnd2afd's whole run at k = 13, for 2.3 MB more peak
// memory on the 60 names (6.0 against 3.7 MB; bench/engine/whole_process.sh).
class Utf8Texts {
 public:
  // Room for the most bytes the texts can take: pages never written are
  // never touched.
  template <typename Explored>
  explicit Utf8Texts(const Explored& list)
      : bytes_(new char[list.most_utf8_bytes() + 3 * list.texts()]), begin_(list.texts() + 1) {
    char* out = bytes_.get();
    for (std::uint32_t id = 0; id < list.texts(); ++id) {
      begin_[id] = out - bytes_.get();
      *out++ = ',';
      *out++ = '{';
      out = list.write_utf8(id, out);
      *out++ = '}';
    }
    begin_[list.texts()] = out - bytes_.get();
  }

  std::string_view operator[](std::uint32_t id) const {
    return std::string_view(bytes_.get() + begin_[id], begin_[id + 1] - begin_[id]);
  }

 private:
  std::unique_ptr<char[]> bytes_;
  std::vector<std::size_t> begin_;  // by id, and one past the last: where its bytes start
};

// Collects the bytes in a buffer of its own and hands them on whenever it is
// nearly full, so that the same few pages serve the whole listing.
class Utf8Sink {
 public:
  Utf8Sink(const Utf8Texts& texts, ListingOutput& write)
      : texts_(texts), write_(write), buffer_(new char[kBuffer]), out_(buffer_.get()) {}
  ~Utf8Sink() { flush(); }

  void put(std::u32string_view piece) {
    while (!piece.empty()) {
      const std::size_t chars = std::min(piece.size(), kBuffer / 4);
      room(4 * chars);
      out_ = write_utf8(piece.substr(0, chars), out_);
      piece.remove_prefix(chars);
    }
  }
  // A piece's UTF-8, written again and again by put().
  std::string piece(std::u32string_view text) const { return encode_utf8(text); }
  void put(std::string_view bytes) {
    if (bytes.size() > kBuffer) {
      flush();
      write_.write(bytes);
      return;
    }
    room(bytes.size());
    out_ = std::copy(bytes.begin(), bytes.end(), out_);
  }
  void state(std::uint32_t id, bool first) { put(texts_[id].substr(first ? 1 : 0)); }
  void end() { put(std::string_view("\n")); }

 private:
  static constexpr std::size_t kBuffer = std::size_t{1} << 17;  // bytes: one reused buffer

  void room(std::size_t bytes) {
    if (out_ + bytes > buffer_.get() + kBuffer) flush();
  }
  void flush() {
    if (out_ != buffer_.get()) write_.write(std::string_view(buffer_.get(), out_ - buffer_.get()));
    out_ = buffer_.get();
  }

  const Utf8Texts& texts_;
  ListingOutput& write_;
  std::unique_ptr<char[]> buffer_;
  char* out_;
};

// The regular path, in the width of name ids chosen for the automaton;
// what `visit` returns.
template <typename NameId, typename Visit>
std::optional<Failure> explore_ids(const NfaData& nfa, std::size_t max_work_lines, Naming naming,
                                   Visit visit) {
  const Result<IdWorkList<NameId>> explored = explore_by_ids<NameId>(nfa, max_work_lines, naming);
  if (!explored) return explored.failure();
  return visit(IdExploration<NameId>(explored.value()));
}

// Steps 1 and 2 of every conversion, the moves of the initial state and then
// every reachable set, on the path the automaton's texts allow; then
// `visit` of what was explored. The work lists keep no view into the move
// tables.
//
// The listing's size is checked there, before `visit` writes or stores it.
template <typename Visit>
std::optional<Failure> explore(const NfaData& nfa, const Limits& limits, Naming naming,
                               Visit visit) {
  // The initial state's group alone has a line per symbol, and both
  // explorations refuse a group that would pass the limit before making
  // it: an alphabet past the limit is refused as they would refuse it,
  // before the tables of moves are built.
  if (nfa.alfabeto.size() > limits.max_work_lines) {
    return too_many_lines_failure(limits.max_work_lines);
  }
  const auto checked_visit = [&](const auto& list) -> std::optional<Failure> {
    const ListingSize size = listing_size(nfa, list);
    if (auto too_long = check_listing_size(size, limits.max_characters, nfa.finales.size())) {
      return too_long;
    }
    if constexpr (std::is_void_v<decltype(visit(list, size))>) {
      visit(list, size);
      return std::nullopt;
    } else {
      return visit(list, size);
    }
  };
  switch (representation_of(nfa)) {
    case Representation::byte_ids:
      return explore_ids<std::uint8_t>(nfa, limits.max_work_lines, naming, checked_visit);
    case Representation::wide_ids:
      return explore_ids<std::uint16_t>(nfa, limits.max_work_lines, naming, checked_visit);
    case Representation::texts:
      break;
  }
  std::optional<SetOrder> order;
  if (naming == Naming::kAsSet) order.emplace(nfa);
  const MoveTable table(nfa.transiciones_afnd, std::move(order));
  const Result<WorkList> explored =
      Buscar_Transiciones(table, nfa.alfabeto, nfa.estado_inicial, limits.max_work_lines);
  if (!explored) return explored.failure();
  return checked_visit(TextExploration(nfa, explored.value(), table, naming));
}

}  // namespace

Result<DfaData> convert(const NfaData& nfa, Naming naming) {
  return convert(nfa, Limits{}, naming);
}

Result<DfaData> convert(const NfaData& nfa, std::size_t max_work_lines) {
  return convert(nfa, Limits{.max_work_lines = max_work_lines});
}

Result<DfaData> convert(const NfaData& nfa, const Limits& limits, Naming naming) {
  DfaData dfa;
  const std::optional<Failure> failed =
      explore(nfa, limits, naming, [&](const auto& list, const ListingSize& size) {
        dfa.listado.reserve(kFirstLineItem + list.size());
        TextSink sink(list, dfa.listado, size);
        write_listing_items(nfa, list, sink);
        dfa.inicial_afd = dfa.listado[kInitialItem];
        dfa.transiciones_afd.assign(dfa.listado.begin() + kFirstLineItem, dfa.listado.end());
        name_states(list, dfa);
      });
  if (failed) return *failed;
  return dfa;
}

Result<DfaData> convert_drawn(const NfaData& nfa, Naming naming) {
  DfaData dfa;
  const std::optional<Failure> failed =
      explore(nfa, Limits{}, naming, [&](const auto& list, const ListingSize&) {
        dfa.transiciones_afd.reserve(list.size());
        DrawnSink sink(list, dfa);
        write_listing_items(nfa, list, sink);
        name_states(list, dfa);
      });
  if (failed) return *failed;
  return dfa;
}

namespace {

// The characters of a step's row other than its states, its symbol and its
// contributions, at most: a step number and two short names of up to five
// digits, seven tabs, "sí" or "no" and the line end.
constexpr std::size_t kStepRowCharacters = 5 + 2 * 6 + 7 + 2 + 1;

// The steps of the exploration `list`, handed to `visit` once their
// characters are counted within `max_characters`.
template <typename Explored>
std::optional<Failure> visit_steps(const NfaData& nfa, const Explored& list,
                                   std::size_t max_characters,
                                   const std::function<void(const Paso&)>& visit) {
  const std::size_t n = nfa.alfabeto.size();
  std::size_t characters = 0;
  for (std::size_t i = 0; i < list.size(); ++i) {
    characters += kStepRowCharacters + list.text_length(list.source(i / n)) + 2 +
                  nfa.alfabeto[i % n].size() + list.aportes_length(i) + list.reached_length(i);
    if (characters > max_characters) return too_long_steps_failure(max_characters);
  }
  std::vector<unsigned char> reached(list.groups(), 0);  // by DFA state: reached so far
  if (!reached.empty()) reached[0] = 1;
  Paso paso;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i == 0 || i / n != paso.estado) {
      paso.conjunto.clear();
      append_state_name(list, list.source(i / n), paso.conjunto);
    }
    paso.estado = i / n;
    paso.simbolo = i % n;
    paso.aportes.clear();
    list.append_aportes(i, paso.aportes);
    paso.llega.clear();
    list.append_reached(i, paso.llega);
    paso.destino = list.destination(i);
    paso.nuevo = paso.destino && !std::exchange(reached[*paso.destino], 1);
    visit(paso);
  }
  return std::nullopt;
}

}  // namespace

std::optional<Failure> for_each_step(const NfaData& nfa, const StepLimits& limits,
                                     const std::function<void(const Paso&)>& visit, Naming naming) {
  return explore(nfa, limits.conversion, naming, [&](const auto& list, const ListingSize&) {
    return visit_steps(nfa, list, limits.max_characters, visit);
  });
}

std::optional<Failure> write_listing(const NfaData& nfa, ListingOutput& out, const Limits& limits,
                                     Naming naming) {
  return explore(nfa, limits, naming, [&](const auto& list, const ListingSize&) {
    const Utf8Texts texts(list);
    Utf8Sink sink(texts, out);
    write_listing_items(nfa, list, sink);
  });
}

}  // namespace velmor
