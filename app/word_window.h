// "Probar palabra" (Ver > Probar palabra): a word run on both automata one
// symbol at a time, as afnd2afd --word runs it (engine/word_run.h). While
// the window is open the NFA's drawing lights the set of states the word
// is in (a true set), the DFA's its state and the arrow just taken
// (diagram/word_lighting.h); at the end each drawing says "acepta" or
// "rechaza" in its corner, and the window says both. A symbol outside the
// alphabet stops the run there, and the window says so. The step controls
// and their keys are those of "Paso a paso" (app/step_controls.h); the
// keys move along the word while the field does not hold the focus.
//
// The window belongs to the main window, whose automaton, DFA and diagram
// windows it reads; it goes with it.
#pragma once

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#include <optional>

#include "app/lit_diagrams.h"
#include "app/step_controls.h"
#include "diagram/word_lighting.h"
#include "engine/automata.h"
#include "engine/word_run.h"

namespace velmor {

class WordWindow : public QWidget {
  Q_OBJECT

 public:
  // The longest word the field takes, in characters: its run is kept step
  // by step, and a student follows a few dozen symbols at most.
  static constexpr int kMaxWord = 1000;

  WordWindow(const NfaData& nfa, const DfaData& dfa, LitDiagrams::Open afnd, LitDiagrams::Open afd,
             QWidget* owner);

  QLineEdit& field() const { return *field_; }
  QPushButton& run_button() const { return *run_; }  // "Probar"
  StepControls& controls() const { return *controls_; }
  QLabel& verdict() const { return *verdict_; }

  // Runs the word in the field from its start.
  void run_word();
  void relight();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void show_step(std::size_t read);

  const NfaData& nfa_;
  WordRunner runner_;
  LitDiagrams diagrams_;
  Texto word_;
  std::optional<WordTrace> trace_;
  std::optional<diagram::WordLighting> lighting_;  // on trace_ and the diagrams' parts
  QLineEdit* field_;
  QPushButton* run_;
  StepControls* controls_;
  QLabel* verdict_;
};

}  // namespace velmor
