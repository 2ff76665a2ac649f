// The loader of "AFND.TXT": reads every record and fills the NFA half of the
// shared automaton data. Pure C++, shared by the window and the
// command-line tool.
#pragma once

#include <filesystem>
#include <string_view>

#include "engine/automata.h"
#include "engine/result.h"

namespace velmor {

// Reads `file` (normally "AFND.TXT" in the working directory). Fails when the
// file cannot be opened or read, or holds fewer than four records; the
// message names the file and the folder where it was looked for, and says
// what is wrong. A file that is not there is often one the user meant to
// pick elsewhere: `how_to_open`, the calling program's way of naming
// another file, then follows the message.
Result<NfaData> load_nfa(const std::filesystem::path& file, std::string_view how_to_open = {});

// The same on bytes already read; `file` only names them in the messages,
// and "-" names standard input.
Result<NfaData> load_nfa_bytes(std::string_view bytes, const std::filesystem::path& file);

}  // namespace velmor
