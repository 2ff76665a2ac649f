// The loader of "AFND.TXT". Every record is read first, in file order; only
// then are the first four taken apart by position:
//
//   record 1  A={a,b}          the alphabet, one character per element
//   record 2  E={q0,q1,q2}     the states, two characters per element
//   record 3  Eo={q0}          the initial state, positions 5 and 6
//   record 4  F={q2}           the final states, as record 2
//   record 5+ d(q0,a)={q0,q1}  the NFA transition lines, whole
//
// Nothing is validated beyond the count of records: a badly formed record
// yields odd elements, never a failure. The lead-ins (the first three
// characters of a list record) are not examined.
#include "shell/loader.h"

#include <cerrno>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>

#include "shell/record_reader.h"

namespace velmor {
namespace {

// The three list parsers are one algorithm: the first element comes from
// position 4 whatever precedes it, and each further element is the `width`
// characters right after a comma anywhere in the record, so there is one
// element more than there are commas.
std::vector<Texto> lee_lista(const Texto& t, std::size_t width) {
  std::vector<Texto> elements{part(t, 4, width)};
  std::size_t p = 0;
  for (;;) {
    const std::size_t q = find(t, U",", p + 1);
    if (q == 0) break;
    p = q;
    elements.push_back(part(t, p + 1, width));
  }
  return elements;
}

void lee_alfabeto(NfaData& nfa) {
  nfa.alfabeto = lee_lista(nfa.lineas_afnd[0], 1);
}
void Lee_estados(NfaData& nfa) {
  nfa.estados_afnd = lee_lista(nfa.lineas_afnd[1], 2);
}
void Lee_Estados_Finales(NfaData& nfa) {
  nfa.finales = lee_lista(nfa.lineas_afnd[3], 2);
}

// Where the user can find the file the message speaks of.
std::string carpeta_de(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  return (ec ? file : absolute).lexically_normal().parent_path().string();
}

std::string nombre_de(const std::filesystem::path& file) {
  return "\"" + file.filename().string() + "\"";
}

Failure no_se_puede_leer(const std::filesystem::path& file, const std::string& why) {
  return Failure{"No se puede leer el archivo " + nombre_de(file) + " de la carpeta " +
                 carpeta_de(file) + ": " + why + "."};
}

// The subject of a message about what was read: the file and its folder,
// or standard input, named "-".
std::string el_archivo(const std::filesystem::path& file) {
  if (file == "-") return "La entrada estándar";
  return "El archivo " + nombre_de(file) + " de la carpeta " + carpeta_de(file);
}

std::string registros(std::size_t n) {
  return std::to_string(n) + (n == 1 ? " registro" : " registros");
}

}  // namespace

Result<NfaData> load_nfa(const std::filesystem::path& file, std::string_view how_to_open) {
  std::error_code ec;
  const std::filesystem::file_status status = std::filesystem::status(file, ec);
  if (!std::filesystem::exists(status)) {
    std::string message = "No se encuentra el archivo " + nombre_de(file) + " en la carpeta " +
                          carpeta_de(file) + ".";
    if (!how_to_open.empty()) message += " " + std::string(how_to_open);
    return Failure{message};
  }
  if (std::filesystem::is_directory(status)) {
    return no_se_puede_leer(file, "es una carpeta, no un archivo");
  }

  errno = 0;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    return no_se_puede_leer(
        file, errno == EACCES ? "no hay permiso de lectura" : "el sistema no permite abrirlo");
  }
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return no_se_puede_leer(file, "falló la lectura");
  return load_nfa_bytes(bytes, file);
}

Result<NfaData> load_nfa_bytes(std::string_view bytes, const std::filesystem::path& file) {
  NfaData nfa;
  RecordReader reader(decode_text_file(bytes));
  while (!reader.at_end()) nfa.lineas_afnd.push_back(reader.next());

  const std::size_t n_lineas = nfa.lineas_afnd.size();
  if (n_lineas < 4) {
    const std::string vacio = file == "-" ? " está vacía" : " está vacío";
    return Failure{el_archivo(file) + (n_lineas == 0 ? vacio : " tiene " + registros(n_lineas)) +
                   ", y se necesitan al menos 4: el alfabeto, los estados, el estado inicial y "
                   "los estados finales."};
  }

  lee_alfabeto(nfa);
  Lee_estados(nfa);
  nfa.estado_inicial = part(nfa.lineas_afnd[2], 5, 2);
  // Items 4 onward of Lb_afnd, which holds the records as read.
  nfa.transiciones_afnd.assign(nfa.lineas_afnd.begin() + 4, nfa.lineas_afnd.end());
  Lee_Estados_Finales(nfa);
  return nfa;
}

}  // namespace velmor
