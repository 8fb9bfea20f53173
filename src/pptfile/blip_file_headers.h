// Turns the bytes a blip record stores into a file of the picture's format: Office keeps a WMF
// without its placeable header, a DIB without its bitmap file header, and an animated GIF
// wrapped inside a PNG. Pure functions over bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace movelle::pptfile {

// The metafile header's bounds (logical units) and size (EMU) of a WMF blip.
struct TWmfFrame {
  int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
  int32_t WidthEmu = 0, HeightEmu = 0;
};

inline constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
inline constexpr size_t kPlaceableHeaderSize = 22;

// The 22-byte placeable header for a WMF: the stored bounds when they fit 16 bits (with the
// units per inch that give the stored size), else the size in 1/2540 inch from 0,0.
std::vector<uint8_t> PlaceableWmfHeader(const TWmfFrame& frame);
// True when the bytes already start with a placeable header.
bool HasPlaceableHeader(std::span<const uint8_t> wmf);

// The 14-byte bitmap file header for a DIB: the pixel bits follow the info header, the bit
// masks and the colour table. Nothing when the DIB's info header is unusable.
std::optional<std::vector<uint8_t>> BitmapFileHeader(std::span<const uint8_t> dib);

// The GIF that Office wraps in a PNG: the data of an "msOG" chunk that follows a "GIFX" chunk,
// without its first 11 bytes. Nothing when the PNG carries none.
std::optional<std::vector<uint8_t>> GifInsidePng(std::span<const uint8_t> png);

} // namespace movelle::pptfile
