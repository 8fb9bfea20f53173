// The part shared by the movie and its sprites: an ordered list of owned objects making up
// frames, with the pending frame actions and label of the frame being built.
#pragma once

#include "swf/movie/flash_action_script.h"
#include "swf/movie/flash_object.h"
#include "swf/movie/flash_stream_source.h"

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

  // A sound streamed with this timeline's frames (none by default).
  void SetStreamSound(std::unique_ptr<TFlashStreamSource> source) { stream_ = std::move(source); }
  const TFlashStreamSource* StreamSound() const { return stream_.get(); }

  TFlashObject& Append(std::unique_ptr<TFlashObject> object, TFlashMovie* owner);
  int MaxObjectVersion() const;

protected:
  // Tags for the pending label and actions, in this timeline's order.
  void emitPending(std::vector<TSWFTag>& out) const;
  // The stream head, when there is a stream.
  void emitStreamHead(std::vector<TSWFTag>& out, float frameRate) const;
  // The tags of one object, with a stream block before each ShowFrame; `framesShown` counts
  // the ShowFrame tags written so far.
  void emitObject(size_t index, std::vector<TSWFTag>& out, int version, float frameRate, uint32_t& framesShown) const;

private:
  PendingOrder order_;
  std::vector<std::unique_ptr<TFlashObject>> objects_;
  std::unique_ptr<TFlashActionScript> frameActions_;
  std::optional<std::string> frameLabel_;
  uint32_t frameCount_ = 0;
  std::unique_ptr<TFlashStreamSource> stream_;
};

} // namespace movelle::swf
