// afnd2afd --table, --dot and --tikz as a student runs them: what goes to
// standard output, what to standard error, and the exit status, for good
// files, bad files and commands written wrong. An output that cannot be
// written and memory that runs out are tested with every other mode, in
// tests/shell/program_faults_test.cc.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/samples.h"
#include "tests/support/temp_dir.h"

namespace velmor {
namespace {

using namespace std::chrono_literals;
using testing_support::Launch;
using testing_support::Outcome;
using testing_support::run_to_end;
using testing_support::TempDir;

class ExportModes : public ::testing::Test {
 protected:
  // afnd2afd with `args`, run in the temporary folder.
  Outcome run(std::vector<std::string> args) {
    args.insert(args.begin(), AFND2AFD_PATH);
    const Launch launch{.argv = std::move(args),
                        .cwd = dir_.path(),
                        .out = dir_.path() / "stdout.txt",
                        .err = dir_.path() / "stderr.txt"};
    const std::optional<Outcome> outcome = run_to_end(launch, 20s);
    if (!outcome) ADD_FAILURE() << "afnd2afd did not end within 20 s";
    return outcome.value_or(Outcome{});
  }

  TempDir dir_;
};

TEST_F(ExportModes, TheTableOfAfndTxtInTheWorkingFolder) {
  dir_.write("AFND.TXT", samples::kExampleAfndTxt);
  const Outcome r = run({"--table"});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out,
            "estado\tconjunto\ta\tb\tfinal\n"
            "r1\t{q0}\tr2\tr1\tno\n"
            "r2\t{q0,q1}\tr2\tr3\tno\n"
            "r3\t{q0,q2}\tr2\tr1\tsí\n");
}

TEST_F(ExportModes, PicturesOfTheNamedFileInEitherOrder) {
  dir_.write("ejemplo.txt", samples::kExampleAfndTxt);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--dot", "nfa", "ejemplo.txt"},
        std::vector<std::string>{"ejemplo.txt", "--dot", "nfa"}}) {
    const Outcome r = run(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.rfind("digraph AFND {\n", 0), 0u) << r.out;
  }
  const Outcome dfa = run({"--tikz", "dfa", "ejemplo.txt"});
  EXPECT_EQ(dfa.status, 0) << dfa.err;
  EXPECT_NE(dfa.out.find("{r3};"), std::string::npos) << dfa.out;
}

TEST_F(ExportModes, CommandsWrittenWrongSayHowOnOneLine) {
  dir_.write("AFND.TXT", samples::kExampleAfndTxt);
  const struct {
    std::vector<std::string> args;
    std::string err;
  } cases[] = {
      {{"--dot"}, "afnd2afd: --dot necesita nfa o dfa; pruebe afnd2afd --help.\n"},
      {{"--tikz", "AFND.TXT"},
       "afnd2afd: --tikz necesita nfa o dfa, no AFND.TXT; pruebe afnd2afd --help.\n"},
      {{"--dot", "DFA"}, "afnd2afd: --dot necesita nfa o dfa, no DFA; pruebe afnd2afd --help.\n"},
      {{"--table", "--dot", "dfa"},
       "afnd2afd: --table y --dot no se combinan; pruebe afnd2afd --help.\n"},
      {{"--table", "a.txt", "b.txt"},
       "afnd2afd: se admite un solo archivo; pruebe afnd2afd --help.\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 2) << c.args.front();
    EXPECT_EQ(r.err, c.err);
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(ExportModes, FailuresOfTheFileAndTheConversionEndWithStatus1) {
  dir_.write("corto.txt", "\"A={a}\"\n\"E={q0}\"\n");
  // 2^8 DFA states: more than a TikZ row holds, but a DOT graph does not mind.
  dir_.write("grande.txt", samples::afnd_txt(samples::kth_from_end(8)));
  const struct {
    std::vector<std::string> args;
    std::string err_starts;
  } cases[] = {
      {{"--table", "falta.txt"}, "No se encuentra el archivo \"falta.txt\""},
      {{"--dot", "nfa", "corto.txt"}, "El archivo \"corto.txt\""},
      {{"--tikz", "dfa", "grande.txt"},
       "afnd2afd: el dibujo TikZ admite hasta 200 estados y este autómata tiene 256; para "
       "autómatas grandes, use --dot.\n"},
  };
  for (const auto& c : cases) {
    const Outcome r = run(c.args);
    EXPECT_EQ(r.status, 1) << c.args.front();
    EXPECT_EQ(r.err.rfind(c.err_starts, 0), 0u) << r.err;
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "one line: " << r.err;
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(run({"--dot", "dfa", "grande.txt"}).status, 0);
}

}  // namespace
}  // namespace velmor
