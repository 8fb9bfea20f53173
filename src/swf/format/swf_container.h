// The SWF file container: the 8-byte prefix ("FWS" or "CWS", version, file length), the frame
// rectangle, rate and count, and the tag body, stored plain or zlib-compressed.
#pragma once

#include "swf/format/records.h"

#include <cstdint>
#include <functional>
#include <span>
#include <vector>

namespace movelle::swf {

struct TSWFHeader {
  bool Compressed = false;
  uint8_t Version = 5;
  uint32_t FileLength = 0; // uncompressed length of the whole file, as stored
  TSWFRect FrameRect;      // twips
  uint16_t FrameRate = 12 << 8; // 8.8 fixed point
  uint16_t FrameCount = 0;
  bool operator==(const TSWFHeader&) const = default;
};

// What a progress report is about.
enum class ProgressKind : uint8_t { ReadingTags = 0, EncodingObjects = 1, Compressing = 2 };
using ProgressCallback = std::function<void(int percent, ProgressKind kind)>;

// Largest body accepted when reading: the length stored in a file is not trusted.
inline constexpr size_t kMaxSwfBodySize = size_t{256} << 20;

// The bytes from the file start to the first tag: prefix, RECT, rate and count.
size_t HeaderSize(const TSWFRect& frameRect);
bool HasSwfSignature(std::span<const uint8_t> file);

// Writes the file. The version is raised to 6 for a compressed file; FileLength is computed.
std::vector<uint8_t> SaveSwf(const TSWFHeader& header, std::span<const uint8_t> body,
                             const ProgressCallback& progress = {});

struct TSWFLoaded {
  TSWFHeader Header;
  std::vector<uint8_t> Body;
};
// Throws SwfError for anything that is not a readable SWF file.
TSWFLoaded LoadSwf(std::span<const uint8_t> file, size_t maxBodySize = kMaxSwfBodySize);

} // namespace movelle::swf
