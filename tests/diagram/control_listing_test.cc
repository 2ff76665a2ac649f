// The numbers of the control listing: whole twips and halves are written
// without the general formatting, and must read exactly as it writes them.
#include "diagram/control_listing.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "engine/utf8.h"

namespace velmor {
namespace {

std::string shortest_fixed(float value) {
  char text[128];
  return std::string(text,
                     std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr);
}

TEST(ControlListing, NumbersReadAsTheShortestFixedDecimal) {
  std::vector<float> values = {0.25f,
                               -0.25f,
                               0.1f,
                               1e-7f,
                               2607.4f,
                               3e38f,
                               -3e38f,
                               1e30f,
                               std::nextafter(2607.5f, 0.0f),
                               std::nextafter(2607.5f, 1e9f)};
  for (float v = -70000; v <= 70000; v += 0.5f) values.push_back(v);
  // Where a float stops holding every half, and every whole number; there
  // the steps below round to what a float can hold.
  for (double edge : {1 << 21, 1 << 22, 1 << 23, 1 << 24}) {
    for (int k = -16; k <= 16; ++k) {
      values.push_back(static_cast<float>(edge + k / 2.0));
      values.push_back(static_cast<float>(-edge - k / 2.0));
    }
  }
  for (float v : values) {
    SCOPED_TRACE(shortest_fixed(v));
    ASSERT_EQ(number(v), v == 0 ? "0" : shortest_fixed(v));
  }
  EXPECT_EQ(number(-0.0f), "0");
  EXPECT_EQ(number(-0.5f), "-0.5");
  EXPECT_EQ(number(-185), "-185");
}

// A window of many fractions, negatives and tiny numbers lists every field
// of every line, in order, as the general formatting writes it.
TEST(ControlListing, EveryFieldListsAsTheGeneralFormattingWritesIt) {
  diagram::Window window("W", 1000, 1000, diagram::Background::kLightGrey, {});
  window.add_array("a", diagram::Control{});
  std::vector<std::string> expected;
  for (int i = 1; i <= 2000; ++i) {
    diagram::Control& c = window.create("a", i);
    c.left = 0.1f * static_cast<float>(i % 300);
    c.top = -c.left;
    c.width = 188.20312f + static_cast<float>(i % 7) / 64;
    c.height = 1e-7f * static_cast<float>(i % 3);
    c.caption = U"x";
    expected.push_back("a\t" + std::to_string(i) + "\t0\t" + shortest_fixed(c.left) + "\t" +
                       (c.top == 0 ? "0" : shortest_fixed(c.top)) + "\t" + shortest_fixed(c.width) +
                       "\t" + (c.height == 0 ? "0" : shortest_fixed(c.height)) + "\tx\n");
  }
  std::string listed;
  list_controls(window, false, [&](std::string_view piece) {
    listed += piece;
    return true;
  });
  std::string all;
  for (const std::string& line : expected) all += line;
  EXPECT_EQ(listed, all);
}

// Long captions go out part by part: a legend of 300,000 characters of one,
// two, three and four bytes in UTF-8, after lines whose own captions are long
// too, comes out whole and in order.
TEST(ControlListing, LongCaptionsComeOutWhole) {
  diagram::Window window("W", 1000, 1000, diagram::Background::kLightGrey, {});
  window.add_array("a", diagram::Control{});
  const char32_t kinds[] = {U'a', U'\u00D8', U'\u20AC', U'\U0001F600'};
  Texto legend;
  for (std::size_t i = 0; i < 300'000; ++i) legend.push_back(kinds[i * 7 % 13 % 4]);
  diagram::Control& referencia = window.add_single("Referencia", diagram::Control{});
  referencia.caption = legend;
  std::string expected;
  for (int i = 1; i <= 3; ++i) {
    diagram::Control& c = window.create("a", i);
    c.caption = legend.substr(0, 20'000 * static_cast<std::size_t>(i));
    expected += "a\t" + std::to_string(i) + "\t0\t0\t0\t0\t0\t" + encode_utf8(c.caption) + "\n";
  }
  expected += "Referencia\t" + encode_utf8(legend) + "\n";
  std::string listed;
  std::size_t pieces = 0;
  list_controls(window, true, [&](std::string_view piece) {
    listed += piece;
    ++pieces;
    return true;
  });
  EXPECT_EQ(listed, expected);
  EXPECT_GT(pieces, 10u);  // handed on as it went, not held whole
}

}  // namespace
}  // namespace velmor
