/*
 * Draws a text frame. When the picture source supplies a layout for the frame, drawing or
 * measuring is handed to the laid-out painter. Otherwise the whole text is drawn in one font and
 * one colour, taken from the first paragraph's first run, using the first paragraph's bullet and
 * alignment. This simple path draws or measures the bullet, takes the rounded margins off the
 * rectangle and breaks the text into lines. It then either merges the extent into the rectangle or
 * places the lines by anchor and alignment.
 */
#include "pptfile/text_frame.h"

#include "pptfile/picture_draw.h"
#include "pptfile/picture_source.h"
#include "pptfile/presentation.h"
#include "pptfile/shape.h"
#include "pptfile/slide.h"
#include "pptfile/text_laid_out_draw.h"
#include "pptfile/text_line_breaking.h"
#include "pptfile/text_styles.h"
#include "swf/canvas/draw_canvas.h"
#include "text/utf.h"

#include <algorithm>
#include <cmath>

namespace movelle::pptfile {

namespace {

constexpr double kLineHeightFactor = 1.2; // a line's cell height for its em height
constexpr const char* kFrameFallbackFont = "Arial";
// Point size used when no run is found to take a format from.
constexpr uint16_t kFallbackSize = 12;

enum class Vertical { Top, Middle, Bottom };

struct Placement {
  Vertical vertical = Vertical::Top;
  bool centred = false;
};

// Maps the anchor to a vertical position and to horizontal centring. Values 7 to 9 repeat the
// placements of 2, 3 and 5, and any other value, 0 and 6 included, gives top and not centred.
Placement placementOf(uint32_t anchor) {
  switch (anchor) {
  case 1: return {Vertical::Middle, false};
  case 2: return {Vertical::Bottom, false};
  case 3: return {Vertical::Top, true};
  case 4: return {Vertical::Middle, true};
  case 5: return {Vertical::Bottom, true};
  case 7: return {Vertical::Bottom, false};
  case 8: return {Vertical::Top, true};
  case 9: return {Vertical::Bottom, true};
  default: return {Vertical::Top, false};
  }
}

// The run whose format the whole text is drawn in.
const TPortion* drawingRun(const TTextFrame& frame) {
  if (!frame.Paragraphs.empty()) return &frame.Paragraphs.front().FirstPortion();
  if (const TTextStyles* styles = frame.Styles()) return &styles->DefaultParagraph().FirstPortion();
  return nullptr;
}

// The face is chosen for the first character that is not a space or a curly double quote, or for
// 'A' when there is none; for the text “Hi” it is chosen for 'H'.
swf::Font fontOf(const TTextFrame& frame, const TPortion* run) {
  swf::Font font;
  font.faceName = kFrameFallbackFont;
  // Height holds the negated point size, and Draw negates it back to get fontSize.
  font.height = -double(kFallbackSize);
  if (!run) return font;
  char16_t first = u'A';
  for (char16_t c : frame.Text)
    if (c != u' ' && c != u'\u201C' && c != u'\u201D') {
      first = c;
      break;
    }
  const std::u16string& name = run->FontFor(first);
  if (!name.empty()) font.faceName = text::utf16ToUtf8(name);
  font.height = -double(run->FontSize);
  font.weight = run->Bold ? 700 : 400;
  font.italic = run->Italic;
  font.underline = run->Underline;
  font.strikeOut = run->StrikeOut;
  return font;
}

// A numbered bullet shows only its start number as digits, so start 3 gives "3"; picture bullets
// and other kinds give no text.
std::u16string bulletText(const TParagraph& paragraph) {
  switch (paragraph.BulletKind) {
  case TBulletKind::Character: return std::u16string(1, static_cast<char16_t>(paragraph.BulletChar));
  case TBulletKind::Numbered: {
    const std::string number = std::to_string(paragraph.BulletStartNumber);
    return std::u16string(number.begin(), number.end());
  }
  default: return {};
  }
}

// A bullet's size: a percentage of the text size, or (negative) points.
double bulletSize(const TParagraph& paragraph, double fontSize) {
  // BulletSize 75 with 20-point text gives 15 points; BulletSize -18 gives 18 points.
  return paragraph.BulletSize < 0 ? -double(paragraph.BulletSize) : fontSize * paragraph.BulletSize / 100.0;
}

// The picture bullet drawn as a square of the bullet size at the rectangle's top-left; its
// width, or 0 when the document has no such picture.
double drawPictureBullet(swf::DrawCanvas& canvas, const TTextFrame& frame, const swf::RectD& rect, double fontSize,
                         bool measureOnly, const TPictureSource* pictures) {
  const TParagraph& paragraph = frame.Paragraphs.front();
  const TPictureAtom* picture =
      frame.Shape().Slide().Presentation().BulletPictures().Find(paragraph.BulletPictureIndex);
  if (!picture) return 0;
  // The side is clamped to the rectangle's height; a zero-height rectangle gives side 0, and then
  // the bullet is skipped.
  const double side = std::clamp(bulletSize(paragraph, fontSize), 0.0, std::max(0.0, rect.height()));
  if (side <= 0) return 0;
  // The width is returned even when nothing is drawn, so the text still moves right of the bullet
  // when measuring and in shadow or mask passes.
  if (!measureOnly) StretchPicture(canvas, *picture, {rect.left, rect.top, rect.left + side, rect.top + side}, pictures);
  return side;
}

} // namespace

void TTextFrame::Draw(swf::DrawCanvas& canvas, swf::RectD& rect, uint32_t flags, uint32_t passColour,
                      const TPictureSource* pictures, const swf::RectD* shapeBox) const {
  const bool measureOnly = (flags & text_draw::kMeasureOnly) != 0;
  // The laid-out path needs a picture source, a layout source and a layout for this frame; without
  // any of them the simple drawing below is used.
  if (const TTextLayoutSource* layouts = pictures ? pictures->TextLayouts() : nullptr)
    if (const auto laidOut = layouts->Layout(*this)) {
      const swf::PointD origin = shapeBox ? swf::PointD{shapeBox->left, shapeBox->top} : swf::PointD{rect.left, rect.top};
      if (measureOnly) MergeLaidOutExtent(*laidOut, origin, rect);
      else DrawLaidOutText(canvas, laidOut->ShownFrame ? *laidOut->ShownFrame : *this, *laidOut, origin, flags,
                           passColour, pictures);
      return;
    }
  const TPortion* run = drawingRun(*this);
  const swf::Font font = fontOf(*this, run);
  const double fontSize = -font.height;
  swf::TextStyle style;
  // Mask mode wins over the shadow pass, and both win over the run's colour, whose alpha is forced
  // opaque; black is used when there is no run.
  style.colour = (flags & text_draw::kMaskMode)     ? swf::makeRgba(255, 255, 255)
                 : (flags & text_draw::kShadowPass) ? passColour
                 : run                              ? (run->Color & 0xFFFFFFu) | 0xFF000000u
                                                    : swf::makeRgba(0, 0, 0);
  const auto measure = [&](const std::u16string& text) { return canvas.measureText(text, font); };

  // The first paragraph's bullet stands at the shape's top-left; the text moves right of it.
  swf::RectD textRect = rect;
  if (!Paragraphs.empty() && Paragraphs.front().HasBullet && Paragraphs.front().BulletKind == TBulletKind::Picture) {
    const bool shadowOrMask = (flags & (text_draw::kShadowPass | text_draw::kMaskMode)) != 0;
    textRect.left += drawPictureBullet(canvas, *this, rect, fontSize, measureOnly || shadowOrMask, pictures);
  } else if (!Paragraphs.empty() && Paragraphs.front().HasBullet) {
    const std::u16string bullet = bulletText(Paragraphs.front());
    if (!bullet.empty()) {
      // The bullet goes at the rectangle's top-left before the margins are taken off, and the text
      // moves right by the width of the bullet plus a space.
      if (!measureOnly) canvas.drawText({rect.left, rect.top}, bullet, font, style);
      textRect.left += measure(bullet + u" ");
    }
  }
  // Margins are rounded to whole points before use.
  textRect.top += std::nearbyint(TopMargin);
  textRect.bottom -= std::nearbyint(BottomMargin);
  const double left = textRect.left + std::nearbyint(LeftMargin);
  const double right = textRect.right - std::nearbyint(RightMargin);
  const double width = std::max(0.0, right - left);
  // 12-point text gives 14.4-point lines.
  const double lineHeight = fontSize * kLineHeightFactor;

  const bool hasBreaks = Text.find_first_of(u"\r\n") != std::u16string::npos;
  // Text with explicit breaks is always broken into lines, even when word wrap is off.
  const bool wordBreak = WordWrap || hasBreaks;
  std::vector<std::u16string> lines = BreakTextLines(Text, width, wordBreak, measure);
  double measuredWidth = 0;
  for (const auto& line : lines) measuredWidth = std::max(measuredWidth, measure(line));
  const double measuredHeight = lineHeight * double(lines.size());

  if (measureOnly) {
    rect.left = std::min(rect.left, left);
    rect.top = std::min(rect.top, textRect.top);
    rect.right = std::max(rect.right, left + measuredWidth);
    rect.bottom = std::max(rect.bottom, textRect.top + measuredHeight);
    return;
  }

  const Placement placement = placementOf(AnchorText);
  const uint8_t alignment = Paragraphs.empty() ? 1 : Paragraphs.front().Alignment;
  double top = textRect.top;
  // Less than two font sizes tall means one line; it is broken again without word breaking and
  // placed by the anchor. For example, 12-point text anchored middle in a 100-high text rectangle
  // gets top = textRect.top + (100 - 14.4) / 2.
  if (measuredHeight < 2 * fontSize && measuredWidth <= width) {
    // A single line, placed vertically by the anchor.
    lines = BreakTextLines(Text, width, false, measure);
    if (placement.vertical == Vertical::Middle) top = textRect.top + (textRect.height() - lineHeight) / 2;
    if (placement.vertical == Vertical::Bottom) top = textRect.bottom - lineHeight;
  } else if (placement.vertical == Vertical::Middle) {
    // Several lines are centred in the whole rectangle, with the margins still in it, and the
    // offset is truncated; several lines anchored at the bottom stay at the top.
    top = rect.top + std::trunc((rect.height() - measuredHeight) / 2);
  }
  for (const auto& line : lines) {
    const double lineWidth = measure(line);
    double x = left;
    // A centred anchor or alignment 2 centres each line in the width, alignment 3 sets it flush
    // right, and anything else sets it flush left.
    if (placement.centred || alignment == 2)
      x = left + (width - lineWidth) / 2;
    else if (alignment == 3)
      x = right - lineWidth;
    canvas.drawText({x, top}, line, font, style);
    top += lineHeight;
  }
}

} // namespace movelle::pptfile
