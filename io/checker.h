// The checker of "AFND.TXT": where a file breaks the format's rules, line
// by line, in Spanish, with how to write what was meant.
//
// The loader reads any file by position and says nothing (a state name of
// three characters is cut to two, a space after a comma becomes part of the
// next name). The checker compares that reading with what each line plainly
// says, and reports:
//   - an error wherever the program reads something other than what the
//     line says (a name cut short, a line split at its commas, a target that
//     is no state), and
//   - a warning wherever the reading is the plain one but likely not what
//     was meant (two lines for one state and symbol, F empty, a name in
//     decomposed Unicode).
// The initial state may stand anywhere in E: the NFA drawing's entry arrow
// points at its circle.
// A well-formed file gives no problem at all. The checker reads only what
// the loader kept; it changes nothing of the reading.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "io/loader.h"

namespace velmor {

enum class ProblemKind { kError, kWarning };

struct Problem {
  std::size_t line = 0;    // 1-based; 0 for the file as a whole
  std::size_t column = 0;  // 1-based, in characters; 0 for the line as a whole
  ProblemKind kind = ProblemKind::kError;
  std::string message;  // Spanish, UTF-8, one line: what the program reads, and how to write it
};

// Every problem of a file read by load_file (whether it loaded or not), in
// file order: its records as read (lineas_afnd, any number of them), where
// they stood, and its bytes (for slips of encoding). Work and the size of
// the result grow with the file: each kind of problem is told once per
// line, with a count of the rest.
std::vector<Problem> check_file(const LoadedFile& loaded);

// The first error among `problems`; null when there is none.
const Problem* first_error(const std::vector<Problem>& problems);

// "AFND.TXT:2:5: error: mensaje", the form editors and terminals follow;
// "AFND.TXT:7: aviso: ..." without a column, "AFND.TXT: ..." without a line.
std::string editor_line(std::string_view file_name, const Problem& problem);

// "línea 2, columna 5: mensaje", "línea 7: mensaje", or the message alone
// for the file as a whole.
std::string reader_line(const Problem& problem);

// The most problems a mode that reads a file for other work tells.
inline constexpr std::size_t kMostToldProblems = 20;

// What such a mode writes on standard error before its work: the first
// kMostToldProblems of `problems` as editor_line writes them, then, for
// the rest, "… y 7 problemas más; afnd2afd --check ARCHIVO los muestra
// todos". `file_name` is the file as the command line gave it ("-" for
// standard input), in any bytes.
std::vector<std::string> told_problems(std::string_view file_name,
                                       const std::vector<Problem>& problems);

}  // namespace velmor
