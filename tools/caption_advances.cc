// caption_advances: the desktop's caption widths as tables, for the build
// without Qt (the web page), whose diagrams must stand where the desktop's
// stand. Qt starts as `velmor --controls` starts it (the offscreen platform,
// the standard font, the fallbacks of older families), and for every font
// that a control of the two diagram windows carries the program writes, as
// C++ source for web/caption_advances.cc: the font's height, each
// character's advance alone and the script of a letter, the ligatures (fi)
// with theirs, and each pair of these that measures other than its two
// alone (kerning), by how much. All in 64ths of a pixel,
// the unit Qt measures in, so that sums are exact.
//
// Regenerate: make web-advances (build/tools/caption_advances >
// web/caption_advances.cc); a test fails while the two differ.
#include "web/caption_advances.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGlyphRun>
#include <QString>
#include <QTextLayout>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "app/runtime_folder.h"
#include "diagram/windows.h"
#include "view/control_look.h"

namespace {

using velmor::diagram::Font;
using velmor::web::kFirstLigature;

// The characters tabled: printable ASCII, Latin-1's letters and signs (Ø
// among them) and the Greek letters, those a file of this course writes
// its names and symbols in; each only where the font itself has it, since
// Qt draws any other in some other installed font.
std::vector<char32_t> tabled_characters(const QFont& font) {
  std::vector<char32_t> all;
  for (char32_t c = 0x20; c <= 0x7E; ++c) all.push_back(c);
  for (char32_t c = 0xA0; c <= 0xFF; ++c) {
    if (c != 0xAD) all.push_back(c);  // the soft hyphen shows only where a line breaks
  }
  for (char32_t c = 0x391; c <= 0x3C9; ++c) {
    if (c != 0x3A2 && (c <= 0x3A9 || c >= 0x3B1)) all.push_back(c);
  }
  const QFontMetricsF metrics(font);
  std::vector<char32_t> in_font;
  for (const char32_t c : all) {
    if (metrics.inFontUcs4(c)) in_font.push_back(c);
  }
  return in_font;
}

// The script of a letter (Qt's number: Latin, Greek), 0 for a digit, a
// space or a sign, which Qt shapes with the letters before them.
int script_of(char32_t c) {
  const QChar::Script script = QChar::script(c);
  return script > QChar::Script_Common ? static_cast<int>(script) : 0;
}

// A length Qt measured, in 64ths of a pixel; the tables hold only exact ones.
long sixty_fourths(qreal pixels) {
  const double scaled = static_cast<double>(pixels) * 64;
  if (scaled != std::floor(scaled)) {
    std::fprintf(stderr, "caption_advances: %.17g px is no whole number of 64ths\n",
                 static_cast<double>(pixels));
    std::exit(1);
  }
  return static_cast<long>(scaled);
}

// Every font the windows' controls carry, each once, in the order met.
std::vector<Font> window_fonts() {
  std::vector<Font> fonts;
  const auto none = [](const velmor::Texto&, const Font&) { return std::pair(0.0f, 0.0f); };
  for (const velmor::diagram::Window& window :
       {velmor::diagram::ventana_afnd(none), velmor::diagram::ventana_afd(none)}) {
    for (const velmor::diagram::ControlRef& ref : window.order()) {
      const Font& font = ref.control->font;
      bool known = false;
      for (const Font& f : fonts) known = known || f == font;
      if (!known) fonts.push_back(font);
    }
  }
  return fonts;
}

// How many glyphs Qt shapes `text` into.
int glyphs(const QFont& font, const std::u32string& text) {
  QTextLayout layout(QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size())), font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  int count = 0;
  for (const QGlyphRun& run : layout.glyphRuns())
    count += static_cast<int>(run.glyphIndexes().size());
  return count;
}

// What Qt shapes as one glyph: a character, or a ligature of a few (fi,
// ffi), numbered after every character.
struct Unit {
  std::u32string text;
  char32_t id;
  long advance;  // 64ths of a pixel
};

void write_font(const Font& font, int n) {
  const QFont qfont = velmor::diagram::qt_font(font, QGuiApplication::font());
  const QFontMetricsF metrics(qfont);
  const auto measure = [&](const std::u32string& text) {
    return sixty_fourths(metrics.horizontalAdvance(
        QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()))));
  };
  const std::vector<char32_t> characters = tabled_characters(qfont);
  // The ligatures: pairs drawn as one glyph, and those pairs with a third
  // character drawn as one glyph too; the longer first, as Qt tries them.
  std::vector<std::u32string> pairs;
  std::vector<std::u32string> ligatures;
  for (const char32_t a : characters) {
    for (const char32_t b : characters) {
      if (glyphs(qfont, {a, b}) == 1) pairs.push_back({a, b});
    }
  }
  for (const std::u32string& pair : pairs) {
    for (const char32_t c : characters) {
      if (glyphs(qfont, pair + c) == 1) ligatures.push_back(pair + c);
    }
  }
  ligatures.insert(ligatures.end(), pairs.begin(), pairs.end());

  std::vector<Unit> units;
  for (const char32_t c : characters) units.push_back({{c}, c, measure({c})});
  for (std::size_t k = 0; k < ligatures.size(); ++k) {
    units.push_back(
        {ligatures[k], kFirstLigature + static_cast<char32_t>(k), measure(ligatures[k])});
  }
  // The units Qt shapes `text` into, trying the ligatures at each place
  // from the left, the longer first.
  const auto shaped = [&](const std::u32string& text) {
    std::vector<char32_t> ids;
    for (std::size_t i = 0; i < text.size();) {
      std::size_t k = 0;
      while (k < ligatures.size() && text.compare(i, ligatures[k].size(), ligatures[k]) != 0) ++k;
      ids.push_back(k < ligatures.size() ? kFirstLigature + static_cast<char32_t>(k) : text[i]);
      i += k < ligatures.size() ? ligatures[k].size() : 1;
    }
    return ids;
  };

  std::printf("constexpr CharacterAdvance kAdvances%d[] = {\n", n);
  for (const Unit& unit : units) {
    std::printf("    {0x%04X, %ld, %d},\n", static_cast<unsigned>(unit.id), unit.advance,
                script_of(unit.text.front()));
  }
  std::printf("};\n\nconstexpr Ligature kLigatures%d[] = {\n", n);
  for (std::size_t k = 0; k < ligatures.size(); ++k) {
    const std::u32string& l = ligatures[k];
    std::printf("    {{0x%04X, 0x%04X, 0x%04X}, 0x%04X},\n", static_cast<unsigned>(l[0]),
                static_cast<unsigned>(l[1]), static_cast<unsigned>(l.size() > 2 ? l[2] : 0),
                static_cast<unsigned>(kFirstLigature + k));
  }
  std::printf("};\n\nconstexpr PairAdjustment kPairs%d[] = {\n", n);
  for (const Unit& a : units) {
    for (const Unit& b : units) {
      const std::u32string text = a.text + b.text;
      if (shaped(text) != std::vector<char32_t>{a.id, b.id}) continue;  // never beside each other
      if (const long adjustment = measure(text) - a.advance - b.advance; adjustment != 0) {
        std::printf("    {0x%04X, 0x%04X, %ld},\n", static_cast<unsigned>(a.id),
                    static_cast<unsigned>(b.id), adjustment);
      }
    }
  }
  std::printf("};\n\n");
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  velmor::provide_runtime_folder();
  const QApplication app(argc, argv);
  const std::vector<Font> fonts = window_fonts();

  std::printf(
      "// Generated by tools/caption_advances from Qt's font metrics: do not edit;\n"
      "// regenerate with `make web-advances`. Lengths in 64ths of a pixel.\n"
      "// clang-format off\n"
      "#include \"web/caption_advances.h\"\n\n"
      "namespace velmor::web {\nnamespace {\n\n");
  for (std::size_t n = 0; n < fonts.size(); ++n) write_font(fonts[n], static_cast<int>(n));
  std::printf("constexpr FontAdvances kFonts[] = {\n");
  for (std::size_t n = 0; n < fonts.size(); ++n) {
    const Font& font = fonts[n];
    const QFont qfont = velmor::diagram::qt_font(font, QGuiApplication::font());
    const QFontInfo drawn(qfont);
    const QFontMetricsF metrics(qfont);
    std::printf(
        "    {\"%s\", %g, %s, {\"%s\", %g, %s}, %ld, %ld, kAdvances%zu, kLigatures%zu, "
        "kPairs%zu},\n",
        font.family.empty() ? "" : font.family.name().c_str(), static_cast<double>(font.points),
        font.bold ? "true" : "false", drawn.family().toStdString().c_str(), drawn.pointSizeF(),
        drawn.bold() ? "true" : "false", sixty_fourths(metrics.height()),
        sixty_fourths(metrics.ascent()), n, n, n);
  }
  std::printf(
      "};\n\n}  // namespace\n\n"
      "const std::span<const FontAdvances> kFontAdvances = kFonts;\n\n"
      "}  // namespace velmor::web\n");
  return std::fflush(stdout) == 0 && !std::ferror(stdout) ? 0 : 1;
}
