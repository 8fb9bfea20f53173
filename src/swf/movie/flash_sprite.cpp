/*
 * Builds a sprite's timeline on TFlashTimeline and writes it as one DefineSprite. Its control tags
 * hold the stream head, then each timeline object emitted in order. A DoInitAction for the sprite
 * follows when init actions exist.
 */
#include "swf/movie/flash_sprite.h"

#include "swf/movie/flash_definition.h"
#include "swf/movie/flash_movie.h"
#include "swf/movie/flash_place_object.h"
#include "swf/format/tag_codec.h"

#include <algorithm>

namespace movelle::swf {

TFlashPlaceObject& TFlashSprite::PlaceObject(TFlashVisualObject* visual, uint16_t depth) {
  // The visual's definition is moved ahead of this sprite in the owning movie, so it is defined
  // before the sprite places it.
  if (visual && Owner()) Owner()->EnsureDefinedBefore(visual, this);
  auto& place = Append(std::make_unique<TFlashPlaceObject>(visual, depth), Owner());
  return static_cast<TFlashPlaceObject&>(place);
}

void TFlashSprite::RemoveObject(uint16_t depth) {
  Append(std::make_unique<TFlashTagObject>(TSWFRemoveObject2{depth}), Owner());
}

int TFlashSprite::MinVersion() const {
  // Never below 3, raised by any contained object, and to at least 6 when there are init actions.
  int version = std::max(3, MaxObjectVersion());
  if (!initActions_.Empty()) version = std::max(version, 6);
  return version;
}

void TFlashSprite::Emit(std::vector<TSWFTag>& out, int version) const {
  TSWFDefineSprite sprite;
  sprite.SpriteID = CharacterID();
  // Without an owner, a frame rate of 12 is assumed for stream timing.
  float frameRate = Owner() ? Owner()->FrameRate() : 12.0f;
  emitStreamHead(sprite.ControlTags, frameRate);
  uint32_t framesShown = 0;
  for (size_t i = 0; i < ObjectList().size(); ++i) emitObject(i, sprite.ControlTags, version, frameRate, framesShown);
  uint32_t frames = FrameCount();
  // An empty timeline still gets its pending tags, the stream's first block and one ShowFrame.
  if (frames == 0) {
    // A sprite has at least one frame.
    emitPending(sprite.ControlTags);
    if (StreamSound())
      if (auto block = StreamSound()->BlockForFrame(1, frameRate)) sprite.ControlTags.push_back(std::move(*block));
    sprite.ControlTags.push_back(TSWFShowFrame{});
    frames = 1;
  }
  sprite.FrameCount = static_cast<uint16_t>(frames);
  out.push_back(std::move(sprite));
  // The init actions follow the sprite and name it by its identifier.
  if (!initActions_.Empty()) out.push_back(TSWFDoInitAction{CharacterID(), initActions_.Actions()});
}

} // namespace movelle::swf
