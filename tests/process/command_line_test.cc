// The one command-line parser on two programs of its own, one for each
// order: one read in any order with modes of every kind (none, a choice, a
// word that repeats, a reference and more FILEs, flags of a mode and of the
// program), and one read mode first, with the toolkit's options before the
// FILE of its mode without an option. Each command line gives one reading,
// in the words standard error shows for a misuse.
#include "process/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velmor {
namespace {

ModeOutcome unused(const Request&) {
  return {};
}

const Mode kAnyOrderModes[] = {
    {.help = "", .run = unused},
    {.option = "--nfa", .help = "  --nfa\n", .run = unused},
    {.option = "--dot",
     .takes = {Takes::kChoice, "nfa|dfa"},
     .flags = {{.name = "--fill", .after = "dfa"}},
     .help = "  --dot nfa|dfa\n",
     .run = unused},
    {.option = "--word", .takes = {Takes::kWord}, .repeats = true, .run = unused},
    {.option = "--compare",
     .min_files = 2,
     .max_files = kAnyNumber,
     .too_few_files = "--compare necesita el archivo de referencia y al menos otro",
     .run = unused},
};

const CommandLine kAnyOrder{
    .program = "afnd2afd",
    .order = Order::kAnyOrder,
    .modes = kAnyOrderModes,
    .flags = {{.name = "--conjuntos"}},
    .one_file_only = "se lee un solo archivo cada vez",
    .usage_head = "Uso:\n",
    .usage_tail = "  --help\n",
    .version = "1\n",
};

const Mode kModeFirstModes[] = {
    {.toolkit_options = true, .run = unused},
    {.option = "--png",
     .takes = {Takes::kFolder},
     .flags = {{.name = "--whole"}, {.name = "--word", .takes = {Takes::kWord}, .repeats = true}},
     .run = unused},
    {.option = "--controls",
     .takes = {Takes::kChoice, "nfa|dfa"},
     .flags = {{.name = "--before-conversion", .after = "dfa"}},
     .run = unused},
    {.option = "--table", .takes = {Takes::kChoice, "a|b|c"}, .run = unused},
};

const CommandLine kModeFirst{
    .program = "velmor",
    .order = Order::kModeFirst,
    .modes = kModeFirstModes,
    .one_file_only = "se abre un solo archivo cada vez",
    .usage_head = "",
    .usage_tail = "",
    .version = "",
};

// A request as one line: its option, [its words], its flags (=word), its
// FILEs; or "help", "version", or the misuse's words after "misuse: ".
std::string shown(const Reading& reading) {
  if (std::holds_alternative<Help>(reading)) return "help";
  if (std::holds_alternative<Version>(reading)) return "version";
  if (const Misuse* misuse = std::get_if<Misuse>(&reading)) return "misuse: " + misuse->what;
  const Request& r = std::get<Request>(reading);
  std::string out = std::string(r.mode->option) + " [";
  for (std::size_t i = 0; i < r.words.size(); ++i) out += (i > 0 ? "|" : "") + r.words[i];
  out += "]";
  for (const GivenFlag& flag : r.flags) {
    out += " " + std::string(flag.name) + (flag.word.empty() ? "" : "=" + flag.word);
  }
  for (const std::string& file : r.files) out += " " + file;
  return out;
}

std::string read(const CommandLine& program, const std::vector<std::string_view>& args) {
  return shown(read_command_line(program, args));
}

struct Case {
  std::vector<std::string_view> args;
  const char* read;
};

std::string named(const std::vector<std::string_view>& args) {
  std::string out;
  for (std::string_view arg : args) out += "'" + std::string(arg) + "' ";
  return out;
}

TEST(CommandLineInAnyOrder, ReadsOptionsWordsAndFilesInAnyOrder) {
  const Case cases[] = {
      {{}, " []"},
      {{"a.txt"}, " [] a.txt"},
      {{"-"}, " [] -"},
      {{"--nfa", "a.txt"}, "--nfa [] a.txt"},
      {{"a.txt", "--nfa"}, "--nfa [] a.txt"},
      {{"--nfa", "--nfa"}, "--nfa []"},
      {{"--", "-raro.txt"}, " [] -raro.txt"},
      {{"--", "--nfa"}, " [] --nfa"},
      {{"--dot", "nfa", "a.txt"}, "--dot [nfa] a.txt"},
      {{"a.txt", "--dot", "dfa"}, "--dot [dfa] a.txt"},
      // Given again, the last choice counts; a word that repeats is kept each
      // time, even one that begins with "-".
      {{"--dot", "xyz", "--dot", "nfa"}, "--dot [nfa]"},
      {{"--word", "ab", "--word", "-x", "--word", ""}, "--word [ab|-x|]"},
      {{"--word", "--nfa"}, "--word [--nfa]"},
      {{"--compare", "a.txt", "b.txt", "c.txt"}, "--compare [] a.txt b.txt c.txt"},
      {{"a.txt", "--compare", "b.txt"}, "--compare [] a.txt b.txt"},
      // --help and --version answer wherever they come, whatever else the
      // line holds.
      {{"--help"}, "help"},
      {{"-h"}, "help"},
      {{"--version"}, "version"},
      {{"a.txt", "b.txt", "--help"}, "help"},
      {{"--nfa", "-x", "--help"}, "misuse: opción desconocida \"-x\""},
      {{"--dot", "xyz", "--help"}, "help"},
      // Flags: the program's with every mode, a mode's before or after its
      // option, judged once the line is read.
      {{"--conjuntos", "--nfa"}, "--nfa [] --conjuntos"},
      {{"--fill", "--dot", "dfa"}, "--dot [dfa] --fill"},
      {{"--dot", "dfa", "--fill", "--fill"}, "--dot [dfa] --fill"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(kAnyOrder, c.args), c.read) << named(c.args);
}

TEST(CommandLineInAnyOrder, NamesWhatIsWrongWithAMisuse) {
  const Case cases[] = {
      {{"--desconocida"}, "misuse: opción desconocida \"--desconocida\""},
      {{"-x", "a.txt"}, "misuse: opción desconocida \"-x\""},
      {{"a.txt", "-x"}, "misuse: opción desconocida \"-x\""},
      {{"a.txt", "a.txt"}, "misuse: se lee un solo archivo cada vez"},
      {{"--", "a.txt", "b.txt"}, "misuse: se lee un solo archivo cada vez"},
      {{"--dot"}, "misuse: --dot necesita nfa o dfa"},
      {{"--word"}, "misuse: --word necesita una palabra"},
      {{"--dot", "DFA"}, "misuse: --dot necesita nfa o dfa, no \"DFA\""},
      {{"--dot", "--help"}, "misuse: --dot necesita nfa o dfa, no \"--help\""},
      {{"--dot", "nfa", "--dot", "xyz"}, "misuse: --dot necesita nfa o dfa, no \"xyz\""},
      {{"--nfa", "--dot", "dfa"}, "misuse: --nfa y --dot no se combinan"},
      {{"--dot", "xyz", "--nfa"}, "misuse: --dot y --nfa no se combinan"},
      // The FILEs are counted before the choice is judged.
      {{"--dot", "xyz", "a.txt", "b.txt"}, "misuse: se lee un solo archivo cada vez"},
      {{"--compare"}, "misuse: --compare necesita el archivo de referencia y al menos otro"},
      {{"--compare", "a.txt"},
       "misuse: --compare necesita el archivo de referencia y al menos otro"},
      {{"--fill"}, "misuse: opción desconocida \"--fill\""},
      {{"--nfa", "--fill"}, "misuse: --nfa y --fill no se combinan"},
      {{"--dot", "nfa", "--fill"}, "misuse: --dot y --fill no se combinan"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(kAnyOrder, c.args), c.read) << named(c.args);
}

TEST(CommandLineModeFirst, ReadsTheModeThenItsWordFlagsAndFile) {
  const Case cases[] = {
      {{"--help"}, "help"},
      {{"-h"}, "help"},
      {{"--version"}, "version"},
      {{"--png", "fotos"}, "--png [fotos]"},
      {{"--png", "fotos", "otro.txt"}, "--png [fotos] otro.txt"},
      {{"--png", "fotos", "--whole", "otro.txt"}, "--png [fotos] --whole otro.txt"},
      {{"--png", "fotos", "--word", "-ab", "--whole", "--word", "b"},
       "--png [fotos] --word=-ab --whole --word=b"},
      {{"--controls", "nfa"}, "--controls [nfa]"},
      {{"--controls", "dfa", "--before-conversion"}, "--controls [dfa] --before-conversion"},
      {{"--controls", "dfa", "--before-conversion", "x.txt"},
       "--controls [dfa] --before-conversion x.txt"},
      {{"--table", "c", "x.txt"}, "--table [c] x.txt"},
      // Without a mode's option first, the mode without one: before the
      // toolkit starts only its two-dash words are read, the FILE later.
      {{}, " []"},
      {{"fotos"}, " []"},
      {{"-style", "Fusion", "AFND.TXT"}, " []"},
      {{"-platform", "offscreen", "-x"}, " []"},
      {{"--", "--raro.txt"}, " []"},
  };
  for (const Case& c : cases) EXPECT_EQ(read(kModeFirst, c.args), c.read) << named(c.args);
}

TEST(CommandLineModeFirst, NamesWhatIsWrongWithAMisuse) {
  const Case cases[] = {
      {{"--colour"}, "misuse: opción desconocida \"--colour\""},
      {{"--whole"}, "misuse: opción desconocida \"--whole\""},
      {{"--help", "x.txt"}, "misuse: sobran argumentos"},
      {{"--version", "--version"}, "misuse: sobran argumentos"},
      {{"--png"}, "misuse: --png necesita una carpeta"},
      {{"--png", "--whole"}, "misuse: --png necesita una carpeta"},
      {{"--png", "fotos", "--word"}, "misuse: --word necesita una palabra"},
      {{"--controls"}, "misuse: --controls necesita nfa o dfa"},
      {{"--controls", "afd"}, "misuse: --controls necesita nfa o dfa, no \"afd\""},
      {{"--table", "d"}, "misuse: --table necesita a, b o c, no \"d\""},
      // A flag only after the word that allows it, and only once unless it
      // repeats.
      {{"--controls", "nfa", "--before-conversion"},
       "misuse: opción desconocida \"--before-conversion\""},
      {{"--controls", "dfa", "--before-conversion", "--before-conversion"},
       "misuse: opción desconocida \"--before-conversion\""},
      {{"--png", "fotos", "--whole", "--whole"}, "misuse: opción desconocida \"--whole\""},
      // Flags come before the file, and nothing after it; "--" is no FILE.
      {{"--controls", "dfa", "x.txt", "--before-conversion"}, "misuse: sobran argumentos"},
      {{"--png", "fotos", "x.txt", "y.txt"}, "misuse: sobran argumentos"},
      {{"--png", "fotos", "--svg"}, "misuse: opción desconocida \"--svg\""},
      {{"--controls", "nfa", "--", "x.txt"}, "misuse: opción desconocida \"--\""},
      {{"--png", "fotos", "-style", "Fusion"}, "misuse: opción desconocida \"-style\""},
      // The mode without an option, before the toolkit starts: a misused
      // two-dash word is told at once.
      {{"-style", "Fusion", "--colour"}, "misuse: opción desconocida \"--colour\""},
      {{"AFND.TXT", "--help"}, "misuse: --help va al principio de la orden"},
      {{"AFND.TXT", "--png", "fotos"}, "misuse: --png va al principio de la orden"},
      {{"---"}, "misuse: opción desconocida \"---\""},
  };
  for (const Case& c : cases) EXPECT_EQ(read(kModeFirst, c.args), c.read) << named(c.args);
}

// What the toolkit left of argc and argv, the program's name first.
struct Arguments {
  explicit Arguments(const std::vector<std::string_view>& args) {
    for (std::string_view arg : args) words.emplace_back(arg);
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    argc = static_cast<int>(words.size());
  }
  std::vector<std::string> words = {"velmor"};
  std::vector<char*> argv;
  int argc;
};

// Once the toolkit has taken its options out: at most one FILE, "--" before
// one that begins with "-".
TEST(CommandLineModeFirst, ReadsTheFileOnceTheToolkitHasTakenItsOptions) {
  const Case cases[] = {
      {{}, " []"},
      {{"ejercicio 3.txt"}, " [] ejercicio 3.txt"},
      {{"../otra/autómata.txt"}, " [] ../otra/autómata.txt"},
      {{"--", "-raro.txt"}, " [] -raro.txt"},
      {{"-"}, " [] -"},  // a name like any other: the program has no standard input to read
      {{"a.txt", "b.txt"}, "misuse: se abre un solo archivo cada vez"},
      {{"--", "a.txt", "b.txt"}, "misuse: se abre un solo archivo cada vez"},
      {{"-x"}, "misuse: opción desconocida \"-x\""},
      {{"a.txt", "-h"}, "misuse: -h va al principio de la orden"},
      {{"a.txt", "--png"}, "misuse: --png va al principio de la orden"},
  };
  for (const Case& c : cases) {
    Arguments left(c.args);
    Request window = std::get<Request>(read_command_line(kModeFirst, {}));
    window.argc = &left.argc;
    window.argv = left.argv.data();
    const auto rest = read_after_toolkit(window);
    const std::string got = std::holds_alternative<Misuse>(rest) ? shown(std::get<Misuse>(rest))
                                                                 : shown(std::get<Request>(rest));
    EXPECT_EQ(got, c.read) << named(c.args);
    if (const Request* request = std::get_if<Request>(&rest)) {
      EXPECT_EQ(request->file(), c.args.empty() ? "AFND.TXT" : c.args.back()) << named(c.args);
    }
  }
}

// --help: the head, each mode's lines in the table's order, the tail.
TEST(CommandLineUsage, PutsEachModesLinesBetweenTheHeadAndTheTail) {
  EXPECT_EQ(usage(kAnyOrder), "Uso:\n  --nfa\n  --dot nfa|dfa\n  --help\n");
}

}  // namespace
}  // namespace velmor
