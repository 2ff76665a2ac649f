// The main window, Automatas: the NFA as loaded on the left, the DFA on the
// right once converted, and the four buttons below. It owns the shared
// automaton data for the whole run, and it opens the two diagram windows,
// AFND and AFD, each a fresh window built from the data as they stand.
//
// The buttons mark what may be done next: a view button is hidden while its
// window is open and comes back when that window closes; "AFND ==> AFD"
// hides for good once the conversion has run.
//
// The window can be built, driven and grabbed without being shown.
#pragma once

#include <QGroupBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include "app/list_box.h"
#include "engine/automata.h"
#include "view/diagram_window.h"

namespace velmor {

class Automatas : public QWidget {
  Q_OBJECT

 public:
  // `nfa` is what the loader read; the constructor lists its records in
  // Lb_afnd (the window's load event) and centres the window on the screen.
  explicit Automatas(NfaData nfa, QWidget* parent = nullptr);
  ~Automatas() override;

  // The four buttons' handlers.
  void Tansforma_Click();
  void Ver_AFND_Click();
  void Ver_AFD_Click();
  void Command1_Click();

  // The end of "AFND ==> AFD" for a DFA already converted from nfa(), as the
  // headless pictures have it: takes it as the window's DFA, lists it in
  // Lb_afd and hides the button.
  void show_conversion(DfaData dfa);

  const NfaData& nfa() const { return nfa_; }
  const DfaData& dfa() const { return dfa_; }

  QGroupBox* Frame2() const { return Frame2_; }
  QGroupBox* Frame1() const { return Frame1_; }
  ListBox* Lb_afnd() const { return Lb_afnd_; }
  ListBox* Lb_afd() const { return Lb_afd_; }
  QPushButton* Ver_AFND() const { return Ver_AFND_; }
  QPushButton* Tansforma() const { return Tansforma_; }
  QPushButton* Ver_AFD() const { return Ver_AFD_; }
  QPushButton* Command1() const { return Command1_; }

  // The open diagram windows; null while closed.
  diagram::DiagramWindow* AFND() const { return AFND_; }
  diagram::DiagramWindow* AFD() const { return AFD_; }

 protected:
  void closeEvent(QCloseEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  diagram::DiagramWindow* open_diagram(const char* name, diagram::Window model,
                                       QPushButton* view_button,
                                       QPointer<diagram::DiagramWindow>& slot);
  void let_go_of_diagrams();

  NfaData nfa_;  // filled at start-up, then only read
  DfaData dfa_;  // empty until the conversion has run

  QGroupBox* Frame2_;
  ListBox* Lb_afnd_;
  QGroupBox* Frame1_;
  ListBox* Lb_afd_;
  QPushButton* Ver_AFND_;
  QPushButton* Tansforma_;
  QPushButton* Ver_AFD_;
  QPushButton* Command1_;

  QPointer<diagram::DiagramWindow> AFND_;  // open, or null
  QPointer<diagram::DiagramWindow> AFD_;   // open, or null
};

// Places a top-level window in the middle of its screen's work area.
void center_on_screen(QWidget& window);

}  // namespace velmor
