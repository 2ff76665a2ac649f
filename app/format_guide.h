// The student guide's section on writing an automaton (the README's
// "1. Escribir el autómata"), as Markdown, for the window "Guía del
// formato". It is taken from the README when the build is configured, so
// the guide is written in one place.
#pragma once

#include <QString>

namespace velmor {

QString format_guide();

}  // namespace velmor
