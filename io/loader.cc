// The loader of "AFND.TXT". Every record is read first, in file order; only
// then are the first four taken apart by position:
//
//   record 1  A={a,b}          the alphabet, one character per element
//   record 2  E={q0,q1,q2}     the states, two characters per element
//   record 3  Eo={q0}          the initial state, positions 5 and 6
//   record 4  F={q2}           the final states, as record 2
//   record 5+ d(q0,a)={q0,q1}  the NFA transition lines, whole
//
// Nothing is validated beyond the file itself (a regular file within the size
// budget) and the count of records: a badly formed record yields odd
// elements, never a failure. The lead-ins (the first three characters of a
// list record) are not examined.
#include "io/loader.h"

#include <unistd.h>

#include <string>
#include <system_error>

#include "io/file_bytes.h"
#include "io/record_reader.h"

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

// Tenths of a megabyte (2^20 bytes), to the nearest.
std::uintmax_t tenths_of_mb(std::uintmax_t bytes) {
  return (bytes * 10 + (std::uintmax_t{1} << 19)) >> 20;
}

// "16 MB", "200,5 MB".
std::string megabytes(std::uintmax_t bytes) {
  const std::uintmax_t tenths = tenths_of_mb(bytes);
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "," + std::to_string(tenths % 10);
  return text + " MB";
}

// `size` is past the budget; it reads "más de 16 MB" when it would round to
// the budget itself, or when the file grew while it was read.
Failure too_large(const std::filesystem::path& file, std::uintmax_t size) {
  const bool shown_apart = tenths_of_mb(size) > tenths_of_mb(kMaxFileBytes);
  return Failure{el_archivo(file) + " ocupa " +
                 (shown_apart ? megabytes(size) : "más de " + megabytes(kMaxFileBytes)) +
                 ", y el programa lee archivos de hasta " + megabytes(kMaxFileBytes) + "."};
}

Failure unreadable(const std::filesystem::path& file, const FileBytes& read,
                   std::string_view how_to_open) {
  switch (read.problem) {
    case ReadProblem::kMissing: {
      std::string message = "No se encuentra el archivo " + nombre_de(file) + " en la carpeta " +
                            carpeta_de(file) + ".";
      if (!how_to_open.empty()) message += " " + std::string(how_to_open);
      return Failure{message};
    }
    case ReadProblem::kDirectory:
      return no_se_puede_leer(file, "es una carpeta, no un archivo");
    case ReadProblem::kNotRegular:
      return no_se_puede_leer(file, "no es un archivo normal");
    case ReadProblem::kNoPermission:
      return no_se_puede_leer(file, "no hay permiso de lectura");
    case ReadProblem::kCannotOpen:
      return no_se_puede_leer(file, "el sistema no permite abrirlo");
    case ReadProblem::kTooLarge:
      return too_large(file, read.size);
    case ReadProblem::kReadFailed:
    case ReadProblem::kNone:
      break;
  }
  if (file == "-") return Failure{"No se puede leer la entrada estándar."};
  return no_se_puede_leer(file, "falló la lectura");
}

}  // namespace

Result<NfaData> load_nfa(const std::filesystem::path& file, std::string_view how_to_open) {
  const FileBytes read = read_file_bytes(file, kMaxFileBytes);
  if (read.problem != ReadProblem::kNone) return unreadable(file, read, how_to_open);
  return load_nfa_bytes(read.bytes, file);
}

Result<NfaData> load_nfa_from_standard_input() {
  const FileBytes read = read_descriptor_bytes(STDIN_FILENO, kMaxFileBytes);
  if (read.problem != ReadProblem::kNone) return unreadable("-", read, {});
  return load_nfa_bytes(read.bytes, "-");
}

Result<NfaData> load_nfa_bytes(std::string_view bytes, const std::filesystem::path& file) {
  if (bytes.size() > kMaxFileBytes) return too_large(file, bytes.size());

  // Records past the list's capacity are counted, for the message, but not kept.
  NfaData nfa;
  std::size_t n_lineas = 0;
  RecordReader reader(decode_text_file(bytes));
  while (!reader.at_end()) {
    Texto record = reader.next();
    if (++n_lineas <= kMaxRecords) nfa.lineas_afnd.push_back(std::move(record));
  }

  if (n_lineas < 4) {
    const std::string vacio = file == "-" ? " está vacía" : " está vacío";
    return Failure{el_archivo(file) + (n_lineas == 0 ? vacio : " tiene " + registros(n_lineas)) +
                   ", y se necesitan al menos 4: el alfabeto, los estados, el estado inicial y "
                   "los estados finales."};
  }
  if (n_lineas > kMaxRecords) {
    return Failure{el_archivo(file) + " tiene " + registros(n_lineas) +
                   ", y la lista del AFND admite como mucho " + std::to_string(kMaxRecords) + "."};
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
