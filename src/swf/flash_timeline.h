// The part shared by the movie and its sprites: an ordered list of owned objects making up
// frames, with the pending frame actions and label of the frame being built.
#pragma once

#include "swf/flash_action_script.h"
#include "swf/flash_object.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace movelle::swf {

class TFlashPlaceObject;

class TFlashTimeline {
public:
  enum class PendingOrder { LabelFirst, ActionsFirst };
  explicit TFlashTimeline(PendingOrder order) : order_(order) {}

  std::vector<std::unique_ptr<TFlashObject>>& ObjectList() { return objects_; }
  const std::vector<std::unique_ptr<TFlashObject>>& ObjectList() const { return objects_; }

  // Actions of the frame being built, written before its ShowFrame (created on first use).
  TFlashActionScript& FrameActions();
  void SetFrameLabel(std::string label) { frameLabel_ = std::move(label); }
  // Closes the frame: pending label and actions, then Count ShowFrame tags (0 counts as 1).
  void ShowFrame(uint16_t count = 1);
  uint32_t FrameCount() const { return frameCount_; }
  // Index of the last frame closed (FrameCount - 1).
  int32_t CurrentFrame() const { return static_cast<int32_t>(frameCount_) - 1; }
  bool HasPending() const { return frameLabel_.has_value() || (frameActions_ && !frameActions_->Empty()); }

  TFlashObject& Append(std::unique_ptr<TFlashObject> object, TFlashMovie* owner);
  // Tags of all objects in order.
  void EmitObjects(std::vector<TSWFTag>& out, int version) const;
  int MaxObjectVersion() const;

protected:
  // Tags for the pending label and actions, in this timeline's order.
  void emitPending(std::vector<TSWFTag>& out) const;

private:
  PendingOrder order_;
  std::vector<std::unique_ptr<TFlashObject>> objects_;
  std::unique_ptr<TFlashActionScript> frameActions_;
  std::optional<std::string> frameLabel_;
  uint32_t frameCount_ = 0;
};

} // namespace movelle::swf
