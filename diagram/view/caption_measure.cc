#include "diagram/view/caption_measure.h"

#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <bit>
#include <cstdint>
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

// Shorter captions are measured whole, on the calling thread.
constexpr qsizetype kLongCaption = 1 << 16;
constexpr unsigned kMostThreads = 4;

// Where to cut `text` into about `parts` pieces: the starts of the pieces,
// each (but the first) just after the first of two spaces.
std::vector<qsizetype> cuts(const QString& text, unsigned parts) {
  std::vector<qsizetype> starts = {0};
  const qsizetype step = text.size() / parts + 1;
  for (qsizetype at = step; at < text.size(); at += step) {
    while (at < text.size() && !(text[at - 1] == QLatin1Char(' ') && text[at] == QLatin1Char(' ')))
      ++at;
    if (at >= text.size()) break;
    starts.push_back(at);
  }
  return starts;
}

double advance(const QFont& font, const QString& text) {
  if (text.size() < kLongCaption) return QFontMetricsF(font).horizontalAdvance(text);
  // Asking for the processors costs a system call: once a run.
  static const unsigned threads =
      std::min(kMostThreads, std::max(1u, std::thread::hardware_concurrency()));
  if (threads < 2) return QFontMetricsF(font).horizontalAdvance(text);
  const std::vector<qsizetype> starts = cuts(text, threads);
  std::vector<std::future<double>> parts;
  for (std::size_t i = 0; i < starts.size(); ++i) {
    const qsizetype end = i + 1 < starts.size() ? starts[i + 1] : text.size();
    const QString part = text.mid(starts[i], end - starts[i]);
    parts.push_back(std::async(
        std::launch::async, [font, part] { return QFontMetricsF(font).horizontalAdvance(part); }));
  }
  double sum = 0;
  for (std::future<double>& part : parts) sum += part.get();
  return sum;
}

}  // namespace

MeasureText qt_measure() {
  struct Cache {
    std::map<std::tuple<std::string, float, bool>, QFont> fonts;  // by the model's font
    std::unordered_map<Texto, std::pair<float, float>> sizes;     // by font key + caption
  };
  auto cache = std::make_shared<Cache>();
  return [cache](const Texto& caption, const Font& font) {
    Texto key(font.family.begin(), font.family.end());
    key += U'\0';
    key += static_cast<char32_t>(std::bit_cast<std::uint32_t>(font.points));
    key += font.bold ? U'b' : U'r';
    key += caption;
    auto [size, fresh] = cache->sizes.try_emplace(std::move(key));
    if (!fresh) return size->second;
    const QFont& qfont = cache->fonts
                             .try_emplace({font.family, font.points, font.bold},
                                          qt_font(font, QGuiApplication::font()))
                             .first->second;
    size->second = {static_cast<float>(to_twips(advance(qfont, to_qstring(caption)))),
                    static_cast<float>(to_twips(QFontMetricsF(qfont).height()))};
    return size->second;
  };
}

}  // namespace velmor::diagram
