// The numbers of the control listing: whole twips and halves are written
// without the general formatting, and must read exactly as it writes them.
#include "shell/control_listing.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <string>
#include <vector>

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

}  // namespace
}  // namespace velmor
