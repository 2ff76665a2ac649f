// afnd2afd --word W [--word W ...] [FILE]: each word run on the NFA of FILE
// and on its DFA, one line per word, tab-separated:
//
//   ab	acepta	acepta	r1 a r2 b r3
//
// the word as cli/word_text.h writes it ("ε" for the empty word), the NFA's
// verdict, the DFA's verdict and the DFA's path in its short names. The two runs are independent,
// so they check each other: when their verdicts differ, which they never should, standard error
// says so and the status is 1.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/automata.h"
#include "engine/naming.h"
#include "engine/result.h"
#include "process/mode_outcome.h"

namespace velmor::cli {

// `words` as given on the command line (UTF-8; "" and "ε" are the empty
// word, unless "ε" is a symbol of the alphabet); `load` reads the automaton,
// once the words are known to be well written; its DFA's states are named
// as `naming` says.
ModeOutcome word_mode(const std::vector<std::string>& words, Naming naming,
                      const std::function<Result<NfaData>()>& load);

}  // namespace velmor::cli
