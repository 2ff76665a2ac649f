// The headless command line on modes of its own kinds: a mode with no word,
// one that takes a folder, one that takes a choice with a flag allowed after
// one of its words, and one with a flag after any word. Each command line
// gives one request or one misuse, in the words standard error shows.
#include "process/headless_command_line.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace velmor {
namespace {

using Word = HeadlessSyntax::Word;

const std::map<std::string_view, HeadlessSyntax> kSyntax = {
    {"--help", {.takes_file = false}},
    {"--png", {.word = Word::kFolder, .flags = {{"--whole", ""}}}},
    {"--controls",
     {.word = Word::kChoice, .choices = {"nfa", "dfa"}, .flags = {{"--before-conversion", "dfa"}}}},
    {"--table", {.word = Word::kChoice, .choices = {"a", "b", "c"}}},
};

const HeadlessSyntax* syntax_of(std::string_view option) {
  const auto found = kSyntax.find(option);
  return found == kSyntax.end() ? nullptr : &found->second;
}

// A request as one line, or the misuse's words after "misuse: ".
std::string read(const std::vector<std::string_view>& args) {
  const auto parsed = parse_headless(args, syntax_of);
  if (const Misuse* misuse = std::get_if<Misuse>(&parsed)) return "misuse: " + misuse->what;
  const HeadlessRequest& r = std::get<HeadlessRequest>(parsed);
  std::string out = std::string(r.option) + " [" + r.word + "]";
  for (std::string_view flag : r.flags) out += " " + std::string(flag);
  return out + " " + r.file.string();
}

TEST(HeadlessCommandLine, ReadsEachKindOfMode) {
  const struct {
    std::vector<std::string_view> args;
    const char* read;
  } cases[] = {
      {{"--help"}, "--help [] AFND.TXT"},
      {{"--png", "fotos"}, "--png [fotos] AFND.TXT"},
      {{"--png", "fotos", "otro.txt"}, "--png [fotos] otro.txt"},
      {{"--png", "fotos", "--whole", "otro.txt"}, "--png [fotos] --whole otro.txt"},
      {{"--controls", "nfa"}, "--controls [nfa] AFND.TXT"},
      {{"--controls", "dfa", "--before-conversion"},
       "--controls [dfa] --before-conversion AFND.TXT"},
      {{"--controls", "dfa", "--before-conversion", "x.txt"},
       "--controls [dfa] --before-conversion x.txt"},
      {{"--table", "c", "x.txt"}, "--table [c] x.txt"},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.args), c.read) << c.args[0];
}

TEST(HeadlessCommandLine, NamesWhatIsWrongWithAMisuse) {
  const struct {
    std::vector<std::string_view> args;
    const char* read;
  } cases[] = {
      {{"--colour"}, "misuse: opción desconocida \"--colour\""},
      {{"fotos"}, "misuse: opción desconocida \"fotos\""},
      {{"--help", "x.txt"}, "misuse: sobran argumentos"},
      {{"--png"}, "misuse: --png necesita una carpeta"},
      {{"--png", "--whole"}, "misuse: --png necesita una carpeta"},
      {{"--controls"}, "misuse: --controls necesita nfa o dfa"},
      {{"--controls", "afd"}, "misuse: --controls necesita nfa o dfa, no \"afd\""},
      {{"--table", "d"}, "misuse: --table necesita a, b o c, no \"d\""},
      // A flag only after the word that allows it, and only once.
      {{"--controls", "nfa", "--before-conversion"},
       "misuse: opción desconocida \"--before-conversion\""},
      {{"--controls", "dfa", "--before-conversion", "--before-conversion"},
       "misuse: opción desconocida \"--before-conversion\""},
      // Flags come before the file.
      {{"--controls", "dfa", "x.txt", "--before-conversion"}, "misuse: sobran argumentos"},
      {{"--png", "fotos", "x.txt", "y.txt"}, "misuse: sobran argumentos"},
  };
  for (const auto& c : cases) EXPECT_EQ(read(c.args), c.read) << c.args[0];
}

}  // namespace
}  // namespace velmor
