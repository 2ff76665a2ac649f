// What checking a file costs beside reading it, on the two files of the
// checker's goal (at most 5 % of a whole run of afnd2afd):
//
//   Read/kth13    load_file_bytes() on "the 13th symbol from the end"
//                 (make_nfa kth 13): decoding, records and their places, lists
//   Check/kth13   check_file() on what that read
//   Read/long     the same on a file of 16 MB: 32,763 transition lines of 165
//   Check/long    targets each, 3,300 states over ten symbols, every line from
//                 a state the initial state never reaches, so that afnd2afd's
//                 own run is mostly the reading
//
// With --write DIR, writes both files there (kth13.txt, long.txt) for the
// whole runs of bench/io/whole_process.sh.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

#include "engine/utf8.h"
#include "io/checker.h"
#include "io/loader.h"
#include "tests/support/samples.h"

namespace velmor {
namespace {

std::string kth13() {
  return samples::afnd_txt(samples::kth_from_end(13));
}

std::string long_file() {
  std::string out = samples::long_afnd_txt();
  if (out.size() > kMaxFileBytes || samples::kLongAfndRecords != kMaxRecords) std::abort();
  return out;
}

void Read(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) {
    LoadedFile loaded = load_file_bytes(bytes, "AFND.TXT");
    benchmark::DoNotOptimize(loaded);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void Check(benchmark::State& state, const std::string& bytes) {
  const LoadedFile loaded = load_file_bytes(bytes, "AFND.TXT");
  if (loaded.failure || !check_file(loaded).empty()) {
    state.SkipWithError("the file is not well formed");
    return;
  }
  for (auto _ : state) {
    std::vector<Problem> problems = check_file(loaded);
    benchmark::DoNotOptimize(problems);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

}  // namespace
}  // namespace velmor

int main(int argc, char** argv) {
  using namespace velmor;
  if (argc == 3 && std::strcmp(argv[1], "--write") == 0) {
    const std::string dir = argv[2];
    for (const auto& [name, bytes] :
         {std::pair{"/kth13.txt", kth13()}, {"/long.txt", long_file()}}) {
      std::ofstream out(dir + name, std::ios::binary);
      if (!out.write(bytes.data(), static_cast<std::streamsize>(bytes.size())) || !out.flush()) {
        std::fprintf(stderr, "checker_bench: cannot write %s%s\n", dir.c_str(), name);
        return 1;
      }
    }
    return 0;
  }
  const std::string small = kth13();
  const std::string large = long_file();
  benchmark::RegisterBenchmark("Read/kth13", Read, small)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Check/kth13", Check, small)->Unit(benchmark::kMicrosecond);
  benchmark::RegisterBenchmark("Read/long", Read, large)->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("Check/long", Check, large)->Unit(benchmark::kMillisecond);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
