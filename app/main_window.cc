#include "app/main_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QScreen>
#include <optional>

#include "app/failure_report.h"
#include "app/steps_window.h"
#include "app/word_window.h"
#include "diagram/budget.h"
#include "diagram/builds.h"
#include "diagram/line_groups.h"
#include "engine/conversion.h"
#include "engine/minimization.h"
#include "engine/steps.h"
#include "view/image_menu.h"
#include "view/program_look.h"
#include "view/units.h"

namespace velmor {
namespace {

using diagram::whole_pixels;

// Positions and sizes are in twips, 15 to a logical pixel.
void place(QWidget& control, double left, double top, double width, double height) {
  control.setGeometry(whole_pixels(left), whole_pixels(top), whole_pixels(width),
                      whole_pixels(height));
}

QFont comic_bold(double points) {
  QFont font(QStringLiteral("Comic Sans MS"));
  font.setPointSizeF(points);
  font.setBold(true);
  return font;
}

// The standard user-interface font, set on a control as its own so that
// the font of the frame around it does not pass down to it.
QFont standard_font() {
  QFont font = QApplication::font();
  font.setResolveMask(QFont::AllPropertiesResolved);
  return font;
}

// The buttons' standard font as Qt's own default has it, not as the
// platform theme sets it: their captions were laid out for a font of this
// size, and a theme's larger one would cut them ("FND ==> AF").
QFont button_font() {
  QFont font(QStringLiteral("Sans Serif"));
  font.setPointSizeF(9);
  font.setResolveMask(QFont::AllPropertiesResolved);
  return font;
}

}  // namespace

void center_on_screen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

MainWindow::MainWindow(NfaData nfa, Naming naming, QWidget* parent)
    : QWidget(parent), nfa_(std::move(nfa)), naming_(naming) {
  use_font_fallbacks();
  setObjectName(QStringLiteral("Automatas"));
  setWindowTitle(QString::fromUtf8(kCaption));
  setWindowIcon(window_icon());
  resize(whole_pixels(8685),
         whole_pixels(3945));  // the client area; no layout, so controls stay put on resizing

  nfa_frame_ = new QGroupBox(QStringLiteral("AFND"), this);
  nfa_frame_->setFont(comic_bold(12));
  place(*nfa_frame_, 240, 120, 3495, 2895);
  nfa_list_ = new ListBox(nfa_frame_);
  place(*nfa_list_, 120, 360, 3255, 2400);

  dfa_frame_ = new QGroupBox(QStringLiteral("AFD"), this);
  dfa_frame_->setFont(comic_bold(11.25));
  place(*dfa_frame_, 3840, 120, 4815, 2895);
  dfa_list_ = new ListBox(dfa_frame_);
  place(*dfa_list_, 120, 360, 4575, 2400);

  view_nfa_button_ = new QPushButton(QStringLiteral("Ver AFND"), this);
  place(*view_nfa_button_, 240, 3120, 975, 615);
  convert_button_ = new QPushButton(QStringLiteral("AFND ==> AFD"), this);
  place(*convert_button_, 1440, 3120, 1455, 615);
  view_dfa_button_ = new QPushButton(QStringLiteral("Ver AFD"), this);
  place(*view_dfa_button_, 3120, 3120, 855, 615);
  quit_button_ = new QPushButton(QStringLiteral("Salir"), this);
  quit_button_->setFont(comic_bold(12));
  place(*quit_button_, 7440, 3120, 1215, 615);

  nfa_frame_->setObjectName(QStringLiteral("Frame2"));
  dfa_frame_->setObjectName(QStringLiteral("Frame1"));
  nfa_list_->setObjectName(QStringLiteral("Lb_afnd"));
  dfa_list_->setObjectName(QStringLiteral("Lb_afd"));
  view_nfa_button_->setObjectName(QStringLiteral("Ver_AFND"));
  convert_button_->setObjectName(QStringLiteral("Tansforma"));
  view_dfa_button_->setObjectName(QStringLiteral("Ver_AFD"));
  quit_button_->setObjectName(QStringLiteral("Command1"));

  for (ListBox* list : {nfa_list_, dfa_list_}) list->setFont(standard_font());
  for (QPushButton* button : {view_nfa_button_, convert_button_, view_dfa_button_})
    button->setFont(button_font());

  // Frames take no focus, so the order runs over the lists and the buttons.
  setTabOrder(nfa_list_, dfa_list_);
  setTabOrder(dfa_list_, view_nfa_button_);
  setTabOrder(view_nfa_button_, convert_button_);
  setTabOrder(convert_button_, view_dfa_button_);
  setTabOrder(view_dfa_button_, quit_button_);

  connect(view_nfa_button_, &QPushButton::clicked, this, &MainWindow::view_nfa_clicked);
  connect(convert_button_, &QPushButton::clicked, this, &MainWindow::convert_clicked);
  connect(view_dfa_button_, &QPushButton::clicked, this, &MainWindow::view_dfa_clicked);
  connect(quit_button_, &QPushButton::clicked, this, &MainWindow::quit_clicked);

  // Form_Load: every record, in file order, as the loader read it.
  nfa_list_->show_texts(nfa_.lineas_afnd);

  center_on_screen(*this);
}

MainWindow::~MainWindow() {
  let_go_of_diagrams();
}

// The background is the border colour of the active window in the
// desktop's scheme. Qt's palette has no role for window borders; its styles
// draw window frames in the Window colour, so the active group's Window
// stands for it. It is read at every paint, so the window follows a change
// of scheme, and stays the same whether the window has the focus or not.
void MainWindow::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(),
                          QGuiApplication::palette().color(QPalette::Active, QPalette::Window));
}

void MainWindow::convert_clicked() {
  Result<DfaData> converted = convert(nfa_, naming_);
  if (!converted) {
    report_failure(converted.failure());
    // In a running program only a failure that lets it go on (the size
    // limits) comes back here: Lb_afd and the DFA are empty, the NFA stays
    // listed, and the conversion is not offered again.
    dfa_list_->clear();
    dfa_ = DfaData{};
    convert_button_->hide();
    return;
  }
  show_conversion(std::move(converted).value());
}

void MainWindow::set_naming(Naming naming) {
  if (naming == naming_) return;
  naming_ = naming;
  // The step-by-step windows follow the DFA they were opened on, and go.
  if (steps_window_) steps_window_->close();
  if (word_window_) word_window_->close();
  // The windows drawn from the DFA close, and open again on the new one
  // where they stood.
  const auto close_noting = [](QPointer<diagram::DiagramWindow>& window) -> std::optional<QRect> {
    if (!window) return std::nullopt;
    const QRect place = window->geometry();
    window->close();
    return place;
  };
  const std::optional<QRect> minimal = close_noting(minimal_dfa_window_);
  const std::optional<QRect> afd = close_noting(dfa_window_);
  if (convert_button_->isHidden()) convert_clicked();
  if (afd) {
    view_dfa_clicked();
    if (dfa_window_) dfa_window_->setGeometry(*afd);
  }
  if (minimal) {
    view_minimal_dfa_clicked();
    if (minimal_dfa_window_) minimal_dfa_window_->setGeometry(*minimal);
  }
}

void MainWindow::show_conversion(DfaData dfa) {
  dfa_list_->clear();  // before the texts it shows go
  dfa_ = std::move(dfa);
  dfa_list_->show_texts(dfa_.listado);
  convert_button_->hide();
}

// A diagram past its budget is reported and not opened; its button stays.
// The lines are grouped once, for the budget and the build.
void MainWindow::view_nfa_clicked() {
  const diagram::LineGroups groups = diagram::group_afnd(nfa_);
  if (auto too_large = diagram::too_large_afnd(nfa_, groups)) return report_failure(*too_large);
  view_nfa_button_->hide();
  open_diagram(
      "AFND", diagram::crear_afnd(nfa_, groups, diagram::qt_measure()),
      [button = view_nfa_button_] { button->show(); }, nfa_window_);
}

void MainWindow::view_dfa_clicked() {
  const diagram::LineGroups groups = diagram::group_afd(nfa_, dfa_);
  if (auto too_large = diagram::too_large_afd(nfa_, dfa_, groups)) {
    return report_failure(*too_large);
  }
  view_dfa_button_->hide();
  open_diagram(
      "AFD", diagram::crear_afd(nfa_, dfa_, groups, diagram::qt_measure()),
      [button = view_dfa_button_] { button->show(); }, dfa_window_);
  if (naming_ == Naming::kAsSet) {
    dfa_window_->setWindowTitle(dfa_window_->windowTitle() + QStringLiteral(" (conjuntos)"));
  }
}

void bring_to_front(QWidget& window) {
  window.raise();
  window.activateWindow();
}

// An open window is brought to the front, not built twice.
void MainWindow::view_minimal_dfa_clicked() {
  if (minimal_dfa_window_) return bring_to_front(*minimal_dfa_window_);
  const MinimalDfa minimal = minimize(nfa_, dfa_);
  const DfaData lines = escrito_como_afd(nfa_, minimal);
  const diagram::LineGroups groups = diagram::group_afd(nfa_, lines);
  if (auto too_large = diagram::too_large_afd(nfa_, lines, groups)) {
    return report_failure(*too_large);
  }
  open_diagram(
      "AFD_minimo", diagram::crear_afd_minimo(nfa_, minimal, lines, groups, diagram::qt_measure()),
      [] {}, minimal_dfa_window_);
  minimal_dfa_window_->setWindowTitle(QStringLiteral("Automata Finito Determinista Mínimo"));
}

// The construction and the word windows need the DFA and both drawings;
// a diagram past its budget stays closed, and the window lights the other.
bool MainWindow::ready_to_step() {
  if (dfa_.estados_afd.empty() && !convert_button_->isHidden()) convert_clicked();
  if (dfa_.estados_afd.empty()) return false;
  if (!nfa_window_) view_nfa_clicked();
  if (!dfa_window_) view_dfa_clicked();
  return true;
}

void MainWindow::view_steps_clicked() {
  if (steps_window_) return bring_to_front(*steps_window_);
  if (!ready_to_step()) return;
  Result<std::vector<Paso>> steps = pasos(nfa_, {}, naming_);
  if (!steps) return report_failure(steps.failure());
  if (word_window_) word_window_->close();
  auto* window = new StepsWindow(
      nfa_, dfa_, std::move(steps).value(), [this] { return nfa_window_.data(); },
      [this] { return dfa_window_.data(); }, this);
  connect(this, &MainWindow::diagrams_changed, window, &StepsWindow::relight);
  show_stepping(window, steps_window_);
}

void MainWindow::view_word_clicked() {
  if (word_window_) return bring_to_front(*word_window_);
  if (!ready_to_step()) return;
  if (steps_window_) steps_window_->close();
  auto* window = new WordWindow(
      nfa_, dfa_, [this] { return nfa_window_.data(); }, [this] { return dfa_window_.data(); },
      this);
  connect(this, &MainWindow::diagrams_changed, window, &WordWindow::relight);
  show_stepping(window, word_window_);
}

// Beside this window, where the drawings do not cover it.
void MainWindow::show_stepping(QWidget* window, QPointer<QWidget>& slot) {
  window->setAttribute(Qt::WA_DeleteOnClose);
  slot = window;
  const QRect main = this->window()->frameGeometry();
  window->move(main.left(), main.bottom() + 8);
  window->show();
}

// AFD, then AFND, then this window (or the program's window around it);
// each diagram window's close request brings its view button back before
// this window goes. The minimal DFA's window, drawn from AFD's, goes first.
void MainWindow::quit_clicked() {
  if (before_quit && !before_quit()) return;
  close_diagrams();
  window()->close();
}

void MainWindow::close_diagrams() {
  if (steps_window_) steps_window_->close();
  if (word_window_) word_window_->close();
  if (minimal_dfa_window_) minimal_dfa_window_->close();
  if (dfa_window_) dfa_window_->close();
  if (nfa_window_) nfa_window_->close();
}

diagram::ImageMenu& MainWindow::open_diagram(const char* name, diagram::Window model,
                                             std::function<void()> closed,
                                             QPointer<diagram::DiagramWindow>& slot) {
  // Modeless and without an owner: it outlives this window if need be, and
  // goes (with every control cloned into it) when it closes.
  auto* window = new diagram::DiagramWindow(std::move(model));
  window->setObjectName(QString::fromLatin1(name));  // also the name its pictures are offered under
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowIcon(window_icon());
  diagram::ImageMenu& menu = diagram::add_image_menu(*window, report_failure);
  // Form_QueryUnload: never refuses the close, whatever its reason.
  window->on_close_request = [this, closed = std::move(closed), &slot] {
    slot = nullptr;
    closed();
    emit diagrams_changed();
  };
  slot = window;
  center_on_screen(*window);
  window->show();
  emit diagrams_changed();
  return menu;
}

// A diagram window that outlives this one closes without a button to show.
void MainWindow::let_go_of_diagrams() {
  for (diagram::DiagramWindow* window :
       {nfa_window_.data(), dfa_window_.data(), minimal_dfa_window_.data()}) {
    if (window) window->on_close_request = nullptr;
  }
  nfa_window_ = nullptr;
  dfa_window_ = nullptr;
  minimal_dfa_window_ = nullptr;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  let_go_of_diagrams();
  QWidget::closeEvent(event);
}

}  // namespace velmor
