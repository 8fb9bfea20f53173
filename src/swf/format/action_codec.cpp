/*
 * Converts action lists between their byte form and a list of typed actions, and does the same for
 * clip event records. Writing runs in two passes: the first adds up each action's encoded size to
 * find where every action and every enabled marker stands, and the second encodes the bytes and
 * resolves each branch field against the marker it names. Reading splits the bytes into actions
 * and keeps an action typed only when it re-encodes to the same bytes. It then inserts markers at
 * branch targets that fall on action boundaries. Both directions rely on an action's size not
 * depending on its branch values.
 */
#include "swf/format/action_codec.h"

#include "swf/format/action_names.h"
#include "swf/format/overloaded.h"
#include "swf/format/swf_error.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <functional>
#include <map>

namespace movelle::swf {

namespace {

// Gives the value of a branch field written at the end of an action (base) or of a block.
using BranchResolver = std::function<int32_t(const TSWFBranch&, int64_t base)>;

// Keeps the exact bit pattern of the double, so readDouble restores it unchanged; 1.0, whose bits
// are 0x3FF0000000000000, gives the dword 0x3FF00000 followed by 0.
void writeDouble(BitWriter& w, double v) {
  uint64_t bits = std::bit_cast<uint64_t>(v);
  // The high half comes first, each half little-endian.
  w.WriteDWord(static_cast<uint32_t>(bits >> 32));
  w.WriteDWord(static_cast<uint32_t>(bits));
}

// Reads in the order writeDouble uses, so the first dword read becomes the high 32 bits.
double readDouble(BitReader& r) {
  uint64_t high = r.ReadDWord();
  uint64_t low = r.ReadDWord();
  return std::bit_cast<double>((high << 32) | low);
}

// One type byte, then the payload for that type; Null and Undefined have none. Number is narrowed
// to each field: Float goes through float, and Integer goes through int32_t so that -1 is written
// as 0xFFFFFFFF.
void writePushValue(BitWriter& w, const TPushValueInfo& v) {
  w.WriteByte(static_cast<uint8_t>(v.ValueType));
  switch (v.ValueType) {
  case PushType::String: w.WriteString(v.Text); break;
  case PushType::Float: w.WriteFloat(static_cast<float>(v.Number)); break;
  case PushType::Null:
  case PushType::Undefined: break;
  case PushType::Register:
  case PushType::Boolean:
  case PushType::Constant8: w.WriteByte(static_cast<uint8_t>(v.Number)); break;
  case PushType::Double: writeDouble(w, v.Number); break;
  case PushType::Integer: w.WriteDWord(static_cast<uint32_t>(static_cast<int32_t>(v.Number))); break;
  case PushType::Constant16: w.WriteWord(static_cast<uint16_t>(v.Number)); break;
  }
}

// Type bytes 0 to 9 map onto the kinds writePushValue writes, so a value read here writes back as
// the same bytes. Any other type byte throws, which makes decodeAction keep the whole Push as
// plain bytes.
TPushValueInfo readPushValue(BitReader& r) {
  uint8_t type = r.ReadByte();
  switch (type) {
  case 0: return TPushValueInfo::String(r.ReadString());
  case 1: return TPushValueInfo::Float(r.ReadFloat());
  case 2: return TPushValueInfo::Null();
  case 3: return TPushValueInfo::Undefined();
  case 4: return TPushValueInfo::Register(r.ReadByte());
  case 5: return {PushType::Boolean, {}, static_cast<double>(r.ReadByte())};
  case 6: return TPushValueInfo::Double(readDouble(r));
  // Reading as an unsigned dword and then casting restores negatives: 0xFFFFFFFF becomes -1.
  case 7: return TPushValueInfo::Integer(static_cast<int32_t>(r.ReadDWord()));
  case 8: return {PushType::Constant8, {}, static_cast<double>(r.ReadByte())};
  case 9: return {PushType::Constant16, {}, static_cast<double>(r.ReadWord())};
  default: throw SwfError("unknown push value type " + std::to_string(type));
  }
}

// Jump and If offsets are signed because they may point backwards, so they must lie in
// -32768..32767.
void checkSigned16(int32_t v) {
  if (v < INT16_MIN || v > INT16_MAX) throw SwfError("jump distance " + std::to_string(v) + " out of range");
}
// Block sizes of DefineFunction, DefineFunction2, With and Try count forward only, so they must
// lie in 0..65535.
void checkUnsigned16(int32_t v) {
  if (v < 0 || v > UINT16_MAX) throw SwfError("block size " + std::to_string(v) + " out of range");
}

// The data bytes of one action (after code and length). `end` is the offset of the end of
// the action in the list; branch fields are resolved through `resolve`.
void writeActionData(BitWriter& w, const TSWFAction& action, int64_t end, const BranchResolver& resolve) {
  // Markers and raw code contribute no data here; writeAction deals with both before it calls
  // this.
  std::visit(Overloaded{
                 [&](const TSWFActionPlain& a) { w.WriteBytes(a.Data); },
                 [&](const TSWFOffsetMarker&) {},
                 [&](const TSWFActionByteCode&) {},
                 [&](const TSWFActionGotoFrame& a) { w.WriteWord(a.Frame); },
                 [&](const TSWFActionGetUrl& a) {
                   w.WriteString(a.Url);
                   w.WriteString(a.Target);
                 },
                 [&](const TSWFActionWaitForFrame& a) {
                   w.WriteWord(a.Frame);
                   w.WriteByte(a.SkipCount);
                 },
                 [&](const TSWFActionSetTarget& a) { w.WriteString(a.Name); },
                 [&](const TSWFActionGoToLabel& a) { w.WriteString(a.Label); },
                 [&](const TSWFActionWaitForFrame2& a) { w.WriteByte(a.SkipCount); },
                 [&](const TSWFActionGetURL2& a) {
                   // One byte: the send method in its top two bits, four zero bits, then the
                   // load-target and load-variables flags.
                   w.WriteBits(a.SendVarsMethod, 2);
                   w.WriteBits(0, 4);
                   w.WriteBit(a.LoadTarget);
                   w.WriteBit(a.LoadVariables);
                 },
                 [&](const TSWFActionGotoFrame2& a) {
                   // Six zero bits, the has-bias flag and the play flag fill one byte; the scene
                   // bias word follows only when present, matching the flag decodeActionData
                   // reads.
                   w.WriteBits(0, 6);
                   w.WriteBit(a.SceneBias.has_value());
                   w.WriteBit(a.Play);
                   if (a.SceneBias) w.WriteWord(*a.SceneBias);
                 },
                 [&](const TSWFActionStoreRegister& a) { w.WriteByte(a.Register); },
                 [&](const TSWFActionConstantPool& a) {
                   // The count is a 16-bit field, so more than 65535 constants cannot be written.
                   if (a.Constants.size() > UINT16_MAX) throw SwfError("constant pool too large");
                   w.WriteWord(static_cast<uint16_t>(a.Constants.size()));
                   for (const auto& s : a.Constants) w.WriteString(s);
                 },
                 [&](const TSWFActionPush& a) {
                   for (const auto& v : a.Values) writePushValue(w, v);
                 },
                 [&](const TSWFActionJump& a) {
                   // The offset counts from the end of this action: a target marker at 40 from a
                   // Jump ending at 15 gives 25.
                   int32_t v = resolve(a.Branch, end);
                   checkSigned16(v);
                   w.WriteWord(static_cast<uint16_t>(v));
                 },
                 [&](const TSWFActionIf& a) {
                   int32_t v = resolve(a.Branch, end);
                   checkSigned16(v);
                   w.WriteWord(static_cast<uint16_t>(v));
                 },
                 [&](const TSWFActionDefineFunction& a) {
                   w.WriteString(a.Name);
                   w.WriteWord(static_cast<uint16_t>(a.Params.size()));
                   for (const auto& p : a.Params) w.WriteString(p);
                   // The code size is the byte distance from the end of this action to the marker
                   // after the function body.
                   int32_t v = resolve(a.CodeEnd, end);
                   checkUnsigned16(v);
                   w.WriteWord(static_cast<uint16_t>(v));
                 },
                 [&](const TSWFActionDefineFunction2& a) {
                   w.WriteString(a.Name);
                   w.WriteWord(static_cast<uint16_t>(a.Params.size()));
                   w.WriteByte(a.RegisterCount);
                   // Flags go high byte first, unlike the words around them.
                   w.WriteByte(static_cast<uint8_t>(a.Flags >> 8));
                   w.WriteByte(static_cast<uint8_t>(a.Flags));
                   for (const auto& p : a.Params) {
                     w.WriteByte(p.Register);
                     w.WriteString(p.Name);
                   }
                   int32_t v = resolve(a.CodeEnd, end);
                   checkUnsigned16(v);
                   w.WriteWord(static_cast<uint16_t>(v));
                 },
                 [&](const TSWFActionWith& a) {
                   int32_t v = resolve(a.End, end);
                   checkUnsigned16(v);
                   w.WriteWord(static_cast<uint16_t>(v));
                 },
                 [&](const TSWFActionTry& a) {
                   w.WriteBits(0, 5);
                   w.WriteBit(a.CatchInRegister);
                   w.WriteBit(a.FinallyBlock);
                   w.WriteBit(a.CatchBlock);
                   // Each block starts where the previous one ends. With the action ending at 100,
                   // a try block of 20 and a catch block of 10, the catch size is measured from
                   // 120 and the finally size from 130, the same chained bases linkBranches uses
                   // when reading.
                   int32_t trySize = resolve(a.TryEnd, end);
                   int32_t catchSize = resolve(a.CatchEnd, end + trySize);
                   int32_t finallySize = resolve(a.FinallyEnd, end + trySize + catchSize);
                   for (int32_t v : {trySize, catchSize, finallySize}) {
                     checkUnsigned16(v);
                     w.WriteWord(static_cast<uint16_t>(v));
                   }
                   // The catch target is either a register number or a variable name, chosen by
                   // the flag written above.
                   if (a.CatchInRegister)
                     w.WriteByte(a.CatchRegister);
                   else
                     w.WriteString(a.CatchName);
                 },
             },
             action);
}

// Pseudo-actions write only their own bytes: none for a marker, the block for raw code.
void writeAction(BitWriter& w, const TSWFAction& action, int64_t start, const BranchResolver& resolve) {
  if (std::holds_alternative<TSWFOffsetMarker>(action)) return;
  if (auto* raw = std::get_if<TSWFActionByteCode>(&action)) {
    w.WriteBytes(raw->Bytes);
    return;
  }
  uint8_t code = ActionCodeOf(action);
  w.WriteByte(code);
  // Codes below 0x80 are a single byte with no length and no data.
  if (code < 0x80) return;
  // The length field is always present for codes of 0x80 and above, even when it is zero
  // (Call): the reader takes the next two bytes as the length.
  std::vector<uint8_t> data;
  BitWriter dataWriter(data);
  // The action's end: code, length and data. Its own size does not depend on branch values.
  std::vector<uint8_t> probe;
  BitWriter probeWriter(probe);
  // A resolver returning 0 is enough to measure, because each branch field is a fixed two-byte
  // word; zero also passes both range checks.
  writeActionData(probeWriter, action, 0, [](const TSWFBranch&, int64_t) { return 0; });
  probeWriter.FlushBits();
  // A Jump starting at 10 has two data bytes, so its end is 10 + 3 + 2 = 15.
  int64_t end = start + 3 + static_cast<int64_t>(probe.size());
  writeActionData(dataWriter, action, end, resolve);
  dataWriter.FlushBits();
  // The length field is 16 bits, so longer data is refused rather than wrapped.
  if (data.size() > UINT16_MAX) throw SwfError("action data longer than 65535 bytes");
  w.WriteWord(static_cast<uint16_t>(data.size()));
  w.WriteBytes(data);
}

// Size of an action as written, counting code, length and data; branch values are zeroed because
// they cannot change it. A marker measures 0.
size_t actionSize(const TSWFAction& action) {
  std::vector<uint8_t> bytes;
  BitWriter w(bytes);
  writeAction(w, action, 0, [](const TSWFBranch&, int64_t) { return 0; });
  w.FlushBits();
  return bytes.size();
}

// Decodes the data of a known code; throws on malformed data.
TSWFAction decodeActionData(uint8_t code, std::span<const uint8_t> data) {
  BitReader r(data);
  switch (code) {
  case kActionGotoFrame: return TSWFActionGotoFrame{r.ReadWord()};
  case kActionGetURL: {
    TSWFActionGetUrl a;
    a.Url = r.ReadString();
    a.Target = r.ReadString();
    return a;
  }
  case kActionWaitForFrame: {
    TSWFActionWaitForFrame a;
    a.Frame = r.ReadWord();
    a.SkipCount = r.ReadByte();
    return a;
  }
  case kActionSetTarget: return TSWFActionSetTarget{r.ReadString()};
  case kActionGoToLabel: return TSWFActionGoToLabel{r.ReadString()};
  case kActionWaitForFrame2: return TSWFActionWaitForFrame2{r.ReadByte()};
  case kActionGetURL2: {
    TSWFActionGetURL2 a;
    a.SendVarsMethod = static_cast<uint8_t>(r.ReadBits(2));
    // The four reserved bits are read and dropped; the writer puts zeros there, so decodeAction's
    // byte comparison keeps an action with nonzero reserved bits as plain.
    r.ReadBits(4);
    a.LoadTarget = r.ReadBit();
    a.LoadVariables = r.ReadBit();
    return a;
  }
  case kActionGotoFrame2: {
    TSWFActionGotoFrame2 a;
    r.ReadBits(6);
    bool hasBias = r.ReadBit();
    a.Play = r.ReadBit();
    if (hasBias) a.SceneBias = r.ReadWord();
    return a;
  }
  case kActionStoreRegister: return TSWFActionStoreRegister{r.ReadByte()};
  case kActionConstantPool: {
    TSWFActionConstantPool a;
    uint16_t count = r.ReadWord();
    for (uint16_t i = 0; i < count; ++i) a.Constants.push_back(r.ReadString());
    return a;
  }
  case kActionPush: {
    TSWFActionPush a;
    while (!r.AtEnd()) a.Values.push_back(readPushValue(r));
    return a;
  }
  // The offset read is stored with marker 0, which the writer's resolver treats as "use Offset";
  // linkBranches may set a marker later.
  case kActionJump: return TSWFActionJump{{r.ReadSignedWord(), 0}};
  case kActionIf: return TSWFActionIf{{r.ReadSignedWord(), 0}};
  case kActionDefineFunction: {
    TSWFActionDefineFunction a;
    a.Name = r.ReadString();
    uint16_t count = r.ReadWord();
    for (uint16_t i = 0; i < count; ++i) a.Params.push_back(r.ReadString());
    a.CodeEnd.Offset = r.ReadWord();
    return a;
  }
  case kActionDefineFunction2: {
    TSWFActionDefineFunction2 a;
    a.Name = r.ReadString();
    uint16_t count = r.ReadWord();
    a.RegisterCount = r.ReadByte();
    // Flags are assembled high byte first, mirroring the writer.
    a.Flags = static_cast<uint16_t>(r.ReadByte() << 8);
    a.Flags = static_cast<uint16_t>(a.Flags | r.ReadByte());
    for (uint16_t i = 0; i < count; ++i) {
      TSWFRegisterParam p;
      p.Register = r.ReadByte();
      p.Name = r.ReadString();
      a.Params.push_back(std::move(p));
    }
    a.CodeEnd.Offset = r.ReadWord();
    return a;
  }
  case kActionWith: return TSWFActionWith{{r.ReadWord(), 0}};
  case kActionTry: {
    TSWFActionTry a;
    r.ReadBits(5);
    a.CatchInRegister = r.ReadBit();
    a.FinallyBlock = r.ReadBit();
    a.CatchBlock = r.ReadBit();
    a.TryEnd.Offset = r.ReadWord();
    a.CatchEnd.Offset = r.ReadWord();
    a.FinallyEnd.Offset = r.ReadWord();
    if (a.CatchInRegister)
      a.CatchRegister = r.ReadByte();
    else
      a.CatchName = r.ReadString();
    return a;
  }
  // Codes of 0x80 and above without a typed form keep their data bytes as read.
  default: return TSWFActionPlain{code, {data.begin(), data.end()}};
  }
}

// Keeps the action decoded only when it encodes back to the same bytes; otherwise the bytes
// stay as they were, so a list always writes back unchanged.
TSWFAction decodeAction(uint8_t code, std::span<const uint8_t> data) {
  // Codes below 0x80 carry no data, so they are kept as plain actions holding only the code.
  TSWFAction plain = TSWFActionPlain{code, {data.begin(), data.end()}};
  if (code < 0x80) return plain;
  try {
    TSWFAction decoded = decodeActionData(code, data);
    std::vector<uint8_t> again;
    BitWriter w(again);
    // The resolver writes each stored offset back unchanged, so the comparison checks the data
    // byte for byte. A decoded action whose encoding differs, such as one with bytes after its
    // last field, falls back to plain.
    writeActionData(w, decoded, 0, [](const TSWFBranch& b, int64_t) { return b.Offset; });
    w.FlushBits();
    if (again.size() == data.size() && std::equal(again.begin(), again.end(), data.begin())) return decoded;
  } catch (const SwfError&) {
  }
  return plain;
}

// The branch fields of an action, in the order in which their targets follow each other.
std::vector<TSWFBranch*> branchesOf(TSWFAction& action) {
  return std::visit(Overloaded{
                        [](TSWFActionJump& a) -> std::vector<TSWFBranch*> { return {&a.Branch}; },
                        [](TSWFActionIf& a) -> std::vector<TSWFBranch*> { return {&a.Branch}; },
                        [](TSWFActionDefineFunction& a) -> std::vector<TSWFBranch*> { return {&a.CodeEnd}; },
                        [](TSWFActionDefineFunction2& a) -> std::vector<TSWFBranch*> { return {&a.CodeEnd}; },
                        [](TSWFActionWith& a) -> std::vector<TSWFBranch*> { return {&a.End}; },
                        [](TSWFActionTry& a) -> std::vector<TSWFBranch*> {
                          // Try's three sizes chain: the try block ends first, then the catch
                          // block, then the finally block.
                          return {&a.TryEnd, &a.CatchEnd, &a.FinallyEnd};
                        },
                        [](auto&) -> std::vector<TSWFBranch*> { return {}; },
                    },
                    action);
}

// Turns the byte offsets of a freshly read list into markers placed at their targets.
void linkBranches(TSWFActionList& list, const std::vector<int64_t>& starts, int64_t listEnd) {
  struct Insert {
    size_t index;
    TSWFOffsetMarker marker;
  };
  std::vector<Insert> inserts;
  uint32_t nextId = 1;
  for (size_t i = 0; i < list.size(); ++i) {
    // An action ends where the next begins, and the last ends at listEnd. starts holds the offsets
    // of the list as read, before any marker is inserted, so its indices match the list.
    int64_t end = i + 1 < list.size() ? starts[i + 1] : listEnd;
    int64_t base = end;
    for (TSWFBranch* branch : branchesOf(list[i])) {
      // Each branch counts from the previous branch's target, and the first from the action's end:
      // an If ending at 25 with offset 10 targets 35.
      int64_t target = base + branch->Offset;
      base = target;
      TSWFOffsetMarker marker;
      marker.Id = nextId++;
      auto it = std::find(starts.begin(), starts.end(), target);
      // A target at the very end of the list gets a marker appended after the last action, since
      // no action starts there.
      if (target == listEnd) {
        inserts.push_back({list.size(), marker});
      } else if (it != starts.end()) {
        inserts.push_back({static_cast<size_t>(it - starts.begin()), marker});
      } else {
        // Not on an action boundary: the fixed offset stays and is written as it was read.
        continue;
      }
      // Labels are numbered by how many markers have been placed so far, giving "label 1", "label
      // 2" and so on.
      inserts.back().marker.Label = "label " + std::to_string(inserts.size());
      // Only branches whose target got a marker are linked; the others write back their stored
      // Offset.
      branch->Marker = marker.Id;
    }
  }
  // Insert from the back so earlier indices stay valid; equal indices keep their order.
  std::stable_sort(inserts.begin(), inserts.end(), [](const Insert& a, const Insert& b) { return a.index > b.index; });
  for (auto& ins : inserts) list.insert(list.begin() + static_cast<ptrdiff_t>(ins.index), ins.marker);
}

void writeEventFlags(BitWriter& w, uint32_t flags, int swfVersion) {
  // KeyUp (bit 0) is the most significant bit of the first byte.
  for (int bit = 0; bit < 16; ++bit) w.WriteBit((flags >> bit) & 1u);
  if (swfVersion < 6) return;
  // From version 6 the field is 32 bits: five zero bits, the construct, key-press and drag-out
  // flags, then eight zero bits.
  w.WriteBits(0, 5);
  w.WriteBit(flags & kClipConstruct);
  w.WriteBit(flags & kClipKeyPress);
  w.WriteBit(flags & kClipDragOut);
  w.WriteBits(0, 8);
}

uint32_t readEventFlags(BitReader& r, int swfVersion) {
  // Reserved bits are read and discarded. A field whose known bits are all zero returns 0, which
  // ReadClipActions takes as the end of the records.
  uint32_t flags = 0;
  for (int bit = 0; bit < 16; ++bit)
    if (r.ReadBit()) flags |= 1u << bit;
  if (swfVersion >= 6) {
    r.ReadBits(5);
    if (r.ReadBit()) flags |= kClipConstruct;
    if (r.ReadBit()) flags |= kClipKeyPress;
    if (r.ReadBit()) flags |= kClipDragOut;
    r.ReadBits(8);
  }
  return flags;
}

} // namespace

// A nonzero key code forces the key-press flag so that the key byte is written; AllEventFlags
// collects the union of every record's flags for the clip header.
TSWFClipActionRecord& TSWFClipActions::AddRecord(uint32_t flags, uint8_t keyCode) {
  if (keyCode != 0) flags |= kClipKeyPress;
  AllEventFlags |= flags;
  Records.push_back({flags, keyCode, {}});
  return Records.back();
}

// Markers and raw code get 255 and 254; writeAction returns before asking for a code for either.
uint8_t ActionCodeOf(const TSWFAction& action) {
  return std::visit(Overloaded{
                        [](const TSWFActionPlain& a) { return a.ActionCode; },
                        [](const TSWFOffsetMarker&) { return uint8_t{255}; },
                        [](const TSWFActionByteCode&) { return uint8_t{254}; },
                        [](const TSWFActionGotoFrame&) { return uint8_t{kActionGotoFrame}; },
                        [](const TSWFActionGetUrl&) { return uint8_t{kActionGetURL}; },
                        [](const TSWFActionWaitForFrame&) { return uint8_t{kActionWaitForFrame}; },
                        [](const TSWFActionSetTarget&) { return uint8_t{kActionSetTarget}; },
                        [](const TSWFActionGoToLabel&) { return uint8_t{kActionGoToLabel}; },
                        [](const TSWFActionWaitForFrame2&) { return uint8_t{kActionWaitForFrame2}; },
                        [](const TSWFActionGetURL2&) { return uint8_t{kActionGetURL2}; },
                        [](const TSWFActionGotoFrame2&) { return uint8_t{kActionGotoFrame2}; },
                        [](const TSWFActionStoreRegister&) { return uint8_t{kActionStoreRegister}; },
                        [](const TSWFActionConstantPool&) { return uint8_t{kActionConstantPool}; },
                        [](const TSWFActionPush&) { return uint8_t{kActionPush}; },
                        [](const TSWFActionJump&) { return uint8_t{kActionJump}; },
                        [](const TSWFActionIf&) { return uint8_t{kActionIf}; },
                        [](const TSWFActionDefineFunction&) { return uint8_t{kActionDefineFunction}; },
                        [](const TSWFActionDefineFunction2&) { return uint8_t{kActionDefineFunction2}; },
                        [](const TSWFActionWith&) { return uint8_t{kActionWith}; },
                        [](const TSWFActionTry&) { return uint8_t{kActionTry}; },
                    },
                    action);
}

// Markers emit nothing and need only version 3, and raw code is taken as needing 4. A Push needs 5
// as soon as any value has a type byte above 1, meaning anything but a string or a float;
// otherwise it needs 4. Every other action uses the code table.
int ActionMinVersion(const TSWFAction& action) {
  if (std::holds_alternative<TSWFOffsetMarker>(action)) return 3;
  if (std::holds_alternative<TSWFActionByteCode>(action)) return 4;
  if (auto* push = std::get_if<TSWFActionPush>(&action)) {
    for (const auto& v : push->Values)
      if (static_cast<uint8_t>(v.ValueType) > 1) return 5;
    return 4;
  }
  return ActionCodeMinVersion(ActionCodeOf(action));
}

int ActionListMinVersion(const TSWFActionList& list) {
  int version = 3;
  for (const auto& a : list) version = std::max(version, ActionMinVersion(a));
  return version;
}

void WriteActionList(BitWriter& w, const TSWFActionList& list) {
  // Aligns to a byte first, since every offset is a byte count from the list's first byte.
  w.FlushBits();
  // Pass one: where every action starts and where every enabled marker stands.
  std::vector<int64_t> starts;
  std::map<uint32_t, int64_t> markers;
  int64_t position = 0;
  for (const auto& action : list) {
    starts.push_back(position);
    // Markers take no bytes, so a marker's position is the start of the next action. Disabled
    // markers are left out of the map.
    if (auto* m = std::get_if<TSWFOffsetMarker>(&action)) {
      if (m->Enabled) markers[m->Id] = position;
      continue;
    }
    position += static_cast<int64_t>(actionSize(action));
  }
  // A branch whose marker is in the map resolves to the distance from its base; with marker 0, or
  // a marker that is absent or disabled, the stored Offset is written as it is.
  BranchResolver resolve = [&](const TSWFBranch& branch, int64_t base) -> int32_t {
    if (branch.Marker != 0) {
      auto it = markers.find(branch.Marker);
      if (it != markers.end()) return static_cast<int32_t>(it->second - base);
    }
    return branch.Offset;
  };
  // Pass two: the bytes, with every branch pointing at its marker.
  for (size_t i = 0; i < list.size(); ++i) writeAction(w, list[i], starts[i], resolve);
}

TSWFActionList ReadActionList(BitReader& r, size_t maxBytes, bool decode) {
  // Positions are measured from here, so starts and branch targets are relative to the list's
  // first byte.
  size_t begin = r.Position();
  // The limit never exceeds what the reader still holds.
  maxBytes = std::min(maxBytes, r.Remaining());
  TSWFActionList list;
  std::vector<int64_t> starts;
  std::vector<uint8_t> rawBytes;
  while (r.Position() - begin < maxBytes) {
    size_t start = r.Position();
    uint8_t code = r.ReadByte();
    // A zero code ends the list and is consumed without being added to it.
    if (code == 0) break;
    std::vector<uint8_t> data;
    // Codes of 0x80 and above are followed by a two-byte length and that many data bytes.
    if (code >= 0x80) data = r.ReadBytes(r.ReadWord());
    if (!decode) {
      // Without decoding, each action's bytes are rebuilt with the length low byte first and
      // appended to one buffer, which becomes a single TSWFActionByteCode without the closing
      // zero.
      rawBytes.push_back(code);
      if (code >= 0x80) {
        rawBytes.push_back(static_cast<uint8_t>(data.size()));
        rawBytes.push_back(static_cast<uint8_t>(data.size() >> 8));
        rawBytes.insert(rawBytes.end(), data.begin(), data.end());
      }
      continue;
    }
    starts.push_back(static_cast<int64_t>(start - begin));
    list.push_back(decodeAction(code, data));
  }
  if (!decode) {
    // A list with no actions stays empty rather than holding an empty raw block.
    if (!rawBytes.empty()) list.push_back(TSWFActionByteCode{std::move(rawBytes)});
    return list;
  }
  // Offsets count from the end of the last action; the closing zero is no action.
  int64_t listEnd = list.empty() ? 0 : starts.back() + static_cast<int64_t>(actionSize(list.back()));
  linkBranches(list, starts, listEnd);
  return list;
}

void WriteClipActions(BitWriter& w, const TSWFClipActions& clip, int swfVersion) {
  // A zero reserved word, then the union of all record events.
  w.WriteWord(0);
  writeEventFlags(w, clip.AllEventFlags, swfVersion);
  for (const auto& record : clip.Records) {
    writeEventFlags(w, record.EventFlags, swfVersion);
    w.FlushBits();
    // The record size is not known until its actions are written, so a zero dword is reserved here
    // and later patched with the byte count that follows it.
    size_t sizeField = w.Position();
    w.WriteDWord(0);
    // The key byte is present only with the key-press flag, which AddRecord sets whenever a key
    // code is given.
    if (record.EventFlags & kClipKeyPress) w.WriteByte(record.KeyCode);
    WriteActionList(w, record.Actions);
    // WriteActionList writes no closing zero, so one is added unless the list already ends with an
    // explicit End action. A raw block read without decoding never holds its closing zero, so it
    // gets one here.
    bool endsWithEnd = !record.Actions.empty() && ActionCodeOf(record.Actions.back()) == kActionEnd;
    if (!endsWithEnd) w.WriteByte(0);
    // The size excludes the field itself: a key byte, 12 bytes of actions and the closing zero
    // give 14.
    w.PatchDWord(sizeField, static_cast<uint32_t>(w.Position() - sizeField - 4));
  }
  // The closing all-zero field has the width of an event field, two bytes before version 6 and
  // four from 6, so readEventFlags reads it back as 0.
  if (swfVersion < 6)
    w.WriteWord(0);
  else
    w.WriteDWord(0);
}

TSWFClipActions ReadClipActions(BitReader& r, int swfVersion, bool decode) {
  TSWFClipActions clip;
  // The reserved word is read and discarded.
  r.ReadWord();
  clip.AllEventFlags = readEventFlags(r, swfVersion);
  for (;;) {
    // Zero flags are the closing field; no size follows them.
    uint32_t flags = readEventFlags(r, swfVersion);
    if (flags == 0) break;
    TSWFClipActionRecord record;
    record.EventFlags = flags;
    uint32_t size = r.ReadDWord();
    // A size larger than what remains throws before any action of the record is read.
    if (size > r.Remaining()) throw SwfError("clip action record runs past the end of its tag");
    size_t end = r.Position() + size;
    if (flags & kClipKeyPress) record.KeyCode = r.ReadByte();
    // The action list may not read past the record's end. Any bytes left before that end are
    // skipped so that the next record starts at its own flags.
    record.Actions = ReadActionList(r, end - r.Position(), decode);
    if (r.Position() < end) r.Skip(end - r.Position());
    clip.Records.push_back(std::move(record));
  }
  return clip;
}

} // namespace movelle::swf
