// The whole conversion, in the order the listing depends on:
//
//   1. seed and explore: the work list of Buscar_Transiciones, group by group;
//   2. each group becomes a DFA state "{" + source + "}", in group order;
//   3. F lists, for each final NFA state in the order given, every DFA state
//      whose name contains it as text, in DFA-state order (a state holding
//      two final NFA states is listed twice);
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
#include "engine/moves.h"
#include "engine/utf8.h"

namespace velmor {
namespace {

// find(name, f, 1) != 0 for the DFA state name "{" + source + "}", without
// building the name. The name is never empty, so an empty f is in it.
bool in_state_name(std::u32string_view source, std::u32string_view f) {
  if (f.empty() || source.find(f) != std::u32string_view::npos) return true;
  if (f.front() == U'{') {
    const std::u32string_view rest = f.substr(1);
    if (source.starts_with(rest)) return true;
    if (rest.size() == source.size() + 1 && rest.back() == U'}' && rest.starts_with(source)) {
      return true;
    }
  }
  return f.back() == U'}' && source.ends_with(f.substr(0, f.size() - 1));
}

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
void write_listing(const NfaData& nfa, const WorkList& list, const std::vector<std::size_t>& finals,
                   Sink& out) {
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
std::vector<std::size_t> final_states(const NfaData& nfa, const WorkList& list) {
  std::vector<std::size_t> finals;
  for (const Texto& f : nfa.finales) {
    for (std::size_t g = 0; g < list.groups(); ++g) {
      if (in_state_name(list.text(list.source_id(g)), f)) finals.push_back(g);
    }
  }
  return finals;
}

class TextSink {
 public:
  explicit TextSink(const WorkList& list, std::vector<Texto>& items) : list_(list), items_(items) {}
  void put(std::u32string_view piece) { item_.append(piece); }
  void text(WorkList::TextId id) { item_.append(list_.text(id)); }
  void end() { items_.push_back(std::move(item_)), item_.clear(); }

 private:
  const WorkList& list_;
  std::vector<Texto>& items_;
  Texto item_;
};

std::size_t utf8_length(std::u32string_view text) {
  std::size_t bytes = 0;
  for (const char32_t c : text) bytes += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
  return bytes;
}

// Every text of the work list in UTF-8, once: the listing names each set
// many times, and copying bytes is cheaper than encoding them again.
class Utf8Texts {
 public:
  explicit Utf8Texts(const WorkList& list) : begin_(list.texts() + 1) {
    std::size_t bytes = 0;
    for (WorkList::TextId id = 0; id < list.texts(); ++id) {
      begin_[id] = bytes;
      bytes += utf8_length(list.text(id));
    }
    begin_[list.texts()] = bytes;
    bytes_.resize(bytes);
    for (WorkList::TextId id = 0; id < list.texts(); ++id) {
      write_utf8(list.text(id), bytes_.data() + begin_[id]);
    }
  }
  std::string_view operator[](WorkList::TextId id) const {
    return std::string_view(bytes_).substr(begin_[id], begin_[id + 1] - begin_[id]);
  }

 private:
  std::string bytes_;
  std::vector<std::size_t> begin_;
};

// Collects the bytes in a buffer of its own and hands them on whenever it is
// nearly full, so that the same few pages serve the whole listing.
class Utf8Sink {
 public:
  Utf8Sink(const Utf8Texts& texts, const std::function<void(std::string_view)>& write)
      : texts_(texts), write_(write), buffer_(new char[kBuffer]), out_(buffer_.get()) {}
  ~Utf8Sink() { flush(); }

  void put(std::u32string_view piece) {
    while (!piece.empty()) {
      const std::size_t chars = std::min(piece.size(), kBuffer / 8);
      room(4 * chars);
      for (const char32_t c : piece.substr(0, chars)) {
        if (c < 0x80) {
          *out_++ = static_cast<char>(c);
        } else {
          out_ = write_utf8(std::u32string_view(&c, 1), out_);
        }
      }
      piece.remove_prefix(chars);
    }
  }
  void text(WorkList::TextId id) {
    const std::string_view bytes = texts_[id];
    if (bytes.size() > kBuffer / 2) {
      flush();
      write_(bytes);
      return;
    }
    room(bytes.size());
    std::memcpy(out_, bytes.data(), bytes.size());
    out_ += bytes.size();
  }
  void end() {
    room(1);
    *out_++ = '\n';
  }

 private:
  static constexpr std::size_t kBuffer = std::size_t{1} << 16;

  void room(std::size_t bytes) {
    if (out_ + bytes > buffer_.get() + kBuffer) flush();
  }
  void flush() {
    if (out_ != buffer_.get()) write_(std::string_view(buffer_.get(), out_ - buffer_.get()));
    out_ = buffer_.get();
  }

  const Utf8Texts& texts_;
  const std::function<void(std::string_view)>& write_;
  std::unique_ptr<char[]> buffer_;
  char* out_;
};

}  // namespace

Result<DfaData> convert(const NfaData& nfa) {
  return convert(nfa, kMaxWorkLines);
}

Result<DfaData> convert(const NfaData& nfa, std::size_t max_work_lines) {
  const MoveTable tabla(nfa.transiciones_afnd);
  Result<WorkList> explored =
      Buscar_Transiciones(tabla, nfa.alfabeto, nfa.estado_inicial, max_work_lines);
  if (!explored) return explored.failure();
  const WorkList& list = explored.value();

  DfaData dfa;
  dfa.listado.reserve(4 + list.size());
  TextSink sink(list, dfa.listado);
  write_listing(nfa, list, final_states(nfa, list), sink);
  dfa.inicial_afd = dfa.listado[2];
  dfa.transiciones_afd.assign(dfa.listado.begin() + 4, dfa.listado.end());
  dfa.estados_afd.reserve(list.groups());
  for (std::size_t g = 0; g < list.groups(); ++g) {
    dfa.estados_afd.push_back(U"{" + Texto(list.text(list.source_id(g))) + U"}");
  }
  return dfa;
}

std::optional<Failure> write_listing(const NfaData& nfa,
                                     const std::function<void(std::string_view)>& write,
                                     std::size_t max_work_lines) {
  const MoveTable tabla(nfa.transiciones_afnd);
  Result<WorkList> explored =
      Buscar_Transiciones(tabla, nfa.alfabeto, nfa.estado_inicial, max_work_lines);
  if (!explored) return explored.failure();
  const WorkList& list = explored.value();

  const std::vector<std::size_t> finals = final_states(nfa, list);
  const Utf8Texts texts(list);
  Utf8Sink sink(texts, write);
  write_listing(nfa, list, finals, sink);
  return std::nullopt;
}

Result<std::string> convert_to_utf8(const NfaData& nfa, std::size_t max_work_lines) {
  std::string out;
  const std::optional<Failure> failed = write_listing(
      nfa, [&out](std::string_view bytes) { out.append(bytes); }, max_work_lines);
  if (failed) return *failed;
  return out;
}

}  // namespace velmor
