#include "app/main_window.h"

#include <QCloseEvent>
#include <QFont>
#include <QGuiApplication>
#include <QIcon>
#include <QPainter>
#include <QScreen>

#include "app/failure_report.h"
#include "diagram/builds.h"
#include "engine/conversion.h"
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

}  // namespace

void center_on_screen(QWidget& window) {
  const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
  if (!screen) return;
  QRect frame = window.frameGeometry();
  frame.moveCenter(screen->availableGeometry().center());
  window.move(frame.topLeft());
}

Automatas::Automatas(NfaData nfa, QWidget* parent) : QWidget(parent), nfa_(std::move(nfa)) {
  use_font_fallbacks();
  setObjectName(QStringLiteral("Automatas"));
  setWindowTitle(QString::fromUtf8(kCaption));
  setWindowIcon(window_icon());
  resize(whole_pixels(8685),
         whole_pixels(3945));  // the client area; no layout, so controls stay put on resizing

  Frame2_ = new QGroupBox(QStringLiteral("AFND"), this);
  Frame2_->setFont(comic_bold(12));
  place(*Frame2_, 240, 120, 3495, 2895);
  Lb_afnd_ = new ListBox(Frame2_);
  place(*Lb_afnd_, 120, 360, 3255, 2400);

  Frame1_ = new QGroupBox(QStringLiteral("AFD"), this);
  Frame1_->setFont(comic_bold(11.25));
  place(*Frame1_, 3840, 120, 4815, 2895);
  Lb_afd_ = new ListBox(Frame1_);
  place(*Lb_afd_, 120, 360, 4575, 2400);

  Ver_AFND_ = new QPushButton(QStringLiteral("Ver AFND"), this);
  place(*Ver_AFND_, 240, 3120, 975, 615);
  Tansforma_ = new QPushButton(QStringLiteral("AFND ==> AFD"), this);
  place(*Tansforma_, 1440, 3120, 1455, 615);
  Ver_AFD_ = new QPushButton(QStringLiteral("Ver AFD"), this);
  place(*Ver_AFD_, 3120, 3120, 855, 615);
  Command1_ = new QPushButton(QStringLiteral("Salir"), this);
  Command1_->setFont(comic_bold(12));
  place(*Command1_, 7440, 3120, 1215, 615);

  Frame2_->setObjectName(QStringLiteral("Frame2"));
  Frame1_->setObjectName(QStringLiteral("Frame1"));
  Lb_afnd_->setObjectName(QStringLiteral("Lb_afnd"));
  Lb_afd_->setObjectName(QStringLiteral("Lb_afd"));
  Ver_AFND_->setObjectName(QStringLiteral("Ver_AFND"));
  Tansforma_->setObjectName(QStringLiteral("Tansforma"));
  Ver_AFD_->setObjectName(QStringLiteral("Ver_AFD"));
  Command1_->setObjectName(QStringLiteral("Command1"));

  for (ListBox* list : {Lb_afnd_, Lb_afd_}) list->setFont(standard_font());

  // Frames take no focus, so the order runs over the lists and the buttons.
  setTabOrder(Lb_afnd_, Lb_afd_);
  setTabOrder(Lb_afd_, Ver_AFND_);
  setTabOrder(Ver_AFND_, Tansforma_);
  setTabOrder(Tansforma_, Ver_AFD_);
  setTabOrder(Ver_AFD_, Command1_);

  connect(Ver_AFND_, &QPushButton::clicked, this, &Automatas::Ver_AFND_Click);
  connect(Tansforma_, &QPushButton::clicked, this, &Automatas::Tansforma_Click);
  connect(Ver_AFD_, &QPushButton::clicked, this, &Automatas::Ver_AFD_Click);
  connect(Command1_, &QPushButton::clicked, this, &Automatas::Command1_Click);

  // Form_Load: every record, in file order, as the loader read it.
  Lb_afnd_->show_texts(nfa_.lineas_afnd);

  center_on_screen(*this);
}

Automatas::~Automatas() {
  let_go_of_diagrams();
}

// The background is the border colour of the active window in the
// desktop's scheme. Qt's palette has no role for window borders; its styles
// draw window frames in the Window colour, so the active group's Window
// stands for it. It is read at every paint, so the window follows a change
// of scheme, and stays the same whether the window has the focus or not.
void Automatas::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(),
                          QGuiApplication::palette().color(QPalette::Active, QPalette::Window));
}

void Automatas::Tansforma_Click() {
  Result<DfaData> converted = convert(nfa_);
  if (!converted) {
    report_failure(converted.failure());
    // In a running program only a failure that lets it go on (the size
    // limits) comes back here: Lb_afd and the DFA stay empty, the NFA stays
    // listed, and the conversion is not offered again.
    Tansforma_->hide();
    return;
  }
  show_conversion(std::move(converted).value());
}

void Automatas::show_conversion(DfaData dfa) {
  Lb_afd_->clear();  // before the texts it shows go
  dfa_ = std::move(dfa);
  Lb_afd_->show_texts(dfa_.listado);
  Tansforma_->hide();
}

// A diagram past its budget is reported and not opened; its button stays.
void Automatas::Ver_AFND_Click() {
  if (auto too_large = diagram::too_large_afnd(nfa_)) return report_failure(*too_large);
  Ver_AFND_->hide();
  open_diagram("AFND", diagram::crear_afnd(nfa_, diagram::qt_measure()), Ver_AFND_, AFND_);
}

void Automatas::Ver_AFD_Click() {
  if (auto too_large = diagram::too_large_afd(nfa_, dfa_)) return report_failure(*too_large);
  Ver_AFD_->hide();
  open_diagram("AFD", diagram::crear_afd(nfa_, dfa_, diagram::qt_measure()), Ver_AFD_, AFD_);
}

// AFD, then AFND, then this window; each diagram window's close request
// brings its view button back before this window goes.
void Automatas::Command1_Click() {
  if (AFD_) AFD_->close();
  if (AFND_) AFND_->close();
  close();
}

diagram::DiagramWindow* Automatas::open_diagram(const char* name, diagram::Window model,
                                                QPushButton* view_button,
                                                QPointer<diagram::DiagramWindow>& slot) {
  // Modeless and without an owner: it outlives this window if need be, and
  // goes (with every control cloned into it) when it closes.
  auto* window = new diagram::DiagramWindow(std::move(model));
  window->setObjectName(QString::fromLatin1(name));  // also the name its pictures are offered under
  window->setAttribute(Qt::WA_DeleteOnClose);
  window->setWindowIcon(window_icon());
  diagram::add_image_menu(*window, report_failure);
  // Form_QueryUnload: never refuses the close, whatever its reason.
  window->on_close_request = [view_button, &slot] {
    view_button->show();
    slot = nullptr;
  };
  slot = window;
  center_on_screen(*window);
  window->show();
  return window;
}

// A diagram window that outlives this one closes without a button to show.
void Automatas::let_go_of_diagrams() {
  for (diagram::DiagramWindow* window : {AFND_.data(), AFD_.data()}) {
    if (window) window->on_close_request = nullptr;
  }
  AFND_ = nullptr;
  AFD_ = nullptr;
}

void Automatas::closeEvent(QCloseEvent* event) {
  let_go_of_diagrams();
  QWidget::closeEvent(event);
}

}  // namespace velmor
