/*
 * Follows whichever two windows the callbacks return: refresh() recomputes the parts of a window
 * that changed, light() lets a caller set both lightings and then repaints, and release() ends
 * both for good.
 */
#include "app/lit_diagrams.h"

namespace velmor {

LitDiagrams::LitDiagrams(const NfaData& nfa, const DfaData& dfa, Open afnd, Open afd)
    : nfa_(nfa), dfa_(dfa), open_afnd_(std::move(afnd)), open_afd_(std::move(afd)) {
  refresh();
}

LitDiagrams::~LitDiagrams() {
  release();
}

void LitDiagrams::release() {
  if (released_) return;
  // Must run before the pointers and the flag change, since light(), which does the clearing,
  // would then reach no window.
  clear();
  afnd_window_ = nullptr;
  afd_window_ = nullptr;
  released_ = true;
}

bool LitDiagrams::refresh() {
  if (released_) return false;
  diagram::DiagramWindow* const afnd = open_afnd_();
  diagram::DiagramWindow* const afd = open_afd_();
  // A QPointer turns null when its window is deleted, so a new window at the same address still
  // differs.
  if (afnd == afnd_window_ && afd == afd_window_) return false;
  if (afnd != afnd_window_) {
    afnd_window_ = afnd;
    afnd_parts_ = afnd ? diagram::partes_afnd(afnd->model(), nfa_) : diagram::DrawingParts();
  }
  if (afd != afd_window_) {
    afd_window_ = afd;
    afd_parts_ = afd ? diagram::partes_afd(afd->model(), nfa_, dfa_) : diagram::DrawingParts();
  }
  return true;
}

void LitDiagrams::light(const std::function<void(diagram::Lighting&, diagram::Lighting&)>& light) {
  if (released_) return;
  // With both windows closed, both arguments are the same scratch lighting.
  light(lighting_of(afnd_window_), lighting_of(afd_window_));
  for (diagram::DiagramWindow* window : {afnd_window_.data(), afd_window_.data()}) {
    if (window) window->update();
  }
}

void LitDiagrams::clear() {
  light([](diagram::Lighting& afnd, diagram::Lighting& afd) {
    afnd.clear();
    afd.clear();
  });
}

}  // namespace velmor
