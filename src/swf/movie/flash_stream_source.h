// What a timeline streams alongside its frames (a streaming sound): a head tag written before
// the first frame and one block per frame once the stream has started. The media objects
// implement it; the movie and its sprites only call it.
#pragma once

#include "swf/format/tags.h"

#include <optional>

namespace movelle::swf {

class TFlashStreamSource {
public:
  virtual ~TFlashStreamSource() = default;
  virtual int MinVersion() const = 0;
  // The SoundStreamHead or SoundStreamHead2 tag for this frame rate.
  virtual TSWFTag Head(float frameRate) const = 0;
  // The block to write before the ShowFrame that closes `frame` (1-based), or none before
  // the stream starts and after it ends.
  virtual std::optional<TSWFTag> BlockForFrame(uint32_t frame, float frameRate) const = 0;
};

} // namespace movelle::swf
