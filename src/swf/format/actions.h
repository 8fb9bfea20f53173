// Action records: the byte-coded instructions of frames, buttons and clip events.
// Jumps and blocks refer to positions through marker pseudo-actions, so offsets are computed
// when a list is written and lists can be read, changed and written again (action_codec.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace movelle::swf {

// Push value types of the format.
enum class PushType : uint8_t {
  String = 0, Float = 1, Null = 2, Undefined = 3, Register = 4, Boolean = 5, Double = 6,
  Integer = 7, Constant8 = 8, Constant16 = 9
};

// One pushed value: Text for strings, Number for every numeric kind (floats, integers,
// booleans, register and constant indices all survive the trip through a double).
struct TPushValueInfo {
  PushType ValueType = PushType::Undefined;
  std::string Text;
  double Number = 0;

  static TPushValueInfo String(std::string s) { return {PushType::String, std::move(s), 0}; }
  static TPushValueInfo Float(float v) { return {PushType::Float, {}, v}; }
  static TPushValueInfo Double(double v) { return {PushType::Double, {}, v}; }
  static TPushValueInfo Integer(int32_t v) { return {PushType::Integer, {}, static_cast<double>(v)}; }
  static TPushValueInfo Boolean(bool v) { return {PushType::Boolean, {}, v ? 1.0 : 0.0}; }
  static TPushValueInfo Null() { return {PushType::Null, {}, 0}; }
  static TPushValueInfo Undefined() { return {PushType::Undefined, {}, 0}; }
  static TPushValueInfo Register(uint8_t r) { return {PushType::Register, {}, static_cast<double>(r)}; }
  static TPushValueInfo Constant(uint16_t index) {
    return {index < 256 ? PushType::Constant8 : PushType::Constant16, {}, static_cast<double>(index)};
  }
  bool operator==(const TPushValueInfo&) const = default;
};

// Where a jump or block ends: a marker of the same list (Marker != 0 and present and enabled)
// or else the fixed byte Offset.
struct TSWFBranch {
  int32_t Offset = 0;
  uint32_t Marker = 0;
  bool operator==(const TSWFBranch&) const = default;
};

// A position in the list; writes nothing.
struct TSWFOffsetMarker {
  uint32_t Id = 0;
  std::string Label;
  bool Enabled = true;
  bool operator==(const TSWFOffsetMarker&) const = default;
};

// Raw action bytes written as they stand (actions kept without decoding).
struct TSWFActionByteCode {
  std::vector<uint8_t> Bytes;
  bool operator==(const TSWFActionByteCode&) const = default;
};

// Any action whose code carries no data of its own (all codes below 0x80, and Call), and
// unknown codes, whose data is kept as it stands.
struct TSWFActionPlain {
  uint8_t ActionCode = 0;
  std::vector<uint8_t> Data;
  bool operator==(const TSWFActionPlain&) const = default;
};

struct TSWFActionGotoFrame { uint16_t Frame = 0; bool operator==(const TSWFActionGotoFrame&) const = default; };
struct TSWFActionGetUrl {
  std::string Url, Target;
  bool operator==(const TSWFActionGetUrl&) const = default;
};
struct TSWFActionWaitForFrame {
  uint16_t Frame = 0;
  uint8_t SkipCount = 0;
  bool operator==(const TSWFActionWaitForFrame&) const = default;
};
struct TSWFActionSetTarget { std::string Name; bool operator==(const TSWFActionSetTarget&) const = default; };
struct TSWFActionGoToLabel { std::string Label; bool operator==(const TSWFActionGoToLabel&) const = default; };
struct TSWFActionWaitForFrame2 { uint8_t SkipCount = 0; bool operator==(const TSWFActionWaitForFrame2&) const = default; };
struct TSWFActionGetURL2 {
  uint8_t SendVarsMethod = 0; // 0 none, 1 GET, 2 POST
  bool LoadTarget = false, LoadVariables = false;
  bool operator==(const TSWFActionGetURL2&) const = default;
};
struct TSWFActionGotoFrame2 {
  bool Play = false;
  std::optional<uint16_t> SceneBias;
  bool operator==(const TSWFActionGotoFrame2&) const = default;
};
struct TSWFActionStoreRegister { uint8_t Register = 0; bool operator==(const TSWFActionStoreRegister&) const = default; };
struct TSWFActionConstantPool {
  std::vector<std::string> Constants;
  bool operator==(const TSWFActionConstantPool&) const = default;
};
struct TSWFActionPush {
  std::vector<TPushValueInfo> Values;
  bool operator==(const TSWFActionPush&) const = default;
};
struct TSWFActionJump { TSWFBranch Branch; bool operator==(const TSWFActionJump&) const = default; };
struct TSWFActionIf { TSWFBranch Branch; bool operator==(const TSWFActionIf&) const = default; };
struct TSWFActionDefineFunction {
  std::string Name;
  std::vector<std::string> Params;
  TSWFBranch CodeEnd; // the body runs from after this action to the branch target
  bool operator==(const TSWFActionDefineFunction&) const = default;
};
struct TSWFRegisterParam {
  uint8_t Register = 0;
  std::string Name;
  bool operator==(const TSWFRegisterParam&) const = default;
};
struct TSWFActionDefineFunction2 {
  std::string Name;
  uint8_t RegisterCount = 0;
  // PreloadParent, PreloadRoot, SuppressSuper, PreloadSuper, SuppressArguments, PreloadArguments,
  // SuppressThis, PreloadThis (high byte, most significant first), then seven zero bits and
  // PreloadGlobal: the 16 flag bits as they stand in the file.
  uint16_t Flags = 0;
  std::vector<TSWFRegisterParam> Params;
  TSWFBranch CodeEnd;
  bool operator==(const TSWFActionDefineFunction2&) const = default;
};
struct TSWFActionWith { TSWFBranch End; bool operator==(const TSWFActionWith&) const = default; };
struct TSWFActionTry {
  bool CatchInRegister = false, FinallyBlock = false, CatchBlock = false;
  TSWFBranch TryEnd, CatchEnd, FinallyEnd; // each block ends where the next starts
  uint8_t CatchRegister = 0;
  std::string CatchName;
  bool operator==(const TSWFActionTry&) const = default;
};

using TSWFAction =
    std::variant<TSWFActionPlain, TSWFOffsetMarker, TSWFActionByteCode, TSWFActionGotoFrame, TSWFActionGetUrl,
                 TSWFActionWaitForFrame, TSWFActionSetTarget, TSWFActionGoToLabel, TSWFActionWaitForFrame2,
                 TSWFActionGetURL2, TSWFActionGotoFrame2, TSWFActionStoreRegister, TSWFActionConstantPool,
                 TSWFActionPush, TSWFActionJump, TSWFActionIf, TSWFActionDefineFunction,
                 TSWFActionDefineFunction2, TSWFActionWith, TSWFActionTry>;
using TSWFActionList = std::vector<TSWFAction>;

// Clip events: bit n is the n-th event of the format's list (0 KeyUp, 1 KeyDown, 2 MouseUp,
// 3 MouseDown, 4 MouseMove, 5 Unload, 6 EnterFrame, 7 Load, 8 DragOver, 9 RollOut, 10 RollOver,
// 11 ReleaseOutside, 12 Release, 13 Press, 14 Initialize, 15 Data, 16 Construct, 17 KeyPress,
// 18 DragOut).
enum ClipEvent : uint32_t {
  kClipKeyUp = 1u << 0, kClipKeyDown = 1u << 1, kClipMouseUp = 1u << 2, kClipMouseDown = 1u << 3,
  kClipMouseMove = 1u << 4, kClipUnload = 1u << 5, kClipEnterFrame = 1u << 6, kClipLoad = 1u << 7,
  kClipDragOver = 1u << 8, kClipRollOut = 1u << 9, kClipRollOver = 1u << 10, kClipReleaseOutside = 1u << 11,
  kClipRelease = 1u << 12, kClipPress = 1u << 13, kClipInitialize = 1u << 14, kClipData = 1u << 15,
  kClipConstruct = 1u << 16, kClipKeyPress = 1u << 17, kClipDragOut = 1u << 18
};

struct TSWFClipActionRecord {
  uint32_t EventFlags = 0;
  uint8_t KeyCode = 0;
  TSWFActionList Actions;
  bool operator==(const TSWFClipActionRecord&) const = default;
};

struct TSWFClipActions {
  uint32_t AllEventFlags = 0;
  std::vector<TSWFClipActionRecord> Records;

  TSWFClipActionRecord& AddRecord(uint32_t flags, uint8_t keyCode = 0);
  bool operator==(const TSWFClipActions&) const = default;
};

// Button transition conditions: bit n means 0 IdleToOverUp, 1 OverUpToIdle, 2 OverUpToOverDown,
// 3 OverDownToOverUp (release), 4 OutDownToOverDown, 5 OverDownToOutDown, 6 OutDownToIdle,
// 7 IdleToOverDown, 8 OverDownToIdle.
enum ButtonCondition : uint16_t {
  kCondIdleToOverUp = 1u << 0, kCondOverUpToIdle = 1u << 1, kCondOverUpToOverDown = 1u << 2,
  kCondOverDownToOverUp = 1u << 3, kCondOutDownToOverDown = 1u << 4, kCondOverDownToOutDown = 1u << 5,
  kCondOutDownToIdle = 1u << 6, kCondIdleToOverDown = 1u << 7, kCondOverDownToIdle = 1u << 8
};

struct TSWFButtonCondAction {
  uint16_t Conditions = 0;
  uint8_t KeyCode = 0; // 7 bits
  TSWFActionList Actions;
  bool operator==(const TSWFButtonCondAction&) const = default;
};

} // namespace movelle::swf
