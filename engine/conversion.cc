// The whole conversion, in the order the listing depends on:
//
//   1. seed and explore: the work list of Buscar_Transiciones, group by group;
//   2. each group becomes a DFA state "{" + source + "}", in group order;
//   3. F lists, for each final NFA state in the order given, every DFA state
//      holding it, in DFA-state order (a state holding two final NFA states
//      is listed twice; engine/finality.h says what "holding" is);
//   4. each work line source,x=target becomes d({source},x)={target}.
//
// The listing is the alphabet record, "S={...}", "So={{q0}}", "F={...}" and
// the DFA transition lines in work-list order. It is written once, below,
// into a sink: the window's texts, or the UTF-8 bytes a tool prints.
#include "engine/conversion.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "engine/exploration.h"
#include "engine/finality.h"
#include "engine/moves.h"
#include "engine/utf8.h"

namespace velmor {
namespace {

// The DFA transition line of any work line: "d({" + part(L, 1, p - 3) + "}"
// + part(L, p - 2, 2) + ")={" + part(L, p + 1) + "}".
Texto dfa_line(const Texto& L, std::size_t p) {
  const std::u32string_view line = L;
  Texto d;
  d.reserve(L.size() + 7);
  d.append(U"d({").append(line.substr(0, p - 3)).append(1, U'}');
  d.append(line.substr(p - 3, 2)).append(U")={").append(line.substr(p)).append(1, U'}');
  return d;
}

// Items are written piece by piece: put() a text, text() one of the work
// list's texts by id, end() closes the item.
template <typename Sink>
void assemble_listing(const NfaData& nfa, const WorkList& list,
                      const std::vector<std::uint32_t>& finals, Sink& out) {
  out.put(nfa.lineas_afnd.empty() ? std::u32string_view() : nfa.lineas_afnd.front());
  out.end();

  out.put(U"S={");
  for (std::size_t g = 0; g < list.groups(); ++g) {
    out.put(g == 0 ? U"{" : U",{");
    out.text(list.source_id(g));
    out.put(U"}");
  }
  out.put(U"}");
  out.end();

  out.put(U"So={{");
  out.put(nfa.estado_inicial);
  out.put(U"}}");
  out.end();

  out.put(U"F={");
  for (std::size_t i = 0; i < finals.size(); ++i) {
    out.put(i == 0 ? U"{" : U",{");
    out.text(list.source_id(finals[i]));
    out.put(U"}");
  }
  out.put(U"}");
  out.end();

  const std::size_t n = nfa.alfabeto.size();
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (list.plain(i)) {
      out.put(U"d({");
      out.text(list.moved_id(i / n));
      out.put(U"},");
      out.put(nfa.alfabeto[i % n]);
      out.put(U")={");
      out.text(list.target_id(i));
      out.put(U"}");
    } else {
      out.put(dfa_line(list.texto(i), list.parts(i).igual));
    }
    out.end();
  }
}

// The groups of the DFA states listed in F, in listing order.
std::vector<std::uint32_t> final_states(const NfaData& nfa, const WorkList& list) {
  return estados_finales(nfa.finales, list.groups(),
                         [&](std::uint32_t g) { return list.text(list.source_id(g)); });
}

class TextSink {
 public:
  explicit TextSink(const WorkList& list, std::vector<Texto>& items) : list_(list), items_(items) {}
  void put(std::u32string_view piece) { item_.append(piece); }
  void text(WorkList::TextId id) { item_.append(list_.text(id)); }
  // A copy takes one allocation of the exact size; the item keeps its room.
  void end() { items_.emplace_back(item_), item_.clear(); }

 private:
  const WorkList& list_;
  std::vector<Texto>& items_;
  Texto item_;
};

// Every text of the work list in UTF-8, once: the listing names each set
// many times, and copying bytes is cheaper than encoding them again. The
// texts are encoded in one pass into room for four bytes a character: the
// room never written is never touched, and costs nothing.
class Utf8Texts {
 public:
  explicit Utf8Texts(const WorkList& list) : begin_(list.texts() + 1) {
    std::size_t chars = 0;
    for (WorkList::TextId id = 0; id < list.texts(); ++id) chars += list.text(id).size();
    bytes_ = std::make_unique_for_overwrite<char[]>(4 * chars + kPadding);
    char* out = bytes_.get();
    for (WorkList::TextId id = 0; id < list.texts(); ++id) {
      begin_[id] = out - bytes_.get();
      out = write_utf8(list.text(id), out);
    }
    begin_[list.texts()] = out - bytes_.get();
    std::memset(out, 0, kPadding);
  }
  // Readable bytes past the end of every text, for copies in fixed steps.
  static constexpr std::size_t kPadding = 16;

  std::string_view operator[](WorkList::TextId id) const {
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
      : texts_(texts),
        write_(write),
        buffer_(std::make_unique_for_overwrite<char[]>(kBuffer)),
        out_(buffer_.get()) {}
  ~Utf8Sink() { flush(); }

  void put(std::u32string_view piece) {
    if (piece.size() <= kShort) {  // the listing's own pieces, symbols
      room(4 * kShort);
      encode(piece);
      return;
    }
    while (!piece.empty()) {
      const std::size_t chars = std::min(piece.size(), kBuffer / 8);
      room(4 * chars);
      encode(piece.substr(0, chars));
      piece.remove_prefix(chars);
    }
  }
  // A set's bytes, sixteen at a time: the texts are padded, and the buffer
  // keeps room for the overshoot.
  void text(WorkList::TextId id) {
    const std::string_view bytes = texts_[id];
    if (bytes.size() > kBuffer / 2) {
      flush();
      write_.write(bytes);
      return;
    }
    room(bytes.size() + Utf8Texts::kPadding);
    for (std::size_t at = 0; at < bytes.size(); at += Utf8Texts::kPadding) {
      std::memcpy(out_ + at, bytes.data() + at, Utf8Texts::kPadding);
    }
    out_ += bytes.size();
  }
  void end() {
    room(1);
    *out_++ = '\n';
  }

 private:
  static constexpr std::size_t kBuffer = std::size_t{1} << 18;
  static constexpr std::size_t kShort = 8;

  void room(std::size_t bytes) {
    if (out_ + bytes > buffer_.get() + kBuffer) flush();
  }
  void encode(std::u32string_view piece) {
    for (const char32_t c : piece) {
      if (c < 0x80) {
        *out_++ = static_cast<char>(c);
      } else {
        out_ = write_utf8(std::u32string_view(&c, 1), out_);
      }
    }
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

// Steps 1 and 2 of every conversion: the moves of the initial state, then
// every reachable set. The work list keeps no view into the move table.
Result<WorkList> explore(const NfaData& nfa, std::size_t max_work_lines) {
  const MoveTable tabla(nfa.transiciones_afnd);
  return Buscar_Transiciones(tabla, nfa.alfabeto, nfa.estado_inicial, max_work_lines);
}

}  // namespace

Result<DfaData> convert(const NfaData& nfa) {
  return convert(nfa, kMaxWorkLines);
}

Result<DfaData> convert(const NfaData& nfa, std::size_t max_work_lines) {
  Result<WorkList> explored = explore(nfa, max_work_lines);
  if (!explored) return explored.failure();
  const WorkList& list = explored.value();

  DfaData dfa;
  dfa.listado.reserve(4 + list.size());
  TextSink sink(list, dfa.listado);
  assemble_listing(nfa, list, final_states(nfa, list), sink);
  dfa.inicial_afd = dfa.listado[2];
  dfa.transiciones_afd.assign(dfa.listado.begin() + 4, dfa.listado.end());
  dfa.estados_afd.reserve(list.groups());
  for (std::size_t g = 0; g < list.groups(); ++g) {
    const std::u32string_view source = list.text(list.source_id(g));
    Texto name;
    name.reserve(source.size() + 2);
    name.append(1, U'{').append(source).append(1, U'}');
    dfa.estados_afd.push_back(std::move(name));
  }
  return dfa;
}

std::optional<Failure> write_listing(const NfaData& nfa, ListingOutput& out,
                                     std::size_t max_work_lines) {
  Result<WorkList> explored = explore(nfa, max_work_lines);
  if (!explored) return explored.failure();
  const WorkList& list = explored.value();

  const std::vector<std::uint32_t> finals = final_states(nfa, list);
  const Utf8Texts texts(list);
  Utf8Sink sink(texts, out);
  assemble_listing(nfa, list, finals, sink);
  return std::nullopt;
}

Result<std::string> convert_to_utf8(const NfaData& nfa, std::size_t max_work_lines) {
  struct Collect : ListingOutput {
    void write(std::string_view bytes) override { text.append(bytes); }
    std::string text;
  } out;
  if (std::optional<Failure> failed = write_listing(nfa, out, max_work_lines)) return *failed;
  return std::move(out.text);
}

}  // namespace velmor
