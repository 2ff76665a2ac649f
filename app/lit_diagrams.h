// The two diagram windows a step-by-step window lights, AFND and AFD, as
// the main window has them open now: their parts (diagram/drawing_parts.h)
// worked out once for each window (a window closed and opened again is
// built afresh, and found again by refresh()), their lighting set at each
// step and cleared when the step-by-step window closes. A window that is
// closed lights nothing.
#pragma once

#include <QPointer>
#include <functional>

#include "diagram/drawing_parts.h"
#include "diagram/lighting.h"
#include "engine/automata.h"
#include "view/diagram_window.h"

namespace velmor {

class LitDiagrams {
 public:
  using Open = std::function<diagram::DiagramWindow*()>;  // the window open, or null

  // `nfa` and `dfa` (its conversion, drawn in AFD) must outlive this.
  LitDiagrams(const NfaData& nfa, const DfaData& dfa, Open afnd, Open afd);
  ~LitDiagrams();
  LitDiagrams(const LitDiagrams&) = delete;
  LitDiagrams& operator=(const LitDiagrams&) = delete;

  // Finds the windows open now; true when either is not the one before.
  bool refresh();
  const diagram::DrawingParts& afnd() const { return afnd_parts_; }
  const diagram::DrawingParts& afd() const { return afd_parts_; }

  // light(afnd, afd) sets both windows' lightings, cleared first; then
  // both are repainted.
  void light(const std::function<void(diagram::Lighting&, diagram::Lighting&)>& light);
  void clear();
  // Cleared and let go, for good, as its step-by-step window closes: the
  // next one may light the same windows before this one is deleted.
  void release();

 private:
  diagram::Lighting& lighting_of(diagram::DiagramWindow* window) {
    return window ? window->lighting() : scratch_;
  }

  const NfaData& nfa_;
  const DfaData& dfa_;
  Open open_afnd_, open_afd_;
  QPointer<diagram::DiagramWindow> afnd_window_, afd_window_;
  diagram::DrawingParts afnd_parts_, afd_parts_;
  diagram::Lighting scratch_;  // the lighting of a window that is closed
  bool released_ = false;
};

}  // namespace velmor
