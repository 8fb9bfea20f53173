// The text objects of the automation interface: a text frame and the ranges of its text
// (paragraphs, lines, words, runs, characters) with their fonts, paragraph formats, bullets,
// hyperlink actions and bound rectangles, as PowerPoint's TextFrame and TextRange give them.
// Positions and sizes are points on the slide; collections count from 1.
#pragma once

#include "automation/automation_action.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace movelle::platform::automation {

struct BoundRect {
  float Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const BoundRect&) const = default;
};

// The units a text range is divided into (the Paragraphs, Lines, Words, Runs and Characters
// methods of a TextRange).
enum class TextUnit { Paragraph, Line, Word, Run, Character };

struct FontInfo {
  std::u16string Name;
  float Size = 0; // points; kMixed when the range holds several sizes
  bool Bold = false, Italic = false, Underline = false, Shadow = false, Emboss = false;
  bool Superscript = false, Subscript = false;
  float BaselineOffset = 0; // fraction of the size, positive up
  uint32_t ColorRgb = 0;    // red in the low byte
};

// ppBulletType
namespace bullet_type {
inline constexpr int kNone = 0;
inline constexpr int kUnnumbered = 1;
inline constexpr int kNumbered = 2;
inline constexpr int kPicture = 3;
} // namespace bullet_type

struct BulletInfo {
  int Type = bullet_type::kNone;
  char16_t Character = 0;
  std::u16string FontName;
  float RelativeSize = 1; // of the text size
  uint32_t ColorRgb = 0;
  int Style = 0;          // ppNumberedBulletStyle of a numbered bullet
  int StartValue = 1;
  int Number = 0;         // the paragraph's number in its numbered list
};

struct ParagraphFormatInfo {
  int Alignment = 1;         // ppParagraphAlignment: 1 left, 2 centre, 3 right, 4 justify
  int BaselineAlignment = 1; // ppBaselineAlignment: 1 baseline, 2 top, 3 centre, 4 bottom
  float SpaceWithin = 1;     // lines (a negative stored spacing is turned into lines of the font)
  float SpaceBefore = 0;     // lines
  float SpaceAfter = 0;      // lines
  bool WordWrap = true;
  BulletInfo Bullet;
};

class TextRange {
public:
  virtual ~TextRange() = default;
  virtual std::u16string Text() const = 0;
  virtual int Start() const = 0;  // 1-based position in the frame's text
  virtual int Length() const = 0;
  virtual int IndentLevel() const = 0; // 1 to 5
  virtual FontInfo Font() const = 0;
  virtual ParagraphFormatInfo ParagraphFormat() const = 0;
  // The click and mouse-over actions of the range's first run (hyperlinks in text).
  virtual ActionSettingsInfo ActionSettings() const = 0;
  // The parts of the range by unit; Item counts from 1 and raises beyond Count.
  virtual int Count(TextUnit unit) const = 0;
  virtual std::unique_ptr<TextRange> Item(TextUnit unit, int index) const = 0;
  // The rectangle the range occupies once laid out (BoundLeft, BoundTop, BoundWidth, BoundHeight).
  virtual BoundRect Bounds() const = 0;
};

struct RulerLevelInfo {
  float FirstMargin = 0;
  float LeftMargin = 0;
};

struct RulerInfo {
  std::vector<RulerLevelInfo> Levels; // five levels
  std::vector<float> TabStops;        // positions in points
  float DefaultTabSpacing = 72;
};

class TextFrame {
public:
  virtual ~TextFrame() = default;
  virtual bool HasText() const = 0;
  virtual std::unique_ptr<automation::TextRange> TextRange() const = 0;
  virtual float MarginLeft() const = 0;
  virtual float MarginTop() const = 0;
  virtual float MarginRight() const = 0;
  virtual float MarginBottom() const = 0;
  virtual bool WordWrap() const = 0;
  virtual RulerInfo Ruler() const = 0;
};

} // namespace movelle::platform::automation
