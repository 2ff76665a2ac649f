#include "diagram/view/look.h"

#include <QStringList>

namespace velmor::diagram {
namespace {

// Sans-serif families that Debian ships, for the fonts of older desktops
// that it does not: first those as narrow as the old ones (captions laid out
// for them then still fit their boxes), DejaVu Sans, always there, last.
void substitute_missing_families() {
  static const bool done = [] {
    const QStringList sans = {QStringLiteral("Liberation Sans"), QStringLiteral("Nimbus Sans"),
                              QStringLiteral("Arimo"), QStringLiteral("DejaVu Sans")};
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    return true;
  }();
  (void)done;
}

}  // namespace

QFont qt_font(const Font& font, const QFont& standard) {
  if (font.family.empty()) return standard;
  substitute_missing_families();
  QFont qfont(QString::fromStdString(font.family));
  qfont.setStyleHint(QFont::SansSerif);
  if (font.points > 0) qfont.setPointSizeF(font.points);
  qfont.setBold(font.bold);
  return qfont;
}

}  // namespace velmor::diagram
