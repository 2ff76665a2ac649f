// afnd2afd --compare REF FILE...: the automaton of REF against each FILE by
// their languages, one tab-separated line per FILE in the order given:
//
//   ana.txt	equivalentes
//   luis.txt	distintos	ab	acepta	rechaza
//   eva.txt	error	No se encuentra el archivo "eva.txt" en la carpeta /clase.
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
#include <string>
#include <vector>

#include "process/mode_outcome.h"
#include "engine/automata.h"
#include "engine/result.h"

namespace velmor::cli {

// `load` reads the automaton of one file named on the command line.
ModeOutcome compare_mode(const std::string& reference, const std::vector<std::string>& files,
                         const std::function<Result<NfaData>(const std::string&)>& load);

}  // namespace velmor::cli
