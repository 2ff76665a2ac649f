// The loader of "AFND.TXT": reads every record and fills the NFA half of the
// shared automaton data. Pure C++, shared by the window and the
// command-line tool.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/automata.h"
#include "engine/result.h"
#include "io/file_bytes.h"
#include "io/record_reader.h"

namespace velmor {

// The largest file read, in bytes (16 MiB). The lists hold at most 32767
// records, and records of a few hundred characters make a few megabytes;
// the budget leaves room for several times that, while the text decoded
// from it (four bytes per character, twice: the text and its records)
// stays within a few hundred megabytes.
inline constexpr std::size_t kMaxFileBytes = std::size_t{16} << 20;

// The most records a file may hold: every record is an item of Lb_afnd,
// whose count is a 16-bit signed number.
inline constexpr std::size_t kMaxRecords = 32767;

// Reads `file` (normally "AFND.TXT" in the working directory). Fails when the
// file cannot be opened or read, is not a regular file, is larger than
// kMaxFileBytes, or holds fewer than four records or more than kMaxRecords;
// the message names the file and the folder where it was looked for, and
// says what is wrong. A file that is not there is often one the user meant
// to pick elsewhere: `how_to_open`, the calling program's way of naming
// another file, then follows the message.
Result<NfaData> load_nfa(const std::filesystem::path& file, std::string_view how_to_open = {});

// The same on standard input, read to its end within the same budget; the
// messages name it as standard input.
Result<NfaData> load_nfa_from_standard_input();

// The same on a file's bytes already read (at most kMaxFileBytes of them);
// `file` only names them in the messages, and "-" names standard input.
Result<NfaData> load_nfa_bytes(std::string_view bytes, const std::filesystem::path& file);

// A file read once for both the loader and the checker (io/checker.h): what
// load_nfa gives, and what the checker looks at beside the records.
struct LoadedFile {
  // Filled as load_nfa fills it when `failure` is empty. On a failure it
  // holds only lineas_afnd: the records read, if the bytes were read at all.
  NfaData nfa;
  std::optional<Failure> failure;  // load_nfa's failure, word for word
  std::string bytes;               // the bytes read; empty when they could not be
  RecordLayout layout;             // where each record of lineas_afnd stood
};

LoadedFile load_file(const std::filesystem::path& file, std::string_view how_to_open = {});
LoadedFile load_file_from_standard_input();
LoadedFile load_file_bytes(std::string bytes, const std::filesystem::path& file);

// load_nfa's failure for a file read_file_bytes() could not read
// (io/file_bytes.h): its words for why.
Failure unreadable(const std::filesystem::path& file, const FileBytes& read,
                   std::string_view how_to_open = {});

// What load_nfa gives for the same file: the automaton, or the failure.
Result<NfaData> nfa_of(LoadedFile&& loaded);

}  // namespace velmor
