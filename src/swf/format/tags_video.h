// Embedded video: the stream definition and its frames.
#pragma once

#include <cstdint>
#include <vector>

namespace movelle::swf {

struct TSWFDefineVideoStream {
  uint16_t CharacterID = 0, NumFrames = 0, Width = 0, Height = 0;
  uint8_t Deblocking = 0; // 2 bits
  bool Smoothing = false;
  uint8_t CodecID = 2;
  bool operator==(const TSWFDefineVideoStream&) const = default;
};

struct TSWFVideoFrame {
  uint16_t StreamID = 0, FrameNum = 0;
  std::vector<uint8_t> Data;
  bool operator==(const TSWFVideoFrame&) const = default;
};

} // namespace movelle::swf
