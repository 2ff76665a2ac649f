/*
 * Shows the construction of the DFA as a table that grows and shrinks with the step controls, and
 * lights the two diagrams to match. The position in the controls is the number of steps done, so n
 * steps give positions 0 to n. Each move arrives in show_step(), which fits the rows, selects the
 * last one, writes the position line and has relight() update the drawings. The model reads the
 * window's own list of steps, of which it shows a prefix.
 */
#include "app/steps_window.h"

#include <QAbstractTableModel>
#include <QCloseEvent>
#include <QFont>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>

#include "engine/short_name.h"
#include "view/program_look.h"
#include "view/units.h"

namespace velmor {

// The steps done so far, one row each, with the columns of afnd2afd --steps.
class StepsModel final : public QAbstractTableModel {
 public:
  // Keeps references only, so the automaton and the list of steps must outlive the model; the
  // window passes its member steps_, not the parameter it has moved from.
  StepsModel(const NfaData& nfa, const std::vector<Paso>& steps, QObject* parent)
      : QAbstractTableModel(parent), nfa_(nfa), steps_(steps) {}

  // Tells the view just the difference, as inclusive row numbers: going from 3 rows to 5 inserts
  // rows 3 to 4, and going back removes the same two. An equal count does nothing.
  void show_rows(std::size_t rows) {
    if (rows > shown_) {
      beginInsertRows({}, static_cast<int>(shown_), static_cast<int>(rows) - 1);
      shown_ = rows;
      endInsertRows();
    } else if (rows < shown_) {
      beginRemoveRows({}, static_cast<int>(rows), static_cast<int>(shown_) - 1);
      shown_ = rows;
      endRemoveRows();
    }
  }

  int rowCount(const QModelIndex& parent) const override {
    return parent.isValid() ? 0 : static_cast<int>(shown_);
  }
  int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : 8; }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    // The header of afnd2afd --steps, column by column.
    const QStringList columns =
        QString::fromUtf8(kStepsHeader.data(), static_cast<qsizetype>(kStepsHeader.size()))
            .split(QLatin1Char('\t'));
    // value() gives an empty string for a section beyond the header's columns, where indexing
    // would be out of range.
    return columns.value(section);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    // Read before the role is looked at, so the index must be a valid row for every role.
    const Paso& paso = steps_[static_cast<std::size_t>(index.row())];
    // A step that finds a new state has its target and its "sí" in bold.
    if (role == Qt::FontRole && paso.nuevo && (index.column() == 6 || index.column() == 7)) {
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    if (role != Qt::DisplayRole) return {};
    using diagram::to_qstring;
    switch (index.column()) {
      case 0:
        return index.row() + 1;
      case 1:
        // States count from 0 in the steps and from 1 in short_name(), hence the + 1 here and in
        // column 6.
        return to_qstring(short_name(paso.estado + 1));
      case 2:
        return to_qstring(paso.conjunto);
      case 3:
        return to_qstring(nfa_.alfabeto[paso.simbolo]);
      case 4:
        return to_qstring(paso.aportes);
      case 5:
        return to_qstring(paso.llega);
      case 6:
        // A step without a target state shows the set reached in place of a name.
        return to_qstring(paso.destino ? short_name(*paso.destino + 1) : paso.llega);
      default:
        return paso.nuevo ? QStringLiteral("sí") : QStringLiteral("no");
    }
  }

 private:
  const NfaData& nfa_;
  const std::vector<Paso>& steps_;
  std::size_t shown_ = 0;
};

StepsWindow::StepsWindow(const NfaData& nfa, const DfaData& dfa, std::vector<Paso> steps,
                         LitDiagrams::Open afnd, LitDiagrams::Open afd, QWidget* owner)
    : QWidget(owner, Qt::Window),
      nfa_(nfa),
      steps_(std::move(steps)),
      diagrams_(nfa, dfa, std::move(afnd), std::move(afd)),
      model_(new StepsModel(nfa, steps_, this)),
      table_(new QTableView(this)),
      controls_(new StepControls(this)) {
  setObjectName(QStringLiteral("Paso_a_paso"));
  setWindowTitle(QStringLiteral("Paso a paso"));
  setWindowIcon(window_icon());
  auto* intro = new QLabel(
      QStringLiteral("La construcción del AFD, un paso por fila: cada estado del AFD se mueve "
                     "con cada símbolo; «aportes» dice a dónde lleva cada estado del AFND del "
                     "conjunto, «llega» el conjunto al que se llega y «nuevo», si es la primera "
                     "vez. En los dibujos se resalta lo que se mueve y a dónde llega."),
      this);
  intro->setWordWrap(true);
  table_->setModel(model_);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::SingleSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setFocusPolicy(Qt::NoFocus);  // the arrow keys are the steps'
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(intro);
  layout->addWidget(table_, 1);
  layout->addWidget(controls_);
  resize(760, 420);

  // Connected before reset(), whose moved(0) makes the first call of show_step(). That call finds
  // no lighting_ yet and leaves the drawings alone; relight() below then creates it.
  connect(controls_, &StepControls::moved, this, &StepsWindow::show_step);
  controls_->reset(steps_.size());
  relight();
}

StepsWindow::~StepsWindow() = default;

void StepsWindow::relight() {
  // The lighting is built on the parts of the diagrams, so it is made again whenever refresh()
  // reports a change, and the first time.
  if (diagrams_.refresh() || !lighting_) {
    lighting_.emplace(nfa_, steps_, diagrams_.afnd(), diagrams_.afd());
  }
  const std::size_t done = controls_->position();
  diagrams_.light(
      [&](diagram::Lighting& afnd, diagram::Lighting& afd) { lighting_->show(done, afnd, afd); });
}

void StepsWindow::show_step(std::size_t done) {
  // The rows must exist before the last of them can be selected and scrolled to. At 0 the table is
  // empty and there is nothing to select.
  model_->show_rows(done);
  if (done > 0) {
    const QModelIndex row = model_->index(static_cast<int>(done - 1), 0);
    table_->selectionModel()->select(
        row, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table_->scrollTo(row);
    // Fitting the columns measures cells on each move, so it stops after step 64 and the widths
    // stay as they are.
    if (done <= 64) table_->resizeColumnsToContents();
  }
  controls_->say(diagram::to_qstring(diagram::construction_position(steps_, done)));
  if (lighting_) relight();
}

// The drawings go back to plain at once: the window is deleted later.
void StepsWindow::closeEvent(QCloseEvent* event) {
  diagrams_.release();
  QWidget::closeEvent(event);
}

}  // namespace velmor
