// Bodies of the button tags.
#include "swf/format/action_codec.h"
#include "swf/format/record_codec.h"
#include "swf/format/swf_error.h"
#include "swf/format/tag_codec_parts.h"

namespace movelle::swf::detail {

namespace {

// The first byte holds four zero bits, then the hit-test, down, over and up flags. A colour
// transform, always with alpha, follows only when withColorTransform is set, as for DefineButton2.
void writeButtonRecord(BitWriter& w, const TSWFButtonRecord& b, bool withColorTransform) {
  w.WriteBits(0, 4);
  w.WriteBit(b.States & kButtonHitTest);
  w.WriteBit(b.States & kButtonDown);
  w.WriteBit(b.States & kButtonOver);
  w.WriteBit(b.States & kButtonUp);
  w.WriteWord(b.CharacterID);
  w.WriteWord(b.PlaceDepth);
  WriteMatrix(w, b.Matrix);
  if (withColorTransform) {
    // A missing transform is written as a default one, since the record always has the field when
    // withColorTransform is set.
    TSWFColorTransform cx = b.ColorTransform.value_or(TSWFColorTransform{});
    cx.HasAlpha = true;
    WriteColorTransform(w, cx);
  }
}

// Reads records up to the closing zero byte.
std::vector<TSWFButtonRecord> readButtonRecords(BitReader& r, bool withColorTransform) {
  std::vector<TSWFButtonRecord> records;
  for (;;) {
    uint8_t flags = r.ReadByte();
    // A zero flag byte closes the list.
    if (flags == 0) break;
    // Bits 0x30 would add fields that this reader does not read. Throwing makes the tag an error
    // tag with its bytes kept.
    if (flags & 0x30) throw SwfError("button record with filters or blend mode is not supported");
    TSWFButtonRecord b;
    // The low four bits map back to the state flags: 8 is hit test, 4 down, 2 over and 1 up.
    b.States = static_cast<uint8_t>(((flags & 8) ? kButtonHitTest : 0) | ((flags & 4) ? kButtonDown : 0) |
                                    ((flags & 2) ? kButtonOver : 0) | ((flags & 1) ? kButtonUp : 0));
    b.CharacterID = r.ReadWord();
    b.PlaceDepth = r.ReadWord();
    b.Matrix = ReadMatrix(r);
    if (withColorTransform) b.ColorTransform = ReadColorTransform(r, true);
    records.push_back(std::move(b));
  }
  return records;
}

// Condition flags in the order of the file: IdleToOverDown, OutDownToIdle, OutDownToOverDown,
// OverDownToOutDown, OverDownToOverUp, OverUpToOverDown, OverUpToIdle, IdleToOverUp.
constexpr uint16_t kFirstByteOrder[8] = {kCondIdleToOverDown,   kCondOutDownToIdle,      kCondOutDownToOverDown,
                                         kCondOverDownToOutDown, kCondOverDownToOverUp,  kCondOverUpToOverDown,
                                         kCondOverUpToIdle,      kCondIdleToOverUp};

} // namespace

void WriteBody(BitWriter& w, const TSWFDefineButton& t, const TagContext&) {
  w.WriteWord(t.ButtonId);
  for (const auto& b : t.Records) writeButtonRecord(w, b, false);
  // The first zero byte closes the record list and the second ends the action list.
  w.WriteByte(0);
  WriteActionList(w, t.Actions);
  w.WriteByte(0);
}
void ReadBody(BitReader& r, TSWFDefineButton& t, const TagContext& ctx) {
  t.ButtonId = r.ReadWord();
  t.Records = readButtonRecords(r, false);
  // There is no length field, so the actions take the rest of the body.
  t.Actions = ReadActionList(r, r.Remaining(), ctx.DecodeActions);
}

void WriteBody(BitWriter& w, const TSWFDefineButton2& t, const TagContext&) {
  w.WriteWord(t.ButtonId);
  w.WriteByte(t.TrackAsMenu ? 1 : 0);
  // The offset word is written as zero and patched once the records end. It stays zero when there
  // are no condition actions, and the reader then stops after the records.
  size_t actionOffsetField = w.Position();
  w.WriteWord(0);
  for (const auto& b : t.Records) writeButtonRecord(w, b, true);
  w.WriteByte(0);
  if (t.CondActions.empty()) return;
  // The offset counts from the offset word itself: with the word at 3 and the records ending at
  // 20, it is 17.
  w.PatchWord(actionOffsetField, static_cast<uint16_t>(w.Position() - actionOffsetField));
  for (size_t i = 0; i < t.CondActions.size(); ++i) {
    const auto& c = t.CondActions[i];
    size_t sizeField = w.Position();
    w.WriteWord(0);
    // Eight condition bits, the 7-bit key code and the OverDownToIdle bit fill the two bytes after
    // the size word.
    for (uint16_t flag : kFirstByteOrder) w.WriteBit(c.Conditions & flag);
    w.WriteBits(c.KeyCode, 7);
    w.WriteBit(c.Conditions & kCondOverDownToIdle);
    WriteActionList(w, c.Actions);
    w.WriteByte(0);
    // The size runs from the size word to the end of this record's closing zero byte.
    size_t size = w.Position() - sizeField;
    if (size > UINT16_MAX) throw SwfError("button actions longer than 65535 bytes");
    // The last record keeps a zero size.
    if (i + 1 < t.CondActions.size()) w.PatchWord(sizeField, static_cast<uint16_t>(size));
  }
}
void ReadBody(BitReader& r, TSWFDefineButton2& t, const TagContext& ctx) {
  t.ButtonId = r.ReadWord();
  t.TrackAsMenu = r.ReadByte() & 1;
  uint16_t actionOffset = r.ReadWord();
  t.Records = readButtonRecords(r, true);
  if (actionOffset == 0) return;
  // total is the body's full length and bounds each record's size.
  const size_t total = r.Position() + r.Remaining();
  while (!r.AtEnd()) {
    size_t start = r.Position();
    uint16_t size = r.ReadWord();
    TSWFButtonCondAction c;
    for (uint16_t flag : kFirstByteOrder)
      if (r.ReadBit()) c.Conditions = static_cast<uint16_t>(c.Conditions | flag);
    c.KeyCode = static_cast<uint8_t>(r.ReadBits(7));
    if (r.ReadBit()) c.Conditions = static_cast<uint16_t>(c.Conditions | kCondOverDownToIdle);
    // A nonzero size under 4 cannot hold the size word and the condition bytes. The check runs
    // after the conditions are read and measures from the record's start.
    if (size != 0 && (size < 4 || start + size > total)) throw SwfError("button condition runs past the tag");
    // Size 0 marks the last record, which takes the rest of the body.
    size_t limit = size == 0 ? r.Remaining() : start + size - r.Position();
    c.Actions = ReadActionList(r, limit, ctx.DecodeActions);
    t.CondActions.push_back(std::move(c));
    if (size == 0) break;
    // Any bytes of the record that its actions did not use are skipped to reach the next record.
    if (r.Position() < start + size) r.Skip(start + size - r.Position());
  }
}

void WriteBody(BitWriter& w, const TSWFDefineButtonCxform& t, const TagContext&) {
  w.WriteWord(t.ButtonId);
  TSWFColorTransform cx = t.ColorTransform;
  // DefineButtonCxform's transform is written without alpha, whatever the source holds.
  cx.HasAlpha = false;
  WriteColorTransform(w, cx);
}
void ReadBody(BitReader& r, TSWFDefineButtonCxform& t, const TagContext&) {
  t.ButtonId = r.ReadWord();
  t.ColorTransform = ReadColorTransform(r, false);
}

} // namespace movelle::swf::detail
