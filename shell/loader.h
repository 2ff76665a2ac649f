// The loader of "AFND.TXT": reads every record and fills the NFA half of the
// shared automaton data. Pure C++, shared by the window and the
// command-line tool.
#pragma once

#include <filesystem>

#include "engine/automata.h"
#include "engine/result.h"

namespace velmor {

// Reads `file` (normally "AFND.TXT" in the working directory). Fails when the
// file cannot be opened or read, or holds fewer than four records; the
// message names the file and says what is wrong.
Result<NfaData> load_nfa(const std::filesystem::path& file);

}  // namespace velmor
