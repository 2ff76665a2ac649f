/*
 * Builds the Spanish messages with which a conversion stops, each returned as a Failure for the
 * caller to act on. Text taken from the automaton goes through one quoting helper first. When the
 * work list passes its limit, a set that was moved twice decides the message: with none, the
 * automaton is simply too large; with one, the alphabet and then the set are searched for what
 * made the exploration repeat. The two limit failures clear ends_program, while the two about a
 * malformed line leave it at its default.
 */
#include "engine/failures.h"

#include <algorithm>
#include <string>

#include "engine/utf8.h"

namespace velmor {
namespace {

// A quoted text for a one-line message: control characters show as their
// visible pictures (a line end as U+240A), and a long text is cut, since
// only its beginning helps to find it.
std::string quoted(const Texto& text) {
  constexpr std::size_t kShown = 60;
  Texto shown;
  for (std::size_t i = 0; i < text.size() && i < kShown; ++i) {
    const char32_t c = text[i];
    // DEL needs its own case: its picture is U+2421, not 0x2400 + 0x7F.
    shown.push_back(c < 0x20 ? char32_t{0x2400 + c} : c == 0x7F ? char32_t{0x2421} : c);
  }
  // Exactly 60 characters show whole; from 61 on, the first 60 and an ellipsis. Cutting before the
  // encoding never splits a UTF-8 sequence.
  if (text.size() > kShown) shown.push_back(U'\u2026');
  return "\"" + encode_utf8(shown) + "\"";
}

std::string caracteres(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " carácter" : " caracteres");
}

}  // namespace

Failure short_line_failure(const Texto& linea) {
  return Failure{"La transición " + quoted(linea) + " es demasiado corta: tiene " +
                 caracteres(linea.size()) +
                 " y una transición necesita al menos 10 para llevar su lista de estados "
                 "destino, como d(q0,a)={q1}."};
}

// `igual` is 1-based, as WorkList::Parts::equals_at gives it: a source starting with "=" gives 1.
Failure early_equals_failure(const Texto& linea_de_trabajo, std::size_t igual) {
  return Failure{"La línea de trabajo " + quoted(linea_de_trabajo) + " tiene su primer \"=\" en " +
                 "la posición " + std::to_string(igual) +
                 ", antes de la 3: un nombre de estado o un símbolo contiene \"=\" y no se puede "
                 "saber de qué estado parte."};
}

namespace {

// Why `set` was moved again: what in the file keeps its group's source from
// reading back as the set itself.
std::string cause_of_repetition(const std::vector<Texto>& alfabeto, std::u32string_view set) {
  const std::string repeated =
      ", y el conjunto " + quoted(Texto(set)) + " se explora una y otra vez";
  // The first symbol is tested before the set because each group's source is read back from its
  // first line. With an empty one, q0 gives "q0,=...", whose "=" is at 4, so the source reads as
  // "q" and q0 stays unexplored.
  if (!alfabeto.empty() && alfabeto.front().empty()) {
    return "el primer símbolo del alfabeto está vacío (el registro 1 no tiene nada en la "
           "posición 4, como \"A=\" o una línea vacía): sin él no se puede leer de qué estado "
           "parte cada grupo" +
           repeated;
  }
  if (!alfabeto.empty() && alfabeto.front().find(U'=') != Texto::npos) {
    return "el primer símbolo del alfabeto es " + quoted(alfabeto.front()) +
           ": con él no se puede leer de qué estado parte cada grupo" + repeated;
  }
  // The state names of the set, between its commas.
  for (std::size_t start = 0; start <= set.size();) {
    // After the last comma find() gives npos, which min() turns into the set's size; `start` then
    // becomes size + 1 and ends the loop.
    const std::size_t end = std::min(set.find(U',', start), set.size());
    const std::u32string_view name = set.substr(start, end - start);
    if (name.find(U'=') != std::u32string_view::npos) {
      return "el nombre de estado " + quoted(Texto(name)) +
             " contiene \"=\": no se puede leer de qué estado parte el grupo del conjunto que "
             "lo lleva" +
             repeated;
    }
    start = end + 1;
  }
  return "no se puede leer de qué estado parte el grupo de un conjunto" + repeated;
}

}  // namespace

// `moved_again` is empty unless some set was moved a second time before the limit was reached.
Failure too_many_lines_failure(std::size_t max_lines, const std::vector<Texto>& alfabeto,
                               std::optional<std::u32string_view> moved_again) {
  const std::string limit =
      "El AFD necesita más de " + std::to_string(max_lines) + " líneas de transición";
  if (moved_again) {
    return Failure{limit + " porque " + cause_of_repetition(alfabeto, *moved_again) +
                       "; no se ha convertido el AFND.",
                   /*ends_program=*/false};
  }
  return Failure{limit + ", más de las que caben en la lista; no se ha convertido el AFND.",
                 /*ends_program=*/false};
}

// `max_characters` is the bound itself, not the length the listing would have had.
Failure too_long_steps_failure(std::size_t max_characters) {
  return Failure{"Los pasos de la construcción tendrían más de " + std::to_string(max_characters) +
                     " caracteres, más de los que admite el programa: sus conjuntos de estados "
                     "son demasiado largos, o sus estados llegan a demasiados con cada símbolo.",
                 /*ends_program=*/false};
}

}  // namespace velmor
