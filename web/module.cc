// The page's module: the core's own functions behind a plain C interface
// for the page's script, on one automaton at a time, as the desktop and
// afnd2afd run them. Text goes in as UTF-8 (a file's bytes go in as they
// are, for the loader to decode as the desktop does) and comes out as UTF-8
// in one buffer, kept until the next call: velmor_text() and
// velmor_text_size(). Each call returns a status: 0 done, 1 a failure (the
// text is its one line), and for words and comparisons the status
// afnd2afd ends with.
//
// The diagrams are measured with the desktop's tables (caption_widths.h),
// so their controls are the desktop's; the page draws them from the scene,
// the visible controls in the order the window paints them. A diagram or a
// picture is of the NFA (0), the DFA (1) or the minimal DFA (2).
//
// The DFA is the listing's construction or the textbooks' (velmor_naming),
// as afnd2afd --conjuntos chooses it. The construction's steps and a
// word's run are kept once asked for, for the page to step through them on
// both drawings, lit as the desktop lights them (diagram/lighting.h).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstddef>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "cli/compare_mode.h"
#include "cli/word_mode.h"
#include "diagram/builds.h"
#include "diagram/construction_lighting.h"
#include "diagram/control_listing.h"
#include "diagram/drawing_parts.h"
#include "diagram/lighting.h"
#include "diagram/word_lighting.h"
#include "engine/conversion.h"
#include "engine/minimization.h"
#include "engine/steps.h"
#include "engine/utf8.h"
#include "engine/word_run.h"
#include "export/automaton_drawing.h"
#include "export/dfa_table.h"
#include "export/dot_export.h"
#include "export/tikz_export.h"
#include "io/checker.h"
#include "io/loader.h"
#include "io/record_reader.h"
#include "process/mode_outcome.h"
#include "web/caption_advances.h"
#include "web/caption_widths.h"

namespace velmor::web {
namespace {

// A word's run on the automata open, step by step.
struct WordSteps {
  WordSteps(const NfaData& nfa, const DfaData& dfa, Texto typed)
      : runner(nfa, dfa), word(typed_word(std::move(typed), nfa.alfabeto)) {}
  WordRunner runner;
  Texto word;
  WordTrace trace;
};

// What the page has open: the automaton loaded and the checker's problems
// with its file, the naming of the DFA's states, whether "AFND ==> AFD"
// ran, its DFA and minimal DFA once something needs them, the last diagram
// built, the parts of the NFA's and the DFA's as last built (and the DFA's
// legend, for its cut), the steps and the word run asked for, and the files
// given for a comparison.
struct Session {
  std::optional<NfaData> nfa;
  std::vector<Problem> problems;
  std::string file_name;
  Naming naming = Naming::kAsReached;
  bool converted = false;
  std::optional<DfaData> dfa;  // the states and lines alone (convert_drawn)
  std::optional<MinimalDfa> minimal;
  std::optional<diagram::Window> window;
  bool window_is_afd = false;
  diagram::DrawingParts afnd_parts, afd_parts;
  Texto legend;
  diagram::Font legend_font;
  std::optional<std::vector<Paso>> steps;
  std::optional<WordSteps> word;             // on *dfa
  std::map<std::string, std::string> files;  // by name: bytes as they are
  std::string text;                          // the last call's answer
};

Session& session() {
  static Session s;
  return s;
}

int answer(std::string text, int status = 0) {
  session().text = std::move(text);
  return status;
}

int failed(const Failure& failure) {
  return answer(failure.message, 1);
}

// A listing's or the steps' pieces, gathered into one text.
struct TextOutput : ListingOutput {
  std::string bytes;
  void write(std::string_view piece) override { bytes += piece; }
};

// Items one per line, as afnd2afd prints a listing.
std::string lines(const std::vector<Texto>& items) {
  std::string out;
  for (const Texto& item : items) out.append(encode_utf8(item)).push_back('\n');
  return out;
}

// The DFA of the automaton loaded, converted on first need; what is drawn
// and tabled of it, since the listing is written apart.
Result<const DfaData*> converted_dfa() {
  Session& s = session();
  if (!s.dfa) {
    Result<DfaData> converted = convert_drawn(*s.nfa, s.naming);
    if (!converted) return converted.failure();
    s.dfa = std::move(converted).value();
  }
  return &*s.dfa;
}

const MinimalDfa& minimal_dfa(const DfaData& dfa) {
  Session& s = session();
  if (!s.minimal) s.minimal = minimize(*s.nfa, dfa);
  return *s.minimal;
}

// "a\nb" as {"a", "b"}; "" as {""}.
std::vector<std::string> split_lines(std::string_view text) {
  std::vector<std::string> list;
  for (;;) {
    const std::size_t end = text.find('\n');
    list.emplace_back(text.substr(0, end));
    if (end == std::string_view::npos) return list;
    text.remove_prefix(end + 1);
  }
}

// A mode's output, then its messages, one per line.
int answer(const ModeOutcome& outcome) {
  std::string text = outcome.out;
  for (const std::string& message : outcome.messages) text.append(message).push_back('\n');
  return answer(std::move(text), outcome.status);
}

constexpr const char* kNothingLoaded = "No hay ningún autómata abierto.";

// A tooltip on one field: a tab or a line end in a name shows as a space.
std::string one_field(std::u32string_view text) {
  std::string out = encode_utf8(text);
  for (char& c : out) {
    if (c == '\t' || c == '\n' || c == '\r') c = ' ';
  }
  return out;
}

// The scene: a line for the window (its caption, client size in twips and
// background), one per font of the tables (the family, size and weight the
// desktop draws it in, and its ascent in twips), then one per visible
// control in painting order: shape (circulo, etiqueta, dibujo), its place
// in the painting order (what a lighting names it by), its array
// (or single control) name and index as the listing gives them, Left, Top,
// Width, Height in twips, picture, stretched 0/1, transparent 0/1, font,
// tooltip and, last, the caption. A label's caption longer than one run of
// Qt's shaping is followed by a line per run (caption_pieces): trozo, its
// first character and its left in twips from the label's. Tab-separated.
std::string scene(const diagram::Window& window) {
  std::string out = "ventana\t" + window.caption() + "\t" + number(window.client_width()) + "\t" +
                    number(window.client_height()) + "\t" +
                    (window.background() == diagram::Background::kLightGrey ? "gris" : "cara") +
                    "\n";
  for (const FontAdvances& font : kFontAdvances) {
    out += "fuente\t" + std::string(font.drawn.family) + "\t" + number(font.drawn.points) + "\t" +
           (font.drawn.bold ? "1" : "0") + "\t" + number(twips(font.ascent)) + "\n";
  }
  const std::span<const diagram::ControlRef> order = window.order();
  for (std::size_t place = 0; place < order.size(); ++place) {
    const diagram::ControlRef& ref = order[place];
    const diagram::Control& c = *ref.control;
    if (!c.visible) continue;
    const char* shape = c.shape == diagram::Shape::kCircle  ? "circulo"
                        : c.shape == diagram::Shape::kLabel ? "etiqueta"
                                                            : "dibujo";
    out.append(shape).append("\t").append(std::to_string(place)).append("\t");
    out.append(ref.name).append("\t");
    out.append(std::to_string(ref.index)).append("\t");
    for (const float v : {c.left, c.top, c.width, c.height}) out.append(number(v)).append("\t");
    out.append(diagram::picture_file(c.picture)).append(c.stretch ? "\t1\t" : "\t0\t");
    out.append(c.transparent ? "1\t" : "0\t");
    out.append(std::to_string(table_index(c.font))).append("\t");
    out.append(one_field(c.tooltip.text())).append("\t");
    out.append(encode_utf8(c.caption)).append("\n");
    if (c.shape == diagram::Shape::kLabel && c.caption.size() > kLongestShapedRun) {
      for (const CaptionPiece& piece : caption_pieces(c.caption, c.font)) {
        out += "trozo\t" + std::to_string(piece.start) + "\t" + number(piece.left) + "\n";
      }
    }
  }
  return out;
}

// --dot and --tikz of the NFA (afd 0), the DFA (1) or the minimal DFA (2).
int drawing_text(int afd, Result<std::string> (*draw)(const exports::Drawing&)) {
  const Session& s = session();
  if (!s.nfa) return answer(kNothingLoaded, 1);
  Result<std::string> text = std::string();
  if (afd) {
    const Result<const DfaData*> dfa = converted_dfa();
    if (!dfa) return failed(dfa.failure());
    text = draw(afd == 2 ? exports::minimal_dfa_drawing(*s.nfa, minimal_dfa(*dfa.value()))
                         : exports::dfa_drawing(*s.nfa, *dfa.value()));
  } else {
    text = draw(exports::nfa_drawing(*s.nfa));
  }
  if (!text) return failed(text.failure());
  return answer(std::move(text).value());
}

// The minimal DFA's diagram, as the desktop's "Ver AFD mínimo" builds it.
int minimal_diagram() {
  Session& s = session();
  const Result<const DfaData*> dfa = converted_dfa();
  if (!dfa) return failed(dfa.failure());
  const MinimalDfa& minimal = minimal_dfa(*dfa.value());
  const DfaData lines = escrito_como_afd(*s.nfa, minimal);
  const diagram::LineGroups groups = diagram::group_afd(*s.nfa, lines);
  if (auto too_large = diagram::too_large_afd(*s.nfa, lines, groups)) return failed(*too_large);
  s.window = diagram::crear_afd_minimo(*s.nfa, minimal, lines, groups, table_measure());
  s.window_is_afd = true;
  return answer("");
}

// Everything built on the DFA, for a DFA converted anew.
void forget_dfa() {
  Session& s = session();
  s.converted = false;
  s.word.reset();
  s.dfa.reset();
  s.minimal.reset();
  s.steps.reset();
  s.afd_parts = {};
  s.legend.clear();
}

// A drawing's lighting, for the page: drawing 0 is the NFA's, 1 the DFA's;
// a cut's width measured on `legend`, the label cut, in `font`. Lines,
// tab-separated:
//   marca  D  DESDE  HASTA  MARCA   places DESDE to HASTA - 1 marked MARCA:
//                                   1 hidden, 2 filled, 3 outlined, 4 inked
//   corte  D  LUGAR  CARACTERES  TWIPS   the label at LUGAR drawn only as far
//                                   as its first CARACTERES characters,
//                                   TWIPS wide
//   nota   D  TEXTO                 the note in the drawing's corner
std::string lit_lines(const diagram::Lighting& lighting, int drawing, const Texto& legend,
                      const diagram::Font& font) {
  const std::string d = std::to_string(drawing);
  std::string out;
  for (std::size_t from = 0; from < lighting.extent();) {
    const diagram::Mark mark = lighting.at(from);
    std::size_t to = from + 1;
    while (to < lighting.extent() && lighting.at(to) == mark) ++to;
    if (mark != diagram::Mark::kPlain) {
      out += "marca\t" + d + "\t" + std::to_string(from) + "\t" + std::to_string(to) + "\t" +
             std::to_string(static_cast<int>(mark)) + "\n";
    }
    from = to;
  }
  if (const auto cut = lighting.cut()) {
    const auto [place, characters] = *cut;
    const float width =
        table_measure()(legend.substr(0, std::min(characters, legend.size())), font).first;
    out += "corte\t" + d + "\t" + std::to_string(place) + "\t" + std::to_string(characters) + "\t" +
           number(width) + "\n";
  }
  if (!lighting.note().empty()) out += "nota\t" + d + "\t" + encode_utf8(lighting.note()) + "\n";
  return out;
}

// Both drawings' lightings, as lines.
std::string lit_lines(const diagram::Lighting& afnd, const diagram::Lighting& afd) {
  const Session& s = session();
  return lit_lines(afnd, 0, {}, {}) + lit_lines(afd, 1, s.legend, s.legend_font);
}

}  // namespace
}  // namespace velmor::web

using velmor::web::session;

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* velmor_text() {
  return session().text.data();
}

EMSCRIPTEN_KEEPALIVE std::size_t velmor_text_size() {
  return session().text.size();
}

// A file's text as the loader reads its bytes (UTF-16, UTF-8 or
// Windows-1252), for the page to show.
EMSCRIPTEN_KEEPALIVE int velmor_decode(const char* bytes, std::size_t size) {
  return velmor::web::answer(
      velmor::encode_utf8(velmor::decode_text_file(std::string_view(bytes, size))));
}

// A file's bytes, named `name` in the messages: the automaton every later
// call works on, read once for the loader and the checker. The answer is its
// NFA listing, as afnd2afd --nfa writes it; the problems wait for
// velmor_problems(), whether the file loaded or not.
EMSCRIPTEN_KEEPALIVE int velmor_load(const char* bytes, std::size_t size, const char* name) {
  velmor::web::Session& s = session();
  velmor::web::forget_dfa();
  s.nfa.reset();
  s.window.reset();
  s.afnd_parts = {};
  s.file_name = name;
  velmor::LoadedFile loaded = velmor::load_file_bytes(std::string(bytes, size), name);
  s.problems = velmor::check_file(loaded);
  if (loaded.failure) return velmor::web::failed(*loaded.failure);
  s.nfa = std::move(loaded.nfa);
  return velmor::web::answer(velmor::web::lines(s.nfa->lineas_afnd));
}

// The checker's problems with the file loaded last, one per line. For the
// page (editor 0): its line, its column (0: the whole line), "error" or
// "aviso", and the line a reader is shown, tab-separated; for a script
// (editor 1): the lines afnd2afd --check writes (ARCHIVO:LÍNEA:COLUMNA:
// error: mensaje).
EMSCRIPTEN_KEEPALIVE int velmor_problems(int editor) {
  const velmor::web::Session& s = session();
  std::string text;
  for (const velmor::Problem& problem : s.problems) {
    if (editor) {
      text += velmor::editor_line(s.file_name, problem);
    } else {
      text += std::to_string(problem.line) + "\t" + std::to_string(problem.column) +
              (problem.kind == velmor::ProblemKind::kError ? "\terror\t" : "\taviso\t") +
              velmor::reader_line(problem);
    }
    text.push_back('\n');
  }
  return velmor::web::answer(std::move(text));
}

// "AFND ==> AFD": the DFA listing, written as afnd2afd writes it.
EMSCRIPTEN_KEEPALIVE int velmor_convert() {
  velmor::web::Session& s = session();
  if (!s.nfa) return velmor::web::answer(velmor::web::kNothingLoaded, 1);
  velmor::web::TextOutput listing;
  if (const std::optional<velmor::Failure> failed =
          velmor::write_listing(*s.nfa, listing, {}, s.naming))
    return velmor::web::failed(*failed);
  s.converted = true;
  return velmor::web::answer(std::move(listing.bytes));
}

// The DFA's table, as afnd2afd --table writes it.
EMSCRIPTEN_KEEPALIVE int velmor_table() {
  if (!session().nfa) return velmor::web::answer(velmor::web::kNothingLoaded, 1);
  const velmor::Result<const velmor::DfaData*> dfa = velmor::web::converted_dfa();
  if (!dfa) return velmor::web::failed(dfa.failure());
  return velmor::web::answer(velmor::exports::tabla_afd(*session().nfa, *dfa.value()));
}

// The minimal DFA's table, as afnd2afd --minimize writes it.
EMSCRIPTEN_KEEPALIVE int velmor_minimize() {
  if (!session().nfa) return velmor::web::answer(velmor::web::kNothingLoaded, 1);
  const velmor::Result<const velmor::DfaData*> dfa = velmor::web::converted_dfa();
  if (!dfa) return velmor::web::failed(dfa.failure());
  return velmor::web::answer(
      velmor::exports::tabla_afd_minimo(*session().nfa, velmor::web::minimal_dfa(*dfa.value())));
}

// Moore's rounds, as afnd2afd --rounds writes them.
EMSCRIPTEN_KEEPALIVE int velmor_rounds() {
  if (!session().nfa) return velmor::web::answer(velmor::web::kNothingLoaded, 1);
  const velmor::Result<const velmor::DfaData*> dfa = velmor::web::converted_dfa();
  if (!dfa) return velmor::web::failed(dfa.failure());
  const velmor::Result<std::vector<velmor::Partition>> rounds =
      velmor::moore_rounds(velmor::number_dfa(*session().nfa, *dfa.value()));
  if (!rounds) return velmor::web::failed(rounds.failure());
  return velmor::web::answer(velmor::exports::tabla_rondas(rounds.value()));
}

// The words, one per line, run as afnd2afd --word runs them: its output,
// then its messages, one per line.
EMSCRIPTEN_KEEPALIVE int velmor_words(const char* words) {
  if (!session().nfa) return velmor::web::answer(velmor::web::kNothingLoaded, 1);
  return velmor::web::answer(
      velmor::cli::word_mode(velmor::web::split_lines(words), session().naming,
                             [] { return velmor::Result<velmor::NfaData>(*session().nfa); }));
}

EMSCRIPTEN_KEEPALIVE int velmor_dot(int afd) {
  return velmor::web::drawing_text(afd, [](const velmor::exports::Drawing& drawing) {
    return velmor::Result<std::string>(velmor::exports::dot(drawing));
  });
}

EMSCRIPTEN_KEEPALIVE int velmor_tikz(int afd) {
  return velmor::web::drawing_text(afd, velmor::exports::tikz);
}

// Builds the NFA's diagram (afd 0), the DFA's (1; before the conversion,
// its heading alone, as the window shows it then) or the minimal DFA's (2)
// and keeps it for velmor_controls() and velmor_scene(). The answer is
// empty, or the failure of a diagram too large.
EMSCRIPTEN_KEEPALIVE int velmor_diagram(int afd) {
  velmor::web::Session& s = session();
  s.window.reset();
  if (afd == 0) s.afnd_parts = {};
  if (afd == 1) s.afd_parts = {}, s.legend.clear();
  if (!s.nfa) return velmor::web::answer(velmor::web::kNothingLoaded, 1);
  if (afd == 2) return velmor::web::minimal_diagram();
  const velmor::DfaData none;
  const velmor::DfaData* drawn = &none;
  if (afd && s.converted) {
    const velmor::Result<const velmor::DfaData*> dfa = velmor::web::converted_dfa();
    if (!dfa) return velmor::web::failed(dfa.failure());
    drawn = dfa.value();
  }
  const velmor::DfaData& dfa = *drawn;
  const velmor::diagram::LineGroups groups =
      afd ? velmor::diagram::group_afd(*s.nfa, dfa) : velmor::diagram::group_afnd(*s.nfa);
  if (auto too_large = afd ? velmor::diagram::too_large_afd(*s.nfa, dfa, groups)
                           : velmor::diagram::too_large_afnd(*s.nfa, groups))
    return velmor::web::failed(*too_large);
  s.window = afd ? velmor::diagram::crear_afd(*s.nfa, dfa, groups, velmor::web::table_measure())
                 : velmor::diagram::crear_afnd(*s.nfa, groups, velmor::web::table_measure());
  s.window_is_afd = afd != 0;
  if (afd) {
    s.afd_parts = velmor::diagram::partes_afd(*s.window, *s.nfa, dfa);
    if (const auto legend = s.afd_parts.legend()) {
      const velmor::diagram::Control& label = *s.window->order()[*legend].control;
      s.legend = label.caption;
      s.legend_font = label.font;
    }
  } else {
    s.afnd_parts = velmor::diagram::partes_afnd(*s.window, *s.nfa);
  }
  return velmor::web::answer("");
}

// The last diagram's controls, as velmor --controls lists them.
EMSCRIPTEN_KEEPALIVE int velmor_controls() {
  const velmor::web::Session& s = session();
  if (!s.window) return velmor::web::answer("", 1);
  std::string text;
  velmor::list_controls(*s.window, s.window_is_afd, [&](std::string_view piece) {
    text += piece;
    return true;
  });
  return velmor::web::answer(std::move(text));
}

EMSCRIPTEN_KEEPALIVE int velmor_scene() {
  const velmor::web::Session& s = session();
  if (!s.window) return velmor::web::answer("", 1);
  return velmor::web::answer(velmor::web::scene(*s.window));
}

// The DFA's states named as the listing names them (0) or as the
// textbooks do (1), as afnd2afd --conjuntos chooses: a change forgets the
// DFA and everything built on it, for "AFND ==> AFD" to convert anew.
EMSCRIPTEN_KEEPALIVE int velmor_naming(int as_set) {
  velmor::web::Session& s = session();
  const velmor::Naming naming = as_set ? velmor::Naming::kAsSet : velmor::Naming::kAsReached;
  if (naming != s.naming) {
    velmor::web::forget_dfa();
    s.naming = naming;
  }
  return velmor::web::answer("");
}

// The construction's steps, as afnd2afd --steps writes them, kept for
// velmor_step().
EMSCRIPTEN_KEEPALIVE int velmor_steps() {
  velmor::web::Session& s = session();
  if (!s.nfa) return velmor::web::answer(velmor::web::kNothingLoaded, 1);
  velmor::Result<std::vector<velmor::Paso>> steps = velmor::pasos(*s.nfa, {}, s.naming);
  if (!steps) return velmor::web::failed(steps.failure());
  s.steps = std::move(steps).value();
  std::string table = std::string(velmor::kStepsHeader) + "\n";
  for (std::size_t i = 0; i < s.steps->size(); ++i) {
    velmor::append_step_row(*s.nfa, i + 1, (*s.steps)[i], table);
  }
  return velmor::web::answer(std::move(table));
}

// Both drawings after `done` steps of the construction, as the desktop's
// "Paso a paso" lights them: "donde" and the line it says, then the
// lighting's lines (lit_lines).
EMSCRIPTEN_KEEPALIVE int velmor_step(std::size_t done) {
  const velmor::web::Session& s = session();
  if (!s.steps) return velmor::web::answer("", 1);
  const std::vector<velmor::Paso>& steps = *s.steps;
  velmor::diagram::Lighting afnd, afd;
  velmor::diagram::ConstructionLighting(*s.nfa, steps, s.afnd_parts, s.afd_parts)
      .show(std::min(done, steps.size()), afnd, afd);
  const std::string where =
      velmor::encode_utf8(velmor::diagram::construction_position(steps, done));
  return velmor::web::answer("donde\t" + where + "\n" + velmor::web::lit_lines(afnd, afd));
}

// A word (UTF-8; "" or "ε" the empty word) run step by step, as the
// desktop's "Probar palabra" runs it, kept for velmor_word_step(); the
// answer is the number of its last step.
EMSCRIPTEN_KEEPALIVE int velmor_word_run(const char* word) {
  velmor::web::Session& s = session();
  s.word.reset();
  if (!s.nfa) return velmor::web::answer(velmor::web::kNothingLoaded, 1);
  const velmor::Result<const velmor::DfaData*> dfa = velmor::web::converted_dfa();
  if (!dfa) return velmor::web::failed(dfa.failure());
  const std::optional<velmor::Texto> typed = velmor::decode_utf8(word);
  if (!typed) return velmor::web::answer("La palabra no está escrita en UTF-8.", 1);
  s.word.emplace(*s.nfa, *dfa.value(), *typed);
  velmor::Result<velmor::WordTrace> trace = s.word->runner.trace(s.word->word);
  if (!trace) {
    s.word.reset();
    return velmor::web::failed(trace.failure());
  }
  s.word->trace = std::move(trace).value();
  return velmor::web::answer(std::to_string(s.word->trace.pasos.size() - 1));
}

// Both drawings after `read` symbols of the word run last: "donde" and the
// line it says, at the end "veredicto" and the verdict, then the
// lighting's lines.
EMSCRIPTEN_KEEPALIVE int velmor_word_step(std::size_t read) {
  const velmor::web::Session& s = session();
  if (!s.word) return velmor::web::answer("", 1);
  const velmor::web::WordSteps& run = *s.word;
  const velmor::diagram::WordLighting lighting(*s.nfa, run.runner, run.word, run.trace,
                                               s.afnd_parts, s.afd_parts);
  read = std::min(read, lighting.last());
  velmor::diagram::Lighting afnd, afd;
  lighting.show(read, afnd, afd);
  std::string text =
      "donde\t" +
      velmor::encode_utf8(velmor::diagram::word_position(run.runner, run.word, run.trace, read)) +
      "\n";
  if (read == lighting.last())
    text += "veredicto\t" + velmor::encode_utf8(lighting.verdict()) + "\n";
  return velmor::web::answer(text + velmor::web::lit_lines(afnd, afd));
}

// The files of a comparison, given one by one, then compared: the first
// name is the reference, as afnd2afd --compare REFERENCE FILE... writes it.
EMSCRIPTEN_KEEPALIVE void velmor_add_file(const char* name, const char* bytes, std::size_t size) {
  session().files[name] = std::string(bytes, size);
}

EMSCRIPTEN_KEEPALIVE void velmor_clear_files() {
  session().files.clear();
}

EMSCRIPTEN_KEEPALIVE int velmor_compare(const char* names) {
  const std::vector<std::string> list = velmor::web::split_lines(names);
  if (list.size() < 2) return velmor::web::answer("Falta la referencia o algún archivo.", 2);
  return velmor::web::answer(velmor::cli::compare_mode(
      list.front(), {list.begin() + 1, list.end()}, [](const std::string& name) {
        const auto& files = session().files;
        const auto found = files.find(name);
        velmor::LoadedFile loaded =
            velmor::load_file_bytes(found != files.end() ? found->second : std::string(), name);
        const std::vector<velmor::Problem> problems = velmor::check_file(loaded);
        return velmor::cli::compared_file(std::move(loaded), problems);
      }));
}

}  // extern "C"
