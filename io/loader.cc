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

#include "engine/line_text.h"
#include "io/file_bytes.h"
#include "io/record_reader.h"

namespace velmor {
namespace {

// Records 1, 2 and 4 are one list with three widths: the first element
// comes from position 4 whatever precedes it, and each further element is
// the `width` characters right after a comma anywhere in the record, so
// there is one element more than there are commas.
std::vector<Texto> read_list(const Texto& record, std::size_t width) {
  std::vector<Texto> elements{part(record, 4, width)};
  std::size_t p = 0;
  for (;;) {
    const std::size_t q = find(record, U",", p + 1);
    if (q == 0) break;
    p = q;
    elements.push_back(part(record, p + 1, width));
  }
  return elements;
}

// Where the user can find the file the message speaks of. Both are names
// the system holds, written for a one-line message (engine/line_text.h).
std::string folder_of(const std::filesystem::path& file) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(file, ec);
  return line_text((ec ? file : absolute).lexically_normal().parent_path().string());
}

std::string quoted_name(const std::filesystem::path& file) {
  return "\"" + line_text(file.filename().string()) + "\"";
}

Failure cannot_read(const std::filesystem::path& file, const std::string& why) {
  return Failure{"No se puede leer el archivo " + quoted_name(file) + " de la carpeta " +
                 folder_of(file) + ": " + why + "."};
}

// The subject of a message about what was read: the file and its folder,
// or standard input, named "-"; a file without a folder (bytes a web page
// was given) by its name alone.
std::string subject_of(const std::filesystem::path& file) {
  if (file == "-") return "La entrada estándar";
  const std::string folder = folder_of(file);
  return "El archivo " + quoted_name(file) + (folder.empty() ? "" : " de la carpeta " + folder);
}

std::string record_count(std::size_t n) {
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
  return Failure{subject_of(file) + " ocupa " +
                 (shown_apart ? megabytes(size) : "más de " + megabytes(kMaxFileBytes)) +
                 ", y el programa lee archivos de hasta " + megabytes(kMaxFileBytes) + "."};
}

// Reads the records of `bytes` into nfa.lineas_afnd and their places into
// `layout`, then fills the rest of `nfa`; the failure of a file too large or
// with too few or too many records.
std::optional<Failure> read_nfa(std::string_view bytes, const std::filesystem::path& file,
                                NfaData& nfa, RecordLayout& layout) {
  if (bytes.size() > kMaxFileBytes) return too_large(file, bytes.size());

  // Records past the list's capacity are counted, for the message, but not kept.
  std::size_t n_lineas = 0;
  DecodedText decoded = decode_text(bytes);
  layout.encoding = decoded.encoding;
  RecordReader reader(std::move(decoded.text));
  RecordPlace place;
  while (!reader.at_end()) {
    Texto record = reader.next(place);
    if (++n_lineas <= kMaxRecords) {
      nfa.lineas_afnd.push_back(std::move(record));
      layout.places.push_back(place);
    }
  }
  layout.text = std::move(reader).take_text();

  if (n_lineas < 4) {
    const std::string empty = file == "-" ? " está vacía" : " está vacío";
    return Failure{subject_of(file) + (n_lineas == 0 ? empty : " tiene " + record_count(n_lineas)) +
                   ", y se necesitan al menos 4: el alfabeto, los estados, el estado inicial y "
                   "los estados finales."};
  }
  if (n_lineas > kMaxRecords) {
    return Failure{subject_of(file) + " tiene " + record_count(n_lineas) +
                   ", y la lista del AFND admite como mucho " + std::to_string(kMaxRecords) + "."};
  }

  nfa.alfabeto = read_list(nfa.lineas_afnd[0], 1);
  nfa.estados_afnd = read_list(nfa.lineas_afnd[1], 2);
  nfa.estado_inicial = part(nfa.lineas_afnd[2], 5, 2);
  // Items 4 onward of Lb_afnd, which holds the records as read.
  nfa.transiciones_afnd.assign(nfa.lineas_afnd.begin() + 4, nfa.lineas_afnd.end());
  nfa.finales = read_list(nfa.lineas_afnd[3], 2);
  return std::nullopt;
}

LoadedFile loaded_from(FileBytes&& read, const std::filesystem::path& file,
                       std::string_view how_to_open) {
  if (read.problem != ReadProblem::kNone) {
    LoadedFile loaded;
    loaded.failure = unreadable(file, read, how_to_open);
    return loaded;
  }
  return load_file_bytes(std::move(read.bytes), file);
}

}  // namespace

Failure unreadable(const std::filesystem::path& file, const FileBytes& read,
                   std::string_view how_to_open) {
  switch (read.problem) {
    case ReadProblem::kMissing: {
      std::string message = "No se encuentra el archivo " + quoted_name(file) + " en la carpeta " +
                            folder_of(file) + ".";
      if (!how_to_open.empty()) message += " " + std::string(how_to_open);
      return Failure{message};
    }
    case ReadProblem::kDirectory:
      return cannot_read(file, "es una carpeta, no un archivo");
    case ReadProblem::kNotRegular:
      return cannot_read(file, "no es un archivo normal");
    case ReadProblem::kNoPermission:
      return cannot_read(file, "no hay permiso de lectura");
    case ReadProblem::kCannotOpen:
      return cannot_read(file, "el sistema no permite abrirlo");
    case ReadProblem::kTooLarge:
      return too_large(file, read.size);
    case ReadProblem::kChanged:
      return cannot_read(file, "el archivo cambió mientras se leía; vuelva a intentarlo");
    case ReadProblem::kReadFailed:
    case ReadProblem::kNone:
      break;
  }
  if (file == "-") return Failure{"No se puede leer la entrada estándar."};
  return cannot_read(file, "falló la lectura");
}

Result<NfaData> nfa_of(LoadedFile&& loaded) {
  if (loaded.failure) return *std::move(loaded.failure);
  return std::move(loaded.nfa);
}

Result<NfaData> load_nfa(const std::filesystem::path& file, std::string_view how_to_open) {
  return nfa_of(load_file(file, how_to_open));
}

Result<NfaData> load_nfa_from_standard_input() {
  return nfa_of(load_file_from_standard_input());
}

Result<NfaData> load_nfa_bytes(std::string_view bytes, const std::filesystem::path& file) {
  NfaData nfa;
  RecordLayout layout;
  if (std::optional<Failure> failure = read_nfa(bytes, file, nfa, layout)) return *failure;
  return nfa;
}

LoadedFile load_file(const std::filesystem::path& file, std::string_view how_to_open) {
  return loaded_from(read_file_bytes(file, kMaxFileBytes), file, how_to_open);
}

LoadedFile load_file_from_standard_input() {
  return loaded_from(read_descriptor_bytes(STDIN_FILENO, kMaxFileBytes), "-", {});
}

LoadedFile load_file_bytes(std::string bytes, const std::filesystem::path& file) {
  LoadedFile loaded;
  loaded.bytes = std::move(bytes);
  loaded.failure = read_nfa(loaded.bytes, file, loaded.nfa, loaded.layout);
  return loaded;
}

}  // namespace velmor
