/*
 * Builds a control's QFont from its family, weight and positive size; without a family the
 * standard font returns unchanged, size and bold ignored.
 */
#include "view/control_look.h"

#include <QString>

#include "view/program_look.h"

namespace velmor::diagram {

QFont qt_font(const Font& font, const QFont& standard) {
  if (font.family.empty()) return standard;
  use_font_fallbacks();
  QFont qfont(QString::fromStdString(font.family.name()));
  qfont.setStyleHint(QFont::SansSerif);
  if (font.points > 0) qfont.setPointSizeF(font.points);
  qfont.setBold(font.bold);
  return qfont;
}

}  // namespace velmor::diagram
