// Objects that stand for one ready tag: a control tag kept in a frame, or a definition tag
// whose identifier the movie hands out.
#pragma once

#include "swf/movie/flash_object.h"

namespace movelle::swf {

class TFlashTagObject : public TFlashObject {
public:
  explicit TFlashTagObject(TSWFTag tag) : Tag(std::move(tag)) {}
  int MinVersion() const override;
  void Emit(std::vector<TSWFTag>& out, int version) const override;

  TSWFTag Tag;
};

// A definition tag placed as it stands (a shape, bitmap, font, text, sound ...).
class TFlashDefinition : public TFlashVisualObject {
public:
  explicit TFlashDefinition(TSWFTag tag) : Tag(std::move(tag)) {}
  void SetCharacterID(uint16_t id) override;
  int MinVersion() const override;
  void Emit(std::vector<TSWFTag>& out, int version) const override;

  TSWFTag Tag;
};

} // namespace movelle::swf
