// The layout of a text frame into lines, which PowerPoint computed for the automation's Lines
// and Bound* properties: margins, vertical anchoring, word wrap (East Asian text breaks between
// characters), hanging indents of the ruler levels, tab stops and line spacing, with every run
// measured in its font. The layout works on plain inputs so that it can be tested with a fixed
// measurer and run with the system's metric-compatible fonts.
#pragma once

#include "automation/automation_text.h"

#include <string>
#include <vector>

namespace movelle::platform::automation {

// Measures text in a font; the system implementation reads the fonts through fontconfig.
class TextMeasurer {
public:
  virtual ~TextMeasurer() = default;
  // Advance width of the text in points.
  virtual float Width(const std::u16string& text, const std::u16string& fontName, float size, bool bold,
                      bool italic) const = 0;
  // Height of one line of the font at that size at single spacing, in points.
  virtual float LineHeight(const std::u16string& fontName, float size) const = 0;
};

struct LayoutRun {
  size_t Start = 0;  // 0-based position in the frame's text
  size_t Length = 0;
  std::u16string FontName;
  float Size = 18;
  bool Bold = false, Italic = false;
};

struct LayoutParagraph {
  size_t Start = 0;   // 0-based position in the frame's text
  size_t Length = 0;  // with its break
  int Alignment = 1;  // ppParagraphAlignment
  int IndentLevel = 1;
  float SpaceWithin = 1; // lines
  float SpaceBefore = 0; // lines
  float SpaceAfter = 0;  // lines
  // Width of the bullet with the gap after it; 0 without a bullet. The bullet stands at the
  // first margin and the first line's text starts after it, at the left margin at the earliest.
  float BulletWidth = 0;
  std::vector<LayoutRun> Runs; // in text order, not overlapping
};

struct LayoutInput {
  std::u16string Text;
  std::vector<LayoutParagraph> Paragraphs;
  BoundRect Box;         // the shape's box on the slide
  float MarginLeft = 7.2f, MarginTop = 3.6f, MarginRight = 7.2f, MarginBottom = 3.6f;
  bool WordWrap = true;
  int Anchor = 0;        // 0 top, 1 middle, 2 bottom
  // The text block (as wide as its widest line) is centred between the margins.
  bool CentredBlock = false;
  RulerInfo Ruler;
};

// One piece of a run on a line, with the font it was measured in.
struct LayoutPiece {
  size_t Start = 0, Length = 0;
  BoundRect Bounds;
  std::u16string FontName;
  bool Bold = false, Italic = false;
};

struct LayoutLine {
  size_t Start = 0, Length = 0; // 0-based in the frame's text, with the spaces and break ending it
  size_t Paragraph = 0;         // 0-based
  BoundRect Bounds;
  float Baseline = 0;
  std::vector<LayoutPiece> Pieces;
  // The left edge of each character of the line on the slide, then the right edge of the last
  // (Length + 1 values); breaks are zero wide, so any range of the line maps to its extent.
  std::vector<float> Edges;
  // The first line of a paragraph with a bullet: the bullet's left edge on the slide.
  bool HasBullet = false;
  float BulletLeft = 0;
};

class TextLayout {
public:
  virtual ~TextLayout() = default;
  virtual std::vector<LayoutLine> Lay(const LayoutInput& input, const TextMeasurer& measurer) const = 0;
};

} // namespace movelle::platform::automation
