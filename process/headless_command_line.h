// The command line of the headless modes, read before anything runs: the
// mode's option first, then the word it needs (a folder, one of a few
// choices), then the flags that word allows, then at most one FILE. A
// command line that does not fit is a Misuse, whose words follow "velmor: "
// on standard error; nothing here touches Qt.
#pragma once

#include <filesystem>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "process/misuse.h"

namespace velmor {

// What a mode reads after its option.
struct HeadlessSyntax {
  enum class Word {
    kNone,    // no word: the FILE, if any, follows the option
    kFolder,  // a folder, any word that is not an option
    kChoice,  // one of `choices`
  };
  Word word = Word::kNone;
  std::vector<std::string_view> choices = {};  // kChoice: the words accepted, in usage order
  // Flags that may follow the word, each once; `after` names the word that
  // allows it ("" for any).
  struct Flag {
    std::string_view name;
    std::string_view after;
  };
  std::vector<Flag> flags = {};
  bool takes_file = true;  // an optional FILE last
};

struct HeadlessRequest {
  std::string_view option;                  // the mode, as written first
  std::string word;                         // the folder or the choice; "" for none
  std::vector<std::string_view> flags;      // those given, in command-line order
  std::filesystem::path file = "AFND.TXT";  // the automaton, relative to the working folder

  bool has_flag(std::string_view name) const;
};

// What the mode named by an option reads; nullptr for no mode.
using HeadlessSyntaxOf = std::function<const HeadlessSyntax*(std::string_view option)>;

// The request for `args` (argv without the program's name, at least one
// word), or what is wrong with it.
std::variant<HeadlessRequest, Misuse> parse_headless(std::span<const std::string_view> args,
                                                     const HeadlessSyntaxOf& syntax_of);

}  // namespace velmor
