// Bodies of the timeline and file control tags.
#include "swf/format/action_codec.h"
#include "swf/format/record_codec.h"
#include "swf/format/swf_error.h"
#include "swf/format/tag_codec_parts.h"

#include <algorithm>

namespace movelle::swf::detail {

void WriteBody(BitWriter& w, const TSWFSetBackgroundColor& t, const TagContext&) { WriteRGB(w, t.Color); }
void ReadBody(BitReader& r, TSWFSetBackgroundColor& t, const TagContext&) { t.Color = ReadRGB(r); }

void WriteBody(BitWriter& w, const TSWFFrameLabel& t, const TagContext&) {
  w.WriteString(t.Name);
  // The anchor flag is one byte after the name, written only when set, so a plain label has no
  // such byte.
  if (t.NamedAnchor) w.WriteByte(1);
}
void ReadBody(BitReader& r, TSWFFrameLabel& t, const TagContext&) {
  t.Name = r.ReadString();
  // The flag is set only if a byte follows the name and that byte equals 1.
  t.NamedAnchor = !r.AtEnd() && r.ReadByte() == 1;
}

void WriteBody(BitWriter& w, const TSWFPlaceObject& t, const TagContext&) {
  w.WriteWord(t.CharacterId);
  w.WriteWord(t.Depth);
  WriteMatrix(w, t.Matrix);
  // The colour transform is optional and has no presence flag. The reader finds it when bytes
  // remain after the matrix.
  if (t.ColorTransform) {
    TSWFColorTransform cx = *t.ColorTransform;
    // PlaceObject's transform has no alpha.
    cx.HasAlpha = false;
    WriteColorTransform(w, cx);
  }
}
void ReadBody(BitReader& r, TSWFPlaceObject& t, const TagContext&) {
  t.CharacterId = r.ReadWord();
  t.Depth = r.ReadWord();
  t.Matrix = ReadMatrix(r);
  if (!r.AtEnd()) t.ColorTransform = ReadColorTransform(r, false);
}

void WriteBody(BitWriter& w, const TSWFPlaceObject2& t, const TagContext& ctx) {
  // The clip action flag is set only for a non-empty list, as in TagMinVersion, so an empty list
  // is dropped.
  bool hasClipActions = t.ClipActions && !t.ClipActions->Records.empty();
  // The flags byte, in the order written: clip actions, clip depth, name, ratio, colour transform,
  // matrix, character, move. Apart from move, the fields follow in the reverse order.
  w.WriteBit(hasClipActions);
  w.WriteBit(t.ClipDepth.has_value());
  w.WriteBit(t.Name.has_value());
  w.WriteBit(t.Ratio.has_value());
  w.WriteBit(t.ColorTransform.has_value());
  w.WriteBit(t.Matrix.has_value());
  w.WriteBit(t.CharacterId.has_value());
  w.WriteBit(t.Move);
  w.WriteWord(t.Depth);
  if (t.CharacterId) w.WriteWord(*t.CharacterId);
  if (t.Matrix) WriteMatrix(w, *t.Matrix);
  if (t.ColorTransform) WriteColorTransform(w, *t.ColorTransform);
  if (t.Ratio) w.WriteWord(*t.Ratio);
  if (t.Name) w.WriteString(*t.Name);
  if (t.ClipDepth) w.WriteWord(*t.ClipDepth);
  // Clip actions need version 5; the event flags are 32 bits wide from version 6.
  if (hasClipActions) WriteClipActions(w, *t.ClipActions, std::max(ctx.Version, 5));
}
void ReadBody(BitReader& r, TSWFPlaceObject2& t, const TagContext& ctx) {
  bool hasClipActions = r.ReadBit(), hasClipDepth = r.ReadBit(), hasName = r.ReadBit(), hasRatio = r.ReadBit(),
       hasCx = r.ReadBit(), hasMatrix = r.ReadBit(), hasCharacter = r.ReadBit();
  t.Move = r.ReadBit();
  t.Depth = r.ReadWord();
  if (hasCharacter) t.CharacterId = r.ReadWord();
  if (hasMatrix) t.Matrix = ReadMatrix(r);
  // PlaceObject2's transform carries alpha, unlike PlaceObject's.
  if (hasCx) t.ColorTransform = ReadColorTransform(r, true);
  if (hasRatio) t.Ratio = r.ReadWord();
  if (hasName) t.Name = r.ReadString();
  if (hasClipDepth) t.ClipDepth = r.ReadWord();
  // The version used is at least 5, so a version 4 movie reads its clip actions as version 5.
  if (hasClipActions) t.ClipActions = ReadClipActions(r, std::max(ctx.Version, 5), ctx.DecodeActions);
}

void WriteBody(BitWriter& w, const TSWFRemoveObject& t, const TagContext&) {
  w.WriteWord(t.CharacterId);
  w.WriteWord(t.Depth);
}
void ReadBody(BitReader& r, TSWFRemoveObject& t, const TagContext&) {
  t.CharacterId = r.ReadWord();
  t.Depth = r.ReadWord();
}

void WriteBody(BitWriter& w, const TSWFRemoveObject2& t, const TagContext&) { w.WriteWord(t.Depth); }
void ReadBody(BitReader& r, TSWFRemoveObject2& t, const TagContext&) { t.Depth = r.ReadWord(); }

void WriteBody(BitWriter& w, const TSWFDoAction& t, const TagContext&) {
  WriteActionList(w, t.Actions);
  // The zero byte ends the action list.
  w.WriteByte(0);
}
void ReadBody(BitReader& r, TSWFDoAction& t, const TagContext& ctx) {
  // Actions are read up to the end of the body.
  t.Actions = ReadActionList(r, r.Remaining(), ctx.DecodeActions);
}

void WriteBody(BitWriter& w, const TSWFDoInitAction& t, const TagContext&) {
  w.WriteWord(t.SpriteID);
  WriteActionList(w, t.Actions);
  w.WriteByte(0);
}
void ReadBody(BitReader& r, TSWFDoInitAction& t, const TagContext& ctx) {
  t.SpriteID = r.ReadWord();
  t.Actions = ReadActionList(r, r.Remaining(), ctx.DecodeActions);
}

void WriteBody(BitWriter& w, const TSWFProtect& t, const TagContext&) {
  // The reserved word and the hash are each optional, so the empty, word-only, hash-only and
  // word-plus-hash forms each round-trip.
  if (t.HasReservedWord) w.WriteWord(0);
  if (t.PasswordHash) w.WriteString(*t.PasswordHash);
}
void ReadBody(BitReader& r, TSWFProtect& t, const TagContext&) {
  std::vector<uint8_t> rest = r.ReadRest();
  // An empty body is a bare tag with no reserved word and no hash.
  if (rest.empty()) return;
  // A hash never starts with a zero byte, so a leading zero word is the reserved field.
  size_t at = 0;
  if (rest.size() >= 2 && rest[0] == 0 && rest[1] == 0) {
    t.HasReservedWord = true;
    at = 2;
  }
  // Only the reserved word was present, so there is no hash.
  if (at == rest.size()) return;
  BitReader hash(std::span<const uint8_t>(rest).subspan(at));
  t.PasswordHash = hash.ReadString();
  // The hash must fill the rest of the body exactly. Trailing bytes throw, which makes the tag an
  // error tag.
  if (!hash.AtEnd()) throw SwfError("unexpected bytes after the password hash");
}

namespace {
void writeAssets(BitWriter& w, const std::vector<TSWFAsset>& assets) {
  // The count is a 16-bit word, so more than 65535 assets cannot be written.
  if (assets.size() > UINT16_MAX) throw SwfError("too many assets");
  w.WriteWord(static_cast<uint16_t>(assets.size()));
  for (const auto& a : assets) {
    w.WriteWord(a.CharacterId);
    w.WriteString(a.Name);
  }
}
std::vector<TSWFAsset> readAssets(BitReader& r) {
  std::vector<TSWFAsset> assets;
  // Exactly count entries are read, and any bytes after them are left unread.
  uint16_t count = r.ReadWord();
  for (uint16_t i = 0; i < count; ++i) {
    TSWFAsset a;
    a.CharacterId = r.ReadWord();
    a.Name = r.ReadString();
    assets.push_back(std::move(a));
  }
  return assets;
}
} // namespace

void WriteBody(BitWriter& w, const TSWFExportAssets& t, const TagContext&) { writeAssets(w, t.Assets); }
void ReadBody(BitReader& r, TSWFExportAssets& t, const TagContext&) { t.Assets = readAssets(r); }

void WriteBody(BitWriter& w, const TSWFImportAssets& t, const TagContext&) {
  // ImportAssets is the URL string followed by the same asset list that ExportAssets uses.
  w.WriteString(t.Url);
  writeAssets(w, t.Assets);
}
void ReadBody(BitReader& r, TSWFImportAssets& t, const TagContext&) {
  t.Url = r.ReadString();
  t.Assets = readAssets(r);
}

void WriteBody(BitWriter& w, const TSWFScriptLimits& t, const TagContext&) {
  // Two words: recursion depth, then timeout.
  w.WriteWord(t.MaxRecursionDepth);
  w.WriteWord(t.ScriptTimeoutSeconds);
}
void ReadBody(BitReader& r, TSWFScriptLimits& t, const TagContext&) {
  t.MaxRecursionDepth = r.ReadWord();
  t.ScriptTimeoutSeconds = r.ReadWord();
}

void WriteBody(BitWriter& w, const TSWFSetTabIndex& t, const TagContext&) {
  // Two words: depth, then tab index.
  w.WriteWord(t.Depth);
  w.WriteWord(t.TabIndex);
}
void ReadBody(BitReader& r, TSWFSetTabIndex& t, const TagContext&) {
  t.Depth = r.ReadWord();
  t.TabIndex = r.ReadWord();
}

} // namespace movelle::swf::detail
