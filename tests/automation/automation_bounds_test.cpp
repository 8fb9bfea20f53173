// Lines and bound rectangles of text ranges on real presentations, laid out with the system's
// metric-compatible fonts: lines down a frame at its margins, words and characters side by
// side, every range inside its slide, overflowing placeholders shrunk to their boxes, and a
// frozen table of measured rectangles.
#include "automation/automation_application.h"
#include "automation/automation_file_layout.h"

#include "../platform/gui_application.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace movelle::platform::automation {
namespace {

const std::string kCorpus = "../shared/corpus/ppt/";
constexpr float kTolerance = 0.01f;

struct ShapeRef {
  const char* file;
  int slide;
  int shape; // index on the slide, from 1
};

class AutomationBounds : public ::testing::Test {
protected:
  Presentation& open(const std::string& file) { return application_->Presentations().Open(kCorpus + file); }
  Shape& shapeOf(const ShapeRef& ref) { return open(ref.file).Slide(ref.slide).Shapes().Item(ref.shape); }

  std::unique_ptr<Application> application_ = CreateFileApplication();
};

float right(const BoundRect& r) { return r.Left + r.Width; }
float bottom(const BoundRect& r) { return r.Top + r.Height; }

std::string describe(const BoundRect& r) {
  return std::to_string(r.Left) + ", " + std::to_string(r.Top) + ", " + std::to_string(r.Width) + ", " +
         std::to_string(r.Height);
}

TEST_F(AutomationBounds, MultiParagraphBodiesLayLinesDownTheFrameFromTheirMargins) {
  struct Case {
    ShapeRef shape;
    int lines;
  };
  const Case cases[] = {
      {{"basic_test_ppt_file.ppt", 2, 2}, 3},
      {{"slide_master.ppt", 1, 2}, 8}, // three levels, wrapped lines
      {{"slide_master.ppt", 2, 2}, 6},
      {{"numbers.ppt", 1, 2}, 6},
      {{"bullets.ppt", 2, 1}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shape.file) + " slide " + std::to_string(c.shape.slide));
    Shape& shape = shapeOf(c.shape);
    TextFrame& frame = shape.TextFrame();
    const auto text = frame.TextRange();
    ASSERT_EQ(text->Count(TextUnit::Line), c.lines);
    const RulerInfo ruler = frame.Ruler();
    const float textLeft = shape.Left() + frame.MarginLeft();
    float previousBottom = shape.Top() + frame.MarginTop();
    const std::u16string all = text->Text();
    for (int i = 1; i <= c.lines; ++i) {
      SCOPED_TRACE("line " + std::to_string(i));
      const auto line = text->Item(TextUnit::Line, i);
      const BoundRect bounds = line->Bounds();
      EXPECT_GE(bounds.Top, previousBottom - kTolerance) << "lines go down without overlapping";
      previousBottom = bottom(bounds);
      EXPECT_GT(bounds.Height, 0);
      EXPECT_LE(right(bounds), shape.Left() + shape.Width() - frame.MarginRight() + kTolerance);
      // Left aligned: a first line starts at its level's first margin (after the bullet), a
      // wrapped line at the level's left margin.
      ASSERT_EQ(line->ParagraphFormat().Alignment, 1);
      const RulerLevelInfo level = ruler.Levels.at(static_cast<size_t>(line->IndentLevel() - 1));
      const size_t start = static_cast<size_t>(line->Start() - 1);
      const bool wrapped = start > 0 && all[start - 1] != u'\r';
      if (wrapped) EXPECT_NEAR(bounds.Left, textLeft + level.LeftMargin, kTolerance);
      else EXPECT_GE(bounds.Left, textLeft + std::min(level.FirstMargin, level.LeftMargin) - kTolerance);
    }
  }
}

TEST_F(AutomationBounds, FirstLinesStartAtTheStoredMargins) {
  struct Case {
    int shape;
    float left, top, right, bottom; // the stored margins
  };
  const Case cases[] = {
      {1, 7.2f, 28.35f, 7.2f, 3.6f},
      {2, 7.2f, 3.6f, 7.2f, 28.35f},
      {3, 28.35f, 3.6f, 7.2f, 3.6f},
      {4, 7.2f, 3.6f, 28.35f, 3.6f},
  };
  Slide& slide = open("text-margins.ppt").Slide(1);
  for (const Case& c : cases) {
    SCOPED_TRACE("shape " + std::to_string(c.shape));
    Shape& shape = slide.Shapes().Item(c.shape);
    TextFrame& frame = shape.TextFrame();
    EXPECT_NEAR(frame.MarginLeft(), c.left, kTolerance);
    EXPECT_NEAR(frame.MarginTop(), c.top, kTolerance);
    EXPECT_NEAR(frame.MarginRight(), c.right, kTolerance);
    EXPECT_NEAR(frame.MarginBottom(), c.bottom, kTolerance);
    const BoundRect line = frame.TextRange()->Item(TextUnit::Line, 1)->Bounds();
    EXPECT_NEAR(line.Left, shape.Left() + c.left, kTolerance);
    EXPECT_NEAR(line.Top, shape.Top() + c.top, kTolerance);
  }
}

// Words (with the spaces after them) and characters lie side by side on their line, and
// together cover it.
TEST_F(AutomationBounds, WordsAndCharactersTileTheirLines) {
  const ShapeRef shapes[] = {
      {"slide_master.ppt", 1, 2},
      {"bug55902-mixedFontChineseCharacters.ppt", 1, 1}, // each ideograph is a word
  };
  for (const ShapeRef& ref : shapes) {
    SCOPED_TRACE(ref.file);
    const auto text = shapeOf(ref).TextFrame().TextRange();
    for (int l = 1; l <= text->Count(TextUnit::Line); ++l) {
      SCOPED_TRACE("line " + std::to_string(l));
      const auto line = text->Item(TextUnit::Line, l);
      const BoundRect lineBounds = line->Bounds();
      for (TextUnit unit : {TextUnit::Word, TextUnit::Character}) {
        const int count = line->Count(unit);
        ASSERT_GT(count, 0);
        float x = lineBounds.Left;
        for (int w = 1; w <= count; ++w) {
          const BoundRect part = line->Item(unit, w)->Bounds();
          EXPECT_NEAR(part.Left, x, kTolerance) << "part " << w;
          EXPECT_NEAR(part.Top, lineBounds.Top, kTolerance);
          EXPECT_NEAR(part.Height, lineBounds.Height, kTolerance);
          x = right(part);
        }
        EXPECT_NEAR(x, right(lineBounds), kTolerance) << "the last part ends the line";
      }
    }
  }
}

// Every range of every unit lies inside its slide and the lines divide the text without gaps.
TEST_F(AutomationBounds, EveryRangeOfACorpusSweepLiesInsideItsSlide) {
  for (const char* file : {"basic_test_ppt_file.ppt", "slide_master.ppt", "numbers.ppt", "bullets.ppt",
                           "bug55902-mixedFontChineseCharacters.ppt", "text-margins.ppt"}) {
    SCOPED_TRACE(file);
    Presentation& presentation = open(file);
    const PageSetupInfo page = presentation.PageSetup();
    for (int s = 1; s <= presentation.SlideCount(); ++s) {
      Shapes& shapes = presentation.Slide(s).Shapes();
      for (int n = 1; n <= shapes.Count(); ++n) {
        Shape& shape = shapes.Item(n);
        if (!shape.HasTextFrame() || !shape.TextFrame().HasText()) continue;
        SCOPED_TRACE("slide " + std::to_string(s) + " shape " + std::to_string(n));
        const auto text = shape.TextFrame().TextRange();
        int covered = 0;
        for (int l = 1; l <= text->Count(TextUnit::Line); ++l) {
          const auto line = text->Item(TextUnit::Line, l);
          EXPECT_EQ(line->Start(), covered + 1) << "line " << l;
          covered += line->Length();
        }
        EXPECT_EQ(covered, text->Length());
        for (TextUnit unit : {TextUnit::Paragraph, TextUnit::Line, TextUnit::Word, TextUnit::Run, TextUnit::Character})
          for (int i = 1; i <= text->Count(unit); ++i) {
            const BoundRect b = text->Item(unit, i)->Bounds();
            const bool inside = std::isfinite(b.Left + b.Top + b.Width + b.Height) && b.Width >= 0 && b.Height > 0 &&
                                b.Left >= 0 && b.Top >= 0 && right(b) <= page.SlideWidth && bottom(b) <= page.SlideHeight;
            EXPECT_TRUE(inside) << "unit " << int(unit) << " item " << i << ": " << describe(b);
          }
      }
    }
  }
}

// Measured rectangles, frozen so that a change of fonts or layout is seen and reviewed.
TEST_F(AutomationBounds, MeasuredRectanglesStayAsReviewed) {
  struct Case {
    ShapeRef shape;
    TextUnit unit;
    int index;
    BoundRect bounds;
  };
  const Case cases[] = {
      {{"basic_test_ppt_file.ppt", 1, 1}, TextUnit::Line, 1, {196.17f, 199.60f, 327.66f, 52.80f}}, // centred, anchored in the middle
      {{"basic_test_ppt_file.ppt", 1, 2}, TextUnit::Line, 2, {238.15f, 355.68f, 243.70f, 38.40f}},
      {{"basic_test_ppt_file.ppt", 2, 2}, TextUnit::Paragraph, 2, {70.20f, 175.68f, 385.95f, 38.40f}}, // space before,
      {{"basic_test_ppt_file.ppt", 2, 2}, TextUnit::Word, 3, {171.54f, 129.60f, 80.08f, 38.40f}}, // "page ",
      {{"basic_test_ppt_file.ppt", 2, 2}, TextUnit::Character, 1, {70.20f, 129.60f, 19.55f, 38.40f}}, // after the bullet,
      {{"text-margins.ppt", 1, 3}, TextUnit::Line, 1, {399.35f, 76.60f, 43.73f, 21.97f}},
      {{"slide_master.ppt", 1, 2}, TextUnit::Line, 3, {101.20f, 213.12f, 552.52f, 33.60f}}, // level 2
      {{"slide_master.ppt", 1, 2}, TextUnit::Paragraph, 3, {133.20f, 319.68f, 532.24f, 86.40f}}, // level 3, three lines
      {{"slide_master.ppt", 2, 2}, TextUnit::Line, 2, {70.20f, 168.00f, 518.48f, 38.40f}},     // Courier New
      {{"numbers.ppt", 1, 2}, TextUnit::Line, 1, {83.20f, 129.60f, 416.22f, 38.40f}},         // numbered
      {{"bug55902-mixedFontChineseCharacters.ppt", 1, 1}, TextUnit::Line, 2, {187.09f, 215.66f, 90.00f, 21.97f}},
      {{"bug55902-mixedFontChineseCharacters.ppt", 1, 4}, TextUnit::Run, 1, {448.09f, 224.69f, 18.00f, 21.97f}}, // an ideograph in a Latin line,
      {{"bullets.ppt", 2, 2}, TextUnit::Line, 1, {312.58f, 288.60f, 249.12f, 21.60f}}, // own bullet character
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shape.file) + " slide " + std::to_string(c.shape.slide) + " shape " +
                 std::to_string(c.shape.shape) + " unit " + std::to_string(int(c.unit)) + " item " +
                 std::to_string(c.index));
    const BoundRect b = shapeOf(c.shape).TextFrame().TextRange()->Item(c.unit, c.index)->Bounds();
    EXPECT_NEAR(b.Left, c.bounds.Left, kTolerance) << describe(b);
    EXPECT_NEAR(b.Top, c.bounds.Top, kTolerance) << describe(b);
    EXPECT_NEAR(b.Width, c.bounds.Width, kTolerance) << describe(b);
    EXPECT_NEAR(b.Height, c.bounds.Height, kTolerance) << describe(b);
  }
}

// Title, body and content placeholders whose text overflows their boxes a little in the stand-in
// fonts shrink until it fits, and report the shrunk size; a placeholder that overflows by more
// (as it did in PowerPoint) and a plain text box keep their stored sizes.
// Placeholders shrink by small steps into their boxes; shapes sized to their text shrink only to
// give back a line the stand-in font wraps; other shapes, and text that overflowed as stored,
// keep their stored sizes.
TEST_F(AutomationBounds, OverflowingTextShrinksOnlyWhereTheOriginalFontsFitted) {
  struct Case {
    ShapeRef shape;
    float storedSize; // of the first run
    bool shrinks;
  };
  const Case cases[] = {
      {{"bug58718_008524.ppt", 3, 2}, 24, true}, // body, two columns
      {{"bug58718_008524.ppt", 3, 4}, 24, true},
      {{"42486.ppt", 2, 2}, 36, true},           // body on several levels
      {{"customGeo.ppt", 42, 5}, 32, true},      // content placeholder
      {{"basic_test_ppt_file.ppt", 2, 2}, 32, false}, // a body that fits
      {{"60003.ppt", 4, 1}, 16, false},          // nine empty lines push the text far past its box
      // Text boxes sized to one line, which the stand-ins for Stencil and Arial Black wrap.
      {{"42486.ppt", 19, 4}, 40, true},
      {{"42474-2.ppt", 29, 24}, 24, true},
      // A body sized to its five lines, each a little taller in the stand-in than in Comic Sans.
      {{"bug58718_008495.ppt", 2, 2}, 20, false},
      {{"bug52297.ppt", 2, 5}, 18, false},         // sized to its text, yet far too small for it
      {{"bug58718_008524.ppt", 1, 3}, 44, false},  // a rectangle that does not grow with its text
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shape.file) + " slide " + std::to_string(c.shape.slide) + " shape " +
                 std::to_string(c.shape.shape));
    Shape& shape = shapeOf(c.shape);
    const auto text = shape.TextFrame().TextRange();
    const float size = text->Item(TextUnit::Run, 1)->Font().Size;
    if (!c.shrinks) {
      EXPECT_FLOAT_EQ(size, c.storedSize);
      continue;
    }
    EXPECT_LT(size, c.storedSize);
    const float scale = size / c.storedSize;
    EXPECT_NEAR(scale * 40, std::round(scale * 40), 1e-3) << "a whole number of 2.5 % steps";
    EXPECT_LT(text->ParagraphFormat().SpaceWithin, 1.0f) << "lines closer together";
    const BoundRect all = text->Bounds();
    EXPECT_GE(all.Top, shape.Top() - 0.5f) << describe(all);
    EXPECT_LE(bottom(all), shape.Top() + shape.Height() + 0.5f) << describe(all);
    EXPECT_GE(all.Left, shape.Left() - 0.5f) << describe(all);
    EXPECT_LE(right(all), shape.Left() + shape.Width() + 0.5f) << describe(all);
  }
  // The text of the shapes that keep their sizes is taller than the room between their margins:
  // by a fraction of a line where only the line height differs, by whole lines where the file
  // stores it so.
  struct Overflow {
    ShapeRef shape;
    float least, most; // points taller
  };
  const Overflow overflows[] = {
      {{"bug58718_008495.ppt", 2, 2}, 0.5f, 8},
      {{"bug52297.ppt", 2, 5}, 20, 1000},
      {{"bug58718_008524.ppt", 1, 3}, 10, 1000},
      {{"60003.ppt", 4, 1}, 10, 1000},
  };
  for (const Overflow& o : overflows) {
    Shape& shape = shapeOf(o.shape);
    TextFrame& frame = shape.TextFrame();
    const float room = shape.Height() - frame.MarginTop() - frame.MarginBottom();
    const float taller = frame.TextRange()->Bounds().Height - room;
    EXPECT_GT(taller, o.least) << o.shape.file;
    EXPECT_LT(taller, o.most) << o.shape.file;
  }
}

// Rectangles of ranges on hand-made lines: whole and partial lines, ranges over two lines, the
// spaces ending a line, and the caret of an empty range.
TEST(AutomationBoundsOfRange, RangesMapToTheirLinesExtent) {
  const std::u16string text = u"ab cd \rxy";
  LayoutLine first;
  first.Start = 0, first.Length = 7, first.Bounds = {10, 20, 50, 18};
  first.Edges = {10, 20, 30, 35, 45, 55, 60, 60};
  LayoutLine second;
  second.Start = 7, second.Length = 2, second.Bounds = {10, 38, 20, 18};
  second.Edges = {10, 20, 30};
  const std::vector<LayoutLine> lines{first, second};
  struct Case {
    const char* name;
    size_t start, length;
    BoundRect bounds;
  };
  const Case cases[] = {
      {"a word with its space inside a line", 0, 3, {10, 20, 25, 18}},
      {"the spaces and break ending a line take no room", 3, 4, {35, 20, 20, 18}},
      {"a break alone is a caret at the line's visible end", 6, 1, {55, 20, 0, 18}},
      {"over two lines", 3, 6, {10, 20, 45, 36}},
      {"the caret of an empty range", 8, 0, {20, 38, 0, 18}},
      {"the caret after the last character", 9, 0, {30, 38, 0, 18}},
      {"a range past the text", 20, 3, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(BoundsOfRange(text, lines, c.start, c.length), c.bounds);
  }
}

// Slide pictures with each line's rectangle drawn on them, for review: written only when
// MOVELLE_BOUNDS_OVERLAYS names a folder.
TEST_F(AutomationBounds, OverlayPicturesForReview) {
  const char* folder = std::getenv("MOVELLE_BOUNDS_OVERLAYS");
  if (!folder) GTEST_SKIP() << "MOVELLE_BOUNDS_OVERLAYS names no folder";
  test::ensureGuiApplication();
  const struct {
    const char* file;
    int slide;
  } pictures[] = {{"slide_master.ppt", 1}, {"basic_test_ppt_file.ppt", 2}, {"text-margins.ppt", 1}, {"numbers.ppt", 1},
                  {"bug55902-mixedFontChineseCharacters.ppt", 1}, {"bullets.ppt", 2},
                  {"bug58718_008524.ppt", 3}, {"42486.ppt", 2}, {"customGeo.ppt", 32}, // shrunk, broken addresses
                  {"42486.ppt", 19}, {"42474-2.ppt", 29}}; // text boxes sized to one line
  constexpr int kScale = 2;
  for (const auto& picture : pictures) {
    Presentation& presentation = open(picture.file);
    Slide& slide = presentation.Slide(picture.slide);
    const std::string path = (std::filesystem::path(folder) / (std::filesystem::path(picture.file).stem().string() + "-" +
                                                              std::to_string(picture.slide) + ".png"))
                                 .string();
    const PageSetupInfo page = presentation.PageSetup();
    slide.Export({path, ImageFormat::Png, int(page.SlideWidth) * kScale, int(page.SlideHeight) * kScale});
    QImage image(QString::fromStdString(path));
    ASSERT_FALSE(image.isNull()) << path;
    QPainter painter(&image);
    painter.scale(kScale, kScale);
    painter.setPen(QPen(QColor(255, 0, 0, 200), 0.5));
    Shapes& shapes = slide.Shapes();
    for (int n = 1; n <= shapes.Count(); ++n) {
      Shape& shape = shapes.Item(n);
      if (!shape.HasTextFrame() || !shape.TextFrame().HasText()) continue;
      painter.setPen(QPen(QColor(0, 160, 0, 160), 0.5, Qt::DashLine));
      painter.drawRect(QRectF(shape.Left(), shape.Top(), shape.Width(), shape.Height()));
      painter.setPen(QPen(QColor(255, 0, 0, 200), 0.5));
      const auto text = shape.TextFrame().TextRange();
      for (int l = 1; l <= text->Count(TextUnit::Line); ++l) {
        const BoundRect b = text->Item(TextUnit::Line, l)->Bounds();
        painter.drawRect(QRectF(b.Left, b.Top, b.Width, b.Height));
      }
    }
    painter.end();
    ASSERT_TRUE(image.save(QString::fromStdString(path))) << path;
  }
}

} // namespace
} // namespace movelle::platform::automation
