#include "engine/failures.h"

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
    shown.push_back(c < 0x20 ? char32_t{0x2400 + c} : c == 0x7F ? char32_t{0x2421} : c);
  }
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

Failure early_equals_failure(const Texto& linea_de_trabajo, std::size_t igual) {
  return Failure{"La línea de trabajo " + quoted(linea_de_trabajo) + " tiene su primer \"=\" en " +
                 "la posición " + std::to_string(igual) +
                 ", antes de la 3: un nombre de estado o un símbolo contiene \"=\" y no se puede "
                 "saber de qué estado parte."};
}

Failure too_many_lines_failure(std::size_t max_lines) {
  return Failure{"El AFD necesita más de " + std::to_string(max_lines) +
                     " líneas de transición, más de las que caben en la lista; no se ha "
                     "convertido el AFND.",
                 /*ends_program=*/false};
}

}  // namespace velmor
