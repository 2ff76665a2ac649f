/*
 * Pins down the one-based text helpers and the UTF-8 and Windows-1252 conversions, mostly on small
 * literals with hand-counted positions.
 */
#include "engine/text.h"

#include <gtest/gtest.h>

#include "engine/utf8.h"

namespace velmor {
namespace {

TEST(Text, FindCountsFromOneAndGivesZeroWhenAbsent) {
  const Texto t = U"q0,q1,a=q1";
  EXPECT_EQ(find(t, U"=", 1), 8u);
  EXPECT_EQ(find(t, U"q1", 1), 4u);
  // The search includes its starting position and skips the q1 at 4, which begins before 5.
  EXPECT_EQ(find(t, U"q1", 5), 9u);
  EXPECT_EQ(find(t, U"x", 1), 0u);
  EXPECT_EQ(find(t, U"", 3), 3u);
  // An empty pattern is found where the search starts, except in an empty text, which has no
  // position 1 to give.
  EXPECT_EQ(find(U"", U"", 1), 0u);
}

TEST(Text, PartTakesAtMostLengthAndIsEmptyBeyondTheEnd) {
  const Texto t = U"d(q0,a)={q1}";
  EXPECT_EQ(part(t, 3, 2), U"q0");
  EXPECT_EQ(part(t, 10), U"q1}");
  EXPECT_EQ(part(t, 11, 99), U"1}");
  // The text has 12 characters, so 13 is the first position past its end.
  EXPECT_EQ(part(t, 13, 1), U"");
}

TEST(Text, EmptySetMarkerIsOneCharacterAndCountsNoNames) {
  EXPECT_EQ(kConjuntoVacio.size(), 1u);
  EXPECT_EQ(count_names(kConjuntoVacio), 0u);
  EXPECT_EQ(count_names(U"q0,q1"), 2u);
  EXPECT_EQ(encode_utf8(kConjuntoVacio), "\xC3\x98");
}

TEST(Utf8, RoundTripsAndRejectsMalformedBytes) {
  const Texto t = U"q0,a=\u00D8 \u20AC \U0001F600";
  EXPECT_EQ(decode_utf8(encode_utf8(t)), t);
  EXPECT_FALSE(decode_utf8("\xD8"));          // a lone Windows-1252 "Ø"
  EXPECT_FALSE(decode_utf8("\xC0\x80"));      // overlong
  EXPECT_FALSE(decode_utf8("\xED\xA0\x80"));  // surrogate
  EXPECT_FALSE(decode_utf8("\xE2\x82"));      // cut short
  EXPECT_EQ(decode_cp1252("\xD8\x80"), U"\u00D8\u20AC");
}

TEST(Utf8, WriterMatchesTheEncoderAcrossBlocksOfAscii) {
  Texto t;
  for (int i = 0; i < 200; ++i) {
    t += i % 37 == 0 ? U"\u00D8" : i % 53 == 0 ? U"\U0001F600" : i % 71 == 0 ? U"\u20AC" : U"q";
    const std::string expected = encode_utf8(t);
    // UTF-8 needs at most four bytes per character, so the writer cannot outrun this buffer; the
    // returned end pointer gives the length to keep.
    std::string buffer(4 * t.size(), '\0');
    buffer.resize(write_utf8(t, buffer.data()) - buffer.data());
    ASSERT_EQ(buffer, expected) << i;
  }
}

}  // namespace
}  // namespace velmor
