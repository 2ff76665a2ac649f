// The conversion's own failures, as the messages the user reads (Spanish,
// UTF-8, one line). Each names the text at fault, so a teacher can find the
// line in "AFND.TXT" that caused it.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/result.h"
#include "engine/text.h"

namespace velmor {

// A transition line that a move takes is shorter than ten characters, so it
// cannot hold "d(", state, ",", symbol, ")={", a target list and "}". Ends
// the program.
Failure short_line_failure(const Texto& linea);

// A work line whose first "=" stands before position 3 (`igual`, 1-based):
// a state name or a symbol contains "=", and the source cannot be taken
// apart from the line. Ends the program.
Failure early_equals_failure(const Texto& linea_de_trabajo, std::size_t igual);

// The exploration would need more than `max_lines` work lines. The program
// goes on with the NFA listed.
//
// `moved_again` is the first set the exploration had to move a second time,
// if any. A set is explored when its text is read back as the source of its
// group, from the group's first line at its first "="; an empty first
// symbol, a first symbol "=" or an "=" inside the set's text shifts that
// reading, so the set is never explored and every line that reaches it
// adds one more group, up to the limit. The message then names that cause
// in the file instead of the size.
Failure too_many_lines_failure(std::size_t max_lines, const std::vector<Texto>& alfabeto = {},
                               std::optional<std::u32string_view> moved_again = std::nullopt);

// The steps of the construction (engine/steps.h) would take more than
// `max_characters`. The program goes on, as at the line limit.
Failure too_long_steps_failure(std::size_t max_characters);

}  // namespace velmor
