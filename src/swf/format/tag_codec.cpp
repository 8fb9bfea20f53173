/*
 * Maps tag codes to tag objects and back. DecodeTag sends a code to decodeKnown, which picks the
 * object type and fills it through that type's detail::ReadBody overload; a SwfError thrown there
 * turns the tag into a TSWFErrorTag. WriteTag goes the other way: EncodeTagBody encodes the body
 * with the matching detail::WriteBody, and the header from TagCodeOf is written in front of it.
 * Types that stand for several codes carry their code in TagCode, which is how TagCodeOf and
 * TagMinVersion tell the variants apart. A DefineSprite frames its control tags through the same
 * WriteTag and DecodeTag.
 */
#include "swf/format/tag_codec.h"

#include "swf/format/action_codec.h"
#include "swf/format/overloaded.h"
#include "swf/format/swf_error.h"
#include "swf/format/tag_codec_parts.h"
#include "swf/format/tag_header.h"

#include <algorithm>
#include <array>
#include <utility>

namespace movelle::swf {

namespace {

// One row of the code-to-name table that TagName searches.
struct TagNameEntry {
  uint16_t code;
  const char* name;
};

// Not every named code has a decoder in decodeKnown. Codes such as 46 or 69 are named here but
// decode as TSWFUnknownTag.
constexpr TagNameEntry kTagNames[] = {
    {0, "End"}, {1, "ShowFrame"}, {2, "DefineShape"}, {4, "PlaceObject"}, {5, "RemoveObject"},
    {6, "DefineBits"}, {7, "DefineButton"}, {8, "JPEGTables"}, {9, "SetBackgroundColor"}, {10, "DefineFont"},
    {11, "DefineText"}, {12, "DoAction"}, {13, "DefineFontInfo"}, {14, "DefineSound"}, {15, "StartSound"},
    {17, "DefineButtonSound"}, {18, "SoundStreamHead"}, {19, "SoundStreamBlock"}, {20, "DefineBitsLossless"},
    {21, "DefineBitsJPEG2"}, {22, "DefineShape2"}, {23, "DefineButtonCxform"}, {24, "Protect"},
    {26, "PlaceObject2"}, {28, "RemoveObject2"}, {32, "DefineShape3"}, {33, "DefineText2"},
    {34, "DefineButton2"}, {35, "DefineBitsJPEG3"}, {36, "DefineBitsLossless2"}, {37, "DefineEditText"},
    {39, "DefineSprite"}, {41, "ProductInfo"}, {43, "FrameLabel"}, {45, "SoundStreamHead2"},
    {46, "DefineMorphShape"}, {48, "DefineFont2"}, {56, "ExportAssets"}, {57, "ImportAssets"},
    {58, "EnableDebugger"}, {59, "DoInitAction"}, {60, "DefineVideoStream"}, {61, "VideoFrame"},
    {62, "DefineFontInfo2"}, {63, "DebugID"}, {64, "EnableDebugger2"}, {65, "ScriptLimits"},
    {66, "SetTabIndex"}, {69, "FileAttributes"}, {70, "PlaceObject3"}, {71, "ImportAssets2"},
    {73, "DefineFontAlignZones"}, {74, "CSMTextSettings"}, {75, "DefineFont3"}, {76, "SymbolClass"},
    {77, "Metadata"}, {78, "DefineScalingGrid"}, {82, "DoABC"}, {83, "DefineShape4"}, {84, "DefineMorphShape2"},
    {86, "DefineSceneAndFrameLabelData"}, {87, "DefineBinaryData"}, {88, "DefineFontName"},
    {89, "StartSound2"}, {90, "DefineBitsJPEG4"}, {91, "DefineFont4"}};

// Used for the object types that several codes share, so the decoded object remembers which code
// it came from.
template <class T> T withCode(uint16_t code) {
  T tag;
  tag.TagCode = code;
  return tag;
}

// The tag starts from `tag`, either default-built or pre-set by withCode. The matching
// detail::ReadBody overload then fills it from a reader over this body alone, so its reads are
// bounded by the body.
template <class T> TSWFTag decodeAs(std::span<const uint8_t> body, const TagContext& ctx, T tag = {}) {
  BitReader r(body);
  detail::ReadBody(r, tag, ctx);
  return TSWFTag{std::move(tag)};
}

// Any SwfError thrown here, including one from ReadBody, is caught by DecodeTag. longHeader
// matters only for unknown codes, whose object keeps it so the tag can be written back with the
// same header form.
TSWFTag decodeKnown(uint16_t code, std::span<const uint8_t> body, bool longHeader, const TagContext& ctx) {
  switch (code) {
  case 0: return decodeAs<TSWFEnd>(body, ctx);
  case 1: return decodeAs<TSWFShowFrame>(body, ctx);
  case 2:
  case 22:
  case 32:
  // DefineShape, 2, 3 and 4 share one type. The stored code is what TagCodeOf and TagMinVersion
  // later report.
  case 83: return decodeAs(body, ctx, withCode<TSWFDefineShape>(code));
  case 4: return decodeAs<TSWFPlaceObject>(body, ctx);
  case 5: return decodeAs<TSWFRemoveObject>(body, ctx);
  case 6: return decodeAs<TSWFDefineBits>(body, ctx);
  case 7: return decodeAs<TSWFDefineButton>(body, ctx);
  case 8: return decodeAs<TSWFJPEGTables>(body, ctx);
  case 9: return decodeAs<TSWFSetBackgroundColor>(body, ctx);
  case 10: return decodeAs<TSWFDefineFont>(body, ctx);
  case 11:
  case 33: return decodeAs(body, ctx, withCode<TSWFDefineText>(code));
  case 12: return decodeAs<TSWFDoAction>(body, ctx);
  case 13:
  case 62: return decodeAs(body, ctx, withCode<TSWFDefineFontInfo>(code));
  case 14: return decodeAs<TSWFDefineSound>(body, ctx);
  case 15: return decodeAs<TSWFStartSound>(body, ctx);
  case 17: return decodeAs<TSWFDefineButtonSound>(body, ctx);
  case 18:
  case 45: return decodeAs(body, ctx, withCode<TSWFSoundStreamHead>(code));
  case 19: return decodeAs<TSWFSoundStreamBlock>(body, ctx);
  case 20:
  case 36: return decodeAs(body, ctx, withCode<TSWFDefineBitsLossless>(code));
  case 21: return decodeAs<TSWFDefineBitsJPEG2>(body, ctx);
  case 23: return decodeAs<TSWFDefineButtonCxform>(body, ctx);
  case 24:
  case 58:
  // Protect, EnableDebugger and EnableDebugger2 share one type, and TagMinVersion tells them apart
  // by code.
  case 64: return decodeAs(body, ctx, withCode<TSWFProtect>(code));
  case 26: return decodeAs<TSWFPlaceObject2>(body, ctx);
  case 28: return decodeAs<TSWFRemoveObject2>(body, ctx);
  case 34: return decodeAs<TSWFDefineButton2>(body, ctx);
  case 35: return decodeAs<TSWFDefineBitsJPEG3>(body, ctx);
  case 37: return decodeAs<TSWFDefineEditText>(body, ctx);
  case 39:
    // DecodeTag catches this throw, so a nested sprite becomes an error tag rather than failing
    // the whole read.
    if (ctx.InsideSprite) throw SwfError("a sprite definition inside a sprite");
    return decodeAs<TSWFDefineSprite>(body, ctx);
  case 43: return decodeAs<TSWFFrameLabel>(body, ctx);
  case 48:
  case 75: return decodeAs(body, ctx, withCode<TSWFDefineFont2>(code));
  case 56: return decodeAs<TSWFExportAssets>(body, ctx);
  case 57: return decodeAs<TSWFImportAssets>(body, ctx);
  case 59: return decodeAs<TSWFDoInitAction>(body, ctx);
  case 60: return decodeAs<TSWFDefineVideoStream>(body, ctx);
  case 61: return decodeAs<TSWFVideoFrame>(body, ctx);
  case 65: return decodeAs<TSWFScriptLimits>(body, ctx);
  case 66: return decodeAs<TSWFSetTabIndex>(body, ctx);
  // The body is copied as is, so writing it back gives the same bytes.
  default: return TSWFUnknownTag{code, longHeader, {body.begin(), body.end()}};
  }
}

} // namespace

// Linear search over kTagNames. Code 3 is absent from the table, so it gives "Unknown3".
std::string TagName(uint16_t code) {
  for (const auto& entry : kTagNames)
    if (entry.code == code) return entry.name;
  return "Unknown" + std::to_string(code);
}

// Some listed codes, such as 46, 84, 87 and 90, have no decoder here and arrive as TSWFUnknownTag,
// yet they still count as definitions.
bool IsDefinitionTag(uint16_t code) {
  switch (code) {
  case 2: case 6: case 7: case 10: case 11: case 14: case 20: case 21: case 22: case 32: case 33: case 34:
  case 35: case 36: case 37: case 39: case 46: case 48: case 60: case 75: case 83: case 84: case 87: case 90:
    return true;
  default: return false;
  }
}

// Single-code types map to a fixed code. Types shared by several codes, and unknown and error
// tags, report the code stored in the object. There is no catch-all lambda, so each alternative of
// the variant needs its own entry here.
uint16_t TagCodeOf(const TSWFTag& tag) {
  return std::visit(
      Overloaded{
          [](const TSWFEnd&) -> uint16_t { return 0; },
          [](const TSWFShowFrame&) -> uint16_t { return 1; },
          [](const TSWFSetBackgroundColor&) -> uint16_t { return 9; },
          [](const TSWFFrameLabel&) -> uint16_t { return 43; },
          [](const TSWFPlaceObject&) -> uint16_t { return 4; },
          [](const TSWFPlaceObject2&) -> uint16_t { return 26; },
          [](const TSWFRemoveObject&) -> uint16_t { return 5; },
          [](const TSWFRemoveObject2&) -> uint16_t { return 28; },
          [](const TSWFDoAction&) -> uint16_t { return 12; },
          [](const TSWFDoInitAction&) -> uint16_t { return 59; },
          [](const TSWFProtect& t) -> uint16_t { return t.TagCode; },
          [](const TSWFExportAssets&) -> uint16_t { return 56; },
          [](const TSWFImportAssets&) -> uint16_t { return 57; },
          [](const TSWFScriptLimits&) -> uint16_t { return 65; },
          [](const TSWFSetTabIndex&) -> uint16_t { return 66; },
          [](const TSWFDefineShape& t) -> uint16_t { return t.TagCode; },
          [](const TSWFDefineBits&) -> uint16_t { return 6; },
          [](const TSWFJPEGTables&) -> uint16_t { return 8; },
          [](const TSWFDefineBitsJPEG2&) -> uint16_t { return 21; },
          [](const TSWFDefineBitsJPEG3&) -> uint16_t { return 35; },
          [](const TSWFDefineBitsLossless& t) -> uint16_t { return t.TagCode; },
          [](const TSWFDefineFont&) -> uint16_t { return 10; },
          [](const TSWFDefineFontInfo& t) -> uint16_t { return t.TagCode; },
          [](const TSWFDefineFont2& t) -> uint16_t { return t.TagCode; },
          [](const TSWFDefineText& t) -> uint16_t { return t.TagCode; },
          [](const TSWFDefineEditText&) -> uint16_t { return 37; },
          [](const TSWFDefineSound&) -> uint16_t { return 14; },
          [](const TSWFStartSound&) -> uint16_t { return 15; },
          [](const TSWFDefineButtonSound&) -> uint16_t { return 17; },
          [](const TSWFSoundStreamHead& t) -> uint16_t { return t.TagCode; },
          [](const TSWFSoundStreamBlock&) -> uint16_t { return 19; },
          [](const TSWFDefineButton&) -> uint16_t { return 7; },
          [](const TSWFDefineButton2&) -> uint16_t { return 34; },
          [](const TSWFDefineButtonCxform&) -> uint16_t { return 23; },
          [](const TSWFDefineVideoStream&) -> uint16_t { return 60; },
          [](const TSWFVideoFrame&) -> uint16_t { return 61; },
          [](const TSWFDefineSprite&) -> uint16_t { return 39; },
          [](const TSWFUnknownTag& t) -> uint16_t { return t.TagCode; },
          [](const TSWFErrorTag& t) -> uint16_t { return t.TagCode; },
      },
      tag.AsVariant());
}

// Takes the highest need among the tag's type, its variant code and the content it holds. Types
// without an entry fall to the catch-all and need version 1.
int TagMinVersion(const TSWFTag& tag) {
  return std::visit(
      Overloaded{
          [](const TSWFDefineShape& t) {
            // By code: 83 needs 8, 32 needs 3, 22 needs 2, and plain DefineShape needs 1.
            return t.TagCode == 83 ? 8 : t.TagCode == 32 ? 3 : t.TagCode == 22 ? 2 : 1;
          },
          [](const TSWFDefineButton& t) { return std::max(3, ActionListMinVersion(t.Actions)); },
          [](const TSWFDefineButton2& t) {
            // At least 3, raised to the highest version that any condition's action list needs.
            int v = 3;
            for (const auto& c : t.CondActions) v = std::max(v, ActionListMinVersion(c.Actions));
            return v;
          },
          [](const TSWFDoAction& t) { return ActionListMinVersion(t.Actions); },
          [](const TSWFDoInitAction&) { return 6; },
          [](const TSWFDefineSound& t) {
            // Format 2 or 3 needs 4, format 6 needs 6, and any other format needs 1.
            return t.Format == 2 || t.Format == 3 ? 4 : t.Format == 6 ? 6 : 1;
          },
          [](const TSWFStartSound&) { return 1; },
          [](const TSWFDefineButtonSound&) { return 2; },
          [](const TSWFSoundStreamHead& t) {
            // Compression 2 and 6 outrank the code. Otherwise SoundStreamHead2 (45) needs 3 and
            // SoundStreamHead needs 1.
            if (t.StreamCompression == 2) return 4;
            if (t.StreamCompression == 6) return 6;
            return t.TagCode == 45 ? 3 : 1;
          },
          [](const TSWFDefineBitsLossless& t) { return t.TagCode == 36 ? 3 : 2; },
          [](const TSWFDefineBitsJPEG2&) { return 2; },
          [](const TSWFDefineBitsJPEG3&) { return 3; },
          [](const TSWFDefineButtonCxform&) { return 2; },
          [](const TSWFProtect& t) {
            if (t.TagCode == 64) return 6;
            // EnableDebugger2 needs 6. EnableDebugger, or Protect with a password hash, needs 5. A
            // bare Protect needs 2.
            return t.TagCode == 58 || t.PasswordHash ? 5 : 2;
          },
          [](const TSWFPlaceObject2& t) {
            // An empty clip action list is not written at all, so it does not raise the version.
            return t.ClipActions && !t.ClipActions->Records.empty() ? 5 : 3;
          },
          [](const TSWFRemoveObject2&) { return 3; },
          [](const TSWFDefineText& t) { return t.TagCode == 33 ? 3 : 1; },
          [](const TSWFDefineEditText& t) { return t.AutoSize ? 6 : 4; },
          [](const TSWFDefineSprite& t) {
            // A sprite needs the highest of its own version (3) and every control tag's, found by
            // recursion; for example, a sprite holding a DefineShape4 needs 8.
            int v = 3;
            for (const auto& sub : t.ControlTags) v = std::max(v, TagMinVersion(sub));
            return v;
          },
          [](const TSWFFrameLabel& t) { return t.NamedAnchor ? 6 : 3; },
          [](const TSWFDefineFont2& t) { return t.TagCode == 75 ? 8 : 3; },
          [](const TSWFDefineFontInfo& t) { return t.TagCode == 62 ? 6 : 1; },
          [](const TSWFExportAssets&) { return 5; },
          [](const TSWFImportAssets&) { return 5; },
          [](const TSWFDefineVideoStream& t) { return t.CodecID == 3 ? 7 : 6; },
          [](const TSWFVideoFrame&) { return 6; },
          [](const TSWFScriptLimits&) { return 7; },
          [](const TSWFSetTabIndex&) { return 7; },
          [](const auto&) { return 1; },
      },
      tag.AsVariant());
}

// FlushBits pads a last partial byte, so the length counts whole bytes.
std::vector<uint8_t> EncodeTagBody(const TSWFTag& tag, const TagContext& context) {
  std::vector<uint8_t> body;
  BitWriter w(body);
  std::visit([&](const auto& t) { detail::WriteBody(w, t, context); }, tag.AsVariant());
  w.FlushBits();
  return body;
}

void WriteTag(BitWriter& w, const TSWFTag& tag, const TagContext& context) {
  std::vector<uint8_t> body = EncodeTagBody(tag, context);
  // Unknown and error tags keep the header form they were read with, so a short body read with a
  // long header is written with a long header again. For every other tag forceLong is false and
  // the choice is left to WriteTagHeader.
  bool forceLong = false;
  if (auto* unknown = std::get_if<TSWFUnknownTag>(&tag)) forceLong = unknown->LongHeader;
  if (auto* error = std::get_if<TSWFErrorTag>(&tag)) forceLong = error->LongHeader;
  // The body is encoded first because the header carries its length.
  WriteTagHeader(w, TagCodeOf(tag), body.size(), forceLong);
  w.WriteBytes(body);
}

TSWFTag DecodeTag(uint16_t code, std::span<const uint8_t> body, bool longHeader, const TagContext& context) {
  try {
    return decodeKnown(code, body, longHeader, context);
  } catch (const SwfError& e) {
    // The error tag keeps the code, header form, message and untouched bytes, so writing it back
    // gives the original body.
    return TSWFErrorTag{code, longHeader, e.what(), {body.begin(), body.end()}};
  }
}

namespace detail {

// End and ShowFrame have empty bodies.
void WriteBody(BitWriter&, const TSWFEnd&, const TagContext&) {}
void ReadBody(BitReader&, TSWFEnd&, const TagContext&) {}
void WriteBody(BitWriter&, const TSWFShowFrame&, const TagContext&) {}
void ReadBody(BitReader&, TSWFShowFrame&, const TagContext&) {}

void WriteBody(BitWriter& w, const TSWFUnknownTag& t, const TagContext&) { w.WriteBytes(t.Body); }
// Takes every byte left in the body.
void ReadBody(BitReader& r, TSWFUnknownTag& t, const TagContext&) { t.Body = r.ReadRest(); }
void WriteBody(BitWriter& w, const TSWFErrorTag& t, const TagContext&) { w.WriteBytes(t.Body); }
void ReadBody(BitReader& r, TSWFErrorTag& t, const TagContext&) { t.Body = r.ReadRest(); }

// The control tags are written with the sprite's context and framed by WriteTag, like top-level
// tags.
void WriteBody(BitWriter& w, const TSWFDefineSprite& t, const TagContext& ctx) {
  w.WriteWord(t.SpriteID);
  w.WriteWord(t.FrameCount);
  for (const auto& sub : t.ControlTags) WriteTag(w, sub, ctx);
  // A closing End (a zero word: code 0, length 0) is added only when the list does not already end
  // with one, so decoding and encoding again does not add a second End.
  if (t.ControlTags.empty() || !std::holds_alternative<TSWFEnd>(t.ControlTags.back())) w.WriteWord(0);
}

void ReadBody(BitReader& r, TSWFDefineSprite& t, const TagContext& ctx) {
  t.SpriteID = r.ReadWord();
  t.FrameCount = r.ReadWord();
  TagContext inner = ctx;
  inner.InsideSprite = true;
  // Stops at an End tag or at the end of the body, whichever comes first; bytes after the End are
  // left unread.
  while (!r.AtEnd()) {
    TagHeader h = ReadTagHeader(r);
    // A length past the sprite's end throws, and DecodeTag turns that into an error tag for the
    // whole sprite.
    if (h.Length > r.Remaining()) throw SwfError("tag inside sprite runs past the end of the sprite");
    std::vector<uint8_t> body = r.ReadBytes(h.Length);
    // inner has InsideSprite set, so a sprite among the control tags becomes an error tag while
    // the other tags still decode.
    t.ControlTags.push_back(DecodeTag(h.Code, body, h.LongHeader, inner));
    if (h.Code == 0) break;
  }
}

} // namespace detail

} // namespace movelle::swf
