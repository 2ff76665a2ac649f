// A name or a word as it is written into one line of output: a column of a
// tab-separated line (--word, --compare, --table) or a one-line message
// that quotes a file, a folder or an argument. Whatever the name holds, the
// line stays one line with its columns in place, and it stays UTF-8:
//
//   a tab, a line end, a carriage return   \t  \n  \r
//   any other control character            \x01 ... \x1f, \x7f, \u0080 ... \u009f
//   a byte that is not part of UTF-8       \xNN, its value
//
// Everything else, the backslash included, is written as it is, so a name
// without control characters comes out unchanged.
#pragma once

#include <string>
#include <string_view>

namespace velmor {

// `bytes`, which need not be UTF-8 (a file name is whatever the system
// holds), as text for a line.
std::string line_text(std::string_view bytes);

// The same for the engine's text (symbols, state names, words).
std::string line_text(std::u32string_view text);

// line_text(text) appended to `out`, for a writer of many columns.
void append_line_text(std::u32string_view text, std::string& out);

}  // namespace velmor
