// Both programs as processes, on what they must refuse or cannot finish:
// files that are not regular, too large or of too many records; standard
// output full or closed; memory that runs out. Every mode ends with one
// line on standard error and status 1, at once; a UTF-16 file reads like
// its UTF-8 twin. Every run has a time bound.
#include <gtest/gtest.h>
#include <sys/mount.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "tests/support/hostile_inputs.h"
#include "tests/support/problem_lines.h"
#include "tests/support/process.h"
#include "tests/support/samples.h"
#include "tests/support/temp_dir.h"

namespace velmor {
namespace {

using testing_support::HostileInput;
using testing_support::Launch;
using testing_support::Process;
using testing_support::read_file;
using testing_support::TempDir;
using namespace std::chrono_literals;

// One way of running a program; the file it reads is "AFND.TXT" in its
// working folder.
struct Command {
  const char* name;
  std::vector<std::string> argv;
};

void PrintTo(const Command& command, std::ostream* os) {
  *os << command.name;
}

const std::vector<Command>& readers() {
  static const std::vector<Command> commands = {
      {"afnd2afd", {AFND2AFD_PROGRAM}},
      {"afnd2afd_nfa", {AFND2AFD_PROGRAM, "--nfa"}},
      {"afnd2afd_table", {AFND2AFD_PROGRAM, "--table"}},
      {"afnd2afd_dot_nfa", {AFND2AFD_PROGRAM, "--dot", "nfa"}},
      {"afnd2afd_dot_dfa", {AFND2AFD_PROGRAM, "--dot", "dfa"}},
      {"afnd2afd_tikz_nfa", {AFND2AFD_PROGRAM, "--tikz", "nfa"}},
      {"afnd2afd_tikz_dfa", {AFND2AFD_PROGRAM, "--tikz", "dfa"}},
      {"velmor_controls_nfa", {VELMOR_PROGRAM, "--controls", "nfa"}},
      {"velmor_controls_dfa", {VELMOR_PROGRAM, "--controls", "dfa"}},
      {"velmor_controls_before", {VELMOR_PROGRAM, "--controls", "dfa", "--before-conversion"}},
      {"velmor_png", {VELMOR_PROGRAM, "--png", "pictures"}},
      {"velmor_svg", {VELMOR_PROGRAM, "--svg", "pictures"}},
      {"velmor_desktop", {VELMOR_PROGRAM}},  // offscreen: the report is the line alone
  };
  return commands;
}

// Every command that writes to standard output.
const std::vector<Command>& writers() {
  static const std::vector<Command> commands = {
      {"afnd2afd_help", {AFND2AFD_PROGRAM, "--help"}},
      {"afnd2afd", {AFND2AFD_PROGRAM}},
      {"afnd2afd_nfa", {AFND2AFD_PROGRAM, "--nfa"}},
      {"afnd2afd_table", {AFND2AFD_PROGRAM, "--table"}},
      {"afnd2afd_dot_nfa", {AFND2AFD_PROGRAM, "--dot", "nfa"}},
      {"afnd2afd_dot_dfa", {AFND2AFD_PROGRAM, "--dot", "dfa"}},
      {"afnd2afd_tikz_nfa", {AFND2AFD_PROGRAM, "--tikz", "nfa"}},
      {"afnd2afd_tikz_dfa", {AFND2AFD_PROGRAM, "--tikz", "dfa"}},
      {"velmor_help", {VELMOR_PROGRAM, "--help"}},
      {"velmor_controls_nfa", {VELMOR_PROGRAM, "--controls", "nfa"}},
      {"velmor_controls_dfa", {VELMOR_PROGRAM, "--controls", "dfa"}},
      {"velmor_controls_before", {VELMOR_PROGRAM, "--controls", "dfa", "--before-conversion"}},
  };
  return commands;
}

constexpr const char* kThreeStates =
    "\"A={a,b}\"\n\"E={q0,q1,q2}\"\n\"Eo={q0}\"\n\"F={q2}\"\n"
    "\"d(q0,a)={q0,q1}\"\n\"d(q0,b)={q2}\"\n\"d(q1,b)={q0}\"\n\"d(q2,a)={q0}\"\n";

struct Outcome {
  int status = -1;
  std::string out;
  std::string err;
};

Outcome run(const TempDir& dir, Launch launch) {
  launch.cwd = dir.path();
  launch.env = {{"QT_QPA_PLATFORM", "offscreen"}, {"XDG_RUNTIME_DIR", dir.path().string()}};
  if (launch.out.empty()) launch.out = dir.path() / "stdout.txt";
  launch.err = dir.path() / "stderr.txt";
  Process process(launch);
  Outcome outcome;
  const auto status = process.wait_for(60s);
  if (!status) {
    ADD_FAILURE() << launch.argv.front() << " did not end within 60 s";
    return outcome;
  }
  outcome.status = *status;
  if (launch.out.parent_path() == dir.path()) outcome.out = read_file(launch.out);
  outcome.err = read_file(launch.err);
  return outcome;
}

// The one line on standard error besides the file's problems holds every
// one of `words`.
void expect_one_line(const Outcome& outcome, const std::vector<std::string>& words) {
  EXPECT_EQ(outcome.status, 1) << outcome.err;
  const std::string own = testing_support::own_lines(outcome.err);
  ASSERT_FALSE(own.empty()) << outcome.err;
  EXPECT_EQ(own.find('\n'), own.size() - 1) << outcome.err;
  for (const std::string& w : words) EXPECT_NE(own.find(w), std::string::npos) << outcome.err;
}

class RefusedByEveryReader : public testing::TestWithParam<std::tuple<Command, HostileInput>> {};

TEST_P(RefusedByEveryReader, AtOnceInOneLine) {
  const auto& [command, input] = GetParam();
  TempDir dir;
  input.make(dir.path() / "AFND.TXT");
  const Outcome outcome = run(dir, {.argv = command.argv});
  expect_one_line(outcome, input.says);
  EXPECT_TRUE(outcome.out.empty());
}

INSTANTIATE_TEST_SUITE_P(Budgets, RefusedByEveryReader,
                         testing::Combine(testing::ValuesIn(readers()),
                                          testing::ValuesIn(testing_support::hostile_inputs())),
                         [](const testing::TestParamInfo<std::tuple<Command, HostileInput>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// A file that is not there, in a folder named with a line end, named with a
// tab and a byte that is not UTF-8: the one line names both with those
// escaped, in either program.
class NamedToBreakTheLine : public testing::TestWithParam<Command> {};

TEST_P(NamedToBreakTheLine, IsStillOneLine) {
  TempDir dir;
  std::vector<std::string> argv = GetParam().argv;
  argv.push_back("otra\ncarpeta/falta\t\xFF.txt");
  const Outcome outcome = run(dir, {.argv = argv});
  expect_one_line(outcome,
                  {"No se encuentra el archivo \"falta\\t\\xff.txt\"", "/otra\\ncarpeta."});
}

INSTANTIATE_TEST_SUITE_P(Names, NamedToBreakTheLine, testing::ValuesIn(readers()),
                         [](const testing::TestParamInfo<Command>& info) {
                           return std::string(info.param.name);
                         });

// Small files that would make unbounded work, refused by the budgets on the
// listing and on a diagram where that work would start, and only there: a
// command that does not make it runs as ever.
std::string repeated(const std::string& head, const std::string& name, std::size_t times) {
  std::string text = head + name;
  for (std::size_t i = 1; i < times; ++i) text += "," + name;
  return text;
}

// "k-th from the end" for k = 9, its F record naming q0 (held by every one
// of the 512 DFA states) 100,000 times: 300 KB, a listing of 947 MB.
std::string finals_repeated() {
  std::string text = "\"A={a,b}\"\n\"E={q0,q1,q2,q3,q4,q5,q6,q7,q8,q9}\"\n\"Eo={q0}\"\n" +
                     repeated("\"F={", "q0", 100'000) +
                     "}\"\n\"d(q0,a)={q0,q1}\"\n\"d(q0,b)={q0}\"\n";
  for (int i = 1; i < 9; ++i) {
    for (const char symbol : {'a', 'b'}) {
      text += "\"d(q" + std::to_string(i) + "," + symbol + ")={q" + std::to_string(i + 1) + "}\"\n";
    }
  }
  return text;
}

// One line of 131,070 targets fills the diagram's budget; one more passes it.
std::string arrows_filling_budget() {
  return "\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n" +
         repeated("\"d(q0,a)={", "q0", 131'070) + "}\"\n";
}
std::string arrows_past_budget() {
  return "\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n" +
         repeated("\"d(q0,a)={", "q0", 131'071) + "}\"\n";
}

// 10,000 states by 10,000 symbols and one line, 90 KB: 10^8 pairs to match.
std::string pairs_past_budget() {
  std::string names;
  std::string symbols;
  for (int i = 0; i < 10'000; ++i) {
    // Two letters of 100 for a name, one CJK ideograph for a symbol, in UTF-8.
    const auto utf8 = [](char32_t c) {
      std::string bytes;
      if (c < 0x800) {
        bytes += static_cast<char>(0xC0 | (c >> 6));
      } else {
        bytes += static_cast<char>(0xE0 | (c >> 12));
        bytes += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      }
      return bytes + static_cast<char>(0x80 | (c & 0x3F));
    };
    names += (i ? "," : "") + utf8(0x100 + i / 100) + utf8(0x100 + i % 100);
    symbols += (i ? "," : "") + utf8(0x4E00 + i);
  }
  return "\"A={" + symbols + "}\"\n\"E={" + names +
         "}\"\n\"Eo={q0}\"\n\"F={}\"\n\"d(q0,a)={q0}\"\n";
}

// One symbol more than the lines the DFA's list holds, 100 KB: the initial
// state's group alone would pass the limit.
std::string symbols_past_lines() {
  std::vector<Texto> alfabeto;
  for (char32_t c = 0x100; alfabeto.size() <= 32767; ++c) alfabeto.push_back(Texto(1, c));
  return samples::afnd_txt(samples::nfa_of(alfabeto, U"q0", {U"q0"}, {U"d(q0,\u0100)={q0}"}));
}

struct Expected {
  Command command;
  std::vector<std::string> says;  // empty: the command runs, status 0
};

struct BudgetCase {
  const char* name;
  std::string (*text)();
  std::vector<Expected> runs;
};

void PrintTo(const BudgetCase& c, std::ostream* os) {
  *os << c.name;
}

class RefusedByTheirBudget : public testing::TestWithParam<BudgetCase> {};

TEST_P(RefusedByTheirBudget, WhereTheWorkWouldStart) {
  TempDir dir;
  dir.write("AFND.TXT", GetParam().text());
  for (const Expected& run_of : GetParam().runs) {
    SCOPED_TRACE(run_of.command.name);
    const Outcome outcome = run(dir, {.argv = run_of.command.argv});
    if (run_of.says.empty()) {
      EXPECT_EQ(outcome.status, 0) << outcome.err;
      EXPECT_TRUE(testing_support::own_lines(outcome.err).empty()) << outcome.err;
      EXPECT_FALSE(outcome.out.empty());
      continue;
    }
    expect_one_line(outcome, run_of.says);
    EXPECT_TRUE(outcome.out.empty());
  }
}

const std::vector<std::string> kListingPast = {"El listado del AFD tendría 947252506 caracteres",
                                               "52428800 (50 Mi)", "la línea F={...}"};
const std::vector<std::string> kAfndPast = {"El diagrama del AFND tendría 262146",
                                            "más de los 262144"};
const std::vector<std::string> kLinesPast = {
    "El AFD necesita más de 32767 líneas de transición, más de las que caben en la lista"};

INSTANTIATE_TEST_SUITE_P(
    Work, RefusedByTheirBudget,
    testing::Values(
        BudgetCase{"FinalsRepeated",
                   finals_repeated,
                   {{{"afnd2afd", {AFND2AFD_PROGRAM}}, kListingPast},
                    {{"afnd2afd_nfa", {AFND2AFD_PROGRAM, "--nfa"}}, {}},
                    {{"velmor_controls_nfa", {VELMOR_PROGRAM, "--controls", "nfa"}}, {}},
                    {{"velmor_controls_dfa", {VELMOR_PROGRAM, "--controls", "dfa"}}, kListingPast},
                    {{"velmor_controls_before",
                      {VELMOR_PROGRAM, "--controls", "dfa", "--before-conversion"}},
                     {}},
                    {{"velmor_png", {VELMOR_PROGRAM, "--png", "pictures"}}, kListingPast},
                    {{"velmor_svg", {VELMOR_PROGRAM, "--svg", "pictures"}}, kListingPast}}},
        BudgetCase{"ArrowsFillingTheDiagram",
                   arrows_filling_budget,
                   {{{"velmor_controls_nfa", {VELMOR_PROGRAM, "--controls", "nfa"}}, {}},
                    {{"afnd2afd", {AFND2AFD_PROGRAM}}, {}}}},
        BudgetCase{"ArrowsPastTheDiagram",
                   arrows_past_budget,
                   {{{"afnd2afd", {AFND2AFD_PROGRAM}}, {}},
                    {{"velmor_controls_nfa", {VELMOR_PROGRAM, "--controls", "nfa"}}, kAfndPast},
                    {{"velmor_controls_dfa", {VELMOR_PROGRAM, "--controls", "dfa"}}, {}},
                    {{"velmor_png", {VELMOR_PROGRAM, "--png", "pictures"}}, kAfndPast},
                    {{"velmor_svg", {VELMOR_PROGRAM, "--svg", "pictures"}}, kAfndPast}}},
        BudgetCase{"PairsPastTheDiagram",
                   pairs_past_budget,
                   {{{"afnd2afd", {AFND2AFD_PROGRAM}}, {}},
                    {{"velmor_controls_nfa", {VELMOR_PROGRAM, "--controls", "nfa"}},
                     {"El diagrama del AFND compararía 100000000 pares", "más de los 4194304"}},
                    {{"velmor_controls_dfa", {VELMOR_PROGRAM, "--controls", "dfa"}}, {}}}},
        BudgetCase{
            "SymbolsPastTheLines",
            symbols_past_lines,
            {{{"afnd2afd", {AFND2AFD_PROGRAM}}, kLinesPast},
             {{"afnd2afd_table", {AFND2AFD_PROGRAM, "--table"}}, kLinesPast},
             {{"afnd2afd_minimize", {AFND2AFD_PROGRAM, "--minimize"}}, kLinesPast},
             {{"afnd2afd_dot_dfa", {AFND2AFD_PROGRAM, "--dot", "dfa"}}, kLinesPast},
             {{"afnd2afd_word", {AFND2AFD_PROGRAM, "--word", "ab"}}, kLinesPast},
             {{"velmor_controls_dfa", {VELMOR_PROGRAM, "--controls", "dfa"}}, kLinesPast},
             {{"velmor_png", {VELMOR_PROGRAM, "--png", "pictures"}}, kLinesPast},
             {{"afnd2afd_nfa", {AFND2AFD_PROGRAM, "--nfa"}}, {}},
             {{"afnd2afd_dot_nfa", {AFND2AFD_PROGRAM, "--dot", "nfa"}}, {}},
             {{"afnd2afd_compare", {AFND2AFD_PROGRAM, "--compare", "AFND.TXT", "AFND.TXT"}}, {}},
             {{"velmor_controls_nfa", {VELMOR_PROGRAM, "--controls", "nfa"}}, {}},
             {{"velmor_controls_before",
               {VELMOR_PROGRAM, "--controls", "dfa", "--before-conversion"}},
              {}}}}),
    [](const testing::TestParamInfo<BudgetCase>& info) { return std::string(info.param.name); });

// The file as UTF-16 with its byte order mark, in either byte order.
std::string utf16(const std::string& ascii, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  for (const char c : ascii) {
    bytes += big_endian ? std::string{'\0', c} : std::string{c, '\0'};
  }
  return bytes;
}

TEST(Utf16File, ReadsLikeItsUtf8Twin) {
  const Command listings[] = {
      {"afnd2afd", {AFND2AFD_PROGRAM}},
      {"afnd2afd_nfa", {AFND2AFD_PROGRAM, "--nfa"}},
      {"velmor_controls_dfa", {VELMOR_PROGRAM, "--controls", "dfa"}},
  };
  for (const Command& command : listings) {
    SCOPED_TRACE(command.name);
    TempDir dir;
    dir.write("AFND.TXT", kThreeStates);
    const Outcome twin = run(dir, {.argv = command.argv});
    ASSERT_EQ(twin.status, 0) << twin.err;
    ASSERT_FALSE(twin.out.empty());
    for (const bool big_endian : {false, true}) {
      dir.write("AFND.TXT", utf16(kThreeStates, big_endian));
      const Outcome outcome = run(dir, {.argv = command.argv});
      EXPECT_EQ(outcome.status, 0) << outcome.err;
      EXPECT_EQ(outcome.out, twin.out) << (big_endian ? "big-endian" : "little-endian");
    }
  }
}

// Standard output that takes nothing: a full device, or no descriptor at
// all (then Qt's own event descriptor must not take its number).
struct OutputFault {
  const char* name;
  Launch launch;
  std::string says;
};

void PrintTo(const OutputFault& fault, std::ostream* os) {
  *os << fault.name;
}

class OutputFaults : public testing::TestWithParam<std::tuple<Command, OutputFault>> {};

TEST_P(OutputFaults, EndInOneLineAndStatus1) {
  const auto& [command, fault] = GetParam();
  TempDir dir;
  dir.write("AFND.TXT", kThreeStates);
  Launch launch = fault.launch;
  launch.argv = command.argv;
  expect_one_line(run(dir, launch), {"no se puede escribir la salida", fault.says});
}

INSTANTIATE_TEST_SUITE_P(
    EveryWriter, OutputFaults,
    testing::Combine(testing::ValuesIn(writers()),
                     testing::Values(OutputFault{"Full", {.out = "/dev/full"}, "no queda espacio"},
                                     OutputFault{"Closed", {.close_out = true}, "está cerrada"})),
    [](const testing::TestParamInfo<std::tuple<Command, OutputFault>>& info) {
      return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
    });

// An allocation failure forced by a small address space: the message, not
// an abort. Address sanitizer reserves terabytes of shadow memory at start,
// so a sanitized child cannot run under such a limit at all.
#if defined(__SANITIZE_ADDRESS__)
#define VELMOR_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMOR_SANITIZED 1
#endif
#endif

TEST(OutOfMemory, IsOneLineAndStatus1InEitherProgram) {
#ifdef VELMOR_SANITIZED
  GTEST_SKIP() << "no address-space limit under the address sanitizer";
#endif
  // One line of five million targets, well within the size budget: held
  // and taken apart, it needs more than the limit allows.
  std::string huge = "\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n\"d(q0,a)={q0";
  for (int i = 1; i < 5'000'000; ++i) huge += ",q0";
  huge += "}\"\n";
  const struct {
    Command command;
    std::uint64_t address_space;
  } cases[] = {
      {{"afnd2afd", {AFND2AFD_PROGRAM}}, std::uint64_t{96} << 20},
      {{"afnd2afd_dot_nfa", {AFND2AFD_PROGRAM, "--dot", "nfa"}}, std::uint64_t{96} << 20},
      {{"velmor_controls_nfa", {VELMOR_PROGRAM, "--controls", "nfa"}}, std::uint64_t{256} << 20},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command.name);
    TempDir dir;
    // The limit leaves room for an ordinary run, so what fails below is the
    // large input's memory, not the start of the program.
    dir.write("AFND.TXT", kThreeStates);
    const Outcome small = run(dir, {.argv = c.command.argv, .address_space = c.address_space});
    ASSERT_EQ(small.status, 0) << small.err;

    dir.write("AFND.TXT", huge);
    expect_one_line(run(dir, {.argv = c.command.argv, .address_space = c.address_space}),
                    {"No hay memoria suficiente"});
  }
}

// The picture modes, each with the pictures it writes.
struct PictureMode {
  const char* name;
  std::vector<std::string> options;  // the folder comes after the first
};

void PrintTo(const PictureMode& mode, std::ostream* os) {
  *os << mode.name;
}

const PictureMode kPictureModes[] = {
    {"png", {"--png"}},
    {"svg", {"--svg"}},
    {"png_whole", {"--png", "--whole"}},
    {"svg_whole", {"--svg", "--whole"}},
};

std::vector<std::string> velmor_pictures(const PictureMode& mode, const std::string& folder) {
  std::vector<std::string> argv = {VELMOR_PROGRAM, mode.options[0], folder};
  argv.insert(argv.end(), mode.options.begin() + 1, mode.options.end());
  return argv;
}

// Every file in `folder`, by name, with its bytes.
std::map<std::string, std::string> files_in(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
    files[entry.path().filename().string()] = read_file(entry.path());
  }
  return files;
}

// A RAM disk of `kilobytes`, mounted at `at` while the object lives; only
// where the test may mount one (as root, outside most containers' limits).
class RamDisk {
 public:
  RamDisk(const std::filesystem::path& at, int kilobytes) : at_(at) {
    std::filesystem::create_directories(at);
    const std::string size = "size=" + std::to_string(kilobytes) + "k";
    mounted_ = ::mount("tmpfs", at.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, size.c_str()) == 0;
    why_not_ = mounted_ ? "" : std::strerror(errno);
  }
  ~RamDisk() {
    if (mounted_) ::umount2(at_.c_str(), MNT_DETACH);
  }
  RamDisk(const RamDisk&) = delete;
  RamDisk& operator=(const RamDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why_not() const { return why_not_; }

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
  std::string why_not_;
};

// A nearly full disk: each picture mode on RAM disks from too small for its
// first picture to large enough for all. Every run writes every picture or
// ends in one line naming the picture that did not fit; either way each
// file left in the folder is a whole picture, byte for byte the one written
// on an ordinary disk, and nothing else is there: no temporary file, no
// short or empty picture under a picture's name.
class FullDisk : public testing::TestWithParam<PictureMode> {};

TEST_P(FullDisk, LeavesOnlyWholePicturesAndNamesTheOneThatDidNotFit) {
  TempDir dir;
  dir.write("AFND.TXT", kThreeStates);
  const Outcome ordinary = run(dir, {.argv = velmor_pictures(GetParam(), "ordinario")});
  ASSERT_EQ(ordinary.status, 0) << ordinary.err;
  const std::map<std::string, std::string> whole = files_in(dir.path() / "ordinario");
  ASSERT_FALSE(whole.empty());

  int refused = 0;
  int written = 0;
  for (const int kilobytes : {16, 24, 32, 40, 48, 64, 96, 128, 192}) {
    SCOPED_TRACE(std::to_string(kilobytes) + " KB");
    const std::string disk_name = "disco" + std::to_string(kilobytes);
    const RamDisk disk(dir.path() / disk_name, kilobytes);
    if (!disk.mounted()) {
      GTEST_SKIP() << "no RAM disk can be mounted here (" << disk.why_not()
                   << "): a nearly full disk is not tested";
    }
    const std::string folder = disk_name + "/fotos";
    const Outcome outcome = run(dir, {.argv = velmor_pictures(GetParam(), folder)});
    const std::map<std::string, std::string> left = files_in(dir.path() / folder);
    for (const auto& [name, bytes] : left) {
      ASSERT_TRUE(whole.count(name)) << "a file that is no picture: " << name;
      EXPECT_EQ(bytes.size(), whole.at(name).size()) << name;
      EXPECT_TRUE(bytes == whole.at(name)) << name << " is not the whole picture";
    }
    if (outcome.status == 0) {
      EXPECT_TRUE(outcome.err.empty()) << outcome.err;
      EXPECT_EQ(left.size(), whole.size());
      ++written;
      continue;
    }
    expect_one_line(outcome, {"no queda espacio en el dispositivo"});
    bool named = false;
    for (const auto& [name, bytes] : whole) {
      if (outcome.err.find("\"" + folder + "/" + name + "\"") != std::string::npos) {
        named = true;
        EXPECT_FALSE(left.count(name)) << "the picture that did not fit stands: " << name;
      }
    }
    EXPECT_TRUE(named) << "the line names no picture: " << outcome.err;
    ++refused;
  }
  EXPECT_GT(refused, 0) << "no disk was small enough";
  EXPECT_GT(written, 0) << "no disk was large enough";
}

INSTANTIATE_TEST_SUITE_P(Pictures, FullDisk, testing::ValuesIn(kPictureModes),
                         [](const testing::TestParamInfo<PictureMode>& info) {
                           return std::string(info.param.name);
                         });

// Every mode of velmor under address-space limits from barely enough to
// start up to enough for most of its work, on the example and on the 8192
// states of k = 13: each run ends, by itself, with its output and nothing
// on standard error, or with one line and status 1; never by a signal
// (Qt's painting and the libraries under it cannot unwind), never waiting
// for a painting thread that could not start.
struct Input {
  const char* name;
  std::string (*text)();
};

void PrintTo(const Input& input, std::ostream* os) {
  *os << input.name;
}

const Input kInputs[] = {
    {"three_states", [] { return std::string(kThreeStates); }},
    {"kth13", [] { return samples::afnd_txt(samples::kth_from_end(13)); }},
};

const Command kVelmorModes[] = {
    {"png", {VELMOR_PROGRAM, "--png", "fotos"}},
    {"svg", {VELMOR_PROGRAM, "--svg", "fotos"}},
    {"png_whole", {VELMOR_PROGRAM, "--png", "fotos", "--whole"}},
    {"svg_whole", {VELMOR_PROGRAM, "--svg", "fotos", "--whole"}},
    {"controls_nfa", {VELMOR_PROGRAM, "--controls", "nfa"}},
    {"controls_dfa", {VELMOR_PROGRAM, "--controls", "dfa"}},
};

class UnderAMemoryLimit : public testing::TestWithParam<std::tuple<Input, Command>> {};

TEST_P(UnderAMemoryLimit, EndsWithItsOutputOrOneLine) {
#ifdef VELMOR_SANITIZED
  GTEST_SKIP() << "no address-space limit under the address sanitizer";
#endif
  const auto& [input, command] = GetParam();
  TempDir dir;
  dir.write("AFND.TXT", input.text());
  for (const std::uint64_t megabytes : {100, 128, 192, 256, 384}) {
    SCOPED_TRACE(std::to_string(megabytes) + " MB");
    const Outcome outcome = run(dir, {.argv = command.argv, .address_space = megabytes << 20});
    if (outcome.status == 0) {
      EXPECT_TRUE(outcome.err.empty()) << outcome.err;
      continue;
    }
    EXPECT_EQ(outcome.status, 1) << outcome.err;
    EXPECT_FALSE(outcome.err.empty());
    EXPECT_EQ(outcome.err.find('\n'), outcome.err.size() - 1) << outcome.err;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMode, UnderAMemoryLimit,
                         testing::Combine(testing::ValuesIn(kInputs),
                                          testing::ValuesIn(kVelmorModes)),
                         [](const testing::TestParamInfo<std::tuple<Input, Command>>& info) {
                           return std::string(std::get<0>(info.param).name) + "_" +
                                  std::get<1>(info.param).name;
                         });

// The SVG of the whole DFA of k = 13 would take 271 MB, and Qt's generator
// five times that while it writes: it is refused before it is drawn, in
// one line that names the picture and the budget, and the NFA's picture
// before it is written.
TEST(SvgBudget, AWholeDiagramPastItIsRefusedBeforeItIsDrawn) {
  TempDir dir;
  dir.write("AFND.TXT", samples::afnd_txt(samples::kth_from_end(13)));
  const Outcome outcome = run(dir, {.argv = {VELMOR_PROGRAM, "--svg", "fotos", "--whole"}});
  expect_one_line(outcome, {"\"fotos/AFD.svg\"", "64 MB"});
  const std::map<std::string, std::string> left = files_in(dir.path() / "fotos");
  ASSERT_EQ(left.size(), 1u);
  EXPECT_TRUE(left.count("AFND.svg"));
}

}  // namespace
}  // namespace velmor
