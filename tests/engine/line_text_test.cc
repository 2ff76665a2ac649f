// Names and words as they go into one line of output: unchanged unless they
// hold what would break the line or its UTF-8.
#include "engine/line_text.h"

#include <gtest/gtest.h>

#include <string>

namespace velmor {
namespace {

TEST(LineText, OrdinaryNamesComeOutUnchanged) {
  for (const std::string name :
       {"", "AFND.TXT", "clase/ana.txt", "Ø é ß ε 中 😀", "C:\\clase\\luis.txt", "\"a\" b"}) {
    EXPECT_EQ(line_text(name), name);
  }
}

TEST(LineText, WhatBreaksALineOrItsUtf8IsEscaped) {
  const struct {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"a\tb", "a\\tb"},
      {"a\nb\r", "a\\nb\\r"},
      {std::string("\0\x01\x1f\x7f", 4), "\\x00\\x01\\x1f\\x7f"},
      {"\xC2\x85z", "\\u0085z"},  // a control character of Latin-1 (next line)
      {"e\xFF.txt", "e\\xff.txt"},
      {"\xD8n", "\\xd8n"},                                          // a lone Windows-1252 "Ø"
      {"\xC0\x80", "\\xc0\\x80"},                                   // overlong
      {"\xED\xA0\x80", "\\xed\\xa0\\x80"},                          // a surrogate
      {"\xE2\x82", "\\xe2\\x82"},                                   // cut short
      {"\xE2\x82\xACx\xF4\x90\x80\x80", "€x\\xf4\\x90\\x80\\x80"},  // past U+10FFFF
  };
  for (const auto& c : cases) EXPECT_EQ(line_text(c.bytes), c.shown) << c.shown;
}

TEST(LineText, TheEnginesTextTheSameWay) {
  EXPECT_EQ(line_text(std::u32string_view(U"r1 \t r2 ε")), "r1 \\t r2 ε");
  EXPECT_EQ(line_text(std::u32string_view(U"\u0081Ø")), "\\u0081Ø");
}

}  // namespace
}  // namespace velmor
