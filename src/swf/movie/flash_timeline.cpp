/*
 * Builds the tag list shared by a movie and its sprites. Objects are appended in order, and each
 * ShowFrame call first turns the pending label and frame actions into tag objects, then appends
 * ShowFrame tag objects. When the timeline is written, emitObject puts a stream sound block before
 * each ShowFrame tag it passes. The pending label and actions belong only to the frame being built
 * and are cleared once written.
 */
#include "swf/movie/flash_timeline.h"

#include "swf/movie/flash_definition.h"
#include "swf/format/swf_error.h"

#include <algorithm>

namespace movelle::swf {

// The script is created lazily, so HasPending treats an unused or empty script as nothing pending.
TFlashActionScript& TFlashTimeline::FrameActions() {
  if (!frameActions_) frameActions_ = std::make_unique<TFlashActionScript>();
  return *frameActions_;
}

// The returned reference stays valid after later appends, because the vector reallocating moves
// only the unique_ptr and not the object.
TFlashObject& TFlashTimeline::Append(std::unique_ptr<TFlashObject> object, TFlashMovie* owner) {
  object->SetOwner(owner);
  objects_.push_back(std::move(object));
  return *objects_.back();
}

void TFlashTimeline::ShowFrame(uint16_t count) {
  if (count == 0) count = 1;
  // frameCount_ is 32-bit, so the sum cannot wrap; e.g. 65530 frames plus 10 throws. The check
  // comes before anything is appended, so a throw leaves the timeline unchanged.
  if (frameCount_ + count > UINT16_MAX) throw SwfError("a timeline holds at most 65535 frames");
  std::vector<TSWFTag> pending;
  emitPending(pending);
  for (auto& tag : pending) objects_.push_back(std::make_unique<TFlashTagObject>(std::move(tag)));
  // Reset only after the pending tags are copied out, so the next frame starts with no label or
  // actions.
  frameLabel_.reset();
  frameActions_.reset();
  for (uint16_t i = 0; i < count; ++i) objects_.push_back(std::make_unique<TFlashTagObject>(TSWFShowFrame{}));
  frameCount_ += count;
}

void TFlashTimeline::emitPending(std::vector<TSWFTag>& out) const {
  bool hasActions = frameActions_ && !frameActions_->Empty();
  // The timeline's order decides whether the actions come before or after the label; an empty
  // script writes nothing in either position.
  if (order_ == PendingOrder::ActionsFirst && hasActions) frameActions_->Emit(out, 0);
  if (frameLabel_) out.push_back(TSWFFrameLabel{*frameLabel_, false});
  if (order_ == PendingOrder::LabelFirst && hasActions) frameActions_->Emit(out, 0);
}

void TFlashTimeline::emitStreamHead(std::vector<TSWFTag>& out, float frameRate) const {
  if (stream_) out.push_back(stream_->Head(frameRate));
}

void TFlashTimeline::emitObject(size_t index, std::vector<TSWFTag>& out, int version, float frameRate,
                                uint32_t& framesShown) const {
  std::vector<TSWFTag> tags;
  objects_.at(index)->Emit(tags, version);
  for (auto& tag : tags) {
    if (std::holds_alternative<TSWFShowFrame>(tag)) {
      // Counted before asking for a block, so the first ShowFrame asks for frame 1; the block goes
      // out ahead of its ShowFrame tag.
      ++framesShown;
      if (stream_)
        if (auto block = stream_->BlockForFrame(framesShown, frameRate)) out.push_back(std::move(*block));
    }
    out.push_back(std::move(tag));
  }
}

int TFlashTimeline::MaxObjectVersion() const {
  // Starting at 1 makes an empty timeline report version 1.
  int version = 1;
  for (const auto& object : objects_) version = std::max(version, object->MinVersion());
  if (frameActions_) version = std::max(version, frameActions_->MinVersion());
  if (stream_) version = std::max(version, stream_->MinVersion());
  return version;
}

} // namespace movelle::swf
