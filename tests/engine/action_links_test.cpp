// Slide actions: the target of every click action, which addresses may be opened, the byte
// code of the jump, external, click-pause and stop actions, link buttons on shapes, and the
// links of a real presentation.
#include "engine/engine_log.h"
#include "engine/slide_actions.h"
#include "automation/automation_enums.h"
#include "swf/format/action_codec.h"
#include "swf/format/bit_writer.h"
#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_shape.h"

#include "text_test_support.h"

#include <gtest/gtest.h>

namespace movelle::engine {
namespace {

namespace action_type = platform::automation::action_type;
using swf::TPushValueInfo;
using test::clickAction;

// One click action to resolve: action type, address and sub-address, and the target expected; an
// empty target means no link.
struct TargetCase {
  const char* name;
  int action;
  std::u16string address, subAddress;
  TLinkTarget expected;
};

// The current slide is 3 of 10 and targets use zero-based indices: next is 3, previous 1, first 0,
// last 9. A sub-address's second field is a 1-based slide number, so "257,5,…" gives 4 and wins
// over any address. A sub-address with fewer than three fields or an empty number, an empty
// hyperlink, run program, end show and no action all give no link.
TEST(ActionLinks, TargetOfEveryClickActionOnSlideThreeOfTen) {
  const std::vector<TargetCase> cases = {
      {"next slide", action_type::kNextSlide, u"", u"", {TLinkKind::Slide, 3, u""}},
      {"previous slide", action_type::kPreviousSlide, u"", u"", {TLinkKind::Slide, 1, u""}},
      {"first slide", action_type::kFirstSlide, u"", u"", {TLinkKind::Slide, 0, u""}},
      {"last slide", action_type::kLastSlide, u"", u"", {TLinkKind::Slide, 9, u""}},
      {"slide by sub-address", action_type::kHyperlink, u"", u"257,5,Results", {TLinkKind::Slide, 4, u""}},
      {"sub-address wins over address", action_type::kHyperlink, u"x.ppt", u"257,2,T", {TLinkKind::Slide, 1, u""}},
      {"external address", action_type::kHyperlink, u"http://example.org/", u"", {TLinkKind::External, 0, u"http://example.org/"}},
      {"sub-address with one comma", action_type::kHyperlink, u"", u"257,5", {}},
      {"sub-address without number", action_type::kHyperlink, u"", u"257,,T", {}},
      {"empty hyperlink", action_type::kHyperlink, u"", u"", {}},
      {"run program", action_type::kRunProgram, u"calc.exe", u"", {}},
      {"end show", action_type::kEndShow, u"", u"", {}},
      {"no action", action_type::kNone, u"", u"", {}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(LinkTargetOf(clickAction(c.action, c.address, c.subAddress), 3, 10), c.expected) << c.name;
}

// The previous slide of the first slide yields index −1; LinkTargetOf does not clamp it.
TEST(ActionLinks, PreviousSlideOnTheFirstSlideIsPassedOnUnchecked) {
  EXPECT_EQ(LinkTargetOf(clickAction(action_type::kPreviousSlide), 1, 10), (TLinkTarget{TLinkKind::Slide, -1, u""}));
}

// Web and mail addresses, and relative file paths with backslashes turned into slashes, pass
// through with surrounding spaces trimmed. Script, data and file schemes are refused in any letter
// case and with a tab inside, as are drive, share and root-based paths, asfunction and the empty
// address; each refused address comes back empty.
TEST(ActionLinks, OnlyWebMailAndRelativeFileAddressesAreOpened) {
  const std::vector<std::pair<std::u16string, std::string>> cases = {
      {u"http://example.org/a?b=1", "http://example.org/a?b=1"},
      {u"HTTPS://example.org", "HTTPS://example.org"},
      {u"mailto:someone@example.org", "mailto:someone@example.org"},
      {u"  http://example.org  ", "http://example.org"},
      {u"other.ppt", "other.ppt"},
      {u"..\\docs\\report.doc", "../docs/report.doc"},
      {u"page.html#part:2", "page.html#part:2"},
      {u"javascript:alert(1)", ""},
      {u"JavaScript:alert(1)", ""},
      {u"java\tscript:alert(1)", ""},
      {u"vbscript:msgbox", ""},
      {u"data:text/html,<script>", ""},
      {u"file:///etc/passwd", ""},
      {u"C:\\Windows\\system.ini", ""},
      {u"\\\\server\\share\\x.doc", ""},
      {u"/etc/passwd", ""},
      {u"asfunction:_root.x", ""},
      {u"", ""},
  };
  for (const auto& [address, expected] : cases)
    EXPECT_EQ(SafeExternalAddress(address), expected) << std::string(address.begin(), address.end());
}

// The expected action list for a jump: set _global.bPause to false, then call gotoSlide with the
// slide index as its single argument and drop the result. The push order (argument, argument
// count, function name) is the order CallFunction pops them.
swf::TSWFActionList jumpActions(int index) {
  return {swf::TSWFActionPush{{TPushValueInfo::String("_global")}},
          swf::TSWFActionPlain{swf::kActionGetVariable, {}},
          swf::TSWFActionPush{{TPushValueInfo::String("bPause"), TPushValueInfo::Boolean(false)}},
          swf::TSWFActionPlain{swf::kActionSetMember, {}},
          swf::TSWFActionPush{{TPushValueInfo::Integer(index), TPushValueInfo::Integer(1), TPushValueInfo::String("gotoSlide")}},
          swf::TSWFActionPlain{swf::kActionCallFunction, {}},
          swf::TSWFActionPlain{swf::kActionPop, {}}};
}

// Encodes an action list with the format writer, so tests can compare the exact bytes a player
// reads.
std::vector<uint8_t> bytesOf(const swf::TSWFActionList& list) {
  std::vector<uint8_t> bytes;
  swf::BitWriter writer(bytes);
  swf::WriteActionList(writer, list);
  return bytes;
}

// Web and file addresses open in "_blank" and mail addresses get an empty target; a refused scheme
// or no link adds no action, and AddLinkAction reports whether it added any.
TEST(ActionLinks, LinkActionOfEachTargetKind) {
  const TEngineLog log;
  struct Case {
    const char* name;
    TLinkTarget target;
    swf::TSWFActionList expected;
  };
  const std::vector<Case> cases = {
      {"jump", {TLinkKind::Slide, 4, u""}, jumpActions(4)},
      {"jump before the first slide", {TLinkKind::Slide, -1, u""}, jumpActions(-1)},
      {"web address", {TLinkKind::External, 0, u"http://example.org/"}, {swf::TSWFActionGetUrl{"http://example.org/", "_blank"}}},
      {"mail address", {TLinkKind::External, 0, u"mailto:a@b.org"}, {swf::TSWFActionGetUrl{"mailto:a@b.org", ""}}},
      {"file", {TLinkKind::External, 0, u"notes\\a.doc"}, {swf::TSWFActionGetUrl{"notes/a.doc", "_blank"}}},
      {"refused scheme", {TLinkKind::External, 0, u"javascript:alert(1)"}, {}},
      {"no link", {}, {}},
  };
  for (const auto& c : cases) {
    swf::TFlashActionScript actions;
    EXPECT_EQ(AddLinkAction(actions, c.target, log), !c.expected.empty()) << c.name;
    EXPECT_EQ(actions.Actions(), c.expected) << c.name;
  }
}

TEST(ActionLinks, JumpByteCodeIsTheContractWithThePlayer) {
  swf::TFlashActionScript actions;
  AddJumpAction(actions, 3);
  // push "_global"; getVariable; push "bPause", false; setMember; push 3, 1, "gotoSlide";
  // callFunction; pop.
  const std::vector<uint8_t> expected = {
      0x96, 0x09, 0x00, 0x00, '_', 'g', 'l', 'o', 'b', 'a', 'l', 0x00, 0x1C,
      0x96, 0x0A, 0x00, 0x00, 'b', 'P', 'a', 'u', 's', 'e', 0x00, 0x05, 0x00, 0x4F,
      0x96, 0x15, 0x00, 0x07, 0x03, 0x00, 0x00, 0x00, 0x07, 0x01, 0x00, 0x00, 0x00,
      0x00, 'g', 'o', 't', 'o', 'S', 'l', 'i', 'd', 'e', 0x00, 0x3D, 0x17};
  // The encoding is compared byte for byte, so any change to push order or value types in
  // AddJumpAction shows up here.
  EXPECT_EQ(bytesOf(actions.Actions()), expected);
}

// Refusing an address logs exactly one line, which must contain "120 " and the refused address
// itself; AddExternalAction returns false.
TEST(ActionLinks, RefusedAddressIsLogged) {
  TEngineLog log;
  std::vector<std::string> lines;
  log.SetListener([&](int level, const std::string&, const std::string& text) {
    lines.push_back(std::to_string(level) + " " + text);
  });
  swf::TFlashActionScript actions;
  EXPECT_FALSE(AddExternalAction(actions, u"javascript:steal()", log));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("120 "), std::string::npos);
  EXPECT_NE(lines[0].find("javascript:steal()"), std::string::npos);
}

// A 10 × 10 solid square registered with the movie so it gets a character ID for button records to
// refer to.
swf::TFlashShape& square(swf::TFlashMovie& movie) {
  auto& shape = movie.AddIdentified(std::make_unique<swf::TFlashShape>());
  shape.SetBounds(0, 0, 10, 10);
  shape.SetSolidColor(swf::SWFRGBA(1, 2, 3));
  shape.Edges().MakeRectangle(10, 10);
  return shape;
}

// The button holds the shape twice at depth 1: once for the up, down and hit-test states, and once
// for the over state scaled by 1.02 (ScaleX in 16.16 fixed point). Its single condition fires on
// release over the button and runs the jump to index 3; it is not tracked as a menu.
TEST(ActionLinks, ShapeLinkButtonGrowsUnderThePointerAndJumps) {
  swf::TFlashMovie movie(0, 0, 100, 100, 12, true);
  auto& shape = square(movie);
  swf::TFlashButton* button = MakeLinkButton(movie, shape, {TLinkKind::Slide, 3, u""}, TEngineLog());
  ASSERT_NE(button, nullptr);
  movie.PlaceObject(button, 1);
  movie.ShowFrame();
  const auto buttons = test::tagsOf<swf::TSWFDefineButton2>(test::savedTags(movie));
  ASSERT_EQ(buttons.size(), 1u);
  const auto& b = buttons[0];
  EXPECT_FALSE(b.TrackAsMenu);
  ASSERT_EQ(b.Records.size(), 2u);
  EXPECT_EQ(b.Records[0].States, swf::kButtonUp | swf::kButtonDown | swf::kButtonHitTest);
  EXPECT_EQ(b.Records[0].PlaceDepth, 1);
  EXPECT_EQ(b.Records[1].States, swf::kButtonOver);
  EXPECT_EQ(b.Records[1].PlaceDepth, 1);
  EXPECT_NEAR(b.Records[1].Matrix.ScaleX / 65536.0, 1.02, 1e-4);
  EXPECT_EQ(b.Records[0].CharacterID, shape.CharacterID());
  ASSERT_EQ(b.CondActions.size(), 1u);
  EXPECT_EQ(b.CondActions[0].Conditions, swf::kCondOverDownToOverUp);
  EXPECT_EQ(b.CondActions[0].Actions, jumpActions(3));
}

// No link and a refused address both yield no button, and the movie registers none.
TEST(ActionLinks, NoButtonWithoutLinkOrForARefusedAddress) {
  swf::TFlashMovie movie(0, 0, 100, 100, 12, true);
  auto& shape = square(movie);
  EXPECT_EQ(MakeLinkButton(movie, shape, {}, TEngineLog()), nullptr);
  EXPECT_EQ(MakeLinkButton(movie, shape, {TLinkKind::External, 0, u"javascript:x()"}, TEngineLog()), nullptr);
  EXPECT_EQ(movie.Buttons().Count(), 0u);
}

// On a movie without frames, AddClickPause first adds one, then sets frame actions that call
// _root.pauseSlide with zero arguments and drop the result; on a movie that already has a frame,
// it adds no further frame.
TEST(ActionLinks, ClickPauseOnAMovieWithoutFrameShowsOneFirst) {
  swf::TFlashMovie movie(0, 0, 100, 100, 12, true);
  AddClickPause(movie);
  EXPECT_EQ(movie.FrameCount(), 1u);
  const swf::TSWFActionList expected = {
      swf::TSWFActionPush{{TPushValueInfo::String("_root")}},
      swf::TSWFActionPlain{swf::kActionGetVariable, {}},
      swf::TSWFActionPush{{TPushValueInfo::Integer(0), TPushValueInfo::String("pauseSlide")}},
      swf::TSWFActionPlain{swf::kActionCallFunction, {}},
      swf::TSWFActionPlain{swf::kActionPop, {}}};
  EXPECT_EQ(movie.FrameActions().Actions(), expected);
  AddClickPause(movie);
  EXPECT_EQ(movie.FrameCount(), 1u) << "a movie with a frame gets none more";
}

// After AddStopAction and ShowFrame, the saved movie holds one DoAction whose only action is Stop.
TEST(ActionLinks, StopActionEndsTheLastFrame) {
  swf::TFlashMovie movie(0, 0, 100, 100, 12, true);
  AddStopAction(movie);
  movie.ShowFrame();
  const auto actions = test::tagsOf<swf::TSWFDoAction>(test::savedTags(movie));
  ASSERT_EQ(actions.size(), 1u);
  EXPECT_EQ(actions[0].Actions, (swf::TSWFActionList{swf::TSWFActionPlain{swf::kActionStop, {}}}));
}

} // namespace
} // namespace movelle::engine
