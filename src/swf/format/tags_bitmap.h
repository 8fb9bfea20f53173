// Bitmap definitions. JPEG data are complete JPEG streams kept exactly as given: players decode
// them as they stand, and an extra start-of-image marker in front makes them unreadable.
#pragma once

#include <cstdint>
#include <vector>

namespace movelle::swf {

// The image part of a JPEG whose encoding tables stand in the movie's JPEGTables tag.
struct TSWFDefineBits {
  uint16_t CharacterID = 0;
  std::vector<uint8_t> JPEGData;
  bool operator==(const TSWFDefineBits&) const = default;
};

struct TSWFJPEGTables {
  std::vector<uint8_t> JPEGData;
  bool operator==(const TSWFJPEGTables&) const = default;
};

// A complete JPEG file.
struct TSWFDefineBitsJPEG2 {
  uint16_t CharacterID = 0;
  std::vector<uint8_t> JPEGData;
  bool operator==(const TSWFDefineBitsJPEG2&) const = default;
};

// A complete JPEG file and its zlib-compressed alpha plane.
struct TSWFDefineBitsJPEG3 {
  uint16_t CharacterID = 0;
  std::vector<uint8_t> JPEGData;
  std::vector<uint8_t> AlphaData;
  bool operator==(const TSWFDefineBitsJPEG3&) const = default;
};

// DefineBitsLossless (20) and DefineBitsLossless2 (36, with alpha). BitmapFormat 3 is a
// colour-mapped image with ColorTableSize + 1 entries; ZlibData holds the compressed pixels.
struct TSWFDefineBitsLossless {
  uint16_t TagCode = 20;
  uint16_t CharacterID = 0;
  uint8_t BitmapFormat = 5;
  uint16_t Width = 0, Height = 0;
  uint8_t ColorTableSize = 0;
  std::vector<uint8_t> ZlibData;
  bool operator==(const TSWFDefineBitsLossless&) const = default;
};

} // namespace movelle::swf
