// The main window, Automatas: the NFA as loaded on the left, the DFA on the
// right once converted, and the four buttons below. It owns the shared
// automaton data for the whole run, and it opens the two diagram windows,
// AFND and AFD, each a fresh window built from the data as they stand.
//
// The buttons mark what may be done next: a view button is hidden while its
// window is open and comes back when that window closes; "AFND ==> AFD"
// hides for good once the conversion has run.
//
// Its DFA's states are named as set_naming() says (engine/naming.h):
// changing it converts again, if the conversion has run, and builds again
// every open window drawn from the DFA (AFD and the minimal DFA's) where it
// stood; the AFD window's title says "(conjuntos)" while the textbooks'
// construction is on.
//
// The window can be built, driven and grabbed without being shown. In the
// program it is the client area of ProgramWindow (app/program_window.h),
// below the menu bar; it is also a window of its own, as the pictures and
// the tests build it.
//
// Its Spanish names are the toolkit's object names (the window "Automatas",
// the controls "Lb_afnd", "Tansforma", ...), which the tests and the
// control listing look up; the C++ names say in English what each one is.
#pragma once

#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>
#include <functional>

#include "app/list_box.h"
#include "engine/automata.h"
#include "engine/naming.h"
#include "view/diagram_window.h"
#include "view/image_menu.h"

namespace velmor {

class MainWindow : public QWidget {
  Q_OBJECT

 public:
  // `nfa` is what the loader read; the constructor lists its records in
  // Lb_afnd (the window's load event) and centres the window on the screen.
  explicit MainWindow(NfaData nfa, Naming naming = Naming::kAsReached, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The four buttons' handlers, in the buttons' order.
  void view_nfa_clicked();  // "Ver AFND"
  void convert_clicked();   // "AFND ==> AFD"
  void view_dfa_clicked();  // "Ver AFD"
  void quit_clicked();      // "Salir"
  // "Ver > AFD mínimo" of the program's menu bar: the minimal DFA of the
  // DFA as it stands, in a window of its own built as AFD is; brought to
  // the front when it is open already.
  void view_minimal_dfa_clicked();
  // The construction of the DFA ("Ver > Conjuntos como en los libros" of
  // the program's menu bar); the DFA and its windows built again when it
  // changes.
  void set_naming(Naming naming);
  Naming naming() const { return naming_; }

  // "Ver > Paso a paso" and "Ver > Probar palabra": the construction, or a
  // word, step by step, lit on both drawings. Each converts first if
  // "AFND ==> AFD" has not run, and opens the diagram windows that are
  // closed; only one of the two is open at a time, and an open one is
  // brought to the front.
  void view_steps_clicked();
  void view_word_clicked();
  QWidget* steps_window() const { return steps_window_; }  // null while closed
  QWidget* word_window() const { return word_window_; }    // null while closed

  // Asked first by "Salir"; false leaves every window open (an editor whose
  // changes the user did not want to lose).
  std::function<bool()> before_quit;

  // Closes the step-by-step windows, then the open diagram windows, AFD
  // first, each through its close request.
  void close_diagrams();
  // From now on an open diagram window closes without a button to show:
  // the window is going.
  void let_go_of_diagrams();

  // The end of "AFND ==> AFD" for a DFA already converted from nfa(), as the
  // headless pictures have it: takes it as the window's DFA, lists it in
  // Lb_afd and hides the button.
  void show_conversion(DfaData dfa);

  const NfaData& nfa() const { return nfa_; }
  const DfaData& dfa() const { return dfa_; }

  QGroupBox* nfa_frame() const { return nfa_frame_; }
  QGroupBox* dfa_frame() const { return dfa_frame_; }
  ListBox* nfa_list() const { return nfa_list_; }
  ListBox* dfa_list() const { return dfa_list_; }
  QPushButton* view_nfa_button() const { return view_nfa_button_; }
  QPushButton* convert_button() const { return convert_button_; }
  QPushButton* view_dfa_button() const { return view_dfa_button_; }
  QPushButton* quit_button() const { return quit_button_; }

  // The open diagram windows; null while closed.
  diagram::DiagramWindow* nfa_window() const { return nfa_window_; }
  diagram::DiagramWindow* dfa_window() const { return dfa_window_; }
  diagram::DiagramWindow* minimal_dfa_window() const { return minimal_dfa_window_; }

 signals:
  // A diagram window opened or closed: the step-by-step windows light the
  // windows open now.
  void diagrams_changed();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // The window, shown, with its context menu; `closed` runs on its close
  // request, after `slot` is cleared.
  diagram::ImageMenu& open_diagram(const char* name, diagram::Window model,
                                   std::function<void()> closed,
                                   QPointer<diagram::DiagramWindow>& slot);
  // Converted, with the diagram windows open that can be; false when the
  // conversion failed.
  bool ready_to_step();
  void show_stepping(QWidget* window, QPointer<QWidget>& slot);

  NfaData nfa_;    // filled at start-up, then only read
  DfaData dfa_;    // empty until the conversion has run
  Naming naming_;  // of the DFA's states

  // Each control's object name beside it.
  QGroupBox* nfa_frame_;          // Frame2, captioned "AFND"
  ListBox* nfa_list_;             // Lb_afnd
  QGroupBox* dfa_frame_;          // Frame1, captioned "AFD"
  ListBox* dfa_list_;             // Lb_afd
  QPushButton* view_nfa_button_;  // Ver_AFND
  QPushButton* convert_button_;   // Tansforma
  QPushButton* view_dfa_button_;  // Ver_AFD
  QPushButton* quit_button_;      // Command1

  QPointer<diagram::DiagramWindow> nfa_window_;          // AFND: open, or null
  QPointer<diagram::DiagramWindow> dfa_window_;          // AFD: open, or null
  QPointer<diagram::DiagramWindow> minimal_dfa_window_;  // AFD_minimo: open, or null
  QPointer<QWidget> steps_window_;                       // Paso_a_paso: open, or null
  QPointer<QWidget> word_window_;                        // Probar_palabra: open, or null
};

// Places a top-level window in the middle of its screen's work area.
void center_on_screen(QWidget& window);

// Raises a window that is open already and gives it the focus.
void bring_to_front(QWidget& window);

}  // namespace velmor
