/*
 * Turns a shape's text into sprites of a movie and a TTextRange that records where each paragraph,
 * word and piece lies. ConvertText builds one TTextWalk, which reads paragraphs from the
 * automation text range, then either lines and runs or words and letters, and gives every piece
 * that is not skipped its own run sprite placed in its parent sprite relative to the parent's
 * origin. Paragraph, word and character records refer to each other by indices into range_'s
 * vectors, which keep growing during the walk. A cancelled walk stops early and keeps what it
 * built; assemble then sizes the range and, for several paragraphs, stacks their sprites in one
 * sprite.
 */
#include "engine/text_conversion.h"

#include "engine/text_bullet_text.h"
#include "engine/text_link_segments.h"
#include "engine/text_placement.h"
#include "engine/text_run_sprite.h"
#include "automation/automation_enums.h"
#include "automation/automation_shape.h"
#include "swf/movie/flash_movie.h"
#include "text/symbol_fonts.h"

#include <algorithm>
#include <cmath>

namespace movelle::engine {
namespace {

namespace automation = platform::automation;
using automation::TextUnit;

// A superscript or subscript run of size 20 is scaled to 13.6 before rounding.
constexpr double kSmallCapsScale = 0.68; // superscript and subscript runs
// A subscript piece 25 pixels high is placed 8 pixels lower.
constexpr double kSubscriptDrop = 0.32;  // of the piece's height
constexpr int kLargestFontSize = 4000;   // pixels, PowerPoint's largest font size

// The no-break space counts as blank as well as the usual white space and breaks.
bool isBlankChar(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == 0xA0; }
bool isBlank(std::u16string_view text) { return std::all_of(text.begin(), text.end(), isBlankChar); }
bool isBreak(char16_t c) { return c == u'\r' || c == u'\n' || c == u'\v'; }

// A piece's text without the line break at its start or end.
std::u16string withoutBreaks(std::u16string text) {
  while (!text.empty() && isBreak(text.back())) text.pop_back();
  // Any number of breaks at either end are removed: "\rHi\r\n" becomes "Hi".
  size_t from = 0;
  while (from < text.size() && isBreak(text[from])) ++from;
  return text.substr(from);
}

// The size of the first letter that has one, for a range of mixed sizes.
double firstLetterSize(const automation::TextRange& range) {
  // Characters are counted from 1; the result is 0 when no character has a positive size.
  const int letters = range.Count(TextUnit::Character);
  for (int k = 1; k <= letters; ++k) {
    const float size = range.Item(TextUnit::Character, k)->Font().Size;
    if (size > 0) return size;
  }
  return 0;
}

double fontSizeOf(const automation::TextRange& range, const automation::FontInfo& font) {
  // A range of mixed sizes reports no positive size, so the first sized letter stands for it.
  return font.Size > 0 ? font.Size : firstLetterSize(range);
}

} // namespace

TTextDecomposition DecompositionFor2000(bool animated, int textUnitEffect) {
  return animated && textUnitEffect != 0 ? TTextDecomposition::WordsAndLetters : TTextDecomposition::LinesAndRuns;
}

TTextDecomposition DecompositionFor2003(std::span<const TTextBuildInfo> effects) {
  // Without build effects the text is split by lines and runs.
  if (effects.empty()) return TTextDecomposition::LinesAndRuns;
  bool byParagraph = false;
  for (const TTextBuildInfo& effect : effects) {
    // Unreadable effects are ignored; any readable effect that builds below the first level or by
    // a text unit selects words and letters at once, and when all effects are unreadable the
    // result is words and letters too.
    if (!effect.Readable) continue;
    if (effect.BuildLevel != 1 || effect.TextUnit != 0) return TTextDecomposition::WordsAndLetters;
    byParagraph = true;
  }
  return byParagraph ? TTextDecomposition::LinesAndRuns : TTextDecomposition::WordsAndLetters;
}

// The walk over one shape's text; one object per call of ConvertText.
class TTextWalk {
public:
  TTextWalk(TConversionContext& context, TTextFonts& fonts, swf::TFlashMovie& movie, automation::TextFrame& frame,
            float shapeLeft, float shapeTop)
      : context_(context), fonts_(fonts), movie_(movie), ruler_(frame.Ruler()), marginLeft_(frame.MarginLeft()),
        shapeLeft_(shapeLeft), shapeTop_(shapeTop) {
    // Setting the movie first means even a range with no paragraphs names its movie.
    range_.Movie = &movie;
  }

  TTextRange Run(const automation::TextRange& text, TTextDecomposition decomposition) {
    const int count = text.Count(TextUnit::Paragraph);
    for (int i = 1; i <= count && !context_.Cancelled(); ++i) {
      const auto paragraph = text.Item(TextUnit::Paragraph, i);
      addParagraph(*paragraph, i, decomposition);
    }
    // Assembling also runs after cancellation, so a partial range still gets its size and sprite.
    assemble();
    return std::move(range_);
  }

private:
  // What every piece of the paragraph being converted shares.
  struct ParagraphState {
    const automation::TextRange* Range = nullptr;
    automation::ParagraphFormatInfo Format;
    int IndentLevel = 1;
    int Index = 0; // into range_.Paras
    bool BulletPending = true;
  };

  void addParagraph(const automation::TextRange& paragraph, int index, TTextDecomposition decomposition) {
    TTextPara para;
    para.Index = index;
    para.Text = paragraph.Text();
    para.Sprite = &movie_.AddSprite();
    const automation::BoundRect bounds = paragraph.Bounds();
    para.Left = bounds.Left;
    para.Top = bounds.Top;
    para.Width = bounds.Width;
    para.BulletLeft = bounds.Left;
    // The state's index is the position the paragraph takes once it is pushed below.
    ParagraphState state{&paragraph, paragraph.ParagraphFormat(), paragraph.IndentLevel(), int(range_.Paras.size()), true};
    const double size = fontSizeOf(paragraph, paragraph.Font());
    para.Height = bounds.Height;
    // Spacing values are in lines of the paragraph's font size: SpaceWithin 1.5 at size 20 adds 10
    // pixels, SpaceBefore counts only from the second paragraph, SpaceAfter always.
    if (state.Format.SpaceWithin > 1) para.Height += float((state.Format.SpaceWithin - 1) * size);
    if (index > 1) para.Height += float(state.Format.SpaceBefore * size);
    para.Height += float(state.Format.SpaceAfter * size);
    range_.Paras.push_back(std::move(para));

    if (decomposition == TTextDecomposition::LinesAndRuns) addLines(state);
    else addWords(state);
  }

  // Paragraphs are found by index because a reference into the growing vector would not stay
  // valid.
  TTextPara& paraOf(const ParagraphState& state) { return range_.Paras[size_t(state.Index)]; }

  // Lines and the runs on them. The 2002/2003 generation gives each line its own word record
  // and sprite; the 2000 generation puts the runs straight into the paragraph sprite.
  void addLines(ParagraphState& state) {
    const bool linesAsWords = context_.Generation == TGeneration::PowerPoint2003;
    const int lines = state.Range->Count(TextUnit::Line);
    // In the 2000 generation the depth runs on across all lines of the paragraph sprite; in the
    // 2003 generation it restarts for each line's own sprite.
    uint16_t depth = 0;
    for (int j = 1; j <= lines && !context_.Cancelled(); ++j) {
      const auto line = state.Range->Item(TextUnit::Line, j);
      if (skipped(*line, line->Text())) continue;
      swf::TFlashSprite* parent = paraOf(state).Sprite;
      // Runs are placed relative to the paragraph's top-left, or to the line's bounds when the
      // line has its own sprite.
      automation::BoundRect origin{paraOf(state).Left, paraOf(state).Top, 0, 0};
      int wordIndex = -1;
      if (linesAsWords) {
        wordIndex = addWord(state, *line, uint16_t(paraOf(state).Words.size() + 1));
        parent = range_.Words[size_t(wordIndex)].Sprite;
        origin = line->Bounds();
        depth = 0;
      }
      const int runs = line->Count(TextUnit::Run);
      for (int k = 1; k <= runs && !context_.Cancelled(); ++k) {
        const auto run = line->Item(TextUnit::Run, k);
        const auto parts = SplitAtLinkChanges(*run, context_.SlideIndex, context_.SlideCount);
        // When the split gives no parts, the run is added whole.
        if (parts.empty()) addIfShown(state, *run, *parent, origin, depth, wordIndex);
        for (const auto& part : parts) addIfShown(state, *part, *parent, origin, depth, wordIndex);
      }
    }
  }

  // A piece that is not skipped, at the next depth.
  void addIfShown(ParagraphState& state, const automation::TextRange& piece, swf::TFlashSprite& parent,
                  const automation::BoundRect& origin, uint16_t& depth, int wordIndex) {
    const std::u16string text = withoutBreaks(piece.Text());
    // Depth advances only for pieces actually added, so pieces in one parent take consecutive
    // depths.
    if (!skipped(piece, text)) addPiece(state, piece, text, parent, origin, ++depth, wordIndex);
  }

  // Words, each a sprite of its letters.
  void addWords(ParagraphState& state) {
    const int words = state.Range->Count(TextUnit::Word);
    for (int j = 1; j <= words && !context_.Cancelled(); ++j) {
      const auto word = state.Range->Item(TextUnit::Word, j);
      if (skipped(*word, word->Text())) continue;
      // The word's depth is its position in the paragraph even when earlier words were skipped,
      // and letters likewise take their position, so depths may have gaps.
      const int wordIndex = addWord(state, *word, uint16_t(j));
      const automation::BoundRect origin = word->Bounds();
      const int letters = word->Count(TextUnit::Character);
      for (int k = 1; k <= letters && !context_.Cancelled(); ++k) {
        const auto letter = word->Item(TextUnit::Character, k);
        const std::u16string text = withoutBreaks(letter->Text());
        if (skipped(*letter, text)) continue;
        addPiece(state, *letter, text, *range_.Words[size_t(wordIndex)].Sprite, origin, uint16_t(k), wordIndex);
      }
    }
  }

  // A word (or line) record with its sprite placed in the paragraph sprite at `depth`.
  int addWord(ParagraphState& state, const automation::TextRange& unit, uint16_t depth) {
    TTextPara& para = paraOf(state);
    TTextWord word;
    const automation::BoundRect bounds = unit.Bounds();
    word.Left = bounds.Left;
    word.Top = bounds.Top;
    word.Width = bounds.Width;
    word.Height = bounds.Height;
    word.Index = int(para.Words.size()) + 1;
    word.Text = withoutBreaks(unit.Text());
    word.Paragraph = state.Index;
    word.Sprite = &movie_.AddSprite();
    // The word sprite is placed relative to the paragraph's top-left corner.
    PlaceAtPixels(para.Sprite->PlaceObject(word.Sprite, depth), word.Left - para.Left, word.Top - para.Top, movie_.UnitFactor());
    range_.Words.push_back(word);
    // The paragraph keeps indices into range_.Words, not copies.
    para.Words.push_back(int(range_.Words.size()) - 1);
    return int(range_.Words.size()) - 1;
  }

  // A blank piece is skipped unless it is underlined or a link.
  bool skipped(const automation::TextRange& piece, std::u16string_view text) const {
    // Non-blank text is always kept; a blank piece stays when it is underlined or carries a link.
    if (!isBlank(text)) return false;
    if (piece.Font().Underline) return false;
    return !linkOf(piece).IsLink();
  }

  TLinkTarget linkOf(const automation::TextRange& piece) const {
    return LinkTargetOf(piece.ActionSettings().Click, context_.SlideIndex, context_.SlideCount);
  }

  TRunFont runFont(const automation::TextRange& piece) {
    const automation::FontInfo info = piece.Font();
    TRunFont font;
    int size = RoundEven(fontSizeOf(piece, info));
    if (info.Superscript || info.Subscript) size = RoundEven(size * kSmallCapsScale);
    // After rounding and scaling the size is clamped to 1 through 4000 pixels.
    font.Size = std::clamp(size, 1, kLargestFontSize);
    // Symbol fonts are on no player: their characters are written as the characters they show
    // (symbolText), in a font that has them.
    font.Name = writtenName(text::drawingFontOf(info.Name));
    font.Bold = info.Bold;
    font.Italic = info.Italic;
    font.Underline = info.Underline;
    // Only the low 24 bits of the colour are kept.
    font.Color = info.ColorRgb & 0xFFFFFFu;
    return font;
  }

  std::u16string writtenName(const std::u16string& name) {
    // The 2003 generation asks the shared font table for the written name; the others keep the
    // name and use Arial for an empty one.
    if (context_.Generation == TGeneration::PowerPoint2003) return fonts_.WrittenName(name);
    return name.empty() ? std::u16string(u"Arial") : name;
  }

  // The bullet of a paragraph: a bullet character or the paragraph's number, in the bullet's
  // font, size and colour; nothing for a blank paragraph or one without bullet.
  std::optional<TBulletRequest> bulletOf(const ParagraphState& state, const TRunFont& textFont) {
    const automation::BulletInfo& bullet = state.Format.Bullet;
    // Only unnumbered and numbered bullet types give a bullet; every other type gives none.
    if (bullet.Type != automation::bullet_type::kUnnumbered && bullet.Type != automation::bullet_type::kNumbered)
      return std::nullopt;
    // A paragraph whose text is empty or blank gets no bullet.
    if (isBlank(paraOf(state).Text)) return std::nullopt;
    TBulletRequest request;
    request.BaselineAlignment = state.Format.BaselineAlignment;
    request.Font.Color = bullet.ColorRgb & 0xFFFFFFu;
    // A text size of 20 with relative size 0.75 gives a bullet size of 15, clamped like the text
    // size.
    request.Font.Size = std::clamp(RoundEven(textFont.Size * double(bullet.RelativeSize)), 1, kLargestFontSize);
    if (bullet.Type == automation::bullet_type::kUnnumbered) {
      // Without a bullet font name the text's font name is used, both for the drawing font and for
      // the symbol conversion.
      const std::u16string& fontName = bullet.FontName.empty() ? textFont.Name : bullet.FontName;
      request.Font.Name = text::drawingFontOf(fontName);
      // A bullet character of 0 is drawn as U+2022.
      const char16_t character = bullet.Character ? bullet.Character : u'\u2022';
      request.Text = text::symbolFontText(fontName, std::u16string(1, character));
    } else {
      request.Font.Name = textFont.Name;
      // A numbered bullet uses the text's font; a style NumberText does not write gives empty text
      // and so no bullet.
      request.Text = NumberText(context_.Generation, bullet.Style, bullet.Number);
    }
    if (request.Text.empty()) return std::nullopt;
    return request;
  }

  void addPiece(ParagraphState& state, const automation::TextRange& piece, const std::u16string& text,
                swf::TFlashSprite& parent, const automation::BoundRect& origin, uint16_t depth, int wordIndex) {
    const automation::BoundRect bounds = piece.Bounds();
    TRunSpriteRequest request;
    // The symbol conversion uses the piece's own font name, while runFont names the drawing font
    // the converted characters are written in.
    request.Text = text::symbolFontText(piece.Font().Name, text);
    request.Font = runFont(piece);
    request.Width = bounds.Width;
    request.Height = bounds.Height;
    request.TabSpacing = ruler_.DefaultTabSpacing;
    request.Link = linkOf(piece);
    request.LinkColor = context_.LinkColor & 0xFFFFFFu;

    TTextChar record;
    record.Left = bounds.Left;
    record.Top = bounds.Top;
    record.Width = bounds.Width;
    record.Height = bounds.Height;
    if (piece.Font().Subscript) record.Top += float(kSubscriptDrop * bounds.Height);

    // The bullet is tried only once per paragraph, at its first added piece, even when that try
    // gives no bullet.
    if (state.BulletPending) {
      state.BulletPending = false;
      if (auto bullet = bulletOf(state, request.Font)) {
        // The run sprite starts at the bullet's margin; the text keeps its place inside it.
        const size_t level = size_t(std::clamp(state.IndentLevel, 1, 5) - 1);
        // The indent level is clamped to 1 through 5; a level missing from the ruler uses default
        // margins.
        const automation::RulerLevelInfo margins =
            level < ruler_.Levels.size() ? ruler_.Levels[level] : automation::RulerLevelInfo{};
        // With shape left 100, margin 7, first margin 0 and left margin 20, start is 107; text at
        // 127 gives a shift of 20 and a bullet indent of 0.
        const double start = shapeLeft_ + marginLeft_ + std::min(margins.FirstMargin, margins.LeftMargin);
        const double shift = std::abs(bounds.Left - start);
        bullet->Indent = shift - std::abs(margins.LeftMargin - margins.FirstMargin);
        request.TextOffset = shift;
        record.Left = float(start);
        record.Width = float(bounds.Width + shift);
        // The paragraph's bullet position is the start plus what BulletLeft reports for this
        // bullet.
        paraOf(state).BulletLeft = float(start + BulletLeft(fonts_, *bullet));
        request.Bullet = std::move(bullet);
      }
    }

    swf::TFlashSprite& sprite = BuildRunSprite(movie_, fonts_, request, context_.Log);
    // The piece is placed relative to its parent's origin, a paragraph, line or word.
    PlaceAtPixels(parent.PlaceObject(&sprite, depth), record.Left - origin.Left, record.Top - origin.Top, movie_.UnitFactor());

    record.Visual = &sprite;
    // Character indices start at 1, while the paragraph's Chars list holds the 0-based position in
    // range_.Chars.
    record.Index = int(range_.Chars.size()) + 1;
    // ShapeLeft and ShapeTop are measured from the shape's top-left corner.
    record.ShapeLeft = record.Left - shapeLeft_;
    record.ShapeTop = record.Top - shapeTop_;
    record.Text = text;
    record.Paragraph = state.Index;
    record.Word = wordIndex;
    range_.Chars.push_back(record);
    paraOf(state).Chars.push_back(record.Index - 1);
  }

  void assemble() {
    // A range without paragraphs keeps its initial position and size.
    if (range_.Paras.empty()) return;
    const TTextPara& first = range_.Paras.front();
    range_.Left = first.Left;
    range_.Top = first.Top;
    range_.BulletLeft = first.BulletLeft;
    // A single paragraph takes its size from that paragraph and no combining sprite is added.
    if (range_.Paras.size() == 1) {
      range_.Width = first.Width;
      range_.Height = first.Height;
      return;
    }
    range_.Sprite = &movie_.AddSprite();
    uint16_t depth = 0;
    // Paragraph sprites go in at depths 1, 2, and so on, offset from the first paragraph; the
    // width is the widest paragraph and the height the sum of all paragraph heights.
    for (const TTextPara& para : range_.Paras) {
      PlaceAtPixels(range_.Sprite->PlaceObject(para.Sprite, ++depth), para.Left - first.Left, para.Top - first.Top,
              movie_.UnitFactor());
      range_.Width = std::max(range_.Width, para.Width);
      range_.Height += para.Height;
    }
  }

  TConversionContext& context_;
  TTextFonts& fonts_;
  swf::TFlashMovie& movie_;
  automation::RulerInfo ruler_;
  float marginLeft_;
  float shapeLeft_, shapeTop_;
  TTextRange range_;
};

TTextConverter::TTextConverter(TConversionContext& context, TTextFontOptions options)
    : context_(context), fonts_(options) {}

TTextRange TTextConverter::ConvertText(automation::Shape& shape, swf::TFlashMovie& movie, float shapeLeft,
                                       float shapeTop, TTextDecomposition decomposition) {
  // A shape without text frame gives an empty range that still names the movie.
  if (!shape.HasTextFrame()) return TTextRange{{}, {}, {}, nullptr, 0, 0, 0, 0, 0, &movie};
  return ConvertText(shape.TextFrame(), movie, shapeLeft, shapeTop, decomposition);
}

TTextRange TTextConverter::ConvertText(automation::TextFrame& frame, swf::TFlashMovie& movie, float shapeLeft,
                                       float shapeTop, TTextDecomposition decomposition) {
  if (!frame.HasText()) return TTextRange{{}, {}, {}, nullptr, 0, 0, 0, 0, 0, &movie};
  const auto text = frame.TextRange();
  // Each call makes a fresh walk, so nothing carries over between shapes except the shared font
  // table.
  return TTextWalk(context_, fonts_, movie, frame, shapeLeft, shapeTop).Run(*text, decomposition);
}

swf::TFlashSprite& CombineBodyAndText(swf::TFlashMovie& movie, swf::TFlashVisualObject* body, const TTextRange& text,
                                      float shapeLeft, float shapeTop) {
  auto& sprite = movie.AddSprite();
  // The body goes at depth 1 and the text's visual, when it has one, at depth 2, offset by the
  // text's position within the shape.
  if (body) sprite.PlaceObject(body, 1);
  if (swf::TFlashSprite* visual = text.Visual())
    PlaceAtPixels(sprite.PlaceObject(visual, 2), text.Left - shapeLeft, text.Top - shapeTop, movie.UnitFactor());
  return sprite;
}

} // namespace movelle::engine
