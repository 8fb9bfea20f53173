// Every tag type the writer emits, filled with non-default content: written, read back and
// written again, it gives the same bytes and an equal tag.
#include "swf/format/action_names.h"
#include "swf/format/bit_reader.h"
#include "swf/format/bit_writer.h"
#include "swf/format/tag_codec.h"
#include "swf/format/tag_header.h"

#include <gtest/gtest.h>

namespace movelle::swf {
namespace {

using Bytes = std::vector<uint8_t>;

// Sets all three matrix parts to values that are not whole numbers and not 1, so scale, skew and
// translation are each encoded and read back.
TSWFMatrix someMatrix() {
  TSWFMatrix m;
  m.SetScale(1.5f, -0.25f);
  m.SetSkew(0.125f, 2.0f);
  m.SetTranslate(-300, 7000);
  return m;
}

// A multiply term for red and an add term for blue. The alpha multiply is set only when the tag's
// transform format carries alpha.
TSWFColorTransform someTransform(bool alpha) {
  TSWFColorTransform cx;
  cx.SetMultR(200);
  cx.SetAddB(-40);
  if (alpha) cx.SetMultA(64);
  return cx;
}

std::vector<TSWFShapeRecord> glyphOutline() {
  TSWFStyleChangeRecord start;
  start.SetMoveTo(-20, 40);
  start.SetFillStyle1(1);
  return {start, TSWFStraightEdgeRecord{300, 0}, TSWFCurvedEdgeRecord{10, -200, -150, -100},
          TSWFStraightEdgeRecord{-160, 260}, TSWFEndShapeRecord{}};
}

// Called with codes 2, 22, 32 and 83, the four shape tags. DefineShape and DefineShape2 store RGB
// colours, so their alpha must stay at 255 to compare equal after reading. Only DefineShape4 (83)
// gets edge bounds, flags and the extra line-style fields.
TSWFDefineShape richShape(uint16_t code) {
  TSWFDefineShape s;
  s.TagCode = code;
  s.ShapeID = 9;
  s.ShapeBounds = {-100, 5000, -20, 4000};
  if (code == 83) {
    s.EdgeBounds = {-90, 4990, -10, 3990};
    s.Shape4Flags = 4;
  }
  // Covers solid, linear gradient, radial gradient and bitmap fills.
  s.Shape.FillStyles = {TSWFFillStyle::Solid({1, 2, 3, code >= 32 ? uint8_t{128} : uint8_t{255}}),
                        TSWFFillStyle::LinearGradient(someMatrix(), {{0, {255, 0, 0, 255}}, {128, {0, 255, 0, 255}},
                                                                     {255, {0, 0, 255, 255}}}),
                        TSWFFillStyle::RadialGradient(TSWFMatrix{}, {{10, {9, 9, 9, 255}}}),
                        TSWFFillStyle::Bitmap(7, someMatrix(), 0x40)};
  TSWFLineStyle line;
  line.Width = 40;
  line.Color = {5, 6, 7, 255};
  if (code == 83) {
    line.JoinStyle = 2;
    line.MiterLimitFactor = 3;
    line.NoClose = true;
  }
  s.Shape.LineStyles = {line};
  TSWFStyleChangeRecord a;
  a.SetMoveTo(100, 200);
  a.SetFillStyle0(2);
  a.SetLineStyle(1);
  TSWFStyleChangeRecord b;
  b.StateNewStyles = true;
  b.NewFillStyles = {TSWFFillStyle::Solid({8, 8, 8, 255})};
  b.SetFillStyle1(1);
  // 40000 forces a wide bit field for the curve. Record b brings new fill styles partway through
  // the shape, which the reader must apply to the indices that follow.
  s.Shape.Records = {a, TSWFStraightEdgeRecord{4000, 0}, TSWFStraightEdgeRecord{0, -17}, TSWFCurvedEdgeRecord{1, 2, -3, 40000},
                     b, TSWFStraightEdgeRecord{-5, 6}, TSWFEndShapeRecord{}};
  return s;
}

TSWFDefineFont2 richFont() {
  TSWFDefineFont2 f;
  f.FontID = 3;
  f.Bold = true;
  // 0x263A is above 255, so codes need 16 bits. That is why WideCodes is set.
  f.WideCodes = true; // one code is above 255
  f.LanguageCode = 1;
  f.FontName = "Liberation Sans";
  f.Glyphs = {glyphOutline(), {TSWFEndShapeRecord{}}};
  f.CodeTable = {65, 0x263A};
  f.Layout = TSWFFontLayout{900, 200, 30, {512, -1}, {{0, 10, -20, 0}, {}}, {{65, 0x263A, -12}}};
  return f;
}

// Called with 11 and 33. Only DefineText2 (33) stores alpha, so the colour's alpha is 255 for the
// other tag.
TSWFDefineText richText(uint16_t code) {
  TSWFDefineText t;
  t.TagCode = code;
  t.CharacterID = 4;
  t.TextBounds = {0, 2000, -300, 100};
  t.TextMatrix = someMatrix();
  t.GlyphBits = 1;    // glyph indices up to 1
  t.AdvanceBits = 11; // advances up to 512
  TSWFTextRecord first;
  first.FontID = 3;
  first.TextHeight = 480;
  first.Color = TSWFRGBA{10, 20, 30, code == 33 ? uint8_t{99} : uint8_t{255}};
  first.XOffset = -5;
  first.YOffset = 360;
  first.Glyphs = {{0, 512}, {1, -20}};
  TSWFTextRecord second;
  // A record with glyphs only, and no font, colour or offset fields, is a continuation that keeps
  // the previous record's settings.
  second.Glyphs = {{1, 0}};
  t.Records = {first, second};
  return t;
}

TSWFDefineEditText richEditText() {
  TSWFDefineEditText e;
  e.CharacterID = 5;
  e.Bounds = {0, 4000, 0, 600};
  e.WordWrap = e.Multiline = e.ReadOnly = e.AutoSize = e.HTML = e.UseOutlines = true;
  e.FontID = 3;
  e.FontHeight = 240;
  e.TextColor = TSWFRGBA{1, 2, 3, 4};
  e.MaxLength = 80;
  e.Layout = TSWFEditTextLayout{2, 10, 20, 30, -4};
  e.VariableName = "title";
  // UTF-8 bytes in the initial text must pass through unchanged.
  e.InitialText = "Gr\xC3\xBC\xC3\x9F" "e";
  return e;
}

// Fills every optional PlaceObject2 field, including clip actions, so every flag bit and field in
// the tag is written and read back.
TSWFPlaceObject2 richPlace() {
  TSWFPlaceObject2 p;
  p.Depth = 12;
  p.Move = true;
  p.CharacterId = 4;
  p.Matrix = someMatrix();
  p.ColorTransform = someTransform(true);
  p.Ratio = 65535;
  p.Name = "mc_Gif";
  p.ClipDepth = 13;
  TSWFClipActions clip;
  clip.AddRecord(kClipLoad | kClipRelease | kClipDragOut).Actions = {TSWFActionPlain{kActionStop, {}}};
  // The second clip record has no event flags, only a key code, and its action is a frame jump.
  clip.AddRecord(0, 'k').Actions = {TSWFActionGotoFrame{3}};
  p.ClipActions = clip;
  return p;
}

// The end positions of the function, try, catch and finally blocks have second numbers that match
// the ids of the offset markers placed after each body. Reading the list back has to recover those
// positions.
TSWFActionList richActions() {
  TSWFActionDefineFunction2 f2;
  f2.Name = "g";
  f2.RegisterCount = 3;
  f2.Flags = 0x2A01;
  f2.Params = {{1, "a"}, {0, "b"}};
  f2.CodeEnd = {1, 1};
  TSWFActionTry attempt;
  attempt.CatchBlock = attempt.FinallyBlock = true;
  attempt.CatchName = "e";
  attempt.TryEnd = {1, 2};
  attempt.CatchEnd = {1, 3};
  attempt.FinallyEnd = {1, 4};
  return {TSWFActionConstantPool{{"x", "y"}},
          f2,
          TSWFActionPlain{kActionReturn, {}},
          TSWFOffsetMarker{1, "label 1", true},
          attempt,
          TSWFActionPlain{kActionThrow, {}},
          TSWFOffsetMarker{2, "label 2", true},
          TSWFActionPlain{kActionPop, {}},
          TSWFOffsetMarker{3, "label 3", true},
          TSWFActionPlain{kActionTrace, {}},
          TSWFOffsetMarker{4, "label 4", true},
          TSWFActionWith{{4, 5}},
          TSWFActionStoreRegister{2},
          TSWFOffsetMarker{5, "label 5", true},
          TSWFActionWaitForFrame{4, 1},
          TSWFActionWaitForFrame2{1},
          TSWFActionSetTarget{"/mc"},
          TSWFActionGoToLabel{"end"},
          TSWFActionPush{{TPushValueInfo::Double(-2.5), TPushValueInfo::Constant(1)}}};
}

// One tag of each type the writer emits, each with content that is not the default. The button,
// sound, font and bitmap tags are built inline.
std::vector<TSWFTag> everyEmittedTag() {
  TSWFDefineButton simpleButton{6, {}, richActions()};
  simpleButton.Records.push_back({kButtonUp | kButtonOver | kButtonDown | kButtonHitTest, 9, 1, someMatrix(), std::nullopt});
  TSWFDefineButton2 advanced{7, true, {}, {}};
  TSWFButtonRecord record{kButtonOver, 9, 2, someMatrix(), someTransform(true)};
  advanced.Records = {record, record};
  advanced.CondActions = {{kCondOverDownToOverUp | kCondIdleToOverDown, 0, richActions()}, {kCondOverDownToIdle, 13, {}}};
  TSWFDefineButtonSound buttonSound;
  buttonSound.ButtonId = 7;
  buttonSound.Sounds[1] = TSWFButtonSound{8, {true, false, 44100, std::nullopt, 2, {{0, 32768, 0}, {44100, 0, 32768}}}};
  TSWFStartSound start{8, {false, true, std::nullopt, 88200, std::nullopt, {}}};
  TSWFSoundStreamHead head{45, 3, true, true, 2, 3, true, true, 1152, -529};
  TSWFDefineFontInfo info{62, 3, "Arial", false, false, false, true, false, true, 1, {65, 66, 0x4E2D}};
  TSWFImportAssets imports{"lib.swf", {{20, "logo"}, {21, "music"}}};
  TSWFProtect debugger;
  // The Protect type is written under code 64 here, with a stored hash.
  debugger.TagCode = 64;
  debugger.HasReservedWord = true;
  debugger.PasswordHash = "$1$xy$abcdefghijklmnopqrstu.";
  TSWFPlaceObject oldPlace{4, 2, someMatrix(), someTransform(false)};
  return {richShape(2), richShape(22), richShape(32), richShape(83), richFont(),
          TSWFDefineFont{3, {glyphOutline(), glyphOutline()}}, info, richText(11), richText(33), richEditText(),
          richPlace(), oldPlace, TSWFDefineSound{8, 2, 3, true, true, 44100, {0x00, 0x02, 0xFF, 0xFB}}, start,
          buttonSound, head, TSWFSoundStreamBlock{{1, 2, 3}}, simpleButton, advanced,
          TSWFDefineButtonCxform{6, someTransform(false)}, TSWFDefineBits{10, {0xFF, 0xD8, 0x01, 0xFF, 0xD9}},
          TSWFJPEGTables{{0xFF, 0xD8, 0xFF, 0xDB, 0xFF, 0xD9}}, TSWFDefineBitsLossless{36, 11, 3, 2, 2, 1, {0x78, 0x01}},
          TSWFDefineVideoStream{12, 100, 320, 240, 1, true, 3}, TSWFVideoFrame{12, 7, {9, 9}}, TSWFDoAction{richActions()},
          TSWFDoInitAction{1, richActions()}, imports, debugger};
}

// Always writes for version 7, the same version the decoder below is given.
Bytes write(const TSWFTag& tag) {
  Bytes out;
  BitWriter w(out);
  WriteTag(w, tag, {.Version = 7});
  return out;
}

TEST(SwfTagRoundTrip, EveryEmittedTagWritesReadsAndWritesAgainUnchanged) {
  for (const TSWFTag& tag : everyEmittedTag()) {
    std::string name = TagName(TagCodeOf(tag));
    Bytes first = write(tag);
    BitReader r(first);
    TagHeader h = ReadTagHeader(r);
    // Before decoding, checks that the header's code matches the tag type. That catches a tag
    // written under the wrong code.
    ASSERT_EQ(h.Code, TagCodeOf(tag)) << name;
    TSWFTag back = DecodeTag(h.Code, std::span<const uint8_t>(first).subspan(h.HeaderSize()), h.LongHeader, {.Version = 7});
    // An error tag does not stop the loop. It is reported with its message, and the two
    // comparisons that follow still run.
    if (auto* error = std::get_if<TSWFErrorTag>(&back)) ADD_FAILURE() << name << ": " << error->Message;
    EXPECT_EQ(write(back), first) << name;
    // Byte equality alone could hide a field the writer ignores, so the decoded tag is also
    // compared with the one that was built.
    EXPECT_TRUE(back.AsVariant() == tag.AsVariant()) << name;
  }
}

} // namespace
} // namespace movelle::swf
