// afnd2afd run as a process in a temporary folder of its own, on the files a
// test writes there. Each run has a time bound, so a hung tool fails the
// test instead of stalling it.
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace velmor::testing_support {

class Afnd2afdInFolder : public ::testing::Test {
 protected:
  void write(const std::string& name, std::string_view bytes) { dir_.write(name, bytes); }

  // Runs the tool in the folder; its outputs go to files beside the
  // automata. `input`, a file of the folder, is its standard input.
  Outcome run(std::vector<std::string> args = {}, const std::string& input = "") {
    using namespace std::chrono_literals;
    args.insert(args.begin(), AFND2AFD_PATH);
    const Launch launch{.argv = std::move(args),
                        .cwd = dir_.path(),
                        .out = dir_.path() / "stdout.txt",
                        .err = dir_.path() / "stderr.txt",
                        .in = input.empty() ? "" : dir_.path() / input};
    const std::optional<Outcome> outcome = run_to_end(launch, 20s);
    if (!outcome) ADD_FAILURE() << "afnd2afd did not end within 20 s";
    return outcome.value_or(Outcome{});
  }

  TempDir dir_;
};

}  // namespace velmor::testing_support
