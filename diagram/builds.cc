// Placeholder until the builds land: windows with their frame and nothing in them.
#include "diagram/builds.h"

namespace velmor::diagram {

Window ventana_afnd(MeasureText measure) {
  return Window("Automata Finito No Determinista", 7425, 4620, Background::kLightGrey,
                std::move(measure));
}

Window ventana_afd(MeasureText measure) {
  return Window("Automata Finito Determinista", 7305, 4530, Background::kButtonFace,
                std::move(measure));
}

Window crear_afnd(const NfaData&, MeasureText measure) { return ventana_afnd(std::move(measure)); }

Window crear_afd(const NfaData&, const DfaData&, MeasureText measure) {
  return ventana_afd(std::move(measure));
}

}  // namespace velmor::diagram
