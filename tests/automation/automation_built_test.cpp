// The automation interface on small built presentations: click and mouse-over actions with the
// hyperlink's address and sub-address from their own fields, rotation with the flips kept apart,
// and the clear error of every operation the file cannot answer.
#include "automation/automation_application.h"
#include "automation/automation_enums.h"
#include "automation/automation_error.h"
#include "automation/automation_file_presentation.h"

#include "pptfile/shape_property_ids.h"

#include "../pptfile/slide_builder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

namespace movelle::platform::automation {
namespace {

using namespace pptfile::test;
namespace rt = pptfile::rt;
namespace prop = pptfile::prop;

// Record types for the interactive-info, external-object list, hyperlink and string records that
// the builders below write into the bytes the reader must parse.
constexpr uint16_t kInteractiveInfo = 4082;
constexpr uint16_t kInteractiveInfoAtom = 4083;
constexpr uint16_t kExObjList = 1033;
constexpr uint16_t kExObjListAtom = 1034;
constexpr uint16_t kExHyperlink = 4055;
constexpr uint16_t kExHyperlinkAtom = 4051;
constexpr uint16_t kCString = 4026;

// An InteractiveInfo container: instance 0 for a click, 1 for a mouse over.
Bytes interactiveInfo(uint16_t instance, uint8_t action, uint8_t jump, uint32_t hyperlinkId) {
  // The atom's body starts with two 32-bit words, the second being the hyperlink id that the
  // reader resolves against kLinks; the action byte and the jump byte follow with a zero byte
  // between them and five zero bytes after, 16 bytes in all.
  Bytes data = u32s({0, hyperlinkId});
  data.insert(data.end(), {action, 0, jump, 0, 0, 0, 0, 0});
  // The container's instance tells a click from a mouse over; nothing inside the atom does.
  return container(kInteractiveInfo, {atom(kInteractiveInfoAtom, data)}, instance);
}

// A hyperlink with its display text, target (address) and location (sub-address).
Bytes hyperlink(uint32_t id, const std::u16string& name, const std::u16string& target, const std::u16string& location) {
  // Each string goes in only when non-empty, so an empty target or location leaves out the atom
  // rather than writing an empty one; the instances 0, 1 and 3 are what tell the three strings
  // apart.
  Bytes parts = atom(kExHyperlinkAtom, u32s({id}));
  if (!name.empty()) parts = concat({parts, atom(kCString, utf16(name), 0)});
  if (!target.empty()) parts = concat({parts, atom(kCString, utf16(target), 1)});
  if (!location.empty()) parts = concat({parts, atom(kCString, utf16(location), 3)});
  return record(0xF, 0, kExHyperlink, parts);
}

Bytes shapeWithActions(uint32_t id, const Bytes& interactions) {
  // The interactions sit in a client-data container, the shape's last child; an empty Bytes leaves
  // that container empty, which the "no interactions" case expects to read as no action for either
  // event.
  return shapeContainer({fsp(1, id, 0xA00), fopt({}), clientAnchor(0, 0, 80, 80),
                         container(rt::kOfficeArtClientData, {interactions})});
}

// Builds an expected value: every field not passed stays empty, so
// setting(action_type::kNextSlide) expects no address, sub-address or program.
ActionSettingInfo setting(int action, std::u16string address = {}, std::u16string subAddress = {},
                          std::u16string run = {}) {
  ActionSettingInfo info;
  info.Action = action;
  info.Hyperlink.Address = std::move(address);
  info.Hyperlink.SubAddress = std::move(subAddress);
  info.Run = std::move(run);
  return info;
}

// Link 1 has only a location, so it comes back with a sub-address and an empty address; link 2 has
// both a target and a location, so both fields must come back filled.
const Bytes kLinks = container(kExObjList, {atom(kExObjListAtom, u32s({2})),
                                            hyperlink(1, u"Slide 3", u"", u"258,3,Slide 3"),
                                            hyperlink(2, u"Example", u"http://example.com/page.html", u"part2")});

TEST(AutomationBuilt, ClickAndMouseOverActionsWithAddressAndSubAddress) {
  struct Case {
    const char* name;
    Bytes interactions;
    ActionSettingInfo click;
    ActionSettingInfo over;
  };
  // An event without an interaction must equal a default-constructed setting; EXPECT_EQ compares
  // the two with ActionSettingInfo's operator==.
  const ActionSettingInfo none;
  // In "program to run", action 2 with link 2 expects the link's target both as the address and as
  // the program to run; in the last case two click records are present, and the expected previous
  // slide shows the first one (jump 2) wins over the later next-slide one.
  const Case cases[] = {
      {"no interactions", {}, none, none},
      {"next slide on click", interactiveInfo(0, 3, 1, 0), setting(action_type::kNextSlide), none},
      {"last slide on mouse over", interactiveInfo(1, 3, 4, 0), none, setting(action_type::kLastSlide)},
      {"slide link on click, external link on mouse over",
       concat({interactiveInfo(0, 4, 0, 1), interactiveInfo(1, 4, 0, 2)}),
       setting(action_type::kHyperlink, u"", u"258,3,Slide 3"),
       setting(action_type::kHyperlink, u"http://example.com/page.html", u"part2")},
      {"program to run", interactiveInfo(0, 2, 0, 2),
       setting(action_type::kRunProgram, u"http://example.com/page.html", u"part2", u"http://example.com/page.html"),
       none},
      {"macro on click, media on mouse over", concat({interactiveInfo(0, 1, 0, 0), interactiveInfo(1, 6, 0, 0)}),
       setting(action_type::kRunMacro), setting(action_type::kPlay)},
      {"a link whose id is unknown keeps its action", interactiveInfo(0, 4, 0, 9), setting(action_type::kHyperlink),
       none},
      {"only the first of each kind counts", concat({interactiveInfo(0, 3, 2, 0), interactiveInfo(0, 3, 1, 0)}),
       setting(action_type::kPreviousSlide), none},
  };
  // Each case builds a fresh one-slide presentation whose only shape, id 2, is therefore Item(1);
  // kLinks goes into every build so ids 1 and 2 resolve, while id 9 never does.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    FilePresentation presentation(
        buildPresentation({master(kMasterId)}, {slide(256, shapeWithActions(2, c.interactions))}, kLinks));
    const ActionSettingsInfo settings = presentation.Slide(1).Shapes().Item(1).ActionSettings();
    EXPECT_EQ(settings.Click, c.click);
    EXPECT_EQ(settings.Over, c.over);
  }
}

TEST(AutomationBuilt, RotationIsClockwiseWithTheFlipsApart) {
  struct Case {
    const char* name;
    uint32_t flags;
    uint32_t storedRotation; // clockwise 16.16 degrees
    float rotation;
    bool flipH, flipV;
    float width, height; // the unturned box
  };
  // Rotation is stored clockwise in 16.16 fixed point: 0x001E0000 is 30.0, and 0xFFE20000 read as
  // signed is -30.0, which must come back as 330 rather than -30; as the expected flips show, 0x40
  // alone is a horizontal flip, 0x80 alone a vertical one and 0xC0 both.
  const Case cases[] = {
      {"no turn", 0, 0, 0, false, false, 100, 50},
      {"30 degrees clockwise", 0, 0x001E0000, 30, false, false, 100, 50},
      {"30 degrees counter-clockwise", 0, 0xFFE20000, 330, false, false, 100, 50},
      {"both flips keep their rotation and flags", 0xC0, 0x001E0000, 30, true, true, 100, 50},
      {"one flip keeps its rotation", 0x40, 0x001E0000, 30, true, false, 100, 50},
      {"a quarter turn's anchor holds the turned box", 0x80, 0x005A0000, 90, false, true, 50, 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The rectangle's anchor is the same in every case, yet the 90-degree case expects 50 x 100
    // instead of 100 x 50: for a quarter turn the anchor holds the turned box, and Width and
    // Height report the unturned one.
    FilePresentation presentation(buildPresentation(
        {master(kMasterId)}, {slide(256, rectangle(2, 50, 75, 150, 125, c.flags, {{prop::kRotation, c.storedRotation}}))}));
    Shape& shape = presentation.Slide(1).Shapes().Item(1);
    // EXPECT_FLOAT_EQ allows only a few ULPs, so these whole-degree values must convert exactly.
    EXPECT_FLOAT_EQ(shape.Rotation(), c.rotation);
    EXPECT_EQ(shape.HorizontalFlip(), c.flipH);
    EXPECT_EQ(shape.VerticalFlip(), c.flipV);
    EXPECT_FLOAT_EQ(shape.Width(), c.width);
    EXPECT_FLOAT_EQ(shape.Height(), c.height);
  }
}

TEST(AutomationBuilt, OperationsTheFileCannotAnswerRaiseAutomationError) {
  // One slide with one plain rectangle and nothing else: no title master, no notes and no title
  // placeholder are built, which is what makes each operation below fail.
  FilePresentation presentation(buildPresentation({master(kMasterId)}, {slide(256, rectangle(2, 0, 0, 10, 10))}));
  Slide& slide = presentation.Slide(1);
  Shape& rectangle = slide.Shapes().Item(1);
  struct Case {
    const char* name;
    std::function<void()> operation;
    const char* message; // a part of the error's text
  };
  // Messages are matched as substrings; several hold an object path such as "Slide 1.NotesPage" or
  // "Shape 2.PlaceholderFormat", naming a slide by its 1-based index and a shape by its id, and
  // Slide(0) and Slide(2) both fail because items count from 1 to Count.
  const Case cases[] = {
      {"slide 0", [&] { presentation.Slide(0); }, "Slides.Item: no slide 0 of 1"},
      {"slide after the last", [&] { presentation.Slide(2); }, "no slide 2 of 1"},
      {"shape after the last", [&] { slide.Shapes().Item(2); }, "Shapes.Item: no shape 2 of 1"},
      {"title master", [&] { presentation.TitleMaster(); }, "no title master"},
      {"notes page", [&] { slide.NotesPage(); }, "Slide 1.NotesPage"},
      {"title of a page without one", [&] { slide.Shapes().Title(); }, "no title placeholder"},
      {"placeholder type of a rectangle", [&] { rectangle.PlaceholderType(); }, "Shape 2.PlaceholderFormat"},
      {"media type of a rectangle", [&] { rectangle.MediaType(); }, "not a sound or movie"},
      {"link of a rectangle", [&] { rectangle.LinkSourceFullName(); }, "not linked"},
      {"sound of a rectangle", [&] { rectangle.SoundFormat(); }, "plays no sound"},
      {"sound export of a rectangle", [&] { rectangle.ExportSound("x.wav"); }, "no embedded sound"},
      {"group items of a rectangle", [&] { rectangle.GroupItems(); }, "not a group"},
      {"shape export as WMF", [&] { rectangle.Export({"x.wmf", ImageFormat::Wmf}); }, "Shape 2.Export: WMF"},
      {"slide export as WMF", [&] { slide.Export({"x.wmf", ImageFormat::Wmf}); }, "Slide 1.Export: WMF"},
      {"slide export of a negative size", [&] { slide.Export({"x.png", ImageFormat::Png, -5, 10}); },
       "Slide 1.Export: the picture size -5 x 10"},
      {"background export into a missing folder",
       [&] { slide.ExportBackground({"missing-folder/x/y.png"}); }, "Slide 1.Background.Export"},
      {"document property", [&] { presentation.BuiltInDocumentProperty("Keywords"); }, "Keywords"},
      {"scheme colour 9", [&] { slide.ColorScheme().Color(9); }, "no scheme colour 9"},
      {"line after the last", [&] { rectangle.TextFrame().TextRange()->Item(TextUnit::Line, 99); },
       "TextRange.Lines: no item 99"},
  };
  // An exception of any other type escapes the try and fails the test as uncaught, and a normal
  // return reaches ADD_FAILURE, so every case must throw an AutomationError.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.operation();
      ADD_FAILURE() << "no error";
    } catch (const AutomationError& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr(c.message));
    }
  }
}

TEST(AutomationBuilt, FilesThatCannotBeOpenedAreNamed) {
  // The default application reports version "11"; the second, separate application shows the
  // version is an option given at creation.
  auto application = CreateFileApplication();
  EXPECT_EQ(application->Version(), "11");
  EXPECT_EQ(CreateFileApplication({.Version = "9"})->Version(), "9");
  // Paths are relative to the working directory: the first file is named missing, and the others
  // are files that cannot be opened; in every case the error must contain the path exactly as
  // given.
  const std::string files[] = {"../shared/corpus/ppt/missing.ppt", "../shared/corpus/ppt/pp40only.ppt",
                               "../shared/corpus/ppt/Password_Protected-hello.ppt"};
  for (const std::string& file : files) {
    try {
      application->Presentations().Open(file);
      ADD_FAILURE() << file << " opened";
    } catch (const AutomationError& error) {
      EXPECT_THAT(error.what(), ::testing::HasSubstr(file));
    }
  }
  // A failed Open must leave no entry behind in the collection.
  EXPECT_EQ(application->Presentations().Count(), 0);
}

} // namespace
} // namespace movelle::platform::automation
