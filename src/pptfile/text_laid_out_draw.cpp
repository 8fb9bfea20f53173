/*
 * Draws text from a computed layout. DrawLaidOutText takes the layout's lines in order, skips any
 * line whose range falls outside the frame's text, and has one LaidOutPainter draw the bullet of
 * each line that starts a paragraph, then the line's pieces. The painter's bullet counter must see
 * paragraph starts in order so numbered bullets count correctly. Each stretch of characters is
 * drawn at the laid-out edge positions, with scripts resized and shifted and links underlined in
 * the scheme's hyperlink colour. MergeLaidOutExtent grows a rectangle over every line, bullets
 * included.
 */
#include "pptfile/text_laid_out_draw.h"

#include "pptfile/picture_draw.h"
#include "pptfile/office_color.h"
#include "pptfile/presentation.h"
#include "pptfile/shape.h"
#include "pptfile/shape_interactions.h"
#include "pptfile/slide.h"
#include "pptfile/text_bullet_number.h"
#include "pptfile/text_frame.h"
#include "text/symbol_fonts.h"
#include "text/utf.h"

#include <algorithm>

namespace movelle::pptfile {

namespace {

constexpr double kScriptSize = 0.68;        // superscript and subscript text, of the run's size
constexpr double kPictureBulletRise = 0.85; // a picture bullet's top above the baseline, of its side
constexpr const char* kFallbackFont = "Arial";
constexpr uint8_t kHyperlinkSchemeColour = 6; // "accent and hyperlink"

// Tabs and breaks end a drawn stretch and are never drawn themselves.
bool breaksSegment(char16_t c) { return c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v'; }

class LaidOutPainter {
public:
  LaidOutPainter(swf::DrawCanvas& canvas, const TTextFrame& frame, swf::PointD origin, double fontScale, uint32_t flags,
                 uint32_t passColour, const TPictureSource* pictures)
      : canvas_(canvas), frame_(frame), origin_(origin), fontScale_(fontScale > 0 && fontScale <= 1 ? fontScale : 1.0),
        flags_(flags), passColour_(passColour), pictures_(pictures) {}

  void line(const TLaidOutLine& line) {
    // A line of Length characters has Length + 1 edges, one per character boundary: 5 characters
    // need 6 edges. Any other count skips the whole line.
    if (line.Edges.size() != line.Length + 1) return; // not from a layout of this text
    for (const TLaidOutPiece& piece : line.Pieces) this->piece(line, piece);
  }

  // The bullet of a paragraph's first line; every paragraph start is counted for numbering.
  void bullet(const TLaidOutLine& line) {
    const TParagraph& paragraph = frame_.ParagraphFormatAt(line.Start);
    const bool bulleted = paragraph.HasBullet && paragraph.BulletKind != TBulletKind::None;
    const bool numbered = bulleted && paragraph.BulletKind == TBulletKind::Numbered;
    // The counter advances at every paragraph start, bulleted or not, before the early returns, so
    // numbering stays in step even where no bullet is drawn.
    const uint32_t number =
        counter_.Next(paragraph.IndentLevel, numbered, paragraph.NumberScheme, paragraph.BulletStartNumber);
    // An empty paragraph shows no bullet.
    if (!bulleted || !line.HasBullet || emptyParagraphAt(line.Start)) return;
    const TPortion& run = frame_.PortionAt(line.Start);
    const double size =
        fontScale_ * (paragraph.BulletSize < 0 ? -double(paragraph.BulletSize) : run.FontSize * paragraph.BulletSize / 100.0);
    // Written as !(size > 0) so that NaN is rejected as well as zero and negative sizes.
    if (!(size > 0)) return;
    const swf::PointD at{origin_.x + line.BulletLeft, origin_.y + line.Baseline};
    if (paragraph.BulletKind == TBulletKind::Picture) {
      pictureBullet(paragraph, at, size);
      return;
    }
    std::u16string text;
    std::u16string fontName = run.LatinFont;
    if (numbered) {
      text = BulletNumberText(paragraph.NumberScheme, number);
    } else {
      text.assign(1, static_cast<char16_t>(paragraph.BulletChar));
      // A character bullet uses its own font when it has one, else the run's font for that
      // character, and symbol fonts are mapped to their shown characters.
      fontName = paragraph.BulletHasFont ? paragraph.BulletFont : run.FontFor(text.front());
      text = text::symbolFontText(fontName, text);
    }
    swf::Font font = fontOf(run, text::drawingFontOf(fontName), size);
    font.underline = font.strikeOut = false;
    // Character bullets are drawn regular and upright, while numbers keep the run's bold and
    // italic; no bullet is underlined or struck out.
    if (!numbered) font.weight = 400, font.italic = false;
    const uint32_t colour = paragraph.BulletHasColor ? paragraph.BulletColor : run.Color;
    canvas_.drawText(at, text, font, styleOf(colour));
  }

private:
  // The mouse-click jump or hyperlink over the character, which PowerPoint shows as a link.
  const TTextLink* shownLinkAt(size_t position) const {
    for (const TTextLink& link : frame_.Links)
      if (link.Trigger == 0 && (link.Action == interactive_action::Jump || link.Action == interactive_action::Hyperlink) && position >= link.Begin &&
          position < link.End)
        return &link;
    return nullptr;
  }

  bool emptyParagraphAt(size_t start) const {
    // A paragraph is empty when its start is at or past the text's end, or is its own carriage
    // return.
    return start >= frame_.Text.size() || frame_.Text[start] == u'\r';
  }

  void piece(const TLaidOutLine& line, const TLaidOutPiece& piece) {
    // The piece is clipped to the line; a piece starting before the line, or empty after clipping,
    // is skipped.
    const size_t end = std::min(piece.Start + piece.Length, line.Start + line.Length);
    if (piece.Start < line.Start || piece.Start >= end) return;
    const TPortion& run = frame_.PortionAt(piece.Start);
    const bool script = run.Offset != 0;
    const double runSize = fontScale_ * run.FontSize;
    // A run with a non-zero Offset is a superscript or subscript: a 20-point run draws at 13.6
    // points, and the baseline moves by Offset times the run size.
    const double size = script ? runSize * kScriptSize : runSize;
    const std::u16string& fontName = run.FontFor(frame_.Text[piece.Start]);
    // A symbol font's characters are drawn as the characters they show, in the stand-in font.
    const bool symbols = text::isSymbolFont(fontName);
    const swf::Font font = fontOf(run, text::drawingFontOf(fontName), size, symbols ? std::string() : piece.Face);
    const double baseline = origin_.y + line.Baseline - double(run.Offset) * runSize;
    // Each stretch between tabs, breaks and link ends is drawn with the laid-out advance of every
    // character; linked text shows in the scheme's hyperlink colour, underlined.
    for (size_t i = piece.Start; i < end;) {
      if (breaksSegment(frame_.Text[i])) {
        ++i;
        continue;
      }
      const TTextLink* link = shownLinkAt(i);
      size_t j = i;
      while (j < end && !breaksSegment(frame_.Text[j]) && shownLinkAt(j) == link) ++j;
      const uint32_t linkColour = link ? frame_.Shape().Slide().SchemeColor(kHyperlinkSchemeColour) : kUnresolvedColor;
      swf::Font segmentFont = font;
      if (link) segmentFont.underline = true;
      swf::TextStyle style = styleOf(linkColour != kUnresolvedColor ? linkColour : run.Color);
      style.vertical = swf::VerticalAlign::Baseline;
      // Advances are the differences between neighbouring edges: edges 10, 16 and 22 give advances
      // 6 and 6.
      for (size_t k = i; k < j; ++k) style.advances.push_back(line.Edges[k + 1 - line.Start] - line.Edges[k - line.Start]);
      const std::u16string text = frame_.Text.substr(i, j - i);
      canvas_.drawText({origin_.x + line.Edges[i - line.Start], baseline}, symbols ? text::symbolFontText(fontName, text) : text,
                       segmentFont, style);
      i = j;
    }
  }

  void pictureBullet(const TParagraph& paragraph, swf::PointD at, double side) {
    // Picture bullets are not drawn in shadow or mask passes.
    if (flags_ & (text_draw::kShadowPass | text_draw::kMaskMode)) return;
    const TPictureAtom* picture =
        frame_.Shape().Slide().Presentation().BulletPictures().Find(paragraph.BulletPictureIndex);
    if (!picture) return;
    // The square rises 85% of its side above the baseline, so a 20-point bullet's top sits 17
    // points above it.
    const double top = at.y - side * kPictureBulletRise;
    StretchPicture(canvas_, *picture, {at.x, top, at.x + side, top + side}, pictures_);
  }

  static swf::Font fontOf(const TPortion& run, const std::u16string& name, double size, const std::string& face = {}) {
    swf::Font font;
    // A face from the layout wins, then the named font, then Arial.
    font.faceName = !face.empty() ? face : !name.empty() ? text::utf16ToUtf8(name) : kFallbackFont;
    font.height = -size;
    font.weight = run.Bold ? 700 : 400;
    font.italic = run.Italic;
    font.underline = run.Underline;
    font.strikeOut = run.StrikeOut;
    return font;
  }

  // Same colour order as the simple drawing: white in mask mode, the pass colour in a shadow pass,
  // else the colour with alpha forced opaque.
  swf::TextStyle styleOf(uint32_t rgb) const {
    swf::TextStyle style;
    style.vertical = swf::VerticalAlign::Baseline;
    style.colour = (flags_ & text_draw::kMaskMode)     ? swf::makeRgba(255, 255, 255)
                   : (flags_ & text_draw::kShadowPass) ? passColour_
                                                       : (rgb & 0xFFFFFFu) | 0xFF000000u;
    return style;
  }

  swf::DrawCanvas& canvas_;
  const TTextFrame& frame_;
  swf::PointD origin_;
  double fontScale_;
  uint32_t flags_;
  uint32_t passColour_;
  const TPictureSource* pictures_;
  // Numbering state shared by every bullet call, so one painter must serve all of a text's lines
  // in order.
  TBulletCounter counter_;
};

bool startsParagraph(const std::u16string& text, size_t position) {
  // Position 0, or a position just after a carriage return, starts a paragraph; a line feed does
  // not.
  return position == 0 || (position <= text.size() && text[position - 1] == u'\r');
}

} // namespace

void DrawLaidOutText(swf::DrawCanvas& canvas, const TTextFrame& frame, const TLaidOutText& text, swf::PointD origin,
                     uint32_t flags, uint32_t passColour, const TPictureSource* pictures) {
  LaidOutPainter painter(canvas, frame, origin, text.FontScale, flags, passColour, pictures);
  for (const TLaidOutLine& line : text.Lines) {
    // Comparing Length with the text left after Start keeps Start + Length from overflowing.
    if (line.Start > frame.Text.size() || line.Length > frame.Text.size() - line.Start) continue;
    if (startsParagraph(frame.Text, line.Start)) painter.bullet(line);
    painter.line(line);
  }
}

void MergeLaidOutExtent(const TLaidOutText& text, swf::PointD origin, swf::RectD& rect) {
  for (const TLaidOutLine& line : text.Lines) {
    // A bulleted line's left edge is the smaller of its text left and its bullet left.
    const double left = origin.x + (line.HasBullet ? std::min(line.Left, line.BulletLeft) : line.Left);
    rect.left = std::min(rect.left, left);
    rect.top = std::min(rect.top, origin.y + line.Top);
    rect.right = std::max(rect.right, origin.x + line.Left + line.Width);
    rect.bottom = std::max(rect.bottom, origin.y + line.Top + line.Height);
  }
}

} // namespace movelle::pptfile
