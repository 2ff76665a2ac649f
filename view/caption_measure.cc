#include "view/caption_measure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <array>
#include <cmath>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "view/control_look.h"
#include "view/units.h"

namespace velmor::diagram {
namespace {

// Shorter captions are measured whole; longer ones in pieces, so that no
// shaping of a whole legend (some 40 bytes a glyph) is held at once.
//
// Qt shapes a run of text in one script in items of at most 4096
// characters from its start, so pieces cut at multiples of 4096 are shaped
// exactly as the whole, and their advances (whole 64ths of a pixel) add up
// to exactly the whole's. State names in Latin letters and digits keep a
// legend in one script; a caption with other characters is measured whole.
constexpr std::size_t kLongCaption = 1 << 16;
constexpr std::size_t kPiece = 4 * 4096;

bool one_script(const Texto& text) {
  return std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x100; });
}

double caption_advance(const QFont& font, const Texto& caption) {
  const QFontMetricsF metrics(font);
  if (caption.size() < kLongCaption || !one_script(caption))
    return metrics.horizontalAdvance(to_qstring(caption));
  double sum = 0;
  for (std::size_t start = 0; start < caption.size(); start += kPiece) {
    const std::size_t length = std::min(kPiece, caption.size() - start);
    sum += metrics.horizontalAdvance(
        QString::fromUcs4(caption.data() + start, static_cast<qsizetype>(length)));
  }
  return sum;
}

// Captions of printable ASCII (state names, short names, symbols, the
// legend) as the sum of their characters' advances, each measured alone.
// Shaping moves a glyph against its neighbour only (kerning, a ligature), so
// the sum is exact wherever no pair of neighbours in the caption measures
// other than its two characters apart; each pair is checked against the
// font once. Advances are whole 64ths of a pixel, so the sums are exact in
// double. (Measured by Qt caption by caption instead, --controls dfa at
// k = 13 takes 1.8x as long and --png 1.5x, whole process.)
class CharacterAdvances {
 public:
  explicit CharacterAdvances(const QFont& font) : metrics_(font) { alone_.fill(NAN); }

  // In pixels; nullopt where only the whole caption can tell.
  std::optional<double> of(const Texto& caption) {
    if (caption.empty() || !plain(caption[0])) return std::nullopt;
    double sum = alone(caption[0]);
    for (std::size_t i = 1; i < caption.size(); ++i) {
      if (!plain(caption[i]) || !apart(caption[i - 1], caption[i])) return std::nullopt;
      sum += alone(caption[i]);
    }
    return sum;
  }

 private:
  static bool plain(char32_t c) { return c >= U' ' && c <= U'~'; }

  double measure(std::initializer_list<char32_t> text) const {
    return metrics_.horizontalAdvance(
        QString::fromUcs4(std::data(text), static_cast<qsizetype>(text.size())));
  }

  double alone(char32_t c) {
    double& advance = alone_[c];
    if (std::isnan(advance)) advance = measure({c});
    return advance;
  }

  // Whether the pair measures as its two characters alone.
  bool apart(char32_t a, char32_t b) {
    signed char& known = pairs_[a * 128 + b];
    if (known == 0) known = measure({a, b}) == alone(a) + alone(b) ? 1 : -1;
    return known > 0;
  }

  QFontMetricsF metrics_;
  std::array<double, 128> alone_;               // pixels, by character; NaN: not measured yet
  std::array<signed char, 128 * 128> pairs_{};  // by pair: 1 apart, -1 not, 0 not checked yet
};

}  // namespace

MeasureText qt_measure() {
  struct Measured {
    QFont font;
    float height;  // twips
    CharacterAdvances characters{font};
    std::unordered_map<Texto, float> widths;  // twips, by caption not measured by its characters
  };
  // By the model's font; a build uses two or three. A list never moves its
  // elements.
  auto fonts = std::make_shared<std::list<std::pair<Font, Measured>>>();
  return [fonts](const Texto& caption, const Font& font) {
    auto known = std::find_if(fonts->begin(), fonts->end(),
                              [&](const auto& entry) { return entry.first == font; });
    if (known == fonts->end()) {
      const QFont qfont = qt_font(font, QGuiApplication::font());
      const auto height = static_cast<float>(to_twips(QFontMetricsF(qfont).height()));
      known = fonts->emplace(fonts->end(), std::piecewise_construct, std::forward_as_tuple(font),
                             std::forward_as_tuple(qfont, height));
    }
    Measured& measured = known->second;
    if (const std::optional<double> advance = measured.characters.of(caption))
      return std::pair(static_cast<float>(to_twips(*advance)), measured.height);
    auto width_of = [&] {
      return static_cast<float>(to_twips(caption_advance(measured.font, caption)));
    };
    // The legend is one of a kind: measured, not kept.
    if (caption.size() >= kLongCaption) return std::pair(width_of(), measured.height);
    auto [width, fresh] = measured.widths.try_emplace(caption);
    if (fresh) width->second = width_of();
    return std::pair(width->second, measured.height);
  };
}

}  // namespace velmor::diagram
