// The move and the duplicate removal, on the cases that show their rules:
// the target's order, lines taken by their head only, empty target lists,
// lines too short to be read, and lists read by position.
#include "engine/moves.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/exploration.h"
#include "engine/utf8.h"
#include "tests/support/utf8_strings.h"
#include "tests/support/work_line.h"

namespace velmor {
namespace {

using testing_support::utf8;

// A list before and after its repeats are removed. Names are two characters at every third
// position (1, 4, 7, ...), so neither text has to be a well-formed list.
struct RepeatCase {
  Texto input;
  Texto expected;
};

// GoogleTest finds this by the parameter's type and uses it to show the case when a test fails.
// The list is encoded first because a narrow stream can't write 32-bit characters as text.
void PrintTo(const RepeatCase& c, std::ostream* os) {
  *os << encode_utf8(c.input);
}

class EliminaRepetidos : public ::testing::TestWithParam<RepeatCase> {};

// The parameter is const and the function rewrites its argument, so it works on a copy. The
// returned text and the rewritten argument must both equal the expected list.
TEST_P(EliminaRepetidos, KeepsFirstOccurrencesByPosition) {
  Texto variable = GetParam().input;
  EXPECT_EQ(utf8(Elimina_repetidos(variable)), utf8(GetParam().expected));
  EXPECT_EQ(utf8(variable), utf8(GetParam().expected)) << "the argument is rewritten too";
}

// A repeated name goes together with the character before it, whatever that is. In "q10,q1,q0" the
// repeat at 7 takes positions 6 to 8 ("1,q") with it, which joins "q10,q" and "0" into "q10,q0".
// In "q1,q1,q" positions 3 to 5 go and the unfinished ",q" stays.
INSTANTIATE_TEST_SUITE_P(
    Lists, EliminaRepetidos,
    ::testing::Values(RepeatCase{U"q1,q1,q1", U"q1"}, RepeatCase{U"q1,q2,q1,q2", U"q1,q2"},
                      RepeatCase{U"q3,q1,q3,q2,q1", U"q3,q1,q2"}, RepeatCase{U"Ø", U"Ø"},
                      RepeatCase{U"", U""}, RepeatCase{U"q2,q1", U"q2,q1"},
                      // Read by position: a space instead of a comma goes with its name.
                      RepeatCase{U"q1 q1,q1", U"q1"}, RepeatCase{U"q1,q2 q1", U"q1,q2"},
                      // What follows the last whole name stays, whatever is removed.
                      RepeatCase{U"q1,q2,q1,", U"q1,q2,"}, RepeatCase{U"q1,q1,q", U"q1,q"},
                      // A three-character name shifts every later position: here
                      // ",q" at 4 and ",q" at 7 are the repeat.
                      RepeatCase{U"q10,q1,q0", U"q10,q0"}));

// NFA lines shared by several moves below.
const std::vector<Texto> kTwoNames = {U"d(q0,a)={q1,q2}", U"d(q1,a)={q2,q0}"};

// One move: the NFA's lines, the source set as its names stand in order, the symbol, and the whole
// work line expected, "estados,letra=target". The symbol may be empty or longer than one
// character.
struct MoveCase {
  const char* what;
  std::vector<Texto> lines;
  Texto estados;
  Texto letra;
  Texto expected;
};

void PrintTo(const MoveCase& c, std::ostream* os) {
  *os << c.what;
}

class Transicion : public ::testing::TestWithParam<MoveCase> {};

// The call is qualified because the fixture has the same name and would be found first. The result
// is checked before its value is read, so a failed move shows its message.
TEST_P(Transicion, GivesTheWorkLine) {
  const MoveCase& c = GetParam();
  const MoveTable tabla(c.lines);
  const Result<Texto> line = testing_support::Transicion(tabla, c.estados, c.letra);
  ASSERT_TRUE(line.ok()) << line.failure().message;
  EXPECT_EQ(utf8(line.value()), utf8(c.expected)) << c.what;
}

// Targets are joined name by name in the source's order, line by line within a name, and only then
// lose their repeats. With kTwoNames, "q0,q1" gathers q1,q2,q2,q0 and gives "q1,q2,q0", while
// "q1,q0" gathers q2,q0,q1,q2 and gives "q2,q0,q1". Ø stands for a target only when nothing at all
// was gathered.
INSTANTIATE_TEST_SUITE_P(
    Moves, Transicion,
    ::testing::Values(
        MoveCase{"the empty set moves nowhere", {U"d(q0,a)={q1}"}, U"Ø", U"a", U"Ø,a=Ø"},
        MoveCase{"no line for the symbol", {U"d(q0,a)={q1}"}, U"q0", U"b", U"q0,b=Ø"},
        MoveCase{"no lines at all", {}, U"q0", U"a", U"q0,a=Ø"},
        MoveCase{"two lines with one head, in line order",
                 {U"d(q0,a)={q1}", U"d(q0,a)={q2,q1}"},
                 U"q0",
                 U"a",
                 U"q0,a=q1,q2"},
        MoveCase{"repeats across names go", kTwoNames, U"q0,q1", U"a", U"q0,q1,a=q1,q2,q0"},
        MoveCase{"the source's order shows in the target", kTwoNames, U"q1,q0", U"a",
                 U"q1,q0,a=q2,q0,q1"},
        MoveCase{"case-sensitive", {U"d(q0,A)={q1}"}, U"q0", U"a", U"q0,a=Ø"},
        MoveCase{"a name inside a target list is not a head",
                 {U"d(q0,b)={q1,a1}", U"d(q1,a)={q2}"},
                 U"q1",
                 U"a",
                 U"q1,a=q2"},
        MoveCase{"an empty list adds nothing", {U"d(q0,a)={}"}, U"q0", U"a", U"q0,a=Ø"},
        MoveCase{"an empty list leaves no separator",
                 {U"d(q0,a)={}", U"d(q0,a)={q1}", U"d(q0,a)={}", U"d(q1,a)={}", U"d(q1,a)={q2}"},
                 U"q0,q1",
                 U"a",
                 U"q0,q1,a=q1,q2"},
        MoveCase{"a short line of another head is never read",
                 {U"d(q1,a)", U"d(q0,", U"d(q0,a)={q1}"},
                 U"q0",
                 U"a",
                 U"q0,a=q1"},
        MoveCase{"an empty symbol takes every line of the name",
                 {U"d(q0,a)={q1}", U"d(q0,b)={q2}", U"d(q1,a)={q0}"},
                 U"q0",
                 U"",
                 U"q0,=q1,q2"},
        MoveCase{"a symbol that is \"=\"", {U"d(q0,=)={q1}"}, U"q0", U"=", U"q0,==q1"},
        // A symbol is the start of what follows the head's ","; the list is
        // still read from position 10, so d(q0,ab)={q1} gives "{q1".
        MoveCase{"a symbol takes the lines that start with it",
                 {U"d(q0,ab)={q1}", U"d(q0,b)={q3}", U"d(q0,a)={q2}"},
                 U"q0",
                 U"a",
                 U"q0,a={q1,q2"},
        MoveCase{"a symbol of two characters takes only the lines with both",
                 {U"d(q0,ab)={q1}", U"d(q0,b)={q3}", U"d(q0,a)={q2}", U"d(q0,abc)={q0}"},
                 U"q0",
                 U"ab",
                 U"q0,ab={q1,={q0"},
        MoveCase{"a malformed list is read by position",
                 {U"d(q0,a)={q10,q1}"},
                 U"q0",
                 U"a",
                 U"q0,a=q10,q1"},
        MoveCase{"a source of odd length counts whole names only",
                 {U"d(q0,a)={q1}", U"d(q1,a)={q2}"},
                 U"q0,q",
                 U"a",
                 U"q0,q,a=q1"}));

// The first line gives q1 without trouble, yet the second has the same head and ends at 7
// characters, before position 10 where a list starts. The whole move fails then, with no partial
// target, and the failure ends the program.
TEST(TransicionFailure, NamesATakenLineTooShortForItsList) {
  const std::vector<Texto> lines = {U"d(q0,a)={q1}", U"d(q0,a)"};
  const Result<Texto> line = testing_support::Transicion(MoveTable(lines), U"q0", U"a");
  ASSERT_FALSE(line.ok());
  EXPECT_TRUE(line.failure().ends_program);
  EXPECT_NE(line.failure().message.find("\"d(q0,a)\""), std::string::npos)
      << line.failure().message;
  EXPECT_NE(line.failure().message.find("7 caracteres"), std::string::npos)
      << line.failure().message;
  EXPECT_EQ(line.failure().message.find('\n'), std::string::npos);
}

// The line feed is part of the stored line, so it must be quoted, but as the visible symbol
// U+240A: a raw one would split the message in two.
TEST(TransicionFailure, ShowsControlCharactersOfTheLineOnOneLine) {
  const std::vector<Texto> lines = {U"d(q0,a)\n"};
  const Result<Texto> line = testing_support::Transicion(MoveTable(lines), U"q0", U"a");
  ASSERT_FALSE(line.ok());
  EXPECT_EQ(line.failure().message.find('\n'), std::string::npos);
  EXPECT_NE(line.failure().message.find("\"d(q0,a)\u240A\""), std::string::npos)
      << line.failure().message;
}

// The shortest line that can be read: a list is the line's length less 10 characters from position
// 10, so here it is empty and the target is Ø. One character less is a failure.
TEST(TransicionFailure, TenCharactersAreEnough) {
  const std::vector<Texto> lines = {U"d(q0,a)={}"};
  EXPECT_EQ(utf8(testing_support::Transicion(MoveTable(lines), U"q0", U"a").value()), "q0,a=Ø");
}

// One table serves every symbol in turn, including "=" and the empty one, which takes all the
// lines of both names: q1,q1,q2 from q0 and q0 from q1, hence "q1,q2,q0".
TEST(MoveTable, MovesASetOnEachSymbol) {
  const std::vector<Texto> lines = {U"d(q0,a)={q1}", U"d(q0,=)={q1}", U"d(q0,a)={q2}",
                                    U"d(q1,b)={q0}"};
  const MoveTable tabla(lines);
  std::vector<Texto> texts;
  // Starts with text in it and is reused for each symbol, so a move that appended to its output,
  // or left it alone when no line matches (as for "c"), would show.
  Texto target = U"left over from before";
  for (const Texto letra : {U"a", U"=", U"b", U"", U"c"}) {
    // The move returns its failure, if there is one, and writes the set through its last argument,
    // so a false result is success.
    ASSERT_FALSE(tabla.move(U"q0,q1", letra, target));
    texts.push_back(target);
  }
  EXPECT_EQ(utf8(texts), (std::vector<std::string>{"q1,q2", "q1", "q0", "q1,q2,q0", "Ø"}));
}

// Both short lines belong to the same source set: on a, q0 has no line and q1's has 9 characters,
// one too few; on b, q0's has 7. The failure reported must follow the alphabet first and the names
// of the set second.
TEST(MoveTable, TheExplorationReportsTheFirstSymbolWhoseMoveFails) {
  // By name order the short line of b comes first, but a's move is earlier.
  const std::vector<Texto> lines = {U"d(q0,b)", U"d(q1,a)={", U"d(q1,b)={q0}"};
  const std::vector<Texto> alfabeto = {U"a", U"b"};
  const Result<WorkList> list = Buscar_Transiciones(MoveTable(lines), alfabeto, U"q0,q1", 100);
  ASSERT_FALSE(list.ok());
  EXPECT_NE(list.failure().message.find("\"d(q1,a)={\""), std::string::npos)
      << list.failure().message;
}

}  // namespace
}  // namespace velmor
