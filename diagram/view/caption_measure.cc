#include "diagram/view/caption_measure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "diagram/view/control_look.h"
#include "diagram/view/units.h"

namespace velmor::diagram {
namespace {

// Shorter captions are measured whole, on the calling thread; longer ones
// in pieces on a few threads, so that no shaping of a whole legend (some 40
// bytes a glyph) is held at once either.
//
// Qt shapes a run of text in one script in items of at most 4096
// characters from its start, so pieces cut at multiples of 4096 are shaped
// exactly as the whole, and their advances (whole 64ths of a pixel) add up
// to exactly the whole's. State names in Latin letters and digits keep a
// legend in one script; a caption with other characters is measured whole.
constexpr std::size_t kLongCaption = 1 << 16;
constexpr std::size_t kPiece = 4 * 4096;
constexpr unsigned kMostThreads = 4;

bool one_script(const Texto& text) {
  return std::all_of(text.begin(), text.end(), [](char32_t c) { return c < 0x100; });
}

double caption_advance(const QFont& font, const Texto& caption) {
  if (caption.size() < kLongCaption || !one_script(caption))
    return QFontMetricsF(font).horizontalAdvance(to_qstring(caption));
  // Asking for the processors costs a system call: once a run.
  static const unsigned threads =
      std::min(kMostThreads, std::max(1u, std::thread::hardware_concurrency()));
  auto pieces_from = [&](std::size_t first) {  // every threads-th piece from `first`
    const QFontMetricsF metrics(font);
    double sum = 0;
    for (std::size_t start = first * kPiece; start < caption.size(); start += threads * kPiece) {
      const std::size_t length = std::min(kPiece, caption.size() - start);
      sum += metrics.horizontalAdvance(
          QString::fromUcs4(caption.data() + start, static_cast<qsizetype>(length)));
    }
    return sum;
  };
  std::vector<std::future<double>> others;
  for (unsigned t = 1; t < threads; ++t)
    others.push_back(std::async(std::launch::async, pieces_from, t));
  double sum = pieces_from(0);
  for (std::future<double>& other : others) sum += other.get();
  return sum;
}

}  // namespace

MeasureText qt_measure() {
  struct Measured {
    QFont font;
    float height;                             // twips
    std::unordered_map<Texto, float> widths;  // twips, by caption
  };
  // By the model's font: family, points, bold.
  auto fonts = std::make_shared<std::map<std::tuple<std::string, float, bool>, Measured>>();
  return [fonts](const Texto& caption, const Font& font) {
    auto known = fonts->find({font.family, font.points, font.bold});
    if (known == fonts->end()) {
      const QFont qfont = qt_font(font, QGuiApplication::font());
      const auto height = static_cast<float>(to_twips(QFontMetricsF(qfont).height()));
      known = fonts->try_emplace({font.family, font.points, font.bold}, qfont, height).first;
    }
    Measured& measured = known->second;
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
