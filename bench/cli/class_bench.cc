// Grading a class: `afnd2afd --compare REF FILE...` on a reference of the
// size of the bundled example and 200 students' DFAs, as a whole process
// (start, 201 files read, 200 comparisons, the lines written). Most DFAs are
// right with their own state names and line order, some carry an
// unreachable extra state, some are wrong; one file is missing and one has
// too few records, as in a real class folder.
//
//   Class/200              the whole process, files in a temporary folder
//   Comparison/kth/k       compare_languages() of "the k-th symbol from the
//                          end is a" with itself: 2^k pairs, all explored;
//                          "per_pair" should stay flat as k grows
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/language_comparison.h"
#include "tests/support/process.h"
#include "tests/support/samples.h"
#include "tests/support/temp_dir.h"

namespace velmor {
namespace {

using testing_support::TempDir;

// Runs `argv` with its output to `out` and waits for it: the exit status,
// or -1. A blocking wait, so the figure is the process's own time.
int run(const std::vector<std::string>& argv, const std::filesystem::path& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, out.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> args;
  for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
  args.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  if (spawned != 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
  return WEXITSTATUS(status);
}

// A student's DFA for "ends in ab": three states under names of their own,
// the lines in an order of their own; with `extra`, an unreachable fourth
// state; with `wrong`, one target changed.
std::string student(std::mt19937& random, bool extra, bool wrong) {
  std::vector<std::string> names;
  while (names.size() < 4) {
    const std::string name{char('A' + random() % 26), char('0' + random() % 10)};
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  // start, saw a, saw ab; the fourth is the unreachable one
  struct Move {
    int from;
    char symbol;
    int to;
  };
  std::vector<Move> moves{{0, 'a', 1}, {0, 'b', 0}, {1, 'a', 1},
                          {1, 'b', 2}, {2, 'a', 1}, {2, 'b', 0}};
  if (extra) moves.insert(moves.end(), {{3, 'a', 2}, {3, 'b', 3}});
  if (wrong) moves[random() % 6].to = int(random() % 3);
  std::shuffle(moves.begin(), moves.end(), random);
  std::string file = "\"A={a,b}\"\n\"E={" + names[0] + "," + names[1] + "," + names[2] +
                     (extra ? "," + names[3] : "") + "}\"\n\"Eo={" + names[0] + "}\"\n\"F={" +
                     names[2] + "}\"\n";
  for (const Move& m : moves) {
    file += "\"d(" + names[m.from] + "," + m.symbol + ")={" + names[m.to] + "}\"\n";
  }
  return file;
}

std::size_t count_lines(const std::string& text, const std::string& marker) {
  std::size_t n = 0;
  for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at + 1))
    ++n;
  return n;
}

void Class(benchmark::State& state) {
  const int students = static_cast<int>(state.range(0));
  const TempDir dir;
  std::mt19937 random(200);
  std::vector<std::string> argv{AFND2AFD_PATH, "--compare",
                                dir.write("REF.TXT", samples::kExampleAfndTxt)};
  for (int i = 0; i < students; ++i) {
    const std::string name = "alumno" + std::to_string(i) + ".txt";
    if (i == 7) {
      argv.push_back((dir.path() / name).string());  // never written: missing
    } else if (i == 13) {
      argv.push_back(dir.write(name, "\"A={a,b}\"\n\"E={q0}\"\n").string());
    } else {
      argv.push_back(dir.write(name, student(random, i % 5 == 0, i % 4 == 1)).string());
    }
  }
  const std::filesystem::path out = dir.path() / "out.txt";
  for (auto _ : state) {
    if (run(argv, out) != 1) state.SkipWithError("afnd2afd --compare did not end with status 1");
  }
  const std::string lines = testing_support::read_file(out);
  if (std::count(lines.begin(), lines.end(), '\n') != students)
    state.SkipWithError("a line per file");
  state.counters["equivalentes"] = double(count_lines(lines, "\tequivalentes\n"));
  state.counters["distintos"] = double(count_lines(lines, "\tdistintos\t"));
  state.counters["per_file"] = benchmark::Counter(
      students, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Class)->Arg(200)->Unit(benchmark::kMillisecond)->UseRealTime();

void Comparison(benchmark::State& state) {
  const int k = static_cast<int>(state.range(0));
  const NfaData nfa = samples::kth_from_end(k);
  for (auto _ : state) {
    SubsetAutomaton a(nfa);
    SubsetAutomaton b(nfa);
    const velmor::Comparison c = compare_languages(a, b);
    if (c.failure || c.distinction) state.SkipWithError("the automaton differs from itself");
    benchmark::DoNotOptimize(c);
  }
  state.counters["per_pair"] = benchmark::Counter(
      double(1 << k), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(Comparison)->Name("Comparison/kth")->DenseRange(8, 16, 4)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace velmor

BENCHMARK_MAIN();
