// The desktop's font metrics as data: for each font the diagram windows'
// controls carry, the advances Qt gives its characters alone, the
// characters it draws as one (ligatures) and the pairs it shapes closer or
// further apart (kerning). Generated from
// Qt by tools/caption_advances into caption_advances.cc, so that a build
// without Qt measures captions as the desktop does. Lengths are 64ths of a
// pixel, Qt's own unit, so that every sum is exact.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace velmor::web {

struct CharacterAdvance {
  char32_t character;
  std::int32_t advance;  // 64ths of a pixel
  // The script of a letter (Latin, Greek; Qt's number for it), 0 for a
  // digit, a space or a sign. Qt shapes a run of one script's letters, with
  // the signs among and after them (and before the first), apart from the
  // next script's, so no pair is kerned across scripts.
  std::uint8_t script;
};

// A pair measures as its two characters alone plus `adjustment`.
struct PairAdjustment {
  char32_t first;
  char32_t second;
  std::int32_t adjustment;  // 64ths of a pixel
};

// Characters Qt draws as one glyph (fi, ffi): a unit of their own, whose
// advance and pairs the tables give under `unit`, a number past every
// character's (kFirstLigature on).
struct Ligature {
  char32_t characters[3];  // a pair ends in 0
  char32_t unit;
};

inline constexpr char32_t kFirstLigature = 0x110000;

struct FontAdvances {
  // The model's font (diagram::Font): an empty family is the standard font.
  const char* family;
  float points;
  bool bold;
  // The font Qt drew it in where the tables were made, which the page draws
  // its captions in.
  struct {
    const char* family;
    float points;
    bool bold;
  } drawn;
  std::int32_t height;  // 64ths of a pixel
  std::int32_t ascent;  // 64ths of a pixel: from the top of a caption to its baseline
  std::span<const CharacterAdvance> characters;  // by character, ascending; ligatures last
  std::span<const Ligature> ligatures;           // the longer first, as Qt tries them
  std::span<const PairAdjustment> pairs;         // by first, then second, ascending
};

extern const std::span<const FontAdvances> kFontAdvances;

// Qt shapes at most this many characters of one script together: no pair
// is kerned across the cuts, 4096, 8192, ... characters into such a run.
inline constexpr std::size_t kLongestShapedRun = 4096;

}  // namespace velmor::web
