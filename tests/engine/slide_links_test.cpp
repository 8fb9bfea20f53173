// Slide movies as the slide builder writes them, read back with our reader: a shape whose click
// leads somewhere becomes a link button that grows under the pointer and runs the link, and
// every slide and master movie stops on its last frame.
#include "engine_test_support.h"
#include "text_test_support.h"

#include "engine/make_swf.h"
#include "engine/picture_export.h"
#include "engine/slide_actions.h"
#include "pptfile/presentation.h"
#include "automation/automation_application.h"
#include "automation/automation_enums.h"
#include "automation/automation_slide.h"
#include "swf/format/swf_reader.h"


#include <gtest/gtest.h>

namespace movelle::engine::test {
namespace {

// The defaulted == lets EXPECT_EQ compare whole vectors of addresses with their targets.
struct OpenedAddress {
  std::string url, target;
  bool operator==(const OpenedAddress&) const = default;
};

// Buttons of a shape (two records, the second the over state at scale 1.02) and what they open.
std::vector<OpenedAddress> shapeButtonAddresses(const std::vector<swf::TSWFTag>& tags) {
  // Only buttons built like a shape link are counted: exactly two records, the second being the
  // over state. Single-record buttons, such as text links, are skipped.
  std::vector<OpenedAddress> opened;
  for (const auto& button : tagsOf<swf::TSWFDefineButton2>(tags)) {
    if (button.Records.size() != 2 || button.Records[1].States != swf::kButtonOver) continue;
    // ScaleX is 16.16 fixed point, so it is divided by 65536; a tolerance of 1e-4 allows about six
    // raw units around 1.02 × 65536.
    EXPECT_NEAR(button.Records[1].Matrix.ScaleX / 65536.0, 1.02, 1e-4);
    EXPECT_EQ(button.Records[0].CharacterID, button.Records[1].CharacterID) << "both states show the shape";
    for (const auto& condition : button.CondActions) {
      // Every condition of such a button must fire on the over-down-to-over-up transition, that
      // is, a completed click over the button.
      EXPECT_EQ(condition.Conditions, swf::kCondOverDownToOverUp);
      for (const auto& action : condition.Actions)
        if (const auto* url = std::get_if<swf::TSWFActionGetUrl>(&action)) opened.push_back({url->Url, url->Target});
    }
  }
  // Addresses come back in button order and, within a button, in action order.
  return opened;
}

// A shape of a real presentation with the click action a test gives it (the file's own shape
// links name addresses our reader does not resolve yet).
class ShapeWithClick : public platform::automation::Shape {
public:
  // Only a reference to the inner shape is kept, so that shape, owned by the bench's presentation,
  // must outlive the wrapper; the click setting is moved into a copy the wrapper owns.
  ShapeWithClick(platform::automation::Shape& inner, platform::automation::ActionSettingInfo click)
      : inner_(inner), click_(std::move(click)) {}
  // The case's click becomes the first action setting and the second is left empty; the shape's
  // own settings are never read.
  platform::automation::ActionSettingsInfo ActionSettings() const override { return {click_, {}}; }
  // Every other member forwards to the inner shape, so the builder sees the real geometry, fill,
  // line and text and only the click differs.
  int Type() const override { return inner_.Type(); }
  int AutoShapeType() const override { return inner_.AutoShapeType(); }
  bool Connector() const override { return inner_.Connector(); }
  int Id() const override { return inner_.Id(); }
  std::u16string Name() const override { return inner_.Name(); }
  float Left() const override { return inner_.Left(); }
  float Top() const override { return inner_.Top(); }
  float Width() const override { return inner_.Width(); }
  float Height() const override { return inner_.Height(); }
  float Rotation() const override { return inner_.Rotation(); }
  bool HorizontalFlip() const override { return inner_.HorizontalFlip(); }
  bool VerticalFlip() const override { return inner_.VerticalFlip(); }
  int ZOrderPosition() const override { return inner_.ZOrderPosition(); }
  bool IsPlaceholder() const override { return inner_.IsPlaceholder(); }
  int PlaceholderType() const override { return inner_.PlaceholderType(); }
  platform::automation::LineInfo Line() const override { return inner_.Line(); }
  platform::automation::FillInfo Fill() const override { return inner_.Fill(); }
  std::vector<float> Adjustments() const override { return inner_.Adjustments(); }
  int MediaType() const override { return inner_.MediaType(); }
  std::u16string LinkSourceFullName() const override { return inner_.LinkSourceFullName(); }
  bool IsLinked() const override { return inner_.IsLinked(); }
  platform::automation::SoundFormatInfo SoundFormat() const override { return inner_.SoundFormat(); }
  void ExportSound(const std::string& path) const override { inner_.ExportSound(path); }
  // GroupItems and TextFrame hand out the inner shape's own objects by reference rather than
  // copies.
  platform::automation::Shapes& GroupItems() override { return inner_.GroupItems(); }
  bool HasTextFrame() const override { return inner_.HasTextFrame(); }
  platform::automation::TextFrame& TextFrame() override { return inner_.TextFrame(); }
  platform::automation::TagList Tags() const override { return inner_.Tags(); }
  void Export(const platform::automation::ExportRequest& request,
              const platform::automation::ShapeExportVariant& variant) const override {
    inner_.Export(request, variant);
  }

private:
  platform::automation::Shape& inner_;
  platform::automation::ActionSettingInfo click_;
};

// The whole movie is read first, because tags only carry frame numbers after ReadBody.
bool stopsOnItsLastFrame(const std::filesystem::path& file) {
  swf::TSWFStreamReader reader;
  reader.LoadFromFile(file);
  reader.ReadBody();
  for (const auto& info : reader.Tags()) {
    // Tags outside the last frame (FrameNumber different from the header's FrameCount) and tags
    // without a parsed object are skipped.
    if (info.FrameNumber != reader.Header().FrameCount || !info.TagObject) continue;
    if (const auto* frame = std::get_if<swf::TSWFDoAction>(&info.TagObject->AsVariant()))
      for (const auto& action : frame->Actions)
        if (const auto* plain = std::get_if<swf::TSWFActionPlain>(&action))
          if (plain->ActionCode == swf::kActionStop) return true;
  }
  // A movie whose last frame has no DoAction with a plain Stop, or whose tags all failed to parse,
  // counts as not stopping.
  return false;
}

// Slide 1 of 42520.ppt: shape 9 is a picture, shape 6 a placeholder with text.
TEST(SlideLinks, ShapeWhoseClickLeadsSomewhereIsShownThroughALinkButton) {
  ScratchFolder out("shape-link");
  // The presentation and slide are opened once; every case builds a fresh movie against the same
  // slide and page.
  SlideBuilderBench bench(std::string(kCorpus) + "42520.ppt", 1, out);

  struct Case {
    int shape;
    platform::automation::ActionSettingInfo click;
    std::vector<OpenedAddress> opened;
    size_t jumps; // shape buttons that call gotoSlide
  };
  // Only the first case expects an address, opened with the _blank target. The next two expect one
  // gotoSlide jump each, the placeholder shape included. The javascript address, action 9 and the
  // empty click produce neither.
  const Case cases[] = {
      {9, clickAction(7, u"http://dynamiclogic.com/index.php"), {{"http://dynamiclogic.com/index.php", "_blank"}}, 0},
      {9, clickAction(1), {}, 1},
      {6, clickAction(4), {}, 1},
      {9, clickAction(7, u"javascript:alert(1)"), {}, 0},
      {9, clickAction(9), {}, 0},
      {9, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("shape " + std::to_string(c.shape) + ", action " + std::to_string(c.click.Action));
    // A new movie per case keeps one case's buttons out of the next case's tags.
    swf::TFlashMovie movie(0, 0, 720, 540, 12, true);
    ShapeWithClick shape(bench.Slide().Shapes().Item(c.shape), c.click);
    auto record = bench.Builder().ConvertShape(shape, 10, &movie, bench.Page());
    ASSERT_NE(record->Visual, nullptr);
    // The visual is placed and a frame is shown so that the saved movie contains its definitions;
    // savedTags then reads them back.
    movie.PlaceObject(record->Visual, record->Depth);
    movie.ShowFrame();
    const auto tags = savedTags(movie);
    EXPECT_EQ(shapeButtonAddresses(tags), c.opened);
    size_t jumps = 0;
    // Jumps are counted over two-record buttons only, by looking for a push of the string
    // gotoSlide in any of their actions.
    for (const auto& button : tagsOf<swf::TSWFDefineButton2>(tags))
      if (button.Records.size() == 2)
        for (const auto& condition : button.CondActions)
          for (const auto& action : condition.Actions)
            if (const auto* push = std::get_if<swf::TSWFActionPush>(&action))
              for (const auto& value : push->Values)
                if (value == swf::TPushValueInfo::String("gotoSlide")) ++jumps;
    EXPECT_EQ(jumps, c.jumps);
  }
}

TEST(SlideLinks, EverySlideAndMasterMovieStopsOnItsLastFrame) {
  ScratchFolder out("stops");
  auto converter = makeConverter(true);
  ASSERT_TRUE(converter->SetOutputFolder(out.path() / "data"));
  ASSERT_EQ(converter->Convert(std::string(kCorpus) + "slide_master.ppt"), 0) << converter->LastError();
  // swfs.xml lies in the output folder itself, one level above the data folder that holds the
  // movies.
  const auto index = readSlideIndex(out.path() / "swfs.xml");
  ASSERT_FALSE(index.slides.empty());
  for (const IndexSlide& slide : index.slides) {
    SCOPED_TRACE(slide.fileName);
    EXPECT_TRUE(stopsOnItsLastFrame(out.path() / "data" / slide.fileName));
    // A slide with no master movie has an empty master name and only its own movie is checked.
    if (!slide.master.empty()) {
      EXPECT_TRUE(stopsOnItsLastFrame(out.path() / "data" / slide.master));
    }
  }
}

} // namespace
} // namespace movelle::engine::test
