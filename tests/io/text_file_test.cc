// An automaton file as a text to edit: read and written back unchanged in
// every encoding and kind of line end the loader reads.
#include "io/text_file.h"

#include <gtest/gtest.h>

#include <string>

namespace velmor {
namespace {

// One file's bytes and the format that must be found in them; the same bytes are also the expected
// output.
struct RoundTrip {
  const char* name;
  std::string bytes;
  TextEncoding encoding;
  LineEnd line_end;
};

class TextFileRoundTrip : public testing::TestWithParam<RoundTrip> {};

// The text holds only \n and no trace of its encoding, so what is needed to rebuild the bytes must
// travel in the format.
TEST_P(TextFileRoundTrip, GivesBackTheBytesItRead) {
  const RoundTrip& c = GetParam();
  const EditableText text = editable_text(c.bytes);
  EXPECT_EQ(text.format.encoding, c.encoding);
  EXPECT_EQ(text.format.line_end, c.line_end);
  EXPECT_EQ(text.text.find(U'\r'), Texto::npos) << "line ends are one \\n each";
  // Compared as an optional, so a refusal to write fails the test instead of being dereferenced.
  EXPECT_EQ(file_bytes(text.text, text.format), std::optional<std::string>(c.bytes));
}

// Rows with NULs give their length, or the string would end at the first one. Windows-1252 assigns
// no character to byte 81, yet it must come back as it was. With no bytes to judge by, the empty
// file counts as UTF-8 with \n.
INSTANTIATE_TEST_SUITE_P(
    Files, TextFileRoundTrip,
    testing::Values(
        RoundTrip{"Utf8Lf", "\"A={a}\"\n\"F={\xC3\x98}\"\n", TextEncoding::kUtf8, LineEnd::kLf},
        RoundTrip{"Utf8CrLfWithoutLastEnd", "\"A={a}\"\r\n\"E={q0}\"", TextEncoding::kUtf8,
                  LineEnd::kCrLf},
        RoundTrip{"LoneCr", "\"A={a}\"\r\"E={q0}\"\r", TextEncoding::kUtf8, LineEnd::kCr},
        RoundTrip{"Utf8WithMark", "\xEF\xBB\xBF\"A={a}\"\n", TextEncoding::kUtf8WithMark,
                  LineEnd::kLf},
        RoundTrip{"Utf16LittleEndian",
                  std::string("\xFF\xFE\"\0\xD8\0\xD8\x3D\xDE\x00\r\0\n\0", 14),
                  TextEncoding::kUtf16LittleEndian, LineEnd::kCrLf},
        RoundTrip{"Utf16BigEndian", std::string("\xFE\xFF\0\"\0\xD8\0\n", 8),
                  TextEncoding::kUtf16BigEndian, LineEnd::kLf},
        RoundTrip{"Utf16WithoutMark", std::string("\"\0A\0=\0{\0a\0}\0\"\0\r\0\n\0", 18),
                  TextEncoding::kUtf16LittleEndianUnmarked, LineEnd::kCrLf},
        RoundTrip{"Windows1252", "\"F={\xD8}\"\r\n\"\x80\x81\x9F\"\r\n", TextEncoding::kWindows1252,
                  LineEnd::kCrLf},
        RoundTrip{"Empty", "", TextEncoding::kUtf8, LineEnd::kLf}),
    [](const testing::TestParamInfo<RoundTrip>& info) { return std::string(info.param.name); });

// The one case here that does not give back its bytes: the format keeps a single kind of line end,
// so the lone \n and \r both return as \r\n.
TEST(TextFile, AFileOfMixedLineEndsIsWrittenWithItsFirstKind) {
  const EditableText text = editable_text("a\r\nb\nc\rd");
  EXPECT_EQ(text.text, U"a\nb\nc\nd");
  EXPECT_EQ(file_bytes(text.text, text.format), std::optional<std::string>("a\r\nb\r\nc\r\nd"));
}

// One character without a place in the encoding refuses the whole text, with nothing put in its
// stead.
TEST(TextFile, AnEncodingThatCannotHoldTheTextRefusesIt) {
  const TextFormat old{TextEncoding::kWindows1252, LineEnd::kLf};
  EXPECT_EQ(file_bytes(U"d(q0,\u03B5)", old), std::nullopt);
  // U+20AC is above FF but has the single byte 80 in Windows-1252, so the code point's size alone
  // cannot decide what fits.
  EXPECT_EQ(file_bytes(U"\u20AC\u00D8", old), std::optional<std::string>("\x80\xD8"));
  EXPECT_EQ(file_bytes(U"\u03B5", {TextEncoding::kUtf8, LineEnd::kLf}),
            std::optional<std::string>("\xCE\xB5"));
}

}  // namespace
}  // namespace velmor
