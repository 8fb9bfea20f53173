// Action lists: one table of (actions, exact bytes) drives writer and reader; branch offsets
// come from markers; the builder merges pushes.
#include "swf/format/action_codec.h"
#include "swf/movie/flash_action_script.h"

#include <gtest/gtest.h>

namespace movelle::swf {
namespace {

using Bytes = std::vector<uint8_t>;

// A branch target as it appears in a list: the id ties it to the branch that names it.
TSWFOffsetMarker marker(uint32_t id) { return {id, "label " + std::to_string(id), true}; }
TSWFAction plain(ActionCode code) { return TSWFActionPlain{code, {}}; }

struct ActionCase {
  const char* name;
  TSWFActionList actions; // as the reader gives them back
  Bytes bytes;            // without the closing zero
};

// Every row is checked both ways: writing the actions must give exactly these bytes, and reading
// the bytes must give these actions back, with a marker where each branch lands.
const ActionCase kActionCases[] = {
    {"empty list", {}, {}},
    {"forward jump over Play lands 1 byte on", {TSWFActionJump{{1, 1}}, plain(kActionPlay), marker(1)},
     {0x99, 0x02, 0x00, 0x01, 0x00, 0x06}},
    {"backward jump to its own start", {marker(1), TSWFActionJump{{-5, 1}}}, {0x99, 0x02, 0x00, 0xFB, 0xFF}},
    {"If skipping a Stop", {TSWFActionIf{{1, 1}}, plain(kActionStop), marker(1), plain(kActionPlay)},
     {0x9D, 0x02, 0x00, 0x01, 0x00, 0x07, 0x06}},
    {"push of the double 0.1: high half first",
     {TSWFActionPush{{TPushValueInfo::Double(0.1)}}},
     {0x96, 0x09, 0x00, 0x06, 0x99, 0x99, 0xB9, 0x3F, 0x9A, 0x99, 0x99, 0x99}},
    {"push of every simple kind",
     {TSWFActionPush{{TPushValueInfo::String("a"), TPushValueInfo::Integer(-2), TPushValueInfo::Boolean(true),
                      TPushValueInfo::Null(), TPushValueInfo::Undefined(), TPushValueInfo::Register(3),
                      TPushValueInfo::Constant(1), TPushValueInfo::Constant(300), TPushValueInfo::Float(1.5f)}}},
     {0x96, 0x18, 0x00, 0x00, 0x61, 0x00, 0x07, 0xFE, 0xFF, 0xFF, 0xFF, 0x05, 0x01, 0x02, 0x03, 0x04, 0x03, 0x08,
      0x01, 0x09, 0x2C, 0x01, 0x01, 0x00, 0x00, 0xC0, 0x3F}},
    {"Call keeps its zero length field", {plain(kActionCall)}, {0x9E, 0x00, 0x00}},
    {"GotoFrame2 that plays", {TSWFActionGotoFrame2{true, std::nullopt}}, {0x9F, 0x01, 0x00, 0x01}},
    {"GotoFrame2 with scene bias", {TSWFActionGotoFrame2{false, 2}}, {0x9F, 0x03, 0x00, 0x02, 0x02, 0x00}},
    {"GetURL", {TSWFActionGetUrl{"u", "_blank"}},
     {0x83, 0x09, 0x00, 0x75, 0x00, 0x5F, 0x62, 0x6C, 0x61, 0x6E, 0x6B, 0x00}},
    {"GetURL2 POST into a target", {TSWFActionGetURL2{2, true, false}}, {0x9A, 0x01, 0x00, 0x82}},
    {"ConstantPool", {TSWFActionConstantPool{{"a", "bc"}}}, {0x88, 0x07, 0x00, 0x02, 0x00, 0x61, 0x00, 0x62, 0x63, 0x00}},
    {"function body ends at its marker",
     {TSWFActionDefineFunction{"f", {"n"}, {1, 1}}, plain(kActionTrace), marker(1), plain(kActionStop)},
     {0x9B, 0x08, 0x00, 0x66, 0x00, 0x01, 0x00, 0x6E, 0x00, 0x01, 0x00, 0x26, 0x07}},
    {"unknown action code keeps its data", {TSWFActionPlain{0xF0, {1, 2}}}, {0xF0, 0x02, 0x00, 0x01, 0x02}},
};

// WriteActionList adds no closing zero, as the table's bytes show.
Bytes write(const TSWFActionList& list) {
  Bytes out;
  BitWriter w(out);
  WriteActionList(w, list);
  return out;
}

// Takes a copy so the terminating zero can be appended. The whole input, terminator included, must
// be consumed.
TSWFActionList read(Bytes bytes) {
  bytes.push_back(0);
  BitReader r(bytes);
  TSWFActionList list = ReadActionList(r, bytes.size(), true);
  EXPECT_TRUE(r.AtEnd());
  return list;
}

TEST(SwfActionCodec, WritesEachListAsItsExactBytes) {
  for (const auto& c : kActionCases) EXPECT_EQ(write(c.actions), c.bytes) << c.name;
}

TEST(SwfActionCodec, ReadsEachListBackWithMarkersAtTheTargets) {
  for (const auto& c : kActionCases) {
    TSWFActionList list = read(c.bytes);
    EXPECT_TRUE(list == c.actions) << c.name;
    // Writing the list read back must give the same bytes again.
    EXPECT_EQ(write(list), c.bytes) << c.name;
  }
}

TEST(SwfActionCodec, MarkersFollowActionsInsertedBeforeThem) {
  TSWFActionList list = read({0x99, 0x02, 0x00, 0x01, 0x00, 0x06});
  // The Stop goes before the marker, so the written offset grows from 1 to 2. The marker fixes the
  // target, not the stored number.
  list.insert(list.begin() + 1, TSWFActionPlain{kActionStop, {}});
  EXPECT_EQ(write(list), (Bytes{0x99, 0x02, 0x00, 0x02, 0x00, 0x07, 0x06}));
}

TEST(SwfActionCodec, JumpIntoTheMiddleOfAnActionKeepsItsOffsetWithoutAMarker) {
  // The jump lands on the second byte of the following push.
  Bytes bytes = {0x99, 0x02, 0x00, 0x02, 0x00, 0x96, 0x02, 0x00, 0x05, 0x01};
  TSWFActionList list = read(bytes);
  ASSERT_EQ(list.size(), 2u);
  const auto& jump = std::get<TSWFActionJump>(list[0]);
  // A landing point inside an action gets no marker, shown as marker 0. The raw offset is kept and
  // written back unchanged.
  EXPECT_EQ(jump.Branch.Marker, 0u);
  EXPECT_EQ(jump.Branch.Offset, 2);
  EXPECT_EQ(write(list), bytes);
}

TEST(SwfActionCodec, MalformedActionDataIsKeptAsItStands) {
  // A push of an unknown value type 12, and a length running past the end.
  Bytes badPush = {0x96, 0x02, 0x00, 0x0C, 0x00};
  TSWFActionList list = read(badPush);
  ASSERT_EQ(list.size(), 1u);
  // A push the reader cannot decode is kept as a plain action with its bytes, so writing returns
  // the input.
  EXPECT_TRUE(std::holds_alternative<TSWFActionPlain>(list[0]));
  EXPECT_EQ(write(list), badPush);
  Bytes cut = {0x96, 0x09, 0x00, 0x00};
  BitReader r(cut);
  // A length running past the data is an error, unlike a bad value type.
  EXPECT_THROW(ReadActionList(r, cut.size(), true), std::runtime_error);
}

TEST(SwfActionCodec, VersionFollowsThePushedKinds) {
  struct {
    TSWFActionList list;
    int version;
  } const cases[] = {
      {{}, 3},
      {{TSWFActionPush{{TPushValueInfo::String("a")}}}, 4},
      {{TSWFActionPush{{TPushValueInfo::Integer(1)}}}, 5},
      {{plain(kActionCallFunction)}, 5},
      {{plain(kActionStrictEquals)}, 6},
      {{TSWFActionTry{}}, 7},
  };
  // The minimum version is the highest one any action or pushed value kind needs. An empty list
  // still gives 3.
  for (const auto& c : cases) EXPECT_EQ(ActionListMinVersion(c.list), c.version);
}

TEST(SwfActionBuilder, ConsecutivePushesMakeOneRecord) {
  TFlashActionScript script;
  script.Push({TPushValueInfo::String("_global")});
  script.Push({TPushValueInfo::Integer(3), TPushValueInfo::Integer(1)});
  script.GetVariable();
  script.PushValue(TPushValueInfo::Boolean(false));
  // Push, Push, GetVariable and PushValue make three actions, because the first two pushes merge
  // into one record of three values.
  ASSERT_EQ(script.Actions().size(), 3u);
  EXPECT_EQ(std::get<TSWFActionPush>(script.Actions()[0]).Values.size(), 3u);
  // Integer pushes raise the script to 5. An empty script reports 1, not the 3 that
  // ActionListMinVersion gives an empty list.
  EXPECT_EQ(script.MinVersion(), 5);
  EXPECT_EQ(TFlashActionScript().MinVersion(), 1);
}

TEST(SwfClipActions, RecordEndingWithAJumpTargetStillGetsItsClosingZero) {
  TSWFClipActions clip;
  clip.AddRecord(kClipEnterFrame).Actions = {TSWFActionJump{{1, 1}}, plain(kActionPlay), marker(1)};
  Bytes out;
  BitWriter w(out);
  WriteClipActions(w, clip, 6);
  // The record size counts the closing zero, which follows the actions even though the list ends
  // in a marker.
  Bytes expected = {0x00, 0x00,                                     // reserved
                    0x02, 0x00, 0x00, 0x00,                         // all events: EnterFrame
                    0x02, 0x00, 0x00, 0x00,                         // record events
                    0x07, 0x00, 0x00, 0x00,                         // record size
                    0x99, 0x02, 0x00, 0x01, 0x00, 0x06, 0x00,       // actions and closing zero
                    0x00, 0x00, 0x00, 0x00};                        // end of records
  EXPECT_EQ(out, expected);
  BitReader r(out);
  // Reading the bytes back must give the same clip actions.
  EXPECT_TRUE(ReadClipActions(r, 6, true) == clip);
}

} // namespace
} // namespace movelle::swf
