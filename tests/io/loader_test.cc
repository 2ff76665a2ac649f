/*
 * Checks load_nfa by writing real files into a TempDir and comparing the fields it fills or the
 * failure it reports. The bytes are first split into records; records 1 to 4 then become alphabet,
 * states, initial state and final states by their place in the file, and the rest stay as
 * transition lines. Labels such as "Eo=" are not checked, so a shifted or malformed record yields
 * odd values instead of an error, and the tests pin those values. Failures are expected for too
 * few records, unreadable paths and input past the limits, and their Spanish wording is matched in
 * part.
 */
#include "io/loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "engine/utf8.h"
#include "tests/support/hostile_inputs.h"
#include "tests/support/process.h"
#include "tests/support/samples.h"
#include "tests/support/temp_dir.h"
#include "tests/support/utf8_strings.h"

namespace velmor {
namespace {

using testing_support::HostileInput;
using testing_support::records_file;
using testing_support::TempDir;
using testing_support::utf8;

using Strings = std::vector<std::string>;

// Both helpers write the same file name, so a test that calls one in a loop relies on each write
// replacing the last.
class LoaderTest : public testing::Test {
 protected:
  // A failed load is recorded without stopping the test, which goes on with an empty NfaData. A
  // test that indexes into a list must therefore assert its size first.
  NfaData load(std::string_view bytes) {
    const Result<NfaData> result = load_nfa(dir_.write("AFND.TXT", bytes));
    if (!result) ADD_FAILURE() << result.failure().message;
    return result ? result.value() : NfaData{};
  }
  Failure fail(std::string_view bytes) {
    const Result<NfaData> result = load_nfa(dir_.write("AFND.TXT", bytes));
    EXPECT_FALSE(result) << "loaded a file that should fail";
    return result ? Failure{} : result.failure();
  }
  TempDir dir_;
};

TEST_F(LoaderTest, FillsEveryFieldOfTheWorkedExample) {
  // The tests that share this text, or the automaton, stand for the bundled
  // file.
  EXPECT_EQ(testing_support::read_file(VELMOR_EXAMPLE), samples::kExampleAfndTxt);
  EXPECT_EQ(samples::afnd_txt(samples::example_nfa()), samples::kExampleAfndTxt);
  const NfaData nfa = load(samples::kExampleAfndTxt);
  EXPECT_EQ(utf8(nfa.lineas_afnd), (Strings{"A={a,b}", "E={q0,q1,q2}", "Eo={q0}", "F={q2}",
                                            "d(q0,a)={q0,q1}", "d(q0,b)={q0}", "d(q1,b)={q2}"}));
  EXPECT_EQ(utf8(nfa.alfabeto), (Strings{"a", "b"}));
  EXPECT_EQ(utf8(nfa.estados_afnd), (Strings{"q0", "q1", "q2"}));
  EXPECT_EQ(encode_utf8(nfa.estado_inicial), "q0");
  EXPECT_EQ(utf8(nfa.finales), (Strings{"q2"}));
  // Seven records less the four fixed ones leave three transition lines, kept as whole text and
  // not split into parts.
  EXPECT_EQ(utf8(nfa.transiciones_afnd),
            (Strings{"d(q0,a)={q0,q1}", "d(q0,b)={q0}", "d(q1,b)={q2}"}));
}

// Each CR LF pair counts as one line end, and the last one does not open a fifth record.
TEST_F(LoaderTest, ExactlyFourRecordsGiveNoTransitionLines) {
  const NfaData nfa = load("\"A={a}\"\r\n\"E={q0}\"\r\n\"Eo={q0}\"\r\n\"F={q0}\"\r\n");
  EXPECT_EQ(nfa.lineas_afnd.size(), 4u);
  EXPECT_TRUE(nfa.transiciones_afnd.empty());
}

TEST_F(LoaderTest, EmptyLineShiftsEveryLaterRecord) {
  const NfaData nfa = load("\"A={a}\"\n\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n");
  EXPECT_EQ(utf8(nfa.estados_afnd), (Strings{""}));  // record 2 is the empty line
  EXPECT_EQ(encode_utf8(nfa.estado_inicial), "0}");  // positions 5 and 6 of "E={q0}"
  EXPECT_EQ(utf8(nfa.finales), (Strings{"{q"}));     // position 4 of "Eo={q0}"
  EXPECT_EQ(utf8(nfa.transiciones_afnd), (Strings{"F={q0}"}));
}

// The first line end closes record 5, and the second closes an empty record 6, so two transition
// lines remain after the four fixed records.
TEST_F(LoaderTest, OneMoreLineEndAtTheEndIsAnEmptyTransitionLine) {
  const NfaData nfa = load("\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n\"d(q0,a)={q0}\"\n\n");
  EXPECT_EQ(utf8(nfa.transiciones_afnd), (Strings{"d(q0,a)={q0}", ""}));
}

// The lone byte D8 followed by "}" is not valid UTF-8, while in Windows-1252 it is the letter Ø.
// The record must come out with that one character between the braces.
TEST_F(LoaderTest, Windows1252FileReadsTheEmptySetAsOneCharacter) {
  const NfaData nfa = load("\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n\"d(q0,a)={\xD8}\"\n");
  // Must stop the test here, since the next line reads element 0.
  ASSERT_EQ(nfa.transiciones_afnd.size(), 1u);
  EXPECT_EQ(nfa.transiciones_afnd[0], U"d(q0,a)={" + kConjuntoVacio + U"}");
}

TEST_F(LoaderTest, UnquotedRecordsSplitAtTheirCommas) {
  // Without quotes, "A={a,b}" is two records, and every later one shifts.
  const NfaData nfa = load("A={a,b}\nE={q0}\nEo={q0}\nF={q0}\n");
  EXPECT_EQ(utf8(nfa.lineas_afnd), (Strings{"A={a", "b}", "E={q0}", "Eo={q0}", "F={q0}"}));
  EXPECT_EQ(utf8(nfa.alfabeto), (Strings{"a"}));
  EXPECT_EQ(utf8(nfa.estados_afnd), (Strings{""}));  // "b}" has no position 4
  EXPECT_EQ(encode_utf8(nfa.estado_inicial), "0}");
  EXPECT_EQ(utf8(nfa.transiciones_afnd), (Strings{"F={q0}"}));
}

// The list records are taken apart by position alone: each case puts one
// record into an otherwise ordinary file and looks at what it yields.
struct ListCase {
  // Becomes part of the test's name, so it may hold only letters and digits and must differ from
  // case to case.
  const char* name;
  int record;  // 1, 2, 3 or 4
  std::string text;
  Strings elements;  // for record 3, the one initial state
};

class ListRecords : public LoaderTest, public testing::WithParamInterface<ListCase> {};

TEST_P(ListRecords, AreReadByPosition) {
  Strings lines{"A={a,b}", "E={q0,q1}", "Eo={q0}", "F={q1}"};
  // Records count from 1 and the vector from 0, so a case's record must lie in 1 to 4.
  lines[GetParam().record - 1] = GetParam().text;
  std::string file;
  // The quotes keep a record's commas inside it; without them each comma would start a new record
  // and shift the ones after it.
  for (const std::string& line : lines) file += "\"" + line + "\"\n";
  const NfaData nfa = load(file);
  switch (GetParam().record) {
    case 1:
      EXPECT_EQ(utf8(nfa.alfabeto), GetParam().elements);
      break;
    case 2:
      EXPECT_EQ(utf8(nfa.estados_afnd), GetParam().elements);
      break;
    case 3:
      EXPECT_EQ(Strings{encode_utf8(nfa.estado_inicial)}, GetParam().elements);
      break;
    case 4:
      EXPECT_EQ(utf8(nfa.finales), GetParam().elements);
      break;
  }
}

// The first element is taken at position 4, counting from 1, and one more after each comma
// anywhere in the record: one character for symbols, up to two for states. So "A,{a}" gives "a"
// from position 4, then "{" from behind the comma at position 2, and "E={q10,q2x}" gives "q1" and
// "q2". The initial state is positions 5 and 6 alone, hence "q2" from "So= q2". A record that ends
// too early gives an empty string.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ListRecords,
    testing::Values(ListCase{"OneFinalState", 4, "F={q1}", {"q1"}},
                    ListCase{"NothingAfterTheLeadIn", 4, "F={}", {"}"}},
                    ListCase{"NothingAtAll", 4, "F", {""}},
                    ListCase{"ThreeCharacterNamesCut", 2, "E={q10,q2x}", {"q1", "q2"}},
                    ListCase{"SpaceAfterCommaStartsTheName", 2, "E={q0, q1}", {"q0", " q"}},
                    ListCase{"CommaLastGivesEmptyElement", 2, "E={q0,", {"q0", ""}},
                    ListCase{"CommaInTheLeadIn", 1, "A,{a}", {"a", "{"}},
                    ListCase{"CommaAfterTheClosingBrace", 4, "F={q1},q0", {"q1", "q0"}},
                    ListCase{"EmptySymbolListSymbol", 1, "A={\u00D8,b}", {"\u00D8", "b"}},
                    ListCase{"PlainCommaSearch", 1, "A={ab,cd}", {"a", "c"}},
                    ListCase{"InitialTakesTheFirstName", 3, "Eo={q1,q0}", {"q1"}},
                    ListCase{"InitialShortRecord", 3, "Eo={", {""}},
                    ListCase{"InitialWithoutBraces", 3, "So= q2", {"q2"}}),
    [](const testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST_F(LoaderTest, ShortFilesFailNamingTheFileAndTheCount) {
  struct Case {
    std::string bytes;
    std::string says;
  };
  // The comma in "1 registro," makes sure the singular is used, as "1 registros" would not match.
  for (const Case& c : {Case{"", "vacío"}, Case{"\"A={a}\"\n", "1 registro,"},
                        Case{"\"A={a}\"\n\"E={q0}\"\n", "2 registros"},
                        Case{"\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n", "3 registros"}}) {
    const Failure f = fail(c.bytes);
    EXPECT_NE(f.message.find("\"AFND.TXT\""), std::string::npos) << f.message;
    EXPECT_NE(f.message.find(c.says), std::string::npos) << f.message;
    EXPECT_NE(f.message.find("al menos 4"), std::string::npos) << f.message;
    EXPECT_TRUE(f.ends_program);
  }
}

TEST(LoaderFailure, MissingFileNamesTheFileAndItsFolder) {
  TempDir dir;
  const Result<NfaData> result = load_nfa(dir.path() / "AFND.TXT");
  ASSERT_FALSE(result);
  EXPECT_NE(result.failure().message.find("No se encuentra el archivo \"AFND.TXT\""),
            std::string::npos)
      << result.failure().message;
  EXPECT_NE(result.failure().message.find(dir.path().string()), std::string::npos);
}

TEST(LoaderFailure, AFolderIsNotReadable) {
  TempDir dir;
  std::filesystem::create_directory(dir.path() / "AFND.TXT");
  const Result<NfaData> result = load_nfa(dir.path() / "AFND.TXT");
  ASSERT_FALSE(result);
  EXPECT_NE(result.failure().message.find("No se puede leer el archivo \"AFND.TXT\""),
            std::string::npos)
      << result.failure().message;
}

// Root is not held back by permission bits, so the load would succeed there and the test is
// skipped.
TEST(LoaderFailure, AFileWithoutReadPermissionIsNotReadable) {
  if (geteuid() == 0) GTEST_SKIP() << "root reads every file";
  TempDir dir;
  const auto file = dir.write("AFND.TXT", "\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n");
  std::filesystem::permissions(file, std::filesystem::perms::none);
  const Result<NfaData> result = load_nfa(file);
  ASSERT_FALSE(result);
  EXPECT_NE(result.failure().message.find("permiso"), std::string::npos)
      << result.failure().message;
}

// Each refusal comes at once (a FIFO without a writer, a device without an
// end, a file past the size budget) and names the file and its cause.
class RefusedFiles : public testing::TestWithParam<HostileInput> {};

TEST_P(RefusedFiles, FailWithTheirCause) {
  TempDir dir;
  const std::filesystem::path file = dir.path() / "AFND.TXT";
  GetParam().make(file);
  const Result<NfaData> result = load_nfa(file);
  ASSERT_FALSE(result);
  const std::string& message = result.failure().message;
  EXPECT_NE(message.find("\"AFND.TXT\""), std::string::npos) << message;
  for (const std::string& words : GetParam().says) {
    EXPECT_NE(message.find(words), std::string::npos) << message;
  }
  // The message has to stay on one line, whatever the cause.
  EXPECT_EQ(message.find('\n'), std::string::npos) << message;
  EXPECT_TRUE(result.failure().ends_program);
}

INSTANTIATE_TEST_SUITE_P(Budgets, RefusedFiles,
                         testing::ValuesIn(testing_support::hostile_inputs()),
                         [](const testing::TestParamInfo<HostileInput>& info) {
                           return std::string(info.param.name);
                         });

TEST(LoaderBudget, TheLastRecordAndTheLastByteWithinTheBudgetsAreRead) {
  TempDir dir;
  // The 32763 transition lines and the four fixed records together make exactly kMaxRecords.
  const Result<NfaData> most_records = load_nfa(dir.write("AFND.TXT", records_file(32763)));
  ASSERT_TRUE(most_records) << most_records.failure().message;
  EXPECT_EQ(most_records.value().lineas_afnd.size(), kMaxRecords);

  // 32763 lines of about 500 bytes, and the last line made up to the byte.
  std::string largest = records_file(32763, 500);
  // Guards the subtraction below, which is unsigned and would wrap to a huge count if the file
  // were already over the limit.
  ASSERT_LT(largest.size(), kMaxFileBytes);
  // The filler goes in ahead of the last three bytes, so the file keeps its ending and its number
  // of records while reaching the byte limit exactly.
  largest.insert(largest.size() - 3, kMaxFileBytes - largest.size(), '1');
  ASSERT_EQ(largest.size(), kMaxFileBytes);
  const Result<NfaData> largest_file = load_nfa(dir.write("AFND.TXT", largest));
  ASSERT_TRUE(largest_file) << largest_file.failure().message;
  EXPECT_EQ(largest_file.value().transiciones_afnd.size(), 32763u);

  // Only the size grows, by one byte, and the record count stays as it was, so the refusal can
  // come only from the byte limit.
  largest.insert(largest.size() - 3, "1");
  const Result<NfaData> one_byte_more = load_nfa(dir.write("AFND.TXT", largest));
  ASSERT_FALSE(one_byte_more);
  EXPECT_NE(one_byte_more.failure().message.find("más de 16 MB"), std::string::npos)
      << one_byte_more.failure().message;
}

// The kind of file is judged by what the link points to, and the four records show that the
// target's content was read.
TEST(LoaderBudget, ALinkToARegularFileIsFollowed) {
  TempDir dir;
  const auto target = dir.write("real.txt", "\"A={a}\"\n\"E={q0}\"\n\"Eo={q0}\"\n\"F={q0}\"\n");
  std::filesystem::create_symlink(target, dir.path() / "AFND.TXT");
  const Result<NfaData> result = load_nfa(dir.path() / "AFND.TXT");
  ASSERT_TRUE(result) << result.failure().message;
  EXPECT_EQ(result.value().lineas_afnd.size(), 4u);
}

}  // namespace
}  // namespace velmor
