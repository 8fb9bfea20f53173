// The shape model on the real presentations of the shared corpus: every file that loads gives
// its slides, masters and notes pages with their shapes and formats, or a ReadError, never a
// crash or hang (under the sanitizers); a few files are checked for what they hold.
#include "pptfile/fill_format.h"
#include "pptfile/group_shape.h"
#include "pptfile/master.h"
#include "pptfile/presentation.h"
#include "pptfile/read_error.h"
#include "pptfile/shape.h"
#include "pptfile/shape_property_ids.h"
#include "pptfile/shapes.h"
#include "pptfile/slide.h"
#include "pptfile/slide_model.h"
#include "corpus_files.h"
#include "shape_walk.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace movelle::pptfile {
namespace {

using test::kCorpus;

using test::forEachShape;

// Reads the drawing of a page and touches everything the model derives; returns the shape count.
size_t walkPage(TSlide& page) {
  size_t count = 0;
  try {
    page.Shapes();
  } catch (const ReadError&) {
    // A damaged drawing keeps the shapes before the damage.
  }
  const auto touch = [&count](const TShape& shape) {
    ++count;
    EXPECT_TRUE(shape.Rotation >= 0 && shape.Rotation < 360) << shape.Id;
    (void)shape.Fill();
    (void)shape.Line();
    (void)shape.Shadow();
    (void)shape.LineWidth();
  };
  if (TShapes* shapes = page.Shapes()) forEachShape(*shapes, touch);
  if (TShape* background = page.Background()) touch(*background);
  for (uint8_t index = 0; index < 10; ++index) (void)page.SchemeColor(index);
  return count;
}

class CorpusShapes : public ::testing::TestWithParam<std::string> {};

TEST_P(CorpusShapes, EveryPageGivesItsShapes) {
  std::unique_ptr<TPresentation> p;
  try {
    p = TPresentation::Create((kCorpus / GetParam()).string());
  } catch (const ReadError&) {
    GTEST_SKIP() << "does not load (checked by the corpus load test)";
  }
  for (const auto& master : p->Model().Masters()) walkPage(*master);
  for (const auto& page : p->Model().NotesPages()) walkPage(*page);
  for (const auto& slide : p->Model().Slides()) walkPage(*slide);
}

INSTANTIATE_TEST_SUITE_P(Corpus, CorpusShapes, ::testing::ValuesIn(test::corpusFiles()),
                         [](const auto& info) { return test::testNameOf(info.param); });

std::unique_ptr<TPresentation> open(const char* name) { return TPresentation::Create((kCorpus / name).string()); }

// The shape with that id on the slide at that position, searched through groups too.
const TShape& shapeOf(TPresentation& p, size_t slideIndex, uint32_t id) {
  TShapes* shapes = p.Model().Slides().at(slideIndex)->Shapes();
  const TShape* shape = shapes ? shapes->FindById(id) : nullptr;
  if (!shape) throw std::runtime_error("no shape " + std::to_string(id));
  return *shape;
}

struct PlaceholderFact {
  size_t slideIndex;
  uint32_t shapeId;
  uint8_t placeholderType;
  TRectF anchor;       // points, on a 720 x 540 page
  uint32_t masterShapeId;
  uint8_t masterPlaceholderType;
};

// Centred title and subtitle on slide 1, title and body on slide 2, each from its master shape.
const PlaceholderFact kBasicFile[] = {
    {0, 2050, 15, {54, 168, 666, 284}, 1026, 1},
    {0, 2051, 16, {108, 306, 612, 444}, 1027, 2},
    {1, 5122, 13, {36, 22, 684, 112}, 1026, 1},
    {1, 5123, 14, {36, 126, 684, 482}, 1027, 2},
};

TEST(CorpusShapeFacts, BasicFilePlaceholdersAndAnchors) {
  const auto p = open("basic_test_ppt_file.ppt");
  for (const PlaceholderFact& fact : kBasicFile) {
    SCOPED_TRACE(fact.shapeId);
    const TShape& shape = shapeOf(*p, fact.slideIndex, fact.shapeId);
    ASSERT_TRUE(shape.PlaceHolder);
    EXPECT_EQ(shape.PlaceHolder->PlaceholderType, fact.placeholderType);
    EXPECT_EQ((TRectF{shape.Left, shape.Top, shape.Right, shape.Bottom}), fact.anchor);
    const TShape* masterShape = shape.GetMasterShape();
    ASSERT_NE(masterShape, nullptr);
    EXPECT_EQ(masterShape->Id, fact.masterShapeId);
    ASSERT_TRUE(masterShape->PlaceHolder);
    EXPECT_EQ(masterShape->PlaceHolder->PlaceholderType, fact.masterPlaceholderType);
    EXPECT_EQ(shape.Fill(), nullptr) << "neither the placeholder nor its master shape is filled";
  }
}

TEST(CorpusShapeFacts, HeadersAndFootersPlaceholdersOfTheMaster) {
  const auto p = open("headers_footers.ppt");
  ASSERT_EQ(p->Model().Masters().size(), 1u);
  TShapes* shapes = p->Model().Masters()[0]->Shapes();
  ASSERT_NE(shapes, nullptr);
  std::vector<int> types;
  for (const auto& shape : shapes->Items()) types.push_back(shape->PlaceHolder ? shape->PlaceHolder->PlaceholderType : -1);
  // Title, body, date, footer and slide number.
  EXPECT_THAT(types, ::testing::ElementsAre(1, 2, 7, 9, 8));
  const TShape& footer = shapes->Item(3);
  EXPECT_EQ((TRectF{footer.Left, footer.Top, footer.Right, footer.Bottom}), (TRectF{246, 492, 474, 529}));
}

TEST(CorpusShapeFacts, CroppedBitmapCropsAreSignedFractions) {
  const auto p = open("54541_cropped_bitmap.ppt");
  const struct {
    uint32_t shapeId;
    float top, right, bottom, left;
  } crops[] = {
      {2051, 0, 0, 0, 0},
      {2053, 0.529404f, 0, -0.176468f, 0},
      {2055, 0.0252228f, 0.21582f, 0.462173f, 0.0287781f},
      {2057, 0.0586853f, 0.00985718f, 0.253937f, 0.0363159f},
      {2064, 0.529404f, 0, -0.176468f, 0}, // inside two nested groups
  };
  for (const auto& c : crops) {
    SCOPED_TRACE(c.shapeId);
    const TShape& shape = shapeOf(*p, 0, c.shapeId);
    ASSERT_TRUE(shape.PictureFormat);
    EXPECT_EQ(shape.PictureFormat->PictureIndex, 0);
    EXPECT_NEAR(shape.PictureFormat->CropTop, c.top, 1e-5);
    EXPECT_NEAR(shape.PictureFormat->CropRight, c.right, 1e-5);
    EXPECT_NEAR(shape.PictureFormat->CropBottom, c.bottom, 1e-5);
    EXPECT_NEAR(shape.PictureFormat->CropLeft, c.left, 1e-5);
  }
}

TEST(CorpusShapeFacts, RotationsAndFlips) {
  const struct {
    const char* file;
    size_t slideIndex;
    uint32_t shapeId;
    float rotation;
    bool flipH, flipV;
  } cases[] = {
      {"54541_cropped_bitmap.ppt", 0, 2058, 347.401f, false, false},
      {"54541_cropped_bitmap.ppt", 0, 2059, 46.7964f, false, false},
      {"54541_cropped_bitmap.ppt", 0, 2060, 326.974f, false, false},
      {"52244.ppt", 0, 2054, 180, false, false},
      {"60003.ppt", 3, 8196, 0, false, true},
      {"bug61881.ppt", 7, 14340, 0, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shapeId);
    const auto p = open(c.file);
    const TShape& shape = shapeOf(*p, c.slideIndex, c.shapeId);
    EXPECT_NEAR(shape.Rotation, c.rotation, 1e-3);
    EXPECT_EQ(shape.FlipH(), c.flipH);
    EXPECT_EQ(shape.FlipV(), c.flipV);
  }
}

TEST(CorpusShapeFacts, SchemeColouredFillsResolveThroughTheScheme) {
  const struct {
    const char* file;
    size_t slideIndex;
    uint32_t shapeId;
    uint32_t storedColor;
    uint32_t rgb; // red in the low byte
  } cases[] = {
      {"bug61881.ppt", 2, 52229, 0x08000004, 0xCC6633},
      {"bug61881.ppt", 10, 60421, 0x08000003, 0xFFFFCC},
      {"customGeo.ppt", 22, 53250, 0x08000004, 0xBD814F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shapeId);
    const auto p = open(c.file);
    const TShape& shape = shapeOf(*p, c.slideIndex, c.shapeId);
    EXPECT_EQ(shape.Properties.GetUnsigned(prop::kFillColor), c.storedColor);
    ASSERT_NE(shape.Fill(), nullptr);
    EXPECT_EQ(shape.Fill()->ForeColor, c.rgb);
    EXPECT_EQ(p->Model().Slides().at(c.slideIndex)->ResolveColor(c.storedColor), c.rgb);
  }
}

TEST(CorpusShapeFacts, FillAndLineComeFromTheShapeOrItsMasterShapeNotTheDrawingDefaults) {
  // The drawing group's defaults of these files turn fFilled and fLine on; placeholders take
  // what their own tables leave open from their master shapes, and pictures are filled or
  // lined only when their own tables say so.
  const struct {
    const char* file;
    size_t slideIndex;
    uint32_t shapeId;
    bool filled, lined;
  } cases[] = {
      {"60003.ppt", 0, 4098, false, false},     // subtitle placeholder; its master shape has neither
      {"WithMaster.ppt", 0, 3074, false, false}, // centred title placeholder
      {"WithMaster.ppt", 0, 3075, false, false}, // subtitle placeholder
      {"42520.ppt", 1, 5122, false, false},     // picture frames
      {"42520.ppt", 1, 5124, false, false},
      {"customGeo.ppt", 27, 61442, false, false},
      {"56260.ppt", 1, 7169, false, false},     // body placeholder over a textured master default
      {"42520.ppt", 1, 5125, true, false},      // a rectangle filled on purpose
      {"customGeo.ppt", 22, 53250, true, true}, // a title placeholder that turns both on itself
      {"41246-2.ppt", 0, 35847, true, false},   // a tertiary table's fill booleans without fFilled's use bit
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " shape " + std::to_string(c.shapeId));
    const auto p = open(c.file);
    const TShape& shape = shapeOf(*p, c.slideIndex, c.shapeId);
    EXPECT_EQ(shape.Fill() != nullptr, c.filled);
    EXPECT_EQ(shape.Line() != nullptr, c.lined);
  }
}

TEST(CorpusShapeFacts, ATitleMastersBackgroundIsFilledThoughTheDrawingDefaultsSayNotFilled) {
  // The first slide follows the title master, whose background shape leaves fFilled to the
  // drawing group's defaults ("not filled"); a page always shows its background.
  const auto p = open("bug58733_671884.ppt");
  const TSlide& slide = *p->Model().Slides().at(0);
  ASSERT_NE(slide.Master(), nullptr);
  EXPECT_EQ(slide.Master()->SlideId, 2147483650u) << "the title master";
  const TShape* background = slide.Master()->Background();
  ASSERT_NE(background, nullptr);
  ASSERT_NE(background->Fill(), nullptr);
  EXPECT_EQ(background->Fill()->Type, TFillFormat::Gradient);
  EXPECT_EQ(background->Fill()->ForeColor, 0x990000u) << "dark blue, red in the low byte";
}

} // namespace
} // namespace movelle::pptfile
