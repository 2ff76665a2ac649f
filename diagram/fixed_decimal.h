// A float as the shortest decimal in fixed notation that reads back as the
// same float: what std::to_chars(first, last, value, chars_format::fixed)
// writes. The C++ library of the web build (libc++ 13) has no to_chars for
// floating point; there the same text comes from printf and strtof.
#pragma once

#include <cstddef>

namespace velmor {

// Room for any float: 39 digits before the point, 45 after it for the
// smallest subnormal, a sign and the point.
inline constexpr std::size_t kFixedDecimalRoom = 96;

// Writes `value` at `out` (room for kFixedDecimalRoom characters) and
// returns the end: -0 as "-0", as to_chars does.
char* write_fixed_decimal(float value, char* out);

// The same without to_chars, for a library that lacks it; kept apart so
// that the native build checks it against to_chars.
char* write_fixed_decimal_by_printf(float value, char* out);

}  // namespace velmor
