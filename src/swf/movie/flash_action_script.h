// Builds an action list one record at a time. The list is owned, or belongs to a button
// condition, clip event or sprite that handed it in. As a movie object it writes a DoAction.
#pragma once

#include "swf/format/action_names.h"
#include "swf/format/actions.h"
#include "swf/movie/flash_object.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace movelle::swf {

class TFlashActionScript : public TFlashObject {
public:
  TFlashActionScript() : list_(&owned_) {}
  // Builds into a list owned elsewhere, which must outlive the builder.
  explicit TFlashActionScript(TSWFActionList* list) : list_(list) {}

  TSWFActionList& Actions() { return *list_; }
  const TSWFActionList& Actions() const { return *list_; }
  bool Empty() const { return list_->empty(); }

  // Appends any record.
  void Add(TSWFAction action) { list_->push_back(std::move(action)); }
  // An action without data (Stop, Play, GetVariable, CallFunction ...).
  void Code(ActionCode code) { Add(TSWFActionPlain{code, {}}); }

  // Adds the values to the last record when it is a push, so consecutive pushes make one record.
  TSWFActionPush& Push(std::initializer_list<TPushValueInfo> values);
  TSWFActionPush& PushValue(const TPushValueInfo& value) { return Push({value}); }

  void CallFunction() { Code(kActionCallFunction); }
  void CallMethod() { Code(kActionCallMethod); }
  void Divide() { Code(kActionDivide); }
  void GetMember() { Code(kActionGetMember); }
  void SetMember() { Code(kActionSetMember); }
  void GetVariable() { Code(kActionGetVariable); }
  void SetVariable() { Code(kActionSetVariable); }
  void Pop() { Code(kActionPop); }
  void Stop() { Code(kActionStop); }
  void Play() { Code(kActionPlay); }
  void Trace() { Code(kActionTrace); }
  TSWFActionConstantPool& ConstantPool(std::vector<std::string> strings);
  void GetUrl(std::string url, std::string target) { Add(TSWFActionGetUrl{std::move(url), std::move(target)}); }
  void GetUrl2(uint8_t sendVarsMethod, bool loadTarget, bool loadVariables) {
    Add(TSWFActionGetURL2{sendVarsMethod, loadTarget, loadVariables});
  }
  void GotoFrame(uint16_t frame) { Add(TSWFActionGotoFrame{frame}); }
  // Pushes the frame as an integer, then a GotoFrame2 that plays.
  void GotoFrameAndPlay(int32_t frame);
  // GotoFrame2 on the frame on the stack; the scene bias is written only when not 0.
  void GotoFrameExpression(bool play, uint16_t sceneBias = 0);
  void SetTarget(std::string name) { Add(TSWFActionSetTarget{std::move(name)}); }

  // Branches. A marker is a position in the list: create it, refer to it, then place it
  // where the jump lands (before or after the referring action).
  uint32_t NewMarker();
  void PlaceMarker(uint32_t marker);
  void Jump(uint32_t marker) { Add(TSWFActionJump{{0, marker}}); }
  void If(uint32_t marker) { Add(TSWFActionIf{{0, marker}}); }
  // Starts a function whose body ends at `endMarker` (place it after the body).
  void DefineFunction(std::string name, std::vector<std::string> params, uint32_t endMarker);

  // 1 when empty, else the highest version of the actions.
  int MinVersion() const override;
  void Emit(std::vector<TSWFTag>& out, int version) const override;

private:
  TSWFActionList owned_;
  TSWFActionList* list_;
  uint32_t lastMarker_ = 0;
};

} // namespace movelle::swf
