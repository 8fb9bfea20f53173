// The text of a shape: margins, wrapping and anchoring from the shape's properties, the text
// itself with its paragraphs and character runs (formats inherited from the master shape and
// the master's text styles), the ruler, language runs, hyperlink ranges and fields.
//
// The text comes from the shape's OfficeArtClientTextbox or, for placeholders of older files,
// from the slide's text group in the slide list (an OutlineTextRefAtom names which text).
//
//   if (const TTextFrame* frame = shape.TextFrame.get())
//     for (const TParagraph& paragraph : frame->Paragraphs)
//       for (const TPortion& run : paragraph.Portions) use(run.Text, run.LatinFont, run.FontSize);
#pragma once

#include "pptfile/generic_biff.h"
#include "pptfile/text_fields.h"
#include "pptfile/text_links.h"
#include "pptfile/text_paragraph.h"
#include "pptfile/text_ruler.h"
#include "pptfile/text_spec_info.h"

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace movelle::swf {
class DrawCanvas;
struct RectD;
} // namespace movelle::swf

namespace movelle::pptfile {

class TPictureSource;
class TShape;
class TTextStyles;

// Text types of the TextHeaderAtom.
namespace text_type {
inline constexpr uint32_t kTitle = 0;
inline constexpr uint32_t kBody = 1;
inline constexpr uint32_t kNotes = 2;
inline constexpr uint32_t kOther = 4;
inline constexpr uint32_t kCenterBody = 5;
inline constexpr uint32_t kCenterTitle = 6;
inline constexpr uint32_t kHalfBody = 7;
inline constexpr uint32_t kQuarterBody = 8;
inline constexpr uint32_t kNone = 0xFFFFFFFF;
} // namespace text_type

// Flags of TTextFrame::Draw.
namespace text_draw {
inline constexpr uint32_t kMeasureOnly = 0x1; // nothing drawn: the text's extent is merged into the rectangle
inline constexpr uint32_t kShadowPass = 0x40; // the caller has chosen the colour
inline constexpr uint32_t kMaskMode = 0x80;   // text drawn white
} // namespace text_draw

// 1-based number of the paragraph holding the character at 0-based Position of Text: 1 plus
// the breaks (carriage return, or line feed not after one) up to and including that character.
size_t ParagraphIndexOf(const std::u16string& text, size_t position);

class TTextFrame {
public:
  // Builds the frame of a shape that has lTxid from its client text boxes. Never throws for a
  // damaged text record: what was read is kept and ReadProblem says what went wrong.
  static std::unique_ptr<TTextFrame> Create(TShape& shape, const std::vector<TGenericBiff>& clientTextboxes);

  explicit TTextFrame(TShape& shape) : shape_(&shape) {}

  TShape& Shape() const { return *shape_; }

  uint32_t TextType = text_type::kNone;
  float LeftMargin = 7.2f, TopMargin = 3.6f, RightMargin = 7.2f, BottomMargin = 3.6f; // points
  bool WordWrap = true;
  bool HasText = false;
  uint32_t AnchorText = 0;     // 0 top, 1 middle, 2 bottom, 3-5 the same centred, ...
  bool FitShapeToText = false; // bit 0x2 of property 191
  bool FitTextToShape = false; // bit 0x4 of property 191
  uint32_t TextDirection = 0;  // property 139
  uint32_t FontDirection = 0;  // property 137 (text rotation in quarter turns)
  uint32_t TextFlow = 0;       // property 136
  bool InscribeApplied = false;

  std::u16string Text; // vertical tabs already carriage returns
  TParagraphs Paragraphs;
  std::optional<TTextRuler> Ruler; // the frame's own ruler
  TTextSpecInfos SpecInfos;
  std::vector<TTextLink> Links;
  std::vector<TTextField> Fields;
  // Empty, or what was wrong with the text records (the frame keeps what was read before).
  std::string ReadProblem;

  // The frame's own ruler, else the master shape's, else the master text style's of its type;
  // a default ruler when none is found.
  TTextRuler GetRuler() const;
  // 1-based number of the paragraph holding the character at 0-based Position.
  size_t ParagraphIndexAt(size_t position) const { return ParagraphIndexOf(Text, position); }
  // The text styles the frame's paragraphs inherit from (the master's); null when none.
  const TTextStyles* Styles() const;
  // The stored paragraph whose format covers the character at 0-based Position (the last one
  // past the end; a plain paragraph when none is stored). One format may cover several breaks.
  const TParagraph& ParagraphFormatAt(size_t position) const;
  // The run holding the character at 0-based Position; past every run, the first run of the
  // paragraph format there.
  const TPortion& PortionAt(size_t position) const;

  // Draws the text into the shape's text rectangle (text_frame_draw.cpp): from the laid-out
  // lines run by run when Pictures hands in a text layout, placed from the corner of ShapeBox
  // (the shape's drawn box; Rect when null), else in a simple form (one font, the first
  // paragraph's bullet and alignment). With kMeasureOnly nothing is drawn and the text's extent
  // is merged into Rect. In a shadow pass the text takes PassColour (packed RGBA). Pictures
  // decodes bitmap picture bullets (without one only metafile bullets are drawn).
  void Draw(swf::DrawCanvas& canvas, swf::RectD& rect, uint32_t flags, uint32_t passColour = 0xFF808080,
            const TPictureSource* pictures = nullptr, const swf::RectD* shapeBox = nullptr) const;

private:
  // The format a paragraph of a centre type starts from when nothing of its own type gives one.
  const TParagraph* centredBase(uint32_t level, const TParagraph* found);

  TShape* shape_;
  // Centred copies of inherited formats (a deque keeps the paragraphs' Inherited pointers valid).
  std::deque<std::pair<uint32_t, TParagraph>> centredBases_;
};

} // namespace movelle::pptfile
