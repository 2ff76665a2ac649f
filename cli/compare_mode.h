// afnd2afd --compare REF FILE...: the automaton of REF against each FILE by
// their languages, one tab-separated line per FILE in the order given:
//
//   ana.txt	equivalentes
//   luis.txt	distintos	ab	acepta	rechaza
//   eva.txt	error	No se encuentra el archivo "eva.txt" en la carpeta /clase.
//   pep.txt	error	línea 7: el destino «q3» no es un estado de E={q0,q1,q2}.
//
// FILE is written as it was given, its control characters escaped (\t, \n)
// like every name in a line. "distintos" carries the shortest word that
// tells them apart, written as cli/word_text.h says ("ε" for the empty
// word), and REF's and FILE's verdicts; "error" the one line the window
// would show for FILE. A FILE that fails does not stop the others. Status
// as diff and cmp: 0 when every FILE is equivalent, 1 when some FILE
// differs or fails, 2 when REF itself fails (one line on standard error,
// and the comparison ends there).
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/automata.h"
#include "engine/result.h"
#include "io/checker.h"
#include "io/loader.h"
#include "process/mode_outcome.h"

namespace velmor::cli {

// One file named on the command line as the comparison takes it.
struct ComparedFile {
  Result<NfaData> nfa;
  std::optional<Problem> error;  // the first error the checker found in it
};

// A file read and checked, as the comparison takes it.
ComparedFile compared_file(LoadedFile&& loaded, const std::vector<Problem>& problems);

// `load` reads one file named on the command line, and tells its problems.
ModeOutcome compare_mode(const std::string& reference, const std::vector<std::string>& files,
                         const std::function<ComparedFile(const std::string&)>& load);

}  // namespace velmor::cli
