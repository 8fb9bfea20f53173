// A movie clip: its own timeline of placements, removals, frame actions and labels, written as
// one DefineSprite (and a DoInitAction when it has init actions).
#pragma once

#include "swf/movie/flash_action_script.h"
#include "swf/movie/flash_object.h"
#include "swf/movie/flash_timeline.h"

namespace movelle::swf {

class TFlashPlaceObject;

class TFlashSprite : public TFlashVisualObject, public TFlashTimeline {
public:
  TFlashSprite() : TFlashTimeline(PendingOrder::ActionsFirst) {}

  // Places a visual of the same movie; its definition is moved before the sprite when needed.
  TFlashPlaceObject& PlaceObject(TFlashVisualObject* visual, uint16_t depth);
  void RemoveObject(uint16_t depth);
  // Actions run once when the sprite is first defined (DoInitAction).
  TFlashActionScript& InitActions() { return initActions_; }

  int MinVersion() const override;
  void Emit(std::vector<TSWFTag>& out, int version) const override;

private:
  TFlashActionScript initActions_;
};

} // namespace movelle::swf
