/*
 * Checks in two stages how bytes become records. decode_text or decode_text_file first turns the
 * bytes into characters, whatever their encoding, then a RecordReader splits those into records
 * until at_end, and encode_utf8 brings each back to a plain string for comparison. One table fixes
 * the records alone; the other fixes the place told for each, running a second reader in step. The
 * remaining tests stay mostly with the decoding: byte order marks, UTF-16 without one, the
 * Windows-1252 fallback and malformed units.
 */
#include "io/record_reader.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "engine/utf8.h"

namespace velmor {
namespace {

// Asks at_end before the first next, so empty text gives no records at all, while a lone line end
// gives one empty record.
std::vector<std::string> read_all(std::string_view bytes) {
  RecordReader reader(decode_text_file(bytes));
  std::vector<std::string> records;
  while (!reader.at_end()) records.push_back(encode_utf8(reader.next()));
  return records;
}

struct ReaderCase {
  // Becomes the end of the test's name, so it must be unique in its table and made of letters and
  // digits.
  const char* name;
  // Filled from a plain literal, which ends at its first NUL. Input that holds NULs needs a string
  // of explicit length, as in the UTF-16 tests.
  std::string bytes;
  std::vector<std::string> records;
};

class ReaderTable : public testing::TestWithParam<ReaderCase> {};

TEST_P(ReaderTable, YieldsTheRecords) {
  EXPECT_EQ(read_all(GetParam().bytes), GetParam().records);
}

// A line end finishes a record rather than opening one: "a"\n\n gives "a" and one empty record,
// not two. Commas split only outside quotes, so A={a,b} unquoted gives A={a and b}.
INSTANTIATE_TEST_SUITE_P(
    Records, ReaderTable,
    testing::Values(
        ReaderCase{"QuotedHoldCommas", "\"A={a,b}\"\n\"E={q0,q1}\"\n", {"A={a,b}", "E={q0,q1}"}},
        ReaderCase{"NoLineEndAfterTheLast", "\"a\"\n\"b\"", {"a", "b"}},
        ReaderCase{"Crlf", "\"a,b\"\r\n\"c\"\r\n", {"a,b", "c"}},
        ReaderCase{"LoneCr", "\"a,b\"\r\"c\"\r", {"a,b", "c"}},
        ReaderCase{"MixedLineEnds", "\"a\"\r\n\"b\"\n\"c\"\r\"d\"", {"a", "b", "c", "d"}},
        ReaderCase{"EmptyLineIsAnEmptyRecord", "\"a\"\n\n\"b\"\n", {"a", "", "b"}},
        ReaderCase{"EmptyCrlfLine", "\"a\"\r\n\r\n\"b\"\r\n", {"a", "", "b"}},
        ReaderCase{"OneMoreLineEndAtTheEnd", "\"a\"\n\n", {"a", ""}},
        ReaderCase{"EmptyText", "", {}}, ReaderCase{"LineEndAlone", "\n", {""}},
        ReaderCase{"UnquotedEndAtCommaOrLineEnd", "A={a,b}\nq0\n", {"A={a", "b}", "q0"}},
        ReaderCase{"UnquotedKeepTrailingSpaces", "ab  \n", {"ab  "}},
        ReaderCase{"LeadingSpacesSkipped", "   \"x\"\n  y,  z\n", {"x", "y", "z"}},
        ReaderCase{"SpacesOnlyLine", "   \n\"a\"", {"", "a"}},
        ReaderCase{"TextAfterClosingQuoteDropped", "\"a\"junk\n\"b\" x,c\n", {"a", "b", "c"}},
        ReaderCase{"QuotedHoldsALineEnd", "\"a\nb\"\n\"c\"", {"a\nb", "c"}},
        ReaderCase{"UnclosedQuoteRunsToTheEnd", "\"a\"\n\"b,c", {"a", "b,c"}},
        ReaderCase{"EmptyQuoted", "\"\"\n\"a\"", {"", "a"}}),
    [](const testing::TestParamInfo<ReaderCase>& info) { return std::string(info.param.name); });

// Where each record stood: its line and column (those of its opening quote
// when quoted), and what the reader saw around it.
struct PlaceCase {
  const char* name;
  std::string bytes;
  // Per record: line, column, quoted, closed, line ends inside, what was dropped.
  std::vector<std::tuple<std::size_t, std::size_t, bool, bool, std::size_t, std::string>> places;
};

class PlaceTable : public testing::TestWithParam<PlaceCase> {};

// Offsets in a RecordPlace index the decoded text, not the file's bytes, so the text is kept here
// and each offset is checked by slicing it.
TEST_P(PlaceTable, TellsWhereEachRecordStood) {
  const DecodedText decoded = decode_text(GetParam().bytes);
  RecordReader reader(decoded.text);
  RecordReader plain(decoded.text);
  std::vector<std::tuple<std::size_t, std::size_t, bool, bool, std::size_t, std::string>> places;
  while (!reader.at_end()) {
    // A fresh place for each record, so no value can be left over from the one before.
    RecordPlace p;
    const Texto record = reader.next(p);
    EXPECT_EQ(record, plain.next());  // telling the place changes nothing of the reading
    // The record is an exact slice of the text starting at content(), which for a quoted record
    // lies past the opening quote.
    EXPECT_EQ(decoded.text.substr(p.content(), record.size()), record);
    // The end offset is that of the delimiter itself. When the text runs out there is no character
    // to read there, and U'\0' stands for it.
    EXPECT_EQ(p.delimiter, p.end < decoded.text.size() ? decoded.text[p.end] : U'\0');
    EXPECT_TRUE(p.delimiter == U'\0' || p.delimiter == U',' || p.delimiter == U'\n' ||
                p.delimiter == U'\r');
    places.emplace_back(
        p.line, p.column, p.quoted, p.close != RecordPlace::kNone, p.line_ends,
        encode_utf8(decoded.text.substr(p.dropped_begin, p.dropped_end - p.dropped_begin)));
  }
  // Without this, a plain reader with records still to give would go unnoticed, since the loop
  // follows only the other one.
  EXPECT_TRUE(plain.at_end());
  EXPECT_EQ(places, GetParam().places);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PlaceTable,
    testing::Values(
        PlaceCase{"OnePerLine",
                  "\"A={a,b}\"\n  \"E={q0}\"\n",
                  {{1, 1, true, true, 0, ""}, {2, 3, true, true, 0, ""}}},
        PlaceCase{"EveryLineEnd",
                  "\"a\"\r\n\"b\"\r\"c\"\n\"d\"",
                  {{1, 1, true, true, 0, ""},
                   {2, 1, true, true, 0, ""},
                   {3, 1, true, true, 0, ""},
                   {4, 1, true, true, 0, ""}}},
        PlaceCase{"UnquotedSplitAtCommas",
                  "A={a,b}\nx\n",
                  {{1, 1, false, false, 0, ""},
                   {1, 6, false, false, 0, ""},
                   {2, 1, false, false, 0, ""}}},
        PlaceCase{
            "EmptyLines",
            "\n\n\"a\"\n",
            {{1, 1, false, false, 0, ""}, {2, 1, false, false, 0, ""}, {3, 1, true, true, 0, ""}}},
        PlaceCase{"DroppedAfterTheQuote",
                  "\"a\" junk,\"b\"\n",
                  {{1, 1, true, true, 0, " junk"}, {1, 10, true, true, 0, ""}}},
        PlaceCase{"RunOnToTheNextLinesQuote",
                  "\"a\r\n\"b\"\n\"c\"\n",
                  {{1, 1, true, true, 1, "b\""}, {3, 1, true, true, 0, ""}}},
        PlaceCase{"UnclosedToTheEnd",
                  "\"a\"\n\"b\nc\n",
                  {{1, 1, true, true, 0, ""}, {2, 1, true, false, 2, ""}}},
        PlaceCase{"CharactersNotBytes",
                  "\"\xC3\x98\xC3\x98\",\"x\"",
                  {{1, 1, true, true, 0, ""}, {1, 6, true, true, 0, ""}}},
        PlaceCase{"AfterAByteOrderMark", "\xEF\xBB\xBF\"a\"", {{1, 1, true, true, 0, ""}}}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return std::string(info.param.name); });

TEST(DecodeTextFile, SkipsTheByteOrderMark) {
  EXPECT_EQ(read_all("\xEF\xBB\xBF\"A={a}\"\n"), std::vector<std::string>{"A={a}"});
}

TEST(DecodeTextFile, CountsCharactersNotBytes) {
  // Twelve bytes but eleven characters, the last but one taking two bytes.
  const Texto utf8 = decode_text_file("d(q0,a)={\xC3\x98}");
  EXPECT_EQ(utf8, U"d(q0,a)={\u00D8}");
  EXPECT_EQ(utf8.size(), 11u);
}

// In the second text C3 98 alone would be valid UTF-8 for U+00D8. The later D8 is not, so C3 and
// 98 are each read as a Windows-1252 character, U+00C3 and U+02DC.
TEST(DecodeTextFile, FallsBackToWindows1252WhenNotUtf8) {
  EXPECT_EQ(decode_text_file("d(q0,a)={\xD8}"), U"d(q0,a)={\u00D8}");
  // One bad byte anywhere decides for the whole file.
  EXPECT_EQ(decode_text_file("\xC3\x98 \xD8"), U"\u00C3\u02DC \u00D8");
}

// What some editors save as "Unicode": UTF-16 with its byte order mark,
// which must read like the same file in UTF-8.
std::string utf16(std::u16string_view text, bool big_endian) {
  std::string bytes = big_endian ? "\xFE\xFF" : "\xFF\xFE";
  // Goes by code units, so a character outside the first plane is written as two units, each with
  // its own bytes ordered.
  for (const char16_t unit : text) {
    const char hi = static_cast<char>(unit >> 8);
    const char lo = static_cast<char>(unit & 0xFF);
    // The braces list single chars, which keeps a zero byte: U+00F1 gives 00 F1 or F1 00.
    bytes += big_endian ? std::string{hi, lo} : std::string{lo, hi};
  }
  return bytes;
}

TEST(DecodeTextFile, ReadsUtf16ByItsByteOrderMark) {
  const std::u16string text = u"\"A={a,\u00F1}\"\r\n\"d(q0,a)={\u00D8}\"\r\n\"\U0001D49C\"\r\n";
  const std::vector<std::string> twin = {"A={a,\u00F1}", "d(q0,a)={\u00D8}", "\U0001D49C"};
  EXPECT_EQ(read_all(utf16(text, /*big_endian=*/false)), twin);
  EXPECT_EQ(read_all(utf16(text, /*big_endian=*/true)), twin);
  // The character outside the first plane is one character, as in UTF-8.
  EXPECT_EQ(decode_text_file(utf16(u"\U0001D49C", false)).size(), 1u);
}

TEST(DecodeTextFile, ReadsUtf16WithoutAMarkLikeTheMarkedForms) {
  // The curly quotes are 20 1C and 20 1D, pairs without a NUL, so the guess must hold even when
  // some pairs have none.
  const std::u16string text =
      u"\"A={a,\u00F1}\"\r\n\"E={q0,q1}\"\r\n\"d(q0,\u201Ca\u201D)={\u00D8}\"\r\n";
  for (const bool big_endian : {false, true}) {
    const std::string marked = utf16(text, big_endian);
    // Drops the two bytes of the mark and leaves the pairs aligned.
    const DecodedText unmarked = decode_text(marked.substr(2));
    EXPECT_EQ(unmarked.text, decode_text_file(marked));
    EXPECT_EQ(unmarked.encoding, big_endian ? TextEncoding::kUtf16BigEndianUnmarked
                                            : TextEncoding::kUtf16LittleEndianUnmarked);
  }
  EXPECT_EQ(decode_text(utf16(text, false)).encoding, TextEncoding::kUtf16LittleEndian);
}

TEST(DecodeTextFile, TakesForUtf16OnlyBytesWithNulsInOneOfEveryPair) {
  using enum TextEncoding;
  EXPECT_EQ(decode_text("\"A={a,b}\"\n").encoding, kUtf8);
  EXPECT_EQ(decode_text("\xEF\xBB\xBF\"A\"").encoding, kUtf8WithMark);
  EXPECT_EQ(decode_text("\"\xD8\"").encoding, kWindows1252);
  // NULs, but at both places of a pair, or too few of them: read as before.
  EXPECT_EQ(decode_text(std::string("a\0\0b", 4)).encoding, kUtf8);
  // The eighth byte is the literal's own terminator. The pairs are a NUL, bc, de and NUL NUL.
  EXPECT_EQ(decode_text(std::string("a\0bcde\0", 8)).encoding, kUtf8);
  EXPECT_EQ(decode_text(std::string("a\0", 2)).encoding, kUtf8);
  // Two pairs with the NUL second are enough for UTF-16, where the single pair above is not.
  EXPECT_EQ(decode_text(std::string("a\0b\0", 4)).text, U"ab");
}

// After the mark the pairs are D800, 0061 and DC00, then 62 alone. The literal is split because a
// hex escape would otherwise take the following a or b as a digit.
TEST(DecodeTextFile, MalformedUtf16ReadsAsReplacementCharacters) {
  // A lone high surrogate, a lone low one, and an odd last byte.
  EXPECT_EQ(decode_text_file(std::string("\xFF\xFE\x00\xD8"
                                         "a\x00"
                                         "\x00\xDC"
                                         "b",
                                         9)),
            U"\uFFFDa\uFFFD\uFFFD");
}

}  // namespace
}  // namespace velmor
