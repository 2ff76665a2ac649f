// "Paso a paso" (Ver > Paso a paso): the subset construction one step at a
// time, as afnd2afd --steps writes it (engine/steps.h). The table grows by
// one row per step, the current one selected; while the window is open the
// NFA's drawing lights the names of the set being moved and the DFA's the
// state moved, the arrow the step adds and the state reached, with only
// the states and arrows found so far (diagram/construction_lighting.h).
// Siguiente, Anterior, Hasta el final and Reiniciar, and the keys Right,
// Left, End and Home, move along the steps (app/step_controls.h).
//
// The window belongs to the main window, whose automaton, DFA and diagram
// windows it reads; it goes with it.
#pragma once

#include <QTableView>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "app/lit_diagrams.h"
#include "app/step_controls.h"
#include "diagram/construction_lighting.h"
#include "engine/automata.h"
#include "engine/steps.h"

namespace velmor {

class StepsModel;

class StepsWindow : public QWidget {
  Q_OBJECT

 public:
  StepsWindow(const NfaData& nfa, const DfaData& dfa, std::vector<Paso> steps,
              LitDiagrams::Open afnd, LitDiagrams::Open afd, QWidget* owner);
  ~StepsWindow() override;

  StepControls& controls() const { return *controls_; }
  QTableView& table() const { return *table_; }
  const std::vector<Paso>& steps() const { return steps_; }

  // Lights the drawings for the step it stands at, finding the diagram
  // windows again when one was opened or closed.
  void relight();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void show_step(std::size_t done);

  const NfaData& nfa_;
  const std::vector<Paso> steps_;
  LitDiagrams diagrams_;
  std::optional<diagram::ConstructionLighting> lighting_;  // on the diagrams' parts
  StepsModel* model_;
  QTableView* table_;
  StepControls* controls_;
};

}  // namespace velmor
