// A long label of an export broken into lines, so that a picture shows it
// whole and keeps a width the tools can handle: the symbols of an arrow
// ("a,b,c,...") or a DFA state's set ("{q0,q1,...}"). A line ends after a
// comma, the last that keeps it within `width` characters; a run of more
// than `width` characters without a comma is cut at `width`. A label of
// `width` characters or fewer is one line, itself.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/text.h"

namespace velmor::exports {

std::vector<Texto> label_lines(const Texto& label, std::size_t width);

}  // namespace velmor::exports
