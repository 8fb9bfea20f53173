/*
 * Every builder call appends to the list that list_ points at, whether owned or handed in, and
 * Emit copies that list into one DoAction tag.
 */
#include "swf/movie/flash_action_script.h"

#include "swf/format/action_codec.h"

#include <algorithm>

namespace movelle::swf {

TSWFActionPush& TFlashActionScript::Push(std::initializer_list<TPushValueInfo> values) {
  // A new push is started only when the list is empty or ends in another record, so Push({a}) then
  // Push({b}) make one push of two values, while a Stop between them makes two.
  if (list_->empty() || !std::holds_alternative<TSWFActionPush>(list_->back())) Add(TSWFActionPush{});
  auto& push = std::get<TSWFActionPush>(list_->back());
  push.Values.insert(push.Values.end(), values.begin(), values.end());
  return push;
}

TSWFActionConstantPool& TFlashActionScript::ConstantPool(std::vector<std::string> strings) {
  Add(TSWFActionConstantPool{std::move(strings)});
  return std::get<TSWFActionConstantPool>(list_->back());
}

void TFlashActionScript::GotoFrameAndPlay(int32_t frame) {
  PushValue(TPushValueInfo::Integer(frame));
  Add(TSWFActionGotoFrame2{true, std::nullopt});
}

void TFlashActionScript::GotoFrameExpression(bool play, uint16_t sceneBias) {
  TSWFActionGotoFrame2 a{play, std::nullopt};
  if (sceneBias != 0) a.SceneBias = sceneBias;
  Add(a);
}

uint32_t TFlashActionScript::NewMarker() {
  // Markers already in a list handed in keep their numbers.
  for (const auto& a : *list_)
    if (auto* m = std::get_if<TSWFOffsetMarker>(&a)) lastMarker_ = std::max(lastMarker_, m->Id);
  // The list is rescanned on each call, so markers added through Add are also passed over; in an
  // empty list the first marker is 1.
  return ++lastMarker_;
}

void TFlashActionScript::PlaceMarker(uint32_t marker) {
  Add(TSWFOffsetMarker{marker, "label " + std::to_string(marker), true});
}

void TFlashActionScript::DefineFunction(std::string name, std::vector<std::string> params, uint32_t endMarker) {
  Add(TSWFActionDefineFunction{std::move(name), std::move(params), {0, endMarker}});
}

int TFlashActionScript::MinVersion() const { return list_->empty() ? 1 : ActionListMinVersion(*list_); }

void TFlashActionScript::Emit(std::vector<TSWFTag>& out, int) const { out.push_back(TSWFDoAction{*list_}); }

} // namespace movelle::swf
