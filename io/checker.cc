// The checker: each record taken apart twice, as the line plainly reads
// (lists split at their commas between braces, a transition as
// d(from,symbol)={targets}) and as the program reads it (by position: the
// first element at position 4, each further one right after a comma, a
// transition's from-state at 3 and 4, its symbol at 6, its targets from 10
// to the last but one), and every difference told as an error.
//
// One slip often shifts everything after it (a blank line makes the states
// the second record no more; a line without quotes becomes several records).
// The slip itself is told, with what it shifts; the records it shifted are
// not checked again as what they no longer are, and a list record the
// program cannot read as meant is not used to judge the lines that name its
// states or symbols.
#include "io/checker.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <optional>
#include <span>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "engine/line_text.h"
#include "engine/text.h"
#include "engine/utf8.h"
#include "io/record_reader.h"

namespace velmor {
namespace {

constexpr std::size_t kNone = RecordPlace::kNone;

// A message shows at most this many characters of a text it quotes.
constexpr std::size_t kShownCharacters = 40;

bool is_blank(char32_t c) {
  return c == U' ' || c == U'\t';
}

// The marks that Unicode's decomposed form (NFD) writes apart from their
// letter: «é» as «e» followed by U+0301.
bool is_combining_mark(char32_t c) {
  return (c >= 0x0300 && c <= 0x036F) || (c >= 0x1AB0 && c <= 0x1AFF) ||
         (c >= 0x1DC0 && c <= 0x1DFF) || (c >= 0x20D0 && c <= 0x20FF) ||
         (c >= 0xFE20 && c <= 0xFE2F);
}

bool has_combining_mark(std::u32string_view text) {
  return std::any_of(text.begin(), text.end(), is_combining_mark);
}

// The characters the program itself uses to take texts apart, which no state
// name or symbol may hold.
constexpr std::u32string_view kReservedCharacters = U",={}";

// A character that may stand in a state name: not a reserved one, nor a
// blank.
bool is_name_character(char32_t c) {
  static constexpr auto kAscii = [] {
    std::array<bool, 128> allowed{};
    allowed.fill(true);
    for (const char32_t reserved : kReservedCharacters) allowed[reserved] = false;
    allowed[' '] = allowed['\t'] = false;
    return allowed;
  }();
  return c >= 128 || kAscii[c];
}

// The quotes a word processor writes, and the single quote, none of which
// opens a record.
bool is_other_quote(char32_t c) {
  return c == U'\u201C' || c == U'\u201D' || c == U'\u201E' || c == U'\u2018' || c == U'\u2019' ||
         c == U'\u201A' || c == U'\u00AB' || c == U'\u00BB' || c == U'\'' || c == U'`';
}

// A text as a message quotes it: on one line, the invisible characters
// shown, cut short with "…".
std::string shown(std::u32string_view text) {
  Texto out;
  const std::size_t n = std::min(text.size(), kShownCharacters);
  for (std::size_t i = 0; i < n; ++i) {
    const char32_t c = text[i];
    if (c == U'\r' && i + 1 < n && text[i + 1] == U'\n') continue;
    if (c == U'\n' || c == U'\r') {
      out += U'\u23CE';  // ⏎
    } else if (c == U'\t') {
      out += U'\u21E5';  // ⇥
    } else if (c == 0) {
      out += U'\u2400';  // ␀
    } else if (c < 0x20 || (c >= 0x7F && c < 0xA0)) {
      out += U'\uFFFD';
    } else {
      out += c;
    }
  }
  if (text.size() > n) out += U'\u2026';
  return encode_utf8(out);
}

// «text»
std::string q(std::u32string_view text) {
  return "«" + shown(text) + "»";
}

std::string characters(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " carácter" : " caracteres");
}

// "hay un espacio después de la coma": a blank the program reads as part of
// the name or symbol that follows `before` (a comma or the opening brace).
std::string blank_after(char32_t blank, char32_t before) {
  return std::string("hay un ") + (blank == U'\t' ? "tabulador" : "espacio") + " después de " +
         (before == U',' ? "la coma" : "la llave");
}

std::u32string_view trim_right(std::u32string_view text) {
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

std::u32string_view trim(std::u32string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  return trim_right(text);
}

bool is_all_blank(std::u32string_view text) {
  return std::all_of(text.begin(), text.end(), is_blank);
}

char32_t lower(char32_t c) {
  if ((c >= U'A' && c <= U'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  return c;
}

// A character that a state name or symbol may not hold, and what the
// program uses it for.
struct Reserved {
  char32_t character;
  const char* use;
};

std::optional<Reserved> reserved_character(std::u32string_view name) {
  const std::size_t at = name.find_first_of(kReservedCharacters);
  if (at == std::u32string_view::npos) return std::nullopt;
  const char32_t c = name[at];
  if (c == U'=') return Reserved{c, "separar cada movimiento de su destino"};
  if (c == U',') return Reserved{c, "separar los elementos de las listas"};
  return Reserved{c, "encerrar conjuntos de estados"};
}

// "«q}» lleva «}», que el programa usa para encerrar conjuntos de estados"
std::string holds_reserved(std::u32string_view name, Reserved why) {
  return q(name) + " lleva " + q(Texto(1, why.character)) + ", que el programa usa para " + why.use;
}

std::string reserved_message(std::u32string_view element, Reserved why, bool symbol) {
  if (symbol) {
    return q(element) + " no puede ser un símbolo: el programa lo usa para " + why.use +
           ". Elija otro símbolo.";
  }
  return holds_reserved(element, why) + ". Nombre los estados con letras y cifras.";
}

// State names or symbols as the program read them, with a lookup cheap
// enough for every target of every line: names of one or two ASCII
// characters, nearly all of them, are bytes of a table.
class NameSet {
 public:
  // False when the name was there already.
  bool add(std::u32string_view name) {
    if (const std::optional<std::size_t> bit = ascii_bit(name)) {
      if (has_bit(*bit)) return false;
      ascii_[*bit] = 1;
    } else if (!other_.emplace(name).second) {
      return false;
    }
    names_.emplace_back(name);
    return true;
  }

  bool contains(std::u32string_view name) const {
    if (const std::optional<std::size_t> bit = ascii_bit(name)) return has_bit(*bit);
    return other_.count(Texto(name)) != 0;
  }

  // The same for a name of two characters, the lookup of every target.
  bool contains(char32_t first, char32_t second) const {
    if ((first | second) < 128) return has_bit(128 + first * 128 + second);
    return other_.count(Texto{first, second}) != 0;
  }

  // Whether the `n` names written at every third character from `names`,
  // a comma after each but the last, are all in the set: the one pass that
  // a target list of a well-formed line needs. Without branches for names
  // of ASCII characters; a list with any other goes the plain way.
  bool holds_list(const char32_t* names, std::size_t n) const {
    if (n == 0) return true;
    char32_t wide = 0;
    std::uint32_t missing = 0;
    const auto absent = [&](const char32_t* name) {
      wide |= name[0] | name[1];
      return ascii_[128 + (name[0] & 127) * 128 + (name[1] & 127)] ^ 1u;
    };
    for (std::size_t k = 0; k + 1 < n; ++k) {
      missing |= (names[3 * k + 2] ^ U',') | absent(names + 3 * k);
    }
    missing |= absent(names + 3 * (n - 1));
    if (wide < 128) return missing == 0;
    for (std::size_t k = 0; k < n; ++k) {
      const char32_t* name = names + 3 * k;
      if (!contains(name[0], name[1]) || (k + 1 < n && name[2] != U',')) return false;
    }
    return true;
  }

  // The one name the user likely meant by `bad`, which is not in the set:
  // the same letters in another case, a digit written as the letter it
  // looks like (or the other way round), the two characters swapped, or,
  // for names of two characters, the only name that differs in one.
  std::optional<Texto> near(std::u32string_view bad) const {
    if (bad.empty() || bad.size() > 2) return std::nullopt;
    index();
    if (const auto folded = by_folded_.find(fold(bad));
        folded != by_folded_.end() && folded->second.count == 1) {
      return names_[folded->second.first];
    }
    for (std::size_t i = 0; i < bad.size(); ++i) {
      for (const char32_t look_alike : look_alikes(bad[i])) {
        Texto variant(bad);
        variant[i] = look_alike;
        if (contains(variant)) return variant;
      }
    }
    if (bad.size() != 2) return std::nullopt;
    const Texto swapped{bad[1], bad[0]};
    if (contains(swapped)) return swapped;
    const auto first = by_first_.find(bad[0]);
    const auto second = by_second_.find(bad[1]);
    const std::size_t n_first = first == by_first_.end() ? 0 : first->second.count;
    const std::size_t n_second = second == by_second_.end() ? 0 : second->second.count;
    if (n_first + n_second != 1) return std::nullopt;
    return names_[(n_first == 1 ? first : second)->second.first];
  }

 private:
  struct Seen {
    std::size_t count = 0;
    std::size_t first = 0;  // index in names_
  };

  static std::optional<std::size_t> ascii_bit(std::u32string_view name) {
    if (name.size() == 1 && name[0] < 128) return name[0];
    if (name.size() == 2 && name[0] < 128 && name[1] < 128) return 128 + name[0] * 128 + name[1];
    return std::nullopt;
  }

  static Texto fold(std::u32string_view name) {
    Texto folded(name);
    for (char32_t& c : folded) c = lower(c);
    return folded;
  }

  static std::u32string_view look_alikes(char32_t c) {
    switch (c) {
      case U'0':
        return U"Oo";
      case U'O':
      case U'o':
        return U"0";
      case U'1':
        return U"lI";
      case U'l':
      case U'I':
        return U"1";
      default:
        return U"";
    }
  }

  // Built on the first suggestion asked for: most files need none.
  void index() const {
    if (indexed_) return;
    indexed_ = true;
    for (std::size_t i = 0; i < names_.size(); ++i) {
      const auto note = [i](Seen& seen) {
        if (seen.count++ == 0) seen.first = i;
      };
      note(by_folded_[fold(names_[i])]);
      if (names_[i].size() == 2) {
        note(by_first_[names_[i][0]]);
        note(by_second_[names_[i][1]]);
      }
    }
  }

  bool has_bit(std::size_t bit) const { return ascii_[bit] != 0; }

  // Names of one ASCII character at 0 to 127, of two from 128 on: a byte
  // each (16 KB), which a lookup reads without shifting.
  std::vector<std::uint8_t> ascii_ = std::vector<std::uint8_t>(128 + 128 * 128);
  std::unordered_set<Texto> other_;
  std::vector<Texto> names_;  // in the order added
  mutable bool indexed_ = false;
  mutable std::unordered_map<Texto, Seen> by_folded_;
  mutable std::unordered_map<char32_t, Seen> by_first_;
  mutable std::unordered_map<char32_t, Seen> by_second_;
};

// What the lead-in of a record says it is. The program never looks at
// lead-ins; they tell which record the user meant a line to be.
enum class Kind { kAlphabet, kStates, kInitial, kFinals, kTransition, kEmpty, kOther };

Kind kind_of(std::u32string_view record) {
  const std::u32string_view t = trim(record);
  if (t.empty()) return Kind::kEmpty;
  if (t.size() >= 2 && t[1] == U'(' && (lower(t[0]) == U'd' || t[0] == U'\u03B4')) {
    return Kind::kTransition;
  }
  const std::size_t end = t.find_first_of(U"={");
  if (end == std::u32string_view::npos || end == 0) return Kind::kOther;
  Texto lead(trim(t.substr(0, end)));
  for (char32_t& c : lead) c = lower(c);
  if (lead == U"a" || lead == U"\u03C3") return Kind::kAlphabet;
  if (lead == U"e" || lead == U"q" || lead == U"s") return Kind::kStates;
  if (lead == U"eo" || lead == U"e0" || lead == U"qo" || lead == U"q0" || lead == U"so" ||
      lead == U"s0" || lead == U"i") {
    return Kind::kInitial;
  }
  if (lead == U"f") return Kind::kFinals;
  return Kind::kOther;
}

// What the program reads from record k (0-based) of the file, and what a
// line of each kind holds.
const char* role_name(std::size_t record) {
  static const char* const kRoles[] = {"el alfabeto, A={…}", "los estados, E={…}",
                                       "el estado inicial, Eo={…}", "los estados finales, F={…}"};
  return record < 4 ? kRoles[record] : "una transición, d(q0,a)={…}";
}

const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::kAlphabet:
      return "la del alfabeto";
    case Kind::kStates:
      return "la de los estados";
    case Kind::kInitial:
      return "la del estado inicial";
    case Kind::kFinals:
      return "la de los estados finales";
    case Kind::kTransition:
      return "una transición";
    default:
      return "otra";
  }
}

Kind kind_of_role(std::size_t record) {
  static constexpr Kind kKinds[] = {Kind::kAlphabet, Kind::kStates, Kind::kInitial, Kind::kFinals};
  return record < 4 ? kKinds[record] : Kind::kTransition;
}

constexpr const char* kOrder =
    "Las cuatro primeras líneas son, por este orden, A={…}, E={…}, Eo={…} y F={…}, y luego van "
    "las transiciones.";

// A list record as its line plainly reads: a lead-in, "{", elements split
// at commas, "}". Indices into the record.
struct PlainList {
  std::size_t open = kNone;                                   // the "{"
  std::size_t close = kNone;                                  // the "}" that closes it
  std::vector<std::pair<std::size_t, std::size_t>> elements;  // [begin, end)
};

PlainList plain_list(std::u32string_view t) {
  PlainList list;
  list.open = t.find(U'{');
  if (list.open == kNone) return list;
  // The last "}" when the record ends with one (a "}" may be a symbol), else
  // the first one after "{".
  const std::u32string_view kept = trim_right(t);
  list.close = !kept.empty() && kept.back() == U'}' && kept.size() - 1 > list.open
                   ? kept.size() - 1
                   : t.find(U'}', list.open + 1);
  const std::size_t end = list.close == kNone ? t.size() : list.close;
  std::size_t begin = list.open + 1;
  for (;;) {
    const std::size_t comma = t.find(U',', begin);
    if (comma == kNone || comma >= end) {
      list.elements.emplace_back(begin, end);
      break;
    }
    list.elements.emplace_back(begin, comma);
    begin = comma + 1;
  }
  return list;
}

// What follows the first "=" of a record, or the whole record when it has
// none: what a line without braces meant as its list.
std::u32string_view after_equals(std::u32string_view t) {
  const std::size_t equals = t.find(U'=');
  return equals == kNone ? t : t.substr(equals + 1);
}

// A list record rewritten as it should read: the lead-in, then the
// elements without blanks around them, in braces.
Texto tidy_list(std::u32string_view lead, std::u32string_view t, const PlainList& list) {
  // Empty elements are dropped: they are the slip, not something meant.
  Texto out(lead);
  out += U'{';
  bool first = true;
  for (const auto& [b, e] : list.elements) {
    const std::u32string_view element = trim(t.substr(b, e - b));
    if (element.empty()) continue;
    if (!first) out += U',';
    out += element;
    first = false;
  }
  out += U'}';
  return out;
}

// A lead-in the program skips unread, written otherwise than meant: "«B={»
// no es como empieza esta línea: el programa no mira esos 3 caracteres y lee
// la lista igual, pero escriba «A={»." `line` is the line ("esta línea"),
// `what` what the program reads of it all the same.
std::string other_lead_in(std::u32string_view written, const char* line, const char* what,
                          std::u32string_view meant) {
  return q(written) + " no es como empieza " + line + ": el programa no mira esos " +
         std::to_string(written.size()) + " caracteres y lee " + what + " igual, pero escriba " +
         q(meant) + ".";
}

// A list's closing brace left out, which the program does not need: "falta
// la llave de cierre «}»: el programa lee la lista igual, pero escriba
// A={a,b}."
std::string missing_close_brace(const char* what, const std::string& fix) {
  return std::string("falta la llave de cierre «}»: el programa lee ") + what +
         " igual, pero escriba " + fix + ".";
}

// What a list element of `width` characters is called, for messages.
struct ElementWords {
  const char* one;    // "el símbolo", "el estado"
  const char* first;  // "el primer símbolo", "el primer estado"
  const char* rule;   // "cada símbolo es un solo carácter (a, b…)"
  const char* where;  // "en el alfabeto", "en E"
};

constexpr ElementWords kSymbolWords{"el símbolo", "el primer símbolo",
                                    "cada símbolo es un solo carácter (a, b…)", "en el alfabeto"};
constexpr ElementWords kStateWords{"el estado", "el primer estado",
                                   "cada estado se nombra con 2 (q0, q1…)", "en E"};

// "«q00» tiene 3 caracteres; cada estado se nombra con 2 (q0, q1…). Así se lee «q0»."
std::string wrong_width(std::u32string_view element, std::u32string_view read,
                        const ElementWords& words) {
  if (has_combining_mark(element)) {
    return q(element) + " está escrito en Unicode descompuesto (NFD): la letra y su acento son " +
           characters(element.size()) + " aparte, y " + words.rule + ". Así se lee " + q(read) +
           ". Guarde el archivo con los caracteres compuestos (NFC).";
  }
  return q(element) + " tiene " + characters(element.size()) + "; " + words.rule + ". Así se lee " +
         q(read) + ".";
}

// "«q00» tiene 3 caracteres", or "«é» está escrito en Unicode descompuesto
// (NFD), 2 caracteres": a name or symbol of a transition line that is not
// of its width.
std::string told_width(std::u32string_view text) {
  return q(text) +
         (has_combining_mark(text) ? " está escrito en Unicode descompuesto (NFD), " : " tiene ") +
         characters(text.size());
}

enum TallyKind { kWidth, kBlank, kEmptyElement, kReserved, kDuplicate, kNfd, kNotAState, kKinds };

// One count per kind of problem within a record: the first is told, the
// rest are counted into it.
class LineTally {
 public:
  explicit LineTally(std::vector<Problem>& problems) : problems_(problems) { first_.fill(kNone); }
  LineTally(const LineTally&) = delete;
  LineTally& operator=(const LineTally&) = delete;
  ~LineTally() {
    for (std::size_t kind = 0; kind < kKinds; ++kind) {
      const std::size_t more = more_[kind];
      if (more == 0) continue;
      problems_[first_[kind]].message += " Lo mismo ocurre " + std::to_string(more) +
                                         (more == 1 ? " vez más" : " veces más") +
                                         " en esta línea.";
    }
  }

  // True for the first problem of `kind` in the record: it is told, and is
  // the problem added next.
  bool first(TallyKind kind) {
    if (first_[kind] != kNone) {
      ++more_[kind];
      return false;
    }
    first_[kind] = problems_.size();
    return true;
  }

 private:
  std::vector<Problem>& problems_;
  std::array<std::size_t, kKinds> first_;   // the index of each kind's problem
  std::array<std::size_t, kKinds> more_{};  // how many more of each kind
};

class Checker {
 public:
  Checker(const std::vector<Texto>& records, const RecordLayout& layout, std::string_view bytes)
      : records_(records), layout_(layout), bytes_(bytes), skip_(records.size(), false) {}

  std::vector<Problem> run() {
    heads_.reserve(records_.size());
    check_encoding();
    check_quoting();
    check_order();
    if (records_.size() > 0 && !skip_[0]) check_list(0);
    if (records_.size() > 1 && !skip_[1]) check_list(1);
    if (records_.size() > 2 && !skip_[2]) check_initial();
    if (records_.size() > 3 && !skip_[3]) check_list(3);
    for (std::size_t r = 4; r < records_.size(); ++r) {
      if (!skip_[r]) check_transition(r);
    }
    std::stable_sort(problems_.begin(), problems_.end(), [](const Problem& a, const Problem& b) {
      return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    return std::move(problems_);
  }

 private:
  struct Where {
    std::size_t line = 0;
    std::size_t column = 0;
  };

  const Texto& text() const { return layout_.text; }

  bool has_place(std::size_t r) const { return r < layout_.places.size(); }

  // Where character `index` of record r's content stands (index may be the
  // record's size: just past its end).
  Where at(std::size_t r, std::size_t index) const {
    if (!has_place(r)) return {};
    const RecordPlace& p = layout_.places[r];
    return at_offset(p, p.content() + index);
  }

  Where at_offset(const RecordPlace& p, std::size_t offset) const {
    Where w{p.line, p.column + (offset - p.begin)};
    if (p.line_ends == 0) return w;
    w.column = p.column;
    for (std::size_t o = p.begin; o < offset && o < text().size(); ++o) {
      const char32_t c = text()[o];
      if (c == U'\r' && o + 1 < text().size() && text()[o + 1] == U'\n') continue;
      if (c == U'\n' || c == U'\r') {
        ++w.line;
        w.column = 1;
      } else {
        ++w.column;
      }
    }
    return w;
  }

  // The comma that ended the record before r.
  Where comma_before(std::size_t r) const {
    const RecordPlace& before = layout_.places[r - 1];
    return at_offset(before, before.end);
  }

  // The whole line of record r.
  Where line_of(std::size_t r) const { return {has_place(r) ? layout_.places[r].line : 0, 0}; }

  void report(ProblemKind kind, Where where, std::string message) {
    problems_.push_back(Problem{where.line, where.column, kind, std::move(message)});
  }
  void error(Where where, std::string message) {
    report(ProblemKind::kError, where, std::move(message));
  }
  void warning(Where where, std::string message) {
    report(ProblemKind::kWarning, where, std::move(message));
  }

  bool ended_by_comma(std::size_t r) const {
    return has_place(r) && layout_.places[r].delimiter == U',';
  }

  // ---- The file as a whole -------------------------------------------------

  void check_encoding() {
    using enum TextEncoding;
    const TextEncoding e = layout_.encoding;
    if (e == kUtf16LittleEndianUnmarked || e == kUtf16BigEndianUnmarked) {
      warning({}, std::string("el archivo está en UTF-16 sin marca de orden de bytes (en cada par "
                              "de bytes, uno es nulo): se lee como UTF-16 ") +
                      (e == kUtf16BigEndianUnmarked ? "big-endian" : "little-endian") +
                      ". Guárdelo como UTF-8 para que cualquier programa lo lea igual.");
      return;
    }
    // Text in any encoding but UTF-16 holds no NUL: one is a file saved in
    // an encoding of two bytes that was not recognised. In UTF-8 and
    // Windows-1252 a NUL character is a NUL byte, which memchr finds fastest.
    const bool byte_for_byte = e == kUtf8 || e == kUtf8WithMark || e == kWindows1252;
    if (byte_for_byte && !bytes_.empty() &&
        std::memchr(bytes_.data(), '\0', bytes_.size()) == nullptr) {
      return;
    }
    const std::size_t nul = text().find(U'\0');
    if (nul == kNone) return;
    const auto r =
        std::upper_bound(layout_.places.begin(), layout_.places.end(), nul,
                         [](std::size_t o, const RecordPlace& p) { return o < p.begin; });
    const Where where = r == layout_.places.begin() ? Where{1, 1} : at_offset(*std::prev(r), nul);
    error(
        where,
        "hay un carácter nulo (␀): el archivo parece guardado en UTF-16 u otra codificación de "
        "dos bytes que no se reconoce, y el programa lee los nulos como caracteres. Guárdelo como "
        "UTF-8.");
  }

  // ---- Quotes, lines and records --------------------------------------------

  // The records of one line of the file, [first, last]: those a comma ended
  // belong with the next.
  void check_quoting() {
    const std::size_t n = records_.size();
    for (std::size_t first = 0; first < n;) {
      std::size_t last = first;
      while (last + 1 < n && ended_by_comma(last)) ++last;
      check_line(first, last);
      first = last + 1;
    }
  }

  // Some record among the first four is not where its line stands: every
  // record after it is read as another than the user meant.
  void shift_at(std::size_t r) {
    if (r < 4) shift_from_ = std::min(shift_from_, r);
  }

  static std::string records_list(std::span<const Texto> pieces) {
    std::string out;
    for (std::size_t k = 0; k < pieces.size() && k < 4; ++k) {
      if (k > 0) out += k + 1 == pieces.size() ? " y " : ", ";
      out += q(pieces[k]);
    }
    if (pieces.size() > 4) out += "…";
    return out;
  }

  void check_line(std::size_t first, std::size_t last) {
    if (!has_place(first)) return;
    const RecordPlace& head = layout_.places[first];
    const Texto& record = records_[first];
    if (!head.quoted && (last > first || (!record.empty() && is_other_quote(record[0])) ||
                         (!record.empty() && record[0] == U'\t'))) {
      unquoted_line(first, last);
      return;
    }
    for (std::size_t r = first; r <= last; ++r) {
      const RecordPlace& p = layout_.places[r];
      if (r > first && !p.quoted) {
        // A comma after a closing quote starts another record.
        const std::span<const Texto> extra(records_.data() + r, last + 1 - r);
        error(comma_before(r),
              "la coma tras la comilla de cierre empieza otro registro: el programa lee " +
                  records_list(extra) + " como " +
                  (extra.size() == 1 ? "un registro más" : "registros de más") + " (" +
                  role_name(r) + ")" +
                  (r < 4 ? ", y cada línea que sigue se corre un registro" : "") +
                  ". Escriba un solo registro por línea, todo entre las comillas.");
        for (std::size_t k = r; k <= last; ++k) skip_[k] = true;
        shift_at(r);
        return;
      }
      if (p.quoted) check_quotes(r);
      if (skip_[r] && r < last) {
        // A record run on to a quote of a later line, and a comma after
        // that quote: what follows the comma is read as records too.
        const std::span<const Texto> extra(records_.data() + r + 1, last - r);
        problems_.back().message +=
            " Tras la coma que sigue, el programa lee " + records_list(extra) +
            (extra.size() == 1 ? " como otro registro." : " como otros registros.");
        for (std::size_t k = r + 1; k <= last; ++k) skip_[k] = true;
        shift_at(r + 1);
        return;
      }
      if (!skip_[r] && records_[r].empty()) empty_record(r);
    }
  }

  void unquoted_line(std::size_t first, std::size_t last) {
    const RecordPlace& head = layout_.places[first];
    const Texto& record = records_[first];
    const std::size_t line_end = last < layout_.places.size() ? layout_.places[last].end : head.end;
    const std::u32string_view line(text().data() + head.begin, line_end - head.begin);
    const std::span<const Texto> pieces(records_.data() + first, last + 1 - first);
    const std::string split =
        "el programa corta la línea en cada coma y lee " + std::to_string(pieces.size()) +
        " registros, " + records_list(pieces) +
        (first < 4 ? ", y cada línea que sigue se corre " + std::to_string(pieces.size() - 1) +
                         (pieces.size() == 2 ? " registro." : " registros.")
                   : ".");
    // The line as it should read: its text, inside straight quotes.
    std::u32string_view inner = trim(line);
    while (!inner.empty() && (is_other_quote(inner.front()) || inner.front() == U'"')) {
      inner.remove_prefix(1);
    }
    while (!inner.empty() && (is_other_quote(inner.back()) || inner.back() == U'"')) {
      inner.remove_suffix(1);
    }
    const std::string fix = " Escriba \"" + shown(inner) + "\".";
    if (record[0] == U'\t') {
      const bool quote_follows = trim(line).front() == U'"';
      error(
          at(first, 0),
          std::string("hay un tabulador al principio de la línea: el programa salta los espacios, "
                      "no los tabuladores, ") +
              (quote_follows ? "y la comilla que sigue no abre el registro"
                             : "y lo lee como parte del registro") +
              (last > first ? "; así, " + split : ".") + " Bórrelo.");
    } else if (is_other_quote(record[0])) {
      const bool single = record[0] == U'\'' || record[0] == U'`';
      error(at(first, 0), std::string(single ? "la comilla simple " : "la comilla tipográfica ") +
                              q(Texto(1, record[0])) +
                              " no abre un registro: el programa solo reconoce las comillas rectas "
                              "(\"), y lee las otras como parte del texto" +
                              (last > first ? "; así, " + split : ".") + fix);
    } else {
      error(at(first, 0), "la línea no está entre comillas: " + split + fix);
    }
    for (std::size_t r = first; r <= last; ++r) skip_[r] = true;
    if (last > first) shift_at(first);
  }

  void check_quotes(std::size_t r) {
    const RecordPlace& p = layout_.places[r];
    const Texto& record = records_[r];
    // What the reader dropped after the quote that closed the record.
    const std::u32string_view dropped(text().data() + p.dropped_begin,
                                      p.dropped_end - p.dropped_begin);
    if (p.line_ends > 0) {
      // The closing quote of a line is missing: the record runs on to the
      // next quote, and takes in the line end and the lines before it.
      const std::size_t first_end = record.find_first_of(U"\r\n");
      const Where lines_end = at_offset(p, p.content() + record.size());
      std::string message = "falta la comilla de cierre al final de la línea: el programa sigue ";
      if (p.close == kNone) {
        message += "hasta el final del archivo, y lee las líneas " + std::to_string(p.line) +
                   " a " + std::to_string(lines_end.line) + " como un solo registro.";
      } else {
        message += "hasta la comilla siguiente, en la línea " + std::to_string(lines_end.line) +
                   ", y lee " +
                   (lines_end.line == p.line + 1 ? std::string("las dos líneas")
                                                 : "las líneas " + std::to_string(p.line) + " a " +
                                                       std::to_string(lines_end.line)) +
                   " como un solo registro, " + q(record) + ".";
        if (!is_all_blank(dropped)) {
          message += " Lo que sigue a esa comilla, " + q(dropped) + ", no se lee.";
        }
      }
      error(at(r, first_end),
            message + " Cierre la comilla: \"" + shown(record.substr(0, first_end)) + "\".");
      skip_[r] = true;
      shift_at(r);
      return;
    }
    if (p.close == kNone) {
      warning(at(r, record.size()),
              "falta la comilla de cierre: el programa lee igual la línea, porque es la última, "
              "pero escriba \"" +
                  shown(record) + "\".");
      return;
    }
    if (!is_all_blank(dropped)) {
      std::size_t from = 0;
      while (is_blank(dropped[from])) ++from;
      error(at_offset(p, p.dropped_begin + from),
            "después de la comilla de cierre hay " + q(trim(dropped)) +
                ", y el programa no lo lee: lo que va después de la comilla no cuenta. Póngalo "
                "dentro de las comillas o bórrelo.");
    }
  }

  void empty_record(std::size_t r) {
    skip_[r] = true;
    const RecordPlace& p = layout_.places[r];
    const bool after_comma = r > 0 && ended_by_comma(r - 1);
    const std::string what = after_comma ? "la coma deja un registro vacío"
                             : p.quoted  ? "las comillas no encierran nada"
                                         : "línea vacía";
    const char* const fix = after_comma ? "Borre la coma." : "Bórrela.";
    const Where where = after_comma ? comma_before(r) : line_of(r);
    if (r < 4) {
      error(where, what + ": el programa la lee como el registro " + std::to_string(r + 1) + ", " +
                       role_name(r) +
                       ", y cada línea que sigue pasa a leerse como el registro siguiente. " + fix);
      shift_at(r);
    } else {
      warning(where, what +
                         ": el programa la lee como una transición vacía, que no se usa y que la "
                         "lista del AFND muestra en blanco. " +
                         fix);
    }
  }

  // ---- Which record is which -------------------------------------------------

  void check_order() {
    const std::size_t n = std::min<std::size_t>(records_.size(), 4);
    std::vector<Kind> kinds(n);
    for (std::size_t r = 0; r < n; ++r) kinds[r] = skip_[r] ? Kind::kEmpty : kind_of(records_[r]);
    const auto mismatched = [&](std::size_t r) {
      return kinds[r] != Kind::kEmpty && kinds[r] != Kind::kOther && kinds[r] != kind_of_role(r);
    };
    bool permuted = n == 4;
    for (std::size_t r = 0; r < n && permuted; ++r) {
      permuted = std::count(kinds.begin(), kinds.end(), kind_of_role(r)) == 1;
    }
    bool told = false;
    for (std::size_t r = 0; r < n; ++r) {
      if (skip_[r] || !mismatched(r)) continue;
      skip_[r] = true;
      if (r > shift_from_ || told) continue;
      if (permuted) {
        error(at(r, 0), std::string("las cuatro primeras líneas van en otro orden: esta es ") +
                            kind_name(kinds[r]) + ", y el programa lee aquí " + role_name(r) +
                            ". " + kOrder);
        told = true;
      } else {
        error(at(r, 0), std::string("esta línea es ") + kind_name(kinds[r]) +
                            ", pero el programa lee aquí, en el registro " + std::to_string(r + 1) +
                            ", " + role_name(r) + ". " + kOrder);
      }
    }
    for (std::size_t r = 4; r < records_.size(); ++r) {
      if (skip_[r]) continue;
      const Kind kind = kind_of(records_[r]);
      if (kind == Kind::kTransition || kind == Kind::kOther || kind == Kind::kEmpty) continue;
      skip_[r] = true;
      if (shift_from_ != kNone) continue;
      error(at(r, 0), std::string("esta línea es ") + kind_name(kind) +
                          ", pero el programa lee como transiciones todas las líneas desde la "
                          "quinta (esta es el registro " +
                          std::to_string(r + 1) + "). " + kOrder);
    }
  }

  // ---- The list records: A, E and F ------------------------------------------

  void check_list(std::size_t r) {
    const Texto& t = records_[r];
    const bool symbols = r == 0;
    const std::size_t width = symbols ? 1 : 2;
    const ElementWords& words = symbols ? kSymbolWords : kStateWords;
    const std::u32string_view lead = r == 0 ? U"A=" : r == 1 ? U"E=" : U"F=";
    const PlainList list = plain_list(t);
    LineTally tally(problems_);

    // What the program reads: position 4, then right after every comma.
    NameSet* read = symbols ? &symbols_ : r == 1 ? &states_ : nullptr;
    if (read != nullptr) {
      read->add(part(t, 4, width));
      for (std::size_t c = t.find(U','); c != kNone; c = t.find(U',', c + 1)) {
        read->add(t.substr(c + 1, width));
      }
    }

    if (list.open != lead.size()) {
      const std::u32string_view written =
          list.open == kNone ? trim(after_equals(t)) : std::u32string_view(t).substr(list.open);
      Texto fix(lead);
      if (list.open == kNone) fix += U'{';
      fix += written;
      if (list.open == kNone) fix += U'}';
      error(at(r, 0), std::string("el programa salta siempre los 3 primeros caracteres de esta "
                                  "línea (los de ") +
                          q(Texto(lead) + U"{") + "), y lee " + words.first + " desde el cuarto: " +
                          q(part(t, 4, width)) + (list.open == kNone ? "; faltan las llaves" : "") +
                          ". Escriba " + shown(fix) + ".");
      return;
    }
    if (std::u32string_view(t).substr(0, lead.size()) != lead) {
      warning(at(r, 0), other_lead_in(t.substr(0, lead.size() + 1), "esta línea", "la lista",
                                      Texto(lead) + U"{"));
    }
    bool misread = false;
    if (list.close == kNone) {
      warning(at(r, t.size()), missing_close_brace("la lista", shown(tidy_list(lead, t, list))));
    } else {
      const std::u32string_view after = std::u32string_view(t).substr(list.close + 1);
      if (after.find(U',') != kNone) {
        misread = true;
        error(at(r, list.close + 1),
              "después de la llave de cierre hay " + q(after) +
                  ", y el programa cuenta también esas comas: lee un elemento más tras cada una. "
                  "Escriba " +
                  shown(tidy_list(lead, t, list)) + ".");
      } else if (!is_all_blank(after)) {
        warning(at(r, list.close + 1), "después de la llave de cierre hay " + q(after) +
                                           ", que el programa no lee. Bórrelo.");
      }
    }

    // An empty list: A={} and E={} read "}" as their one element.
    const std::size_t content_end = list.close == kNone ? t.size() : list.close;
    if (is_all_blank(std::u32string_view(t).substr(list.open + 1, content_end - list.open - 1))) {
      if (r == 3) {
        warning(line_of(r),
                "F={} no tiene estados finales: el autómata no acepta ninguna palabra.");
      } else {
        error(at(r, list.open + 1), std::string(r == 0 ? "el alfabeto" : "la lista de estados") +
                                        " está vacía, y el programa lee " + q(part(t, 4, width)) +
                                        " como " + words.one + " único.");
      }
      return;
    }

    NameSet seen;
    // Each branch that reports an element the program reads otherwise than
    // written ends in `misread = true; continue;`.
    for (std::size_t k = 0; k < list.elements.size(); ++k) {
      const auto [b, e] = list.elements[k];
      const std::u32string_view element = std::u32string_view(t).substr(b, e - b);
      const std::u32string_view kept = trim_right(element);
      const Texto as_read = t.substr(b, width);
      const std::size_t before = b - 1;  // the comma or "{"
      if (element.empty()) {
        misread = true;
        if (tally.first(kEmptyElement)) {
          const bool opening = t[before] != U',';
          error(at(r, before),
                std::string(opening ? "la lista empieza con una coma" : "hay una coma de más") +
                    ": el programa lee " + q(as_read) + " como " +
                    (opening ? words.first : std::string(words.one) + " siguiente") + "." +
                    (symbols ? " La coma no puede ser un símbolo: separa los elementos." : "") +
                    " Escriba " + shown(tidy_list(lead, t, list)) + ".");
        }
        continue;
      }
      if (is_blank(element[0])) {
        misread = true;
        if (tally.first(kBlank)) {
          error(at(r, before), blank_after(element[0], t[before]) + ": " + words.one + " se lee " +
                                   q(as_read) + ". Escriba " + shown(tidy_list(lead, t, list)) +
                                   ".");
        }
        continue;
      }
      if (kept.size() != width) {
        misread = true;
        if (tally.first(kWidth)) error(at(r, b), wrong_width(kept, as_read, words));
        continue;
      }
      if (const std::optional<Reserved> why = reserved_character(kept)) {
        misread = true;
        if (tally.first(kReserved)) error(at(r, b), reserved_message(kept, *why, symbols));
        continue;
      }
      if (has_combining_mark(kept) && tally.first(kNfd)) {
        warning(at(r, b),
                q(kept) +
                    " está escrito en Unicode descompuesto (NFD): la letra y su acento van "
                    "aparte, y aunque se ve igual que su forma compuesta, para el programa "
                    "es otro nombre. Guarde el archivo con los caracteres compuestos (NFC).");
      }
      if (!seen.add(kept)) {
        if (tally.first(kDuplicate)) {
          const char* effect = r == 0   ? "el AFD tendrá dos líneas con él para cada estado"
                               : r == 1 ? "el dibujo del AFND tendrá dos círculos con ese nombre"
                                        : "el AFD lista dos veces cada estado final que lo tiene";
          warning(at(r, b), q(kept) + " aparece dos veces " + (r == 3 ? "en F" : words.where) +
                                ": " + effect + ". Bórrelo una vez.");
        }
        continue;
      }
      if (r == 3 && states_ok_ && !states_.contains(kept) && tally.first(kNotAState)) {
        error(line_of(r), not_a_state("el estado final " + q(kept), kept));
      }
    }
    // Only a list read as written judges what the other lines name.
    if (misread) return;
    if (r == 0) alphabet_ok_ = true;
    if (r == 1) states_ok_ = true;
  }

  // "el destino «q3» no es un estado de E={q0,q1,q2}." with the likely name.
  std::string not_a_state(const std::string& subject, std::u32string_view name) const {
    std::string message = subject + " no es un estado de " + shown(records_[1]);
    if (const std::optional<Texto> near = states_.near(name)) {
      return message + ": ¿quiso decir " + q(*near) + "?";
    }
    return message + ".";
  }

  // ---- The initial state ------------------------------------------------------

  void check_initial() {
    constexpr std::size_t r = 2;
    const Texto& t = records_[r];
    const Texto as_read = part(t, 5, 2);
    const PlainList list = plain_list(t);
    if (list.open != 3) {
      // The plain name: between the braces, or after "=", or the record.
      std::u32string_view name = t;
      if (list.open != kNone) {
        name = name.substr(list.open + 1,
                           (list.close == kNone ? t.size() : list.close) - list.open - 1);
      } else {
        name = after_equals(t);
      }
      error(at(r, 0),
            "el programa toma el estado inicial de los caracteres 5 y 6 de esta línea, "
            "tras los 4 de «Eo={», y aquí " +
                (as_read.empty() ? std::string("no hay nada") : "lee " + q(as_read)) +
                ". Escriba Eo={" + shown(trim(name)) + "}.");
      return;
    }
    if (std::u32string_view(t).substr(0, 3) != U"Eo=") {
      warning(at(r, 0), other_lead_in(t.substr(0, 4), "esta línea", "el estado inicial", U"Eo={"));
    }
    const std::size_t end = list.close == kNone ? t.size() : list.close;
    const std::u32string_view content = std::u32string_view(t).substr(4, end - 4);
    if (list.close == kNone) {
      warning(at(r, t.size()),
              missing_close_brace("el estado inicial", "Eo={" + shown(trim(content)) + "}"));
    }
    const std::size_t comma = content.find(U',');
    if (comma != kNone) {
      error(at(r, 4 + comma),
            "el autómata empieza en un solo estado, y el programa toma solo el "
            "primero de la lista, " +
                q(as_read) + ". Escriba Eo={" + shown(trim(content.substr(0, comma))) + "}.");
      return;
    }
    const std::u32string_view kept = trim_right(content);
    if (kept.empty()) {
      error(at(r, 4),
            "no se nombra el estado inicial, y el programa lee " + q(as_read) +
                " como tal. Escriba Eo={q0}, con el estado en el que empieza el autómata.");
      return;
    }
    if (is_blank(kept[0])) {
      error(at(r, 3), blank_after(kept[0], U'{') + ": el estado inicial se lee " + q(as_read) +
                          ". Escriba Eo={" + shown(trim(kept)) + "}.");
      return;
    }
    if (kept.size() != 2) {
      error(at(r, 4), wrong_width(kept, as_read, kStateWords));
      return;
    }
    if (!states_ok_) return;
    if (!states_.contains(kept)) {
      error(line_of(r), not_a_state("el estado inicial " + q(kept), kept));
    }
  }

  // ---- The transition lines ---------------------------------------------------

  // What the program makes of a transition line, for the message of one
  // that is not written as one.
  std::string program_use(const Texto& t) const {
    if (t.size() < 5 || t[4] != U',' || (states_ok_ && !states_.contains(t.substr(2, 2)))) {
      return "no usa esta línea";
    }
    if (t.size() < 10) {
      return "toma esta línea como transición de " + q(t.substr(2, 2)) + " con " +
             q(t.substr(5, 1)) + ", y la conversión se detiene: no le caben los destinos";
    }
    return "lee esta línea como d(" + shown(t.substr(2, 2)) + "," + shown(t.substr(5, 1)) + ")={" +
           shown(t.substr(9, t.size() - 10)) + "}";
  }

  // The first target of t[open + 1, close) that the program does not read
  // as written, told with `reading` (what it reads, and the line as it
  // should be).
  template <typename Reading>
  void misread_targets(std::size_t r, std::size_t open, std::size_t close, Reading reading) {
    const std::u32string_view v(records_[r]);
    for (std::size_t b = open + 1;;) {
      const std::size_t comma = std::min(v.find(U',', b), close);
      const std::u32string_view target = v.substr(b, comma - b);
      std::string why;
      std::size_t column = b;
      if (target.empty()) {
        why = "hay una coma de más";
        column = b - 1;
      } else if (is_blank(target[0])) {
        why = blank_after(target[0], v[b - 1]);
        column = b - 1;
      } else if (target == U"\u00D8") {
        why = "«Ø» no es un estado";
      } else if (target.size() != 2 || is_blank(target[1])) {
        why = told_width(target) + "; " + kStateWords.rule;
      } else if (const std::optional<Reserved> reserved = reserved_character(target)) {
        why = holds_reserved(target, *reserved);
      }
      if (!why.empty()) {
        error(at(r, column), why +
                                 ": el programa lee los destinos de 3 en 3 caracteres (un nombre "
                                 "y una coma), y aquí " +
                                 reading());
        return;
      }
      if (comma == close) return;
      b = comma + 1;
    }
  }

  void check_transition(std::size_t r) {
    const Texto& t = records_[r];
    const std::u32string_view v(t);
    // The parts as the line plainly reads: lead "(" from "," symbol ")" "=" "{" list "}".
    const std::size_t paren = t.find(U'(');
    const std::size_t comma = paren == kNone ? kNone : t.find(U',', paren + 1);
    std::size_t shut = comma == kNone ? kNone : t.find(U')', comma + 1);
    if (shut != kNone && shut == comma + 1 && shut + 1 < t.size() && t[shut + 1] == U')') ++shut;
    const std::size_t equals = shut == kNone ? kNone : t.find(U'=', shut + 1);
    const std::size_t open = equals == kNone ? kNone : t.find(U'{', equals + 1);
    if (open == kNone) {
      error(at(r, 0),
            "la línea no tiene la forma de una transición, d(q0,a)={q1,q2}: el programa " +
                program_use(t) + ".");
      return;
    }
    const std::u32string_view from = v.substr(paren + 1, comma - paren - 1);
    const std::u32string_view symbol = v.substr(comma + 1, shut - comma - 1);
    const std::size_t close = t.rfind(U'}');
    const bool closed = close != kNone && close > open;
    const std::u32string_view list = v.substr(open + 1, (closed ? close : t.size()) - open - 1);
    // What the program makes of the line, and the line as it should read:
    // the end of every message about a slip in its form.
    const auto reading = [&] {
      Texto tidy = U"d(" + Texto(trim(from)) + U"," + Texto(trim(symbol)) + U")={";
      std::size_t begin = 0;
      for (;;) {
        const std::size_t c = list.find(U',', begin);
        tidy += trim(list.substr(begin, c == kNone ? kNone : c - begin));
        if (c == kNone) break;
        tidy += U',';
        begin = c + 1;
      }
      tidy += U'}';
      // Nothing to show when the slip is one the line cannot be tidied of.
      return program_use(t) + "." + (tidy == t ? std::string() : " Escriba " + shown(tidy) + ".");
    };

    // The from-state: the program takes it from positions 3 and 4, and only
    // when a comma follows at 5.
    if (paren != 1 || from.size() != 2 || is_blank(from[0]) || is_blank(from[1])) {
      std::string why;
      if (paren != 1) {
        why =
            "el programa lee el estado en los caracteres 3 y 4, tras los 2 de «d(», y aquí la "
            "línea empieza por " +
            q(v.substr(0, paren + 1));
      } else if (!from.empty() && is_blank(from[0])) {
        why = "hay un espacio después de «(»";
      } else if (!from.empty() && is_blank(from.back())) {
        why = "hay un espacio antes de la coma";
      } else if (has_combining_mark(from)) {
        why = told_width(from);
      } else {
        why = told_width(from) + "; " + kStateWords.rule;
      }
      error(at(r, paren == 1 ? 2 : 0), why + ": el programa " + reading());
      return;
    }
    if (t[0] != U'd') {
      warning(at(r, 0), other_lead_in(v.substr(0, 2), "una transición", "la línea", U"d("));
    }
    // The symbol: position 6, and the targets from position 10.
    if (symbol.size() != 1 || is_blank(symbol[0])) {
      std::string why;
      if (symbol.empty()) {
        why = "falta el símbolo";
      } else if (is_blank(symbol[0])) {
        why = blank_after(symbol[0], U',') + ": el símbolo se lee " + q(symbol.substr(0, 1));
      } else {
        why = told_width(symbol) + (has_combining_mark(symbol) ? ", y" : ";") +
              " cada símbolo es un solo carácter";
      }
      error(at(r, symbol.empty() || is_blank(symbol[0]) ? comma : comma + 1),
            why + ": el programa " + reading());
      return;
    }
    if (shut != 6 || equals != 7 || open != 8) {
      error(at(r, 6),
            "entre el símbolo y la lista de destinos va «)={» sin espacios: el programa "
            "toma los destinos desde el carácter 10, y aquí " +
                reading());
      return;
    }
    if (!closed) {
      error(at(r, t.size()),
            "falta la llave de cierre «}»: el programa toma como destinos lo que va "
            "del carácter 10 al penúltimo, y aquí " +
                reading());
      return;
    }
    if (close + 1 != t.size()) {
      error(at(r, close + 1), "después de la llave de cierre hay " + q(v.substr(close + 1)) +
                                  ": el programa toma como destinos lo que va del carácter 10 al "
                                  "penúltimo, y aquí " +
                                  reading());
      return;
    }
    if (list == U"\u00D8") {
      warning(at(r, 9),
              "«Ø» como destino no hace falta: sin esta línea la transición ya es vacía, y "
              "con ella el programa junta «Ø» con los destinos de otros estados en un "
              "mismo movimiento, y forma estados del AFD como {Ø,q0} que no son los "
              "del autómata. Borre la línea.");
      return;
    }

    // The targets: the program reads them by position, two characters and a
    // comma each. A list written that way, as nearly every list is, is seen
    // at once; any other is taken apart at its commas for the one error the
    // line gets.
    const std::size_t n_targets = list.empty() ? 0 : (list.size() + 1) / 3;
    const bool fits = list.empty() || (list.size() + 1) % 3 == 0;
    const char32_t* const names = t.data() + open + 1;
    // Every name of E read as written holds only name characters, so a
    // list of names of E with commas between is read as written: the one
    // pass most lines need. Without branches: a line that fails it is
    // looked at again.
    const bool all_states = fits && states_ok_ && states_.holds_list(names, n_targets);
    bool by_position = fits;
    for (std::size_t i = 0; !all_states && by_position && i < n_targets; ++i) {
      const char32_t* name = names + 3 * i;
      by_position = is_name_character(name[0]) && is_name_character(name[1]) &&
                    (i + 1 == n_targets || name[2] == U',');
    }
    if (!by_position) {
      misread_targets(r, open, close, reading);
      return;
    }

    // What the line names, against E and A.
    LineTally tally(problems_);
    if (states_ok_ && !states_.contains(from)) {
      error(line_of(r), not_a_state("el estado de partida " + q(from), from) +
                            " Esta transición no se usa nunca.");
    }
    if (alphabet_ok_ && !symbols_.contains(symbol)) {
      std::string message =
          "el símbolo " + q(symbol) + " no está en el alfabeto " + shown(records_[0]);
      if (const std::optional<Texto> near = symbols_.near(symbol)) {
        message += ": ¿quiso decir " + q(*near) + "?";
      } else {
        message += ": esta transición no se usa nunca.";
      }
      error(line_of(r), message);
    }
    if (states_ok_ && !all_states) {
      for (std::size_t i = 0; i < n_targets; ++i) {
        const std::u32string_view target = v.substr(open + 1 + 3 * i, 2);
        if (!states_.contains(target) && tally.first(kNotAState)) {
          error(line_of(r), not_a_state("el destino " + q(target), target));
        }
      }
    }
    // Three characters of at most 21 bits each.
    const std::uint64_t head =
        std::uint64_t{from[0]} << 42 | std::uint64_t{from[1]} << 21 | symbol[0];
    const auto [earlier, fresh] = heads_.emplace(head, r);
    if (!fresh) {
      warning(line_of(r), "ya hay una línea para d(" + shown(from) + "," + shown(symbol) +
                              ") en la línea " + std::to_string(line_of(earlier->second).line) +
                              ": el programa junta los destinos de las dos. Escríbalos en una sola "
                              "línea.");
    }
  }

  const std::vector<Texto>& records_;
  const RecordLayout& layout_;
  std::string_view bytes_;
  std::vector<Problem> problems_;
  // Records told about already, or shifted: not checked as their role. Of
  // the first four, those left are the records the program takes them for.
  std::vector<bool> skip_;
  // The first of the first four records whose slip moved the ones after it.
  std::size_t shift_from_ = kNone;
  bool alphabet_ok_ = false;  // A and E as read can judge what the other lines name
  bool states_ok_ = false;
  NameSet symbols_;  // the alphabet as the program read it
  NameSet states_;   // E as the program read it
  // (from-state, symbol) of each transition line, and the record of the first.
  std::unordered_map<std::uint64_t, std::size_t> heads_;
};

}  // namespace

std::vector<Problem> check_file(const LoadedFile& loaded) {
  return Checker(loaded.nfa.lineas_afnd, loaded.layout, loaded.bytes).run();
}

const Problem* first_error(const std::vector<Problem>& problems) {
  const auto error = std::find_if(problems.begin(), problems.end(), [](const Problem& problem) {
    return problem.kind == ProblemKind::kError;
  });
  return error == problems.end() ? nullptr : &*error;
}

std::string editor_line(std::string_view file_name, const Problem& problem) {
  std::string out(file_name);
  if (problem.line > 0) {
    out += ":" + std::to_string(problem.line);
    if (problem.column > 0) out += ":" + std::to_string(problem.column);
  }
  out += problem.kind == ProblemKind::kError ? ": error: " : ": aviso: ";
  return out + problem.message;
}

std::string reader_line(const Problem& problem) {
  if (problem.line == 0) return problem.message;
  std::string out = "línea " + std::to_string(problem.line);
  if (problem.column > 0) out += ", columna " + std::to_string(problem.column);
  return out + ": " + problem.message;
}

namespace {

// A file name as a shell reads it back: as it is when it holds only
// characters no shell takes apart, else between single quotes.
std::string shell_word(std::string_view name) {
  const bool plain = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::strchr("._/-+,:@%", c) != nullptr || static_cast<unsigned char>(c) >= 0x80;
  });
  if (plain) return std::string(name);
  std::string out = "'";
  for (const char c : name) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

std::vector<std::string> told_problems(std::string_view file_name,
                                       const std::vector<Problem>& problems) {
  const std::string name = line_text(file_name);
  std::vector<std::string> lines;
  const std::size_t told = std::min(problems.size(), kMostToldProblems);
  for (std::size_t i = 0; i < told; ++i) lines.push_back(editor_line(name, problems[i]));
  if (problems.size() > told) {
    const std::size_t more = problems.size() - told;
    lines.push_back("… y " + std::to_string(more) +
                    (more == 1 ? " problema más" : " problemas más") + "; afnd2afd --check " +
                    shell_word(name) + (more == 1 ? " lo muestra" : " los muestra todos"));
  }
  return lines;
}

}  // namespace velmor
