// The web build writes the listing's fractions without to_chars: its
// printf and strtof text must be the very text to_chars writes.
#include "diagram/fixed_decimal.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace velmor {
namespace {

std::string by_to_chars(float value) {
  char text[kFixedDecimalRoom];
  return std::string(text,
                     std::to_chars(text, text + sizeof text, value, std::chars_format::fixed).ptr);
}

std::string by_printf(float value) {
  char text[kFixedDecimalRoom];
  return std::string(text, write_fixed_decimal_by_printf(value, text));
}

TEST(FixedDecimal, PrintfWritesWhatToCharsWrites) {
  // The extremes: the text's widest and narrowest.
  std::vector<float> values = {std::numeric_limits<float>::denorm_min(),
                               std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
                               -std::numeric_limits<float>::max(), 9.999999f};
  // Powers of two, where the float below lies nearer than the one above,
  // and their neighbours.
  for (int e = -149; e <= 127; ++e) {
    const float p = std::ldexp(1.0f, e);
    for (const float v : {p, std::nextafter(p, 0.0f), std::nextafter(p, INFINITY)}) {
      values.push_back(v);
      values.push_back(-v);
    }
  }
  // Caption sizes: whole 64ths of a pixel at 15 twips a pixel, and halves
  // of them (a centred label).
  for (int n = 1; n < 200000; n += 7) {
    values.push_back(static_cast<float>(n * 15.0 / 64));
    values.push_back(static_cast<float>(n * 15.0 / 128));
  }
  std::mt19937 random(2024);
  for (int i = 0; i < 20000; ++i) {
    const std::uint32_t bits = random();
    float v;
    std::memcpy(&v, &bits, sizeof v);
    if (std::isfinite(v)) values.push_back(v);
  }
  // Twice: the second time from what the first kept, among others that
  // came in between.
  for (int pass = 0; pass < 2; ++pass) {
    for (const float v : values) ASSERT_EQ(by_printf(v), by_to_chars(v)) << "bits of " << v;
  }
  EXPECT_EQ(by_printf(INFINITY), "inf");
  EXPECT_EQ(by_printf(-INFINITY), "-inf");
}

}  // namespace
}  // namespace velmor
