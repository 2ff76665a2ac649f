/*
 * Runs a typed word on the NFA and the DFA and lets the user walk through the finished trace.
 * run_word computes the whole trace up front and gives the controls its range; each move they
 * signal goes to show_step, which writes the position, has relight light the drawings and sets the
 * verdict. word_, trace_ and lighting_ describe one run: lighting_ is built from the other two on
 * demand and dropped when a new run starts.
 */
#include "app/word_window.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/failure_report.h"
#include "view/program_look.h"
#include "view/units.h"

namespace velmor {

using diagram::to_qstring;

// nfa_ is kept as a reference, so the caller's automaton must outlive the window.
WordWindow::WordWindow(const NfaData& nfa, const DfaData& dfa, LitDiagrams::Open afnd,
                       LitDiagrams::Open afd, QWidget* owner)
    : QWidget(owner, Qt::Window),
      nfa_(nfa),
      runner_(nfa, dfa),
      diagrams_(nfa, dfa, std::move(afnd), std::move(afd)),
      field_(new QLineEdit(this)),
      run_(new QPushButton(QStringLiteral("Probar"), this)),
      controls_(new StepControls(this)),
      verdict_(new QLabel(this)) {
  setObjectName(QStringLiteral("Probar_palabra"));
  setWindowTitle(QStringLiteral("Probar palabra"));
  setWindowIcon(window_icon());
  field_->setMaxLength(kMaxWord);
  field_->setPlaceholderText(QStringLiteral("la palabra (vacía o ε: la palabra vacía)"));
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QStringLiteral("Palabra:"), this));
  row->addWidget(field_, 1);
  row->addWidget(run_);
  verdict_->setWordWrap(true);
  verdict_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(row);
  layout->addWidget(controls_);
  layout->addWidget(verdict_);
  layout->addStretch();
  resize(560, 170);

  connect(run_, &QPushButton::clicked, this, &WordWindow::run_word);
  connect(field_, &QLineEdit::returnPressed, this, &WordWindow::run_word);
  connect(controls_, &StepControls::moved, this, &WordWindow::show_step);
  // Comes after the connections, so that moves signalled during this first run, on the still empty
  // field, reach show_step.
  run_word();
}

void WordWindow::run_word() {
  word_ = typed_word(field_->text().toStdU32String(), nfa_.alfabeto);
  // Built on the old trace, so it must go before trace_ is replaced; relight makes a new one.
  lighting_.reset();
  Result<WordTrace> trace = runner_.trace(word_);
  if (!trace) {
    trace_.reset();
    report_failure(trace.failure());
    controls_->reset(0);
    return;
  }
  trace_ = std::move(trace).value();
  // The keys are the steps' from here on.
  controls_->next_button()->setFocus();
  // Positions count symbols read, from 0: three entries in pasos give positions 0 to 2.
  controls_->reset(trace_->pasos.size() - 1);
}

void WordWindow::relight() {
  if (!trace_) {
    diagrams_.clear();
    return;
  }
  // refresh() stands first so that it runs on every call, even with no lighting yet; when it
  // returns true the lighting is rebuilt on the diagrams' current parts.
  if (diagrams_.refresh() || !lighting_) {
    lighting_.emplace(nfa_, runner_, word_, *trace_, diagrams_.afnd(), diagrams_.afd());
  }
  const std::size_t read = controls_->position();
  diagrams_.light(
      [&](diagram::Lighting& afnd, diagram::Lighting& afd) { lighting_->show(read, afnd, afd); });
}

void WordWindow::show_step(std::size_t read) {
  if (!trace_) return relight();
  controls_->say(to_qstring(diagram::word_position(runner_, word_, *trace_, read)));
  relight();
  // Needs relight() first, which may have just created lighting_; before the last position the
  // verdict is blanked.
  verdict_->setText(lighting_ && read == controls_->last() ? to_qstring(lighting_->verdict())
                                                           : QString());
}

// The drawings go back to plain at once: the window is deleted later.
void WordWindow::closeEvent(QCloseEvent* event) {
  diagrams_.release();
  QWidget::closeEvent(event);
}

}  // namespace velmor
