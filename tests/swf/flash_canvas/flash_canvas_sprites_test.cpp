// How the Flash canvas arranges what it draws: clips as masks over content sprites (following
// save, restore, replace, reset, union and exclusion), text placement and alignment, played
// pictures placed with their offset and scale, and the finish, place and reset life cycle.
#include "flash_canvas_test_support.h"
#include "../metafile/metafile_test_builders.h"

#include "swf/metafile/metafile_error.h"

#include <gtest/gtest.h>

#include <functional>

namespace movelle::swf {
namespace {

using test::ReadMovie;
using test::rectangle;

// Draws a 20 by 20 solid square whose left edge is at x. Tests shift x so that each call is its
// own shape placement, which describe shows as F.
void fill(DrawCanvas& c, double x) { c.fillPath(rectangle(x, 10, x + 20, 30), Brush::solid(makeRgba(0, 128, 0)), FillRule::EvenOdd); }

// The placements of a sprite as a string: F a shape, T a text, M a mask shape (clip depth),
// S[...] a sprite with its own content, M[...] a mask sprite.
std::string describe(const ReadMovie& read, uint16_t spriteId) {
  std::string out;
  for (const auto& place : read.placementsOf(spriteId)) {
    if (!out.empty()) out += ' ';
    // A placement without a character id becomes 0. Unless 0 is a defined character, read.is
    // matches none of the kinds for it, so it is shown as F or M.
    const uint16_t id = place.CharacterId.value_or(0);
    const bool mask = place.ClipDepth.has_value();
    // Sprites are described by recursing into their own placements. A sprite used as a mask is
    // written M[...], as a union clip produces.
    if (read.is(id, TSWFDefineSprite{})) out += (mask ? "M[" : "S[") + describe(read, id) + "]";
    else if (read.is(id, TSWFDefineText{}) || read.is(id, TSWFDefineEditText{})) out += "T";
    else out += mask ? "M" : "F";
    // A mask clips exactly the placement after it.
    if (mask) {
      // A clip depth of one past the mask's own depth limits the mask to the single placement that
      // follows it. Every mask the canvas writes must keep that shape.
      EXPECT_EQ(*place.ClipDepth, place.Depth + 1);
    }
  }
  return out;
}

// One table row: the name becomes the test name, draw replays canvas calls, and expected is the
// describe string of the placed sprite.
struct ClipCase {
  const char* name;
  std::function<void(DrawCanvas&)> draw;
  std::string expected; // empty: nothing visible
};

class FlashCanvasClips : public ::testing::TestWithParam<ClipCase> {};

TEST_P(FlashCanvasClips, ClipsBecomeMasksOverTheDrawingTheyCover) {
  const ClipCase& c = GetParam();
  TFlashMovie movie(0, 0, 200, 100, 12, true);
  TFlashCanvas canvas(movie);
  c.draw(canvas);
  // The second argument detaches the finished sprite. Without it the next finished sprite nests
  // this one, as the lifecycle test below shows.
  TFlashSprite* sprite = canvas.FinishAndPlace(1, true);
  // An empty expectation means nothing visible was drawn, so the canvas must return no sprite at
  // all rather than an empty one.
  if (c.expected.empty()) {
    EXPECT_EQ(sprite, nullptr);
    return;
  }
  ASSERT_NE(sprite, nullptr);
  movie.ShowFrame();
  ReadMovie read(movie);
  // Every character a placement or bitmap fill refers to must already be defined earlier in the
  // tag stream.
  EXPECT_TRUE(read.usedBeforeDefined().empty());
  // The only root placement is the canvas sprite, and describe walks what it contains.
  ASSERT_EQ(read.rootPlacements().size(), 1u);
  EXPECT_EQ(describe(read, *read.rootPlacements()[0].CharacterId), c.expected);
}

// A spans x 0 to 50 and B spans 20 to 80. They overlap on 20 to 50, so intersection, union and
// replacement give different masks.
const DrawPath kClipA = rectangle(0, 0, 50, 50), kClipB = rectangle(20, 0, 80, 50);

INSTANTIATE_TEST_SUITE_P(
    Table, FlashCanvasClips,
    ::testing::Values(
        ClipCase{"no_clip", [](DrawCanvas& c) { fill(c, 0), fill(c, 30); }, "F F"},
        ClipCase{"save_clip_draw_restore_clips_only_the_drawing_between",
                 [](DrawCanvas& c) {
                   // Drawn before the save, so it stays outside any mask.
                   fill(c, 0);
                   c.save();
                   // The clip opens a mask followed by a content sprite. The fill at 10 goes into
                   // that sprite, and restore closes it, so the fill at 40 is plain again.
                   c.clip(kClipA, FillRule::EvenOdd, ClipOp::Intersect);
                   fill(c, 10);
                   c.restore();
                   fill(c, 40);
                 },
                 "F M S[F] F"},
        ClipCase{"nested_clips_nest_masks",
                 [](DrawCanvas& c) {
                   c.clip(kClipA, FillRule::EvenOdd, ClipOp::Intersect);
                   fill(c, 0);
                   // A clip inside a clip starts its mask and content sprite inside the outer
                   // content sprite, so the nesting mirrors the clip stack.
                   c.clip(kClipB, FillRule::EvenOdd, ClipOp::Intersect);
                   fill(c, 10);
                 },
                 "M S[F M S[F]]"},
        ClipCase{"replace_ends_the_clip_before",
                 [](DrawCanvas& c) {
                   c.clip(kClipA, FillRule::EvenOdd, ClipOp::Intersect);
                   fill(c, 0);
                   // Replace closes the sprite of clip A and starts a sibling mask for B at the
                   // same level, instead of nesting B.
                   c.clip(kClipB, FillRule::EvenOdd, ClipOp::Replace);
                   fill(c, 10);
                 },
                 "M S[F] M S[F]"},
        ClipCase{"reset_ends_every_clip",
                 [](DrawCanvas& c) {
                   c.clip(kClipA, FillRule::EvenOdd, ClipOp::Intersect);
                   c.clip(kClipB, FillRule::EvenOdd, ClipOp::Intersect);
                   fill(c, 0);
                   // Reset closes both open levels at once, so the next fill lands at the root of
                   // the canvas sprite.
                   c.resetClip();
                   fill(c, 10);
                 },
                 "M S[M S[F]] F"},
        ClipCase{"restore_brings_back_the_clip_of_its_save",
                 [](DrawCanvas& c) {
                   c.clip(kClipA, FillRule::EvenOdd, ClipOp::Intersect);
                   c.save();
                   // The fill at 0 is drawn with no clip and comes out plain. Restore reopens clip
                   // A, so the fill at 10 gets a mask and sprite of its own.
                   c.resetClip();
                   fill(c, 0);
                   c.restore();
                   fill(c, 10);
                 },
                 "F M S[F]"},
        ClipCase{"clip_without_drawing_leaves_nothing",
                 [](DrawCanvas& c) {
                   c.save();
                   // A clip that covers no drawing before it is undone must leave no empty mask
                   // behind.
                   c.clip(kClipA, FillRule::EvenOdd, ClipOp::Intersect);
                   c.restore();
                   fill(c, 0);
                 },
                 "F"},
        ClipCase{"union_masks_with_a_sprite_of_both",
                 [](DrawCanvas& c) {
                   c.clip(kClipA, FillRule::EvenOdd, ClipOp::Intersect);
                   // A union cannot be one mask shape here. The mask becomes a sprite holding one
                   // shape per clip path.
                   c.clip(kClipB, FillRule::EvenOdd, ClipOp::Unite);
                   fill(c, 0);
                 },
                 "M[F F] S[F]"},
        ClipCase{"exclusion_masks_with_a_hole",
                 [](DrawCanvas& c) {
                   // Exclusion still yields a single mask shape, followed by one content sprite.
                   c.clip(kClipA, FillRule::EvenOdd, ClipOp::Exclude);
                   fill(c, 0);
                 },
                 "M S[F]"},
        ClipCase{"empty_clip_hides_what_it_covers",
                 [](DrawCanvas& c) {
                   // A clip to an empty path hides everything after it, so the whole canvas yields
                   // no sprite.
                   c.clip(DrawPath{}, FillRule::EvenOdd, ClipOp::Intersect);
                   fill(c, 0);
                 },
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

// left and right are the expected XMin and XMax of the text bounds. They depend only on the
// alignment.
struct TextCase {
  const char* name;
  HorizontalAlign align;
  int32_t left, right; // text bounds relative to the reference point, twips
};

class FlashCanvasTextAlign : public ::testing::TestWithParam<TextCase> {};

TEST_P(FlashCanvasTextAlign, TextIsPlacedAtItsReferencePointWithItsAlignment) {
  const TextCase& c = GetParam();
  TFlashMovie movie(0, 0, 200, 100, 12, true);
  test::BoxGlyphs glyphs;
  // With a glyph source the text is written as a DefineText with embedded glyphs. Without one it
  // becomes an edit text, as the device font test shows.
  TFlashCanvas canvas(movie, &glyphs);
  Font font;
  font.height = -20; // em of 20 pixels: 400 twips
  TextStyle style;
  style.horizontal = c.align;
  // 'H' advances 520 and 'i' 500 em units: 203 and 195 twips at 400 twips.
  canvas.drawText({100, 50}, u"Hi", font, style);
  canvas.FinishAndPlace(1, true);
  ReadMovie read(movie);
  const auto texts = read.all<TSWFDefineText>();
  ASSERT_EQ(texts.size(), 1u);
  // The bounds span the sum of the advances: 203 + 195 = 398 twips. So left gives 0 to 398, center
  // gives -199 to 199 and right gives -398 to 0.
  EXPECT_EQ(texts[0].TextBounds.XMin, c.left);
  EXPECT_EQ(texts[0].TextBounds.XMax, c.right);
  // A text height of -20 pixels gives a 20 pixel em, which is 400 twips at 20 twips per pixel.
  EXPECT_EQ(texts[0].Records.at(0).TextHeight, 400);
  const auto& glyphsOut = texts[0].Records.at(0).Glyphs;
  ASSERT_EQ(glyphsOut.size(), 2u);
  // 'H' (72 % 7 = 2) advances 520 units and 520 × 400 / 1024 = 203.1. 'i' (105 % 7 = 0) advances
  // 500 units and 500 × 400 / 1024 = 195.3. Both are rounded to whole twips.
  EXPECT_EQ(glyphsOut[0].GlyphAdvance, 203);
  EXPECT_EQ(glyphsOut[1].GlyphAdvance, 195);
  const auto placements = read.placementsOf(*read.rootPlacements()[0].CharacterId);
  ASSERT_EQ(placements.size(), 1u);
  // The reference point (100, 50) pixels becomes 2000 and 1000 twips in every case. Alignment
  // shifts only the text bounds, never the placement.
  EXPECT_EQ(placements[0].Matrix->TranslateX, 2000);
  EXPECT_EQ(placements[0].Matrix->TranslateY, 1000);
}

INSTANTIATE_TEST_SUITE_P(Table, FlashCanvasTextAlign,
                         ::testing::Values(TextCase{"left", HorizontalAlign::Left, 0, 398},
                                           TextCase{"center", HorizontalAlign::Center, -199, 199},
                                           TextCase{"right", HorizontalAlign::Right, -398, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(FlashCanvasText, DeviceFontsGiveReadOnlyEditTexts) {
  TFlashMovie movie(0, 0, 200, 100, 12, true);
  // With no glyph source the text stays in a device font.
  TFlashCanvas canvas(movie); // no glyphs at all
  Font font;
  font.height = -12;
  font.underline = true;
  canvas.drawText({10, 10}, u"abc", font, {});
  canvas.FinishAndPlace(1, true);
  ReadMovie read(movie);
  const auto edits = read.all<TSWFDefineEditText>();
  ASSERT_EQ(edits.size(), 1u);
  EXPECT_TRUE(edits[0].ReadOnly);
  EXPECT_TRUE(edits[0].NoSelect);
  EXPECT_FALSE(edits[0].UseOutlines);
  EXPECT_EQ(edits[0].InitialText, "abc");
  // Device text draws no outlines of its own, so its underline is the only shape written.
  EXPECT_EQ(read.all<TSWFDefineShape>().size(), 1u) << "the underline";
}

// A picture of one filled rectangle, 100 x 100 mm.
std::vector<uint8_t> rectanglePicture() {
  // With the builder's header and end this makes four records, above the three a picture needs to
  // be drawn at all.
  return movelle::test::EmfBuilder().add(37, {0x80000004u}).add(43, {10, 10, 50, 40}).bytes();
}

struct PictureCase {
  const char* name;
  // draw receives the natural picture size in pixels, so rows can ask for multiples of it.
  std::function<void(TFlashCanvas&, double natural)> draw;
  double scaleX, scaleY;
  int32_t x, y; // twips
};

class FlashCanvasPictures : public ::testing::TestWithParam<PictureCase> {};

TEST_P(FlashCanvasPictures, PlayedPicturesArePlacedWithTheirOffsetAndScale) {
  const PictureCase& c = GetParam();
  TFlashMovie movie(0, 0, 2000, 2000, 12, true);
  TFlashCanvas canvas(movie);
  // 100 mm × 96 / 25.4 is about 377.95 pixels.
  const double natural = 100 * 96 / 25.4; // 100 mm at 96 pixels per inch
  c.draw(canvas, natural);
  canvas.FinishAndPlace(1, true);
  ReadMovie read(movie);
  // Inside the canvas sprite the picture is one placement of its own sprite. The scale and offset
  // sit on that placement's matrix.
  const auto placements = read.placementsOf(*read.rootPlacements().at(0).CharacterId);
  ASSERT_EQ(placements.size(), 1u);
  ASSERT_TRUE(read.is(*placements[0].CharacterId, TSWFDefineSprite{}));
  const TSWFMatrix m = placements[0].Matrix.value_or(TSWFMatrix{});
  // A matrix without a scale means 1. Scales are 16.16 fixed point, so 65536 stands for 1.0.
  EXPECT_NEAR((m.HasScale ? m.ScaleX : 65536) / 65536.0, c.scaleX, 1e-4);
  EXPECT_NEAR((m.HasScale ? m.ScaleY : 65536) / 65536.0, c.scaleY, 1e-4);
  EXPECT_EQ(m.TranslateX, c.x);
  EXPECT_EQ(m.TranslateY, c.y);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FlashCanvasPictures,
    ::testing::Values(
        PictureCase{"twice_its_size_is_scale_2",
                    [](TFlashCanvas& c, double n) { c.StretchDraw({10, 20, 10 + 2 * n, 20 + 2 * n}, rectanglePicture()); },
                    2, 2, 200, 400},
        PictureCase{"draw_keeps_the_natural_size",
                    [](TFlashCanvas& c, double) { c.Draw(5, 6, rectanglePicture()); }, 1, 1, 100, 120},
        PictureCase{"each_axis_its_own_scale",
                    [](TFlashCanvas& c, double n) { c.StretchDraw({0, 0, 3 * n, n / 2}, rectanglePicture()); }, 3,
                    0.5, 0, 0},
        PictureCase{"under_the_canvas_transform",
                    [](TFlashCanvas& c, double n) {
                      // The canvas scaling doubles the offset, so 10 pixels becomes 400 twips. It
                      // also turns a natural-size picture into scale 2.
                      c.setTransform(Matrix2D::scaling(2, 2));
                      c.StretchDraw({10, 10, 10 + n, 10 + n}, rectanglePicture());
                    },
                    2, 2, 400, 400}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FlashCanvasPictures, PictureWithFewerThanThreeRecordsIsLeftOut) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  TFlashCanvas canvas(movie);
  // Header and end are only two records, so the picture is dropped and nothing is recorded.
  canvas.StretchDraw({0, 0, 100, 100}, movelle::test::EmfBuilder().bytes()); // header and end only
  EXPECT_EQ(canvas.Finish(), nullptr);
}

TEST(FlashCanvasPictures, DataThatIsNoMetafileIsAnErrorAndDrawsNothing) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  TFlashCanvas canvas(movie);
  const std::vector<uint8_t> junk(64, 0x5A);
  // 64 repeated bytes are no metafile. StretchDraw throws MetafileError and must leave no partial
  // drawing behind.
  EXPECT_THROW(canvas.StretchDraw({0, 0, 100, 100}, junk), MetafileError);
  EXPECT_EQ(canvas.Finish(), nullptr);
}

TEST(FlashCanvasLifecycle, FinishWithoutDrawingGivesNoSprite) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  TFlashCanvas canvas(movie);
  // State changes alone record nothing. Finish gives no sprite and the movie gains no objects.
  canvas.save();
  canvas.setTransform(Matrix2D::scaling(2, 2));
  canvas.restore();
  EXPECT_EQ(canvas.Finish(), nullptr);
  EXPECT_TRUE(movie.ObjectList().empty());
}

TEST(FlashCanvasLifecycle, ResetForgetsTheRecording) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  TFlashCanvas canvas(movie);
  fill(canvas, 0);
  canvas.setTransform(Matrix2D::scaling(3, 3));
  // Reset drops the recorded fill and returns the transform to identity.
  canvas.Reset();
  EXPECT_EQ(canvas.transform(), Matrix2D{});
  EXPECT_EQ(canvas.Finish(), nullptr);
}

TEST(FlashCanvasLifecycle, PlacingWithoutDetachNestsTheEarlierSpriteInTheNextOne) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  TFlashCanvas canvas(movie);
  fill(canvas, 0);
  // Not detached, this sprite is kept and becomes the first content of the next finished sprite,
  // hence "S[F] F" below.
  TFlashSprite* first = canvas.FinishAndPlace(1, false);
  fill(canvas, 30);
  TFlashSprite* second = canvas.FinishAndPlace(1, true);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  fill(canvas, 60);
  // The earlier call detached, so this sprite holds only its own fill.
  TFlashSprite* third = canvas.FinishAndPlace(2, true); // detached before: starts anew
  movie.ShowFrame();
  ReadMovie read(movie);
  EXPECT_EQ(describe(read, second->CharacterID()), "S[F] F");
  EXPECT_EQ(describe(read, third->CharacterID()), "F");
  ASSERT_EQ(read.rootPlacements().size(), 3u); // first, then second in its place, then third
  EXPECT_EQ(read.rootPlacements()[1].CharacterId, second->CharacterID());
}

TEST(FlashCanvasLifecycle, MeasuringUsesTheFontsGlyphs) {
  TFlashMovie movie(0, 0, 100, 100, 12, true);
  test::BoxGlyphs glyphs;
  TFlashCanvas canvas(movie, &glyphs);
  Font font;
  // A 1024 pixel em over BoxGlyphs' 1024 unit em maps units one to one: 520 for 'H' plus 500 for
  // 'i' gives 1020.
  font.height = -1024;
  EXPECT_DOUBLE_EQ(canvas.measureText(u"Hi", font), 1020);
}

} // namespace
} // namespace movelle::swf
