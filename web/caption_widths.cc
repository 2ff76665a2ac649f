#include "web/caption_widths.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "web/caption_advances.h"

namespace velmor::web {

// The desktop's unit: 15 twips to a logical pixel.
constexpr double kTwipsPerPixel = 15.0;

float twips(std::int64_t sixty_fourths) {
  return static_cast<float>(static_cast<double>(sixty_fourths) / 64 * kTwipsPerPixel);
}

namespace {

// One font's tables, with ASCII looked up directly: a legend runs to
// hundreds of thousands of characters.
class FontTable {
 public:
  explicit FontTable(const FontAdvances& font) : font_(font) {
    ascii_.fill({kNone, 0, 0});
    for (const CharacterAdvance& c : font.characters) {
      if (c.character < 128) ascii_[c.character] = c;
    }
    for (const PairAdjustment& p : font.pairs) {
      if (p.first < 128 && p.second < 128) ascii_pairs_[p.first * 128 + p.second] = p.adjustment;
    }
    for (const Ligature& l : font.ligatures) {
      if (l.characters[0] < 128) starts_ligature_[l.characters[0]] = true;
    }
    wide_ = {U'M', find(U'M').advance, kUntabledScript};
  }

  bool is(const diagram::Font& font) const {
    const bool standard = *font_.family == '\0';
    if (font.family.empty() || standard) return font.family.empty() && standard;
    return font.family == font_.family && font.points == font_.points && font.bold == font_.bold;
  }

  // Qt's shaping, run by run: the advances of the characters and ligatures,
  // and the adjustments of neighbouring pairs, within a run of one script no
  // longer than Qt shapes at once.
  // `runs`, when given, gets where each run starts: its first character
  // and the width before it.
  std::int64_t width(std::u32string_view caption,
                     std::vector<std::pair<std::size_t, std::int64_t>>* runs = nullptr) const {
    std::uint8_t script = 0;  // of the run; the signs before its first letter belong to it
    for (const char32_t c : caption) {
      if (const std::uint8_t s = find(c).script; s != 0) {
        script = s;
        break;
      }
    }
    std::int64_t sum = 0;
    std::size_t run_start = 0;
    char32_t before = kNone;  // the unit before, in the same run
    if (runs && !caption.empty()) runs->emplace_back(0, 0);
    for (std::size_t i = 0; i < caption.size();) {
      if (const std::uint8_t s = find(caption[i]).script;
          (s != 0 && s != script) || i - run_start == kLongestShapedRun) {
        script = s != 0 ? s : script;
        run_start = i;
        before = kNone;
        if (runs) runs->emplace_back(i, sum);
      }
      const auto [unit, length] = unit_at(caption.substr(i, run_start + kLongestShapedRun - i));
      sum += find(unit).advance;
      if (before != kNone) sum += adjustment(before, unit);
      before = unit;
      i += length;
    }
    return sum;
  }

  std::int32_t height() const { return font_.height; }

 private:
  // A character the tables lack is drawn in some other font: a run of its
  // own, as wide as "M".
  static constexpr std::uint8_t kUntabledScript = 255;
  static constexpr char32_t kNone = 0xFFFFFFFF;  // no character

  // The unit that `text` starts with, and how many characters it takes:
  // the first ligature that it starts with, or else its first character.
  std::pair<char32_t, std::size_t> unit_at(std::u32string_view text) const {
    if (text[0] >= 128 || starts_ligature_[text[0]]) {
      for (const Ligature& l : font_.ligatures) {
        const std::size_t length = l.characters[2] == 0 ? 2 : 3;
        if (text.substr(0, length) == std::u32string_view(l.characters, length))
          return {l.unit, length};
      }
    }
    return {text[0], 1};
  }

  const CharacterAdvance& find(char32_t c) const {
    if (c < 128 && ascii_[c].character == c) return ascii_[c];
    const auto at = std::lower_bound(
        font_.characters.begin(), font_.characters.end(), c,
        [](const CharacterAdvance& known, char32_t wanted) { return known.character < wanted; });
    return at != font_.characters.end() && at->character == c ? *at : wide_;
  }

  std::int32_t adjustment(char32_t a, char32_t b) const {
    if (a < 128 && b < 128) return ascii_pairs_[a * 128 + b];
    const auto at =
        std::lower_bound(font_.pairs.begin(), font_.pairs.end(), std::pair(a, b),
                         [](const PairAdjustment& known, std::pair<char32_t, char32_t> wanted) {
                           return std::pair(known.first, known.second) < wanted;
                         });
    return at != font_.pairs.end() && at->first == a && at->second == b ? at->adjustment : 0;
  }

  const FontAdvances& font_;
  std::array<CharacterAdvance, 128> ascii_;  // by character; a character not tabled: kNone
  std::array<std::int32_t, 128 * 128> ascii_pairs_{};
  std::array<bool, 128> starts_ligature_{};
  CharacterAdvance wide_;
};

// Every font's table, made once; the standard font's comes first.
const std::vector<FontTable>& tables() {
  static const std::vector<FontTable> all(kFontAdvances.begin(), kFontAdvances.end());
  return all;
}

}  // namespace

std::size_t table_index(const diagram::Font& font) {
  const std::vector<FontTable>& all = tables();
  const auto found =
      std::find_if(all.begin(), all.end(), [&](const FontTable& t) { return t.is(font); });
  return found != all.end() ? static_cast<std::size_t>(found - all.begin()) : 0;
}

std::vector<CaptionPiece> caption_pieces(std::u32string_view caption, const diagram::Font& font) {
  std::vector<std::pair<std::size_t, std::int64_t>> runs;
  tables()[table_index(font)].width(caption, &runs);
  std::vector<CaptionPiece> pieces;
  for (const auto& [start, before] : runs) pieces.push_back({start, twips(before)});
  return pieces;
}

diagram::MeasureText table_measure() {
  return [](const Texto& caption, const diagram::Font& font) {
    const FontTable& table = tables()[table_index(font)];
    return std::pair(twips(table.width(caption)), twips(table.height()));
  };
}

}  // namespace velmor::web
