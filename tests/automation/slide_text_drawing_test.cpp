// Slides drawn with their text laid out the way the movies lay it out: each run shows in its own
// colour inside its laid-out piece, deeper levels start further right, tab columns stand apart,
// the ink of the text lies on the laid-out lines, and a master's texts and header and footer
// items read the slide's values. The text's ink is what differs from the same slide drawn with
// no text.
#include "platform/shape_bitmap.h"
#include "automation/slide_drawing_source.h"

#include "pptfile/master.h"
#include "pptfile/presentation.h"
#include "pptfile/shape.h"
#include "pptfile/shape_interactions.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"
#include "pptfile/text_frame.h"
#include "pptfile/text_links.h"

#include "../platform/gui_application.h"

#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace movelle::platform {
namespace {

const std::string kCorpus = "../shared/corpus/ppt/";
constexpr double kScale = 2;       // pixels per point
constexpr double kSlackPoints = 3; // glyph overhangs and anti-aliasing around a line's box

// Decodes pictures as the real source does and lays every frame out as empty: the slide without text.
class WithoutText : public pptfile::TPictureSource, public pptfile::TTextLayoutSource {
public:
  explicit WithoutText(const SlideDrawingSource& inner) : inner_(inner) {}
  std::shared_ptr<const swf::Image> Decode(const pptfile::TPictureAtom& picture) const override {
    return inner_.Decode(picture);
  }
  const pptfile::TTextLayoutSource* TextLayouts() const override { return this; }
  std::shared_ptr<const pptfile::TLaidOutText> Layout(const pptfile::TTextFrame&) const override { return empty_; }

private:
  const SlideDrawingSource& inner_;
  std::shared_ptr<const pptfile::TLaidOutText> empty_ = std::make_shared<pptfile::TLaidOutText>();
};

struct Box {
  double left, top, right, bottom; // points on the slide
};

// A laid-out line on the slide, the bullet included.
struct SlideLine {
  const pptfile::TTextFrame* frame;
  const pptfile::TLaidOutLine* line;
  Box box;
};

class SlideTextDrawing : public ::testing::Test {
protected:
  void SetUp() override { test::ensureGuiApplication(); }

  // Change, when given, edits the slide before it is drawn.
  void render(const std::string& file, size_t slideNumber, const std::function<void(pptfile::TSlide&)>& change = {}) {
    presentation_ = pptfile::TPresentation::Create(kCorpus + file);
    slide_ = presentation_->Model().Slides().at(slideNumber - 1).get();
    if (change) change(*slide_);
    source_ = std::make_unique<SlideDrawingSource>();
    withText_ = renderSlide(*slide_, kScale, source_.get()).image.convertToFormat(QImage::Format_RGB32);
    const WithoutText without(*source_);
    withoutText_ = renderSlide(*slide_, kScale, &without).image.convertToFormat(QImage::Format_RGB32);
    lines_.clear();
    for (const auto& shape : slide_->Shapes()->Items()) {
      if (!shape->TextFrame || shape->IsGroup()) continue;
      const auto laidOut = source_->Layout(*shape->TextFrame);
      ASSERT_NE(laidOut, nullptr);
      layouts_.push_back(laidOut);
      for (const pptfile::TLaidOutLine& line : laidOut->Lines) {
        const double left = shape->Left + (line.HasBullet ? std::min(line.Left, line.BulletLeft) : line.Left);
        lines_.push_back({shape->TextFrame.get(), &line,
                          {left, shape->Top + line.Top, shape->Left + line.Left + line.Width,
                           shape->Top + line.Top + line.Height}});
      }
    }
  }

  bool isInk(int x, int y) const {
    const QRgb a = withText_.pixel(x, y), b = withoutText_.pixel(x, y);
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) + std::abs(qBlue(a) - qBlue(b)) > 90;
  }

  // Pixels of the box (points) within Distance of the colour (RGB, red in the low byte).
  int pixelsNear(const Box& box, uint32_t rgb, int distance) const {
    int count = 0;
    for (int y = std::max(0, int(box.top * kScale)); y < std::min(withText_.height(), int(box.bottom * kScale)); ++y)
      for (int x = std::max(0, int(box.left * kScale)); x < std::min(withText_.width(), int(box.right * kScale)); ++x) {
        const QRgb p = withText_.pixel(x, y);
        if (isInk(x, y) && std::abs(qRed(p) - int(rgb & 0xFF)) + std::abs(qGreen(p) - int((rgb >> 8) & 0xFF)) +
                                   std::abs(qBlue(p) - int((rgb >> 16) & 0xFF)) <=
                               distance)
          ++count;
      }
    return count;
  }

  // The leftmost inked column in the box, in points; the box's right edge when there is none.
  double inkLeft(const Box& box) const {
    for (int x = std::max(0, int(box.left * kScale)); x < std::min(withText_.width(), int(box.right * kScale)); ++x)
      for (int y = std::max(0, int(box.top * kScale)); y < std::min(withText_.height(), int(box.bottom * kScale)); ++y)
        if (isInk(x, y)) return x / kScale;
    return box.right;
  }

  std::u16string textOf(const SlideLine& line) const {
    return line.frame->Text.substr(line.line->Start, line.line->Length);
  }

  std::unique_ptr<pptfile::TPresentation> presentation_;
  pptfile::TSlide* slide_ = nullptr;
  std::unique_ptr<SlideDrawingSource> source_;
  std::vector<std::shared_ptr<const pptfile::TLaidOutText>> layouts_;
  std::vector<SlideLine> lines_;
  QImage withText_, withoutText_;
};

bool hasVisibleText(const std::u16string& text) {
  return std::any_of(text.begin(), text.end(), [](char16_t c) { return c > u' ' && c != 0x3000; });
}

TEST_F(SlideTextDrawing, EachRunShowsInItsOwnColourInsideItsPiece) {
  const struct {
    const char* file;
    size_t slide;
    size_t colours; // distinct run colours the slide shows at least
  } cases[] = {{"42474-2.ppt", 3, 3}, {"42474-2.ppt", 7, 3}, {"42474-2.ppt", 26, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " slide " + std::to_string(c.slide));
    render(c.file, c.slide);
    std::vector<uint32_t> seen;
    for (const SlideLine& line : lines_)
      for (const pptfile::TLaidOutPiece& piece : line.line->Pieces) {
        const std::u16string text = line.frame->Text.substr(piece.Start, piece.Length);
        if (std::count_if(text.begin(), text.end(), [](char16_t ch) { return ch > u' '; }) < 3) continue;
        const pptfile::TPortion& run = line.frame->PortionAt(piece.Start);
        const double shapeLeft = line.box.left - (line.line->HasBullet ? std::min(line.line->Left, line.line->BulletLeft)
                                                                        : line.line->Left);
        const Box box{shapeLeft + piece.Left, line.box.top, shapeLeft + piece.Right, line.box.bottom};
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        EXPECT_GE(pixelsNear(box, run.Color & 0xFFFFFF, 30), 10) << "the run's colour inside its piece";
        if (std::find(seen.begin(), seen.end(), run.Color) == seen.end()) seen.push_back(run.Color);
      }
    EXPECT_GE(seen.size(), c.colours);
  }
}

TEST_F(SlideTextDrawing, DeeperLevelsStartRightAndTabColumnsStandApart) {
  render("42474-2.ppt", 3);
  double levelOne = 0, levelThree = 0;
  for (const SlideLine& line : lines_) {
    const std::u16string text = textOf(line);
    if (text.starts_with(u"Fixed-point")) levelOne = inkLeft(line.box);
    if (text.starts_with(u"Scaled integer")) levelThree = inkLeft(line.box);
  }
  ASSERT_GT(levelOne, 0);
  EXPECT_NEAR(levelThree - levelOne, 18, 1) << "the level-3 paragraph is indented by its ruler level (a quarter inch)";

  // 42474-2 slide 26: "Proposed<tab>Unrestricted Faithful": the tab leaves a gap of ink-free columns.
  render("42474-2.ppt", 26);
  bool found = false;
  for (const SlideLine& line : lines_) {
    const std::u16string text = textOf(line);
    const size_t tab = text.find(u"Proposed\t");
    if (tab == std::u16string::npos) continue;
    found = true;
    const auto& edges = line.line->Edges;
    const size_t at = tab + 8; // the tab
    const double shapeLeft = line.box.left - line.line->Left;
    const Box gap{shapeLeft + edges[at] + 1, line.box.top, shapeLeft + edges[at + 1] - 1, line.box.bottom};
    EXPECT_GT(gap.right - gap.left, 18) << "the tab moves the next column well to the right";
    EXPECT_EQ(inkLeft(gap), gap.right) << "nothing is drawn in the tab's gap";
    const Box column{shapeLeft + edges[at + 1], line.box.top, shapeLeft + edges[at + 1] + 12, line.box.bottom};
    EXPECT_LT(inkLeft(column), column.right) << "the next column starts at the tab stop";
  }
  EXPECT_TRUE(found);
}

TEST_F(SlideTextDrawing, TheInkOfTheTextLiesOnTheLaidOutLines) {
  const struct {
    const char* file;
    size_t slide;
  } cases[] = {{"42474-2.ppt", 3}, {"42474-2.ppt", 26}, {"numbers.ppt", 1}, {"text-margins.ppt", 1},
               {"bullets.ppt", 2}, {"basic_test_ppt_file.ppt", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " slide " + std::to_string(c.slide));
    render(c.file, c.slide);
    ASSERT_FALSE(lines_.empty());
    // Every inked pixel lies on a line (with a little slack).
    int stray = 0, ink = 0;
    for (int y = 0; y < withText_.height(); ++y)
      for (int x = 0; x < withText_.width(); ++x) {
        if (!isInk(x, y)) continue;
        ++ink;
        const double px = x / kScale, py = y / kScale;
        const bool onALine = std::any_of(lines_.begin(), lines_.end(), [&](const SlideLine& line) {
          return px >= line.box.left - kSlackPoints && px <= line.box.right + kSlackPoints &&
                 py >= line.box.top - kSlackPoints && py <= line.box.bottom + kSlackPoints;
        });
        if (!onALine) ++stray;
      }
    EXPECT_GT(ink, 0);
    EXPECT_EQ(stray, 0) << "inked pixels outside every laid-out line";
    // Every line with visible text starts its ink at its bullet or its first visible character.
    for (const SlideLine& line : lines_) {
      const std::u16string text = textOf(line);
      if (!hasVisibleText(text)) continue;
      SCOPED_TRACE(std::string(text.begin(), text.end()));
      const size_t first = size_t(std::find_if(text.begin(), text.end(), [](char16_t ch) { return ch > u' '; }) - text.begin());
      const double shapeLeft = line.box.left - (line.line->HasBullet ? std::min(line.line->Left, line.line->BulletLeft)
                                                                      : line.line->Left);
      const Box band{line.box.left - kSlackPoints, line.box.top, line.box.right + kSlackPoints, line.box.bottom};
      if (line.line->HasBullet) {
        // A bullet glyph may stand off its left edge: the ink starts between the bullet and the text.
        EXPECT_GE(inkLeft(band), line.box.left - kSlackPoints);
        EXPECT_LE(inkLeft(band), shapeLeft + line.line->Left + kSlackPoints);
      } else {
        EXPECT_NEAR(inkLeft(band), shapeLeft + line.line->Edges.at(first), kSlackPoints);
      }
    }
  }
}

// Bullets in symbol fonts show the picture the font draws (Wingdings "n" a square, Monotype Sorts
// "l" a dot), not the letter: a solid, roughly square blot in the bullet colour.
TEST_F(SlideTextDrawing, SymbolFontBulletsShowTheirPictures) {
  const struct {
    const char* file;
    size_t slide;
    double leastFill; // inked share of the blot's bounding box: a square fills it, a dot ~0.78
  } cases[] = {{"42486.ppt", 2, 0.85}, {"bug58718_008524.ppt", 1, 0.65}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " slide " + std::to_string(c.slide));
    render(c.file, c.slide);
    int bullets = 0;
    for (const SlideLine& line : lines_) {
      if (!line.line->HasBullet) continue;
      const pptfile::TParagraph& paragraph = line.frame->ParagraphFormatAt(line.line->Start);
      if (paragraph.BulletKind != pptfile::TBulletKind::Character || !hasVisibleText(textOf(line))) continue;
      if (line.box.bottom * kScale > withText_.height()) continue; // cut off by the slide's edge
      const double shapeLeft = line.box.left - std::min(line.line->Left, line.line->BulletLeft);
      const Box box{shapeLeft + line.line->BulletLeft - 1, line.box.top, shapeLeft + line.line->Left, line.box.bottom};
      // The bounding box of the pixels in the bullet colour.
      const uint32_t rgb = paragraph.BulletColor & 0xFFFFFF;
      int left = withText_.width(), right = -1, top = withText_.height(), bottom = -1;
      for (int y = std::max(0, int(box.top * kScale)); y < std::min(withText_.height(), int(box.bottom * kScale)); ++y)
        for (int x = std::max(0, int(box.left * kScale)); x < std::min(withText_.width(), int(box.right * kScale)); ++x)
          if (pixelsNear({x / kScale, y / kScale, (x + 1) / kScale, (y + 1) / kScale}, rgb, 60) == 1) {
            left = std::min(left, x), right = std::max(right, x);
            top = std::min(top, y), bottom = std::max(bottom, y);
          }
      ASSERT_GE(right, left) << "the bullet shows in its colour";
      const double width = right - left + 1, height = bottom - top + 1;
      EXPECT_NEAR(width / height, 1.0, 0.3) << "as wide as high";
      const int inked = pixelsNear({left / kScale, top / kScale, (right + 1) / kScale, (bottom + 1) / kScale}, rgb, 60);
      EXPECT_GE(inked / (width * height), c.leastFill) << "a solid blot, not a letter's strokes";
      ++bullets;
    }
    EXPECT_GT(bullets, 0);
  }
}

TEST_F(SlideTextDrawing, AnEmptyParagraphShowsNoBullet) {
  // The body of bullets.ppt slide 2 left with one empty paragraph (its format still bulleted),
  // as in 42520 slide 12, whose empty body placeholder put a stray dot over another text.
  const pptfile::TShape* emptied = nullptr;
  render("bullets.ppt", 2, [&](pptfile::TSlide& slide) {
    for (const auto& shape : slide.Shapes()->Items()) {
      if (!shape->TextFrame || shape->IsGroup() || shape->TextFrame->Paragraphs.empty()) continue;
      const pptfile::TParagraph& first = shape->TextFrame->Paragraphs.front();
      if (!first.HasBullet || first.BulletKind != pptfile::TBulletKind::Character) continue;
      shape->TextFrame->Text = u"\r";
      emptied = shape.get();
      return;
    }
  });
  ASSERT_NE(emptied, nullptr);
  const Box box{emptied->Left, emptied->Top, emptied->Left + emptied->Width(), emptied->Top + emptied->Height()};
  EXPECT_EQ(inkLeft(box), box.right) << "nothing drawn in the emptied frame";
}

// The title and the two bodies of bug58718_008524 slide 3 overflow their boxes as stored: they are
// drawn shrunk, every glyph inside their boxes on the shrunk lines, nothing below the boxes.
TEST_F(SlideTextDrawing, AShrunkPlaceholderIsDrawnAtItsShrunkSize) {
  render("bug58718_008524.ppt", 3);
  std::vector<Box> shrunk;
  for (const auto& shape : slide_->Shapes()->Items()) {
    if (!shape->TextFrame || shape->IsGroup()) continue;
    const auto laidOut = source_->Layout(*shape->TextFrame);
    if (laidOut->FontScale >= 1) continue;
    shrunk.push_back({shape->Left, shape->Top, shape->Left + shape->Width(), shape->Top + shape->Height()});
    for (const pptfile::TLaidOutLine& line : laidOut->Lines) EXPECT_LE(line.Top + line.Height, shape->Height() + 0.5);
  }
  EXPECT_EQ(shrunk.size(), 3u);
  int stray = 0, ink = 0;
  for (const Box& box : shrunk) {
    // The box down to the slide's bottom: the master's texts stand elsewhere.
    const Box area{box.left, box.top, box.right, double(withText_.height()) / kScale};
    for (int y = int(area.top * kScale); y < int(area.bottom * kScale); ++y)
      for (int x = std::max(0, int(area.left * kScale)); x < std::min(withText_.width(), int(area.right * kScale)); ++x) {
        if (!isInk(x, y)) continue;
        ++ink;
        const double px = x / kScale, py = y / kScale;
        stray += std::none_of(lines_.begin(), lines_.end(), [&](const SlideLine& line) {
          return px >= line.box.left - kSlackPoints && px <= line.box.right + kSlackPoints &&
                 py >= line.box.top - kSlackPoints && py <= line.box.bottom + kSlackPoints;
        });
      }
  }
  EXPECT_GT(ink, 0);
  EXPECT_EQ(stray, 0) << "inked pixels off the shrunk lines or below the boxes";
}

// Text with a mouse-click hyperlink shows in the scheme's hyperlink colour, underlined, as
// PowerPoint shows it (42486 slide 19: "Full-Text Article Requests" in the title).
TEST_F(SlideTextDrawing, LinkedTextShowsInTheHyperlinkColourUnderlined) {
  render("42486.ppt", 19);
  const uint32_t linkColour = slide_->SchemeColor(6);
  int linkedLines = 0;
  for (const SlideLine& line : lines_) {
    for (const pptfile::TTextLink& link : line.frame->Links) {
      if (link.Trigger != 0 || link.Action != pptfile::interactive_action::Hyperlink) continue;
      const size_t from = std::max<size_t>(link.Begin, line.line->Start);
      const size_t to = std::min<size_t>(link.End, line.line->Start + line.line->Length);
      if (from >= to || !hasVisibleText(line.frame->Text.substr(from, to - from))) continue;
      ++linkedLines;
      const double shapeLeft = line.box.left - (line.line->HasBullet ? std::min(line.line->Left, line.line->BulletLeft)
                                                                      : line.line->Left);
      const Box linked{shapeLeft + line.line->Edges.at(from - line.line->Start), line.box.top,
                       shapeLeft + line.line->Edges.at(to - line.line->Start), line.box.bottom};
      SCOPED_TRACE(std::string(line.frame->Text.begin() + long(from), line.frame->Text.begin() + long(to)));
      EXPECT_GT(pixelsNear(linked, linkColour, 60), 100) << "glyphs in the hyperlink colour";
      // The underline: one row below the baseline inked along most of the link's width.
      const double baseline = line.box.top + line.line->Baseline - line.line->Top;
      int best = 0;
      for (int y = int(baseline * kScale); y < int((baseline + 5) * kScale); ++y) {
        int inked = 0;
        for (int x = int(linked.left * kScale); x < int(linked.right * kScale); ++x) inked += isInk(x, y) ? 1 : 0;
        best = std::max(best, inked);
      }
      EXPECT_GT(best, int((linked.right - linked.left) * kScale * 0.8)) << "an underline below the linked text";
    }
  }
  EXPECT_GT(linkedLines, 0);
}

// A master's header and footer items show on a slide as its settings say, reading the slide's
// values, and a master's text with a slide-number field reads the slide's number.
TEST_F(SlideTextDrawing, MasterTextsShowTheSlidesFieldValuesAndHeaderFooterItems) {
  struct Item {
    uint8_t storedType; // master date 7, slide number 8, footer 9
    std::u16string text; // empty: any text but the master's prompt
  };
  const struct {
    const char* file;
    size_t slide;
    std::vector<Item> shown;
  } cases[] = {
      {"headers_footers.ppt", 1, {{7, u""}, {8, u"1"}, {9, u"Global Slide Footer"}}},
      {"headers_footers.ppt", 2, {{7, u"custom date format"}, {8, u"2"}, {9, u"per-slide footer"}}},
      {"basic_test_ppt_file.ppt", 1, {}}, // the master has the items, the settings show none
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " slide " + std::to_string(c.slide));
    render(c.file, c.slide);
    size_t shown = 0;
    for (const auto& shape : slide_->Master()->Shapes()->Items()) {
      if (!shape->PlaceHolder || !shape->TextFrame) continue;
      const uint8_t type = shape->PlaceHolder->PlaceholderType;
      if (type < 7 || type > 9) continue;
      const auto expected = std::find_if(c.shown.begin(), c.shown.end(), [&](const Item& item) { return item.storedType == type; });
      EXPECT_EQ(source_->ShowsHeaderFooterItem(*shape, *slide_), expected != c.shown.end()) << "type " << int(type);
      if (expected == c.shown.end()) continue;
      ++shown;
      const pptfile::TTextFrame* text = source_->ShownOn(*shape->TextFrame, *slide_);
      ASSERT_NE(text, nullptr);
      EXPECT_FALSE(text->Text.empty());
      EXPECT_EQ(text->Text.find(u'*'), std::u16string::npos) << "no field character left";
      if (!expected->text.empty()) {
        EXPECT_EQ(text->Text, expected->text);
      }
      // Drawn on the slide: the slide without text has none of it.
      const Box box{shape->Left, shape->Top, shape->Left + shape->Width(), shape->Top + shape->Height()};
      int ink = 0;
      for (int y = int(box.top * kScale); y < std::min(withText_.height(), int(box.bottom * kScale)); ++y)
        for (int x = std::max(0, int(box.left * kScale)); x < std::min(withText_.width(), int(box.right * kScale)); ++x)
          ink += isInk(x, y) ? 1 : 0;
      EXPECT_GT(ink, 20) << "type " << int(type) << " drawn";
    }
    EXPECT_EQ(shown, c.shown.size());
  }
  // bug58718_008524's master holds a text box "Page *" whose star is a slide-number field.
  render("bug58718_008524.ppt", 3);
  bool found = false;
  for (const auto& shape : slide_->Master()->Shapes()->Items()) {
    if (!shape->TextFrame || shape->TextFrame->Fields.empty() || shape->PlaceHolder) continue;
    const pptfile::TTextFrame* text = source_->ShownOn(*shape->TextFrame, *slide_);
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Text.substr(0, 6), u"Page 3");
    found = true;
  }
  EXPECT_TRUE(found);
}

TEST_F(SlideTextDrawing, AFrameWhoseTextChangedIsLaidOutAgain) {
  render("bullets.ppt", 2);
  pptfile::TTextFrame& frame = *const_cast<pptfile::TTextFrame*>(lines_.at(0).frame);
  const auto before = source_->Layout(frame);
  EXPECT_EQ(source_->Layout(frame), before) << "laid out once";
  frame.Text = u"Short";
  const auto after = source_->Layout(frame);
  ASSERT_NE(after, nullptr);
  ASSERT_EQ(after->Lines.size(), 1u);
  EXPECT_EQ(after->Lines[0].Length, 5u) << "the lines of the new text";
}

} // namespace
} // namespace movelle::platform

