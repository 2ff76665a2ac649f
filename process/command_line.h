// The command line of both programs, read before any mode runs, from a
// table each program declares: a mode's option, the word the option takes
// (a folder, any word, or one of a few choices), the flags it allows, whether
// it may be given again, how many FILEs it reads, its lines in --help and its
// function. The table is the whole of a mode's command line: the reading,
// the misuse lines, the usage text and the dispatch all come from it, and
// every mode's function returns a ModeOutcome. Pure C++.
//
// Adding a mode is one entry in its program's table plus its function:
//
//   {.option = "--check",                                   // afnd2afd --check [FILE]
//    .help = "  --check    ...\n",
//    .run = check},
//   {.option = "--png",                                     // velmor --png DIR [--whole]
//    .takes = {Takes::kFolder},                             //   [--word W] [FILE]
//    .flags = {{.name = "--whole"}, {.name = "--word", .takes = {Takes::kWord}}},
//    .help = "  velmor --png CARPETA ...\n",
//    .run = png},
//
// A choice more (--dot min) is one word in its entry's `choices`, and a flag
// every mode of a program takes, before or after the mode's option
// (afnd2afd --conjuntos --table), is one entry in CommandLine::flags.
//
// A program reads its modes in one of two orders:
//   - kAnyOrder (afnd2afd): options, their words and FILEs in any order;
//     "--" ends the options; --help and --version answer wherever they come.
//   - kModeFirst (velmor): a mode's option comes first, then its word, its
//     flags and its FILE, in that order, and nothing after. A line that does
//     not begin with one is the mode without an option (the window), whose
//     FILE may follow the toolkit's own options, written with one dash
//     (-style Fusion), and "--". That mode is read twice: before the toolkit
//     starts, only the words with two dashes, which are ours alone, so that a
//     misuse among them is told even where the toolkit cannot start; once
//     the toolkit has taken its options out, the rest (read_after_toolkit).
//
// A command line that fits no mode is a Misuse, told as one line on standard
// error with status 2 (process/misuse.h).
#pragma once

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "process/misuse.h"
#include "process/mode_outcome.h"

namespace velmor {

// What an option reads after it.
struct Takes {
  enum Kind {
    kNothing,
    kFolder,  // a folder: a word that is not an option
    kWord,    // any word at all, even one that begins with "-" (a word to run may)
    kChoice,  // one of `choices`
  };
  Kind kind = kNothing;
  std::string_view choices = "";  // kChoice: the words accepted, as usage writes them: "nfa|dfa"
};

struct Flag {
  std::string_view name;
  std::string_view after = "";  // the mode's word that allows it (--before-conversion after
                                // dfa); "" for any
  Takes takes = {};             // a word of its own, as an option's
  bool repeats = false;         // may be given more than once
};

struct Request;
using ModeRun = ModeOutcome (*)(const Request& request);

inline constexpr std::size_t kAnyNumber = std::numeric_limits<std::size_t>::max();

struct Mode {
  std::string_view option = "";  // "" for the program's mode without one
  Takes takes = {};
  // Given again, each word is kept (--word a --word b); otherwise the last
  // one given counts.
  bool repeats = false;
  std::vector<Flag> flags = {};
  std::size_t min_files = 0;
  std::size_t max_files = 1;
  std::string_view too_few_files = "";  // the misuse when fewer than min_files are given
  bool toolkit_options = false;         // FILE may follow the toolkit's options (kModeFirst)
  std::string_view help = "";           // its lines in --help, in the table's order
  ModeRun run = nullptr;
};

enum class Order { kAnyOrder, kModeFirst };

struct CommandLine {
  std::string_view program;  // as misuse lines name it
  Order order;
  std::span<const Mode> modes;   // the one without an option among them
  std::vector<Flag> flags = {};  // taken by every mode, wherever its flags may stand
  // The misuse when a mode that reads one FILE is given more.
  std::string_view one_file_only;
  // --help writes usage_head, each mode's help in the table's order, then
  // usage_tail; --version writes version.
  std::string_view usage_head;
  std::string_view usage_tail;
  std::string_view version;
};

struct GivenFlag {
  std::string_view name;  // as the table spells it
  std::string word = "";  // "" for a flag that takes none
};

struct Request {
  const CommandLine* command_line = nullptr;
  const Mode* mode = nullptr;
  std::vector<std::string> words = {};  // the option's word (each one, for an option that repeats)
  std::vector<GivenFlag> flags = {};    // in command-line order
  std::vector<std::string> files = {};  // as given
  // The program's own argc and argv, for a toolkit the mode starts: it
  // takes its options out of them.
  int* argc = nullptr;
  char** argv = nullptr;

  std::string_view word() const;  // the last word given; "" for none
  bool has_flag(std::string_view name) const;
  // The word of the flag's last use; nullopt when it is not given.
  std::optional<std::string> flag_word(std::string_view name) const;
  // The one FILE, or "AFND.TXT" in the working folder.
  std::filesystem::path file() const;
};

struct Help {};
struct Version {};
using Reading = std::variant<Help, Version, Misuse, Request>;

// `args` is argv without the program's name.
Reading read_command_line(const CommandLine& program, std::span<const std::string_view> args);

// The rest of a kModeFirst program's mode without an option, read from the
// request's argc and argv once the toolkit has taken its own options out of
// them.
std::variant<Request, Misuse> read_after_toolkit(const Request& request);

// What --help writes.
std::string usage(const CommandLine& program);

// The whole run of a program: its command line read, --help, --version or a
// misuse answered, or the mode run and its outcome told. The exit status.
int run_command_line(const CommandLine& program, int& argc, char** argv);

}  // namespace velmor
