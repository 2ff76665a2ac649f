#include "view/program_look.h"

#include <QFont>
#include <QString>
#include <QStringList>

namespace velmor {

QIcon window_icon() {
  static const QIcon icon(QStringLiteral(":/velmor/icon.png"));
  return icon;
}

void use_font_fallbacks() {
  static const bool done = [] {
    QFont::insertSubstitution(QStringLiteral("Comic Sans MS"), QStringLiteral("Comic Neue"));
    // First the families as narrow as the old one (captions laid out for it
    // still fit their boxes); DejaVu Sans, always there, last.
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                              QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    return true;
  }();
  (void)done;
}

}  // namespace velmor
