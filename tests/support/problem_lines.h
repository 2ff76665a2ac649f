// Standard error of a run of either program, taken apart: the lines on the
// file's problems that every mode reading a file writes before its work
// (io/checker.h: "AFND.TXT:5:2: error: ...", "AFND.TXT:4: aviso: ...",
// "… y 3 problemas más; ..."), and the lines the mode wrote itself (a
// failure, a misuse). Tests of what a mode says use the second part. And a
// file with more problems than a mode tells, which every mode reads as it
// reads a clean one.
#pragma once

#include <string>
#include <string_view>

namespace velmor::testing_support {

inline bool is_problem_line(std::string_view line) {
  return line.find(": error: ") != std::string_view::npos ||
         line.find(": aviso: ") != std::string_view::npos || line.starts_with("… y ");
}

// The lines of `err` that are no problem line, each with its line end.
inline std::string own_lines(std::string_view err) {
  std::string own;
  while (!err.empty()) {
    const std::size_t end = err.find('\n');
    const std::string_view line =
        err.substr(0, end == std::string_view::npos ? err.size() : end + 1);
    if (!is_problem_line(line)) own += line;
    err.remove_prefix(line.size());
  }
  return own;
}

// An automaton of five states and five symbols written twice: as the format
// asks, and with lead-ins the program never looks at ("S={" for "E={", "x("
// for "d(" in each of its 25 lines), so that both read as the same
// automaton, with the same listing, table and drawings, the second with 26
// warnings. (Only a word run, which reads the whole head "d(q0,a)={",
// tells them apart.)
struct ReadAlike {
  std::string clean;
  std::string slipped;
};

inline ReadAlike read_alike_files() {
  const auto head = [](std::string_view states) {
    return "\"A={a,b,c,d,e}\"\n\"" + std::string(states) +
           "={q0,q1,q2,q3,q4}\"\n\"Eo={q0}\"\n\"F={q4}\"\n";
  };
  ReadAlike files{head("E"), head("S")};
  for (int i = 0; i < 5; ++i) {
    for (int k = 0; k < 5; ++k) {
      const std::string rest = "(q" + std::to_string(i) + "," + std::string(1, "abcde"[k]) +
                               ")={q" + std::to_string((i + k + 1) % 5) + "}\"\n";
      files.clean += "\"d" + rest;
      files.slipped += "\"x" + rest;
    }
  }
  return files;
}

}  // namespace velmor::testing_support
