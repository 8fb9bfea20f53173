// A paragraph of a text frame (or the paragraph format of one level of a master text style):
// its place in the frame's text, its paragraph format and its character runs.
#pragma once

#include "pptfile/text_portion.h"

#include <cstdint>
#include <string>
#include <vector>

namespace movelle::pptfile {

// How a paragraph's bullet is drawn.
enum class TBulletKind : uint8_t { None = 0, Character = 1, Numbered = 2, Picture = 3 };

struct TParagraph {
  // The paragraph whose format this one started from (a master shape's or master style's
  // paragraph of the same level); null when none. Not owned.
  const TParagraph* Inherited = nullptr;
  uint32_t CharCount = 0; // as stored: the last paragraph's count also covers the text's end
  uint32_t Start = 1;     // 1-based position in the frame's text
  uint32_t IndentLevel = 0;
  uint8_t Alignment = 1; // 1 left, 2 centre, 3 right, 4 justify (stored + 1)

  bool HasBullet = false;
  bool BulletHasFont = false;
  bool BulletHasColor = false;
  bool BulletHasSize = false;
  uint16_t BulletChar = 0x2022;
  std::u16string BulletFont;
  int16_t BulletSize = 100; // percent of the text size (negative: points)
  uint32_t BulletColorRef = 0x01000000; // as stored, like TPortion::ColorRef
  uint32_t BulletColor = 0; // RGB
  TBulletKind BulletKind = TBulletKind::None;
  uint16_t BulletStartNumber = 1;
  uint16_t BulletPictureIndex = 0;
  uint8_t NumberScheme = 0; // the automatic numbering scheme as stored (0 "a.", 3 "1.", ...)

  float LineSpacing = 100; // percent, or negative: master units
  float SpaceBefore = 0;
  float SpaceAfter = 0;
  bool CharWrap = false;
  bool WordWrap = true;
  bool Overflow = false;
  uint8_t FontAlign = 1; // stored + 1
  uint16_t TextDirection = 0;

  std::u16string Text; // the paragraph's characters, its break included
  std::vector<TPortion> Portions;

  // The first run, or a default run when there is none.
  const TPortion& FirstPortion() const;
};

using TParagraphs = std::vector<TParagraph>;

} // namespace movelle::pptfile
