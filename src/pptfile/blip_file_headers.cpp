/*
 * Rebuilds the file headers that Office leaves out of stored pictures and finds a GIF wrapped in a
 * PNG, working on byte spans. Headers are written little-endian through put16 and put32.
 * PlaceableWmfHeader prefers the frame's logical bounds and otherwise uses a size from 0,0 in
 * 1/2540 inch. BitmapFileHeader works out where the pixel bits start from the info header and
 * colour table, and GifInsidePng walks the PNG's chunks.
 */
#include "pptfile/blip_file_headers.h"

#include "pptfile/little_endian.h"

#include <cmath>
#include <cstring>
#include <limits>

namespace movelle::pptfile {

namespace {

void put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

void put32(std::vector<uint8_t>& out, uint32_t v) {
  put16(out, static_cast<uint16_t>(v));
  put16(out, static_cast<uint16_t>(v >> 16));
}

bool fitsInt16(int64_t v) { return v >= std::numeric_limits<int16_t>::min() && v <= std::numeric_limits<int16_t>::max(); }

// PNG chunk lengths are big-endian, unlike the little-endian fields read elsewhere.
uint32_t big32(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// Compares exactly four bytes and folds only ASCII capitals, so "gifx" matches "GIFX".
bool sameNameIgnoringCase(const uint8_t* type, const char* name) {
  for (int i = 0; i < 4; ++i) {
    const auto lower = [](uint8_t c) { return c >= 'A' && c <= 'Z' ? static_cast<uint8_t>(c + 32) : c; };
    if (lower(type[i]) != lower(static_cast<uint8_t>(name[i]))) return false;
  }
  return true;
}

} // namespace

std::vector<uint8_t> PlaceableWmfHeader(const TWmfFrame& frame) {
  constexpr int64_t kEmuPerInch = 914400;
  // Fallback values: EMU divided by 360 gives 1/2540 inch, so a width of 914400 EMU (one inch)
  // becomes 2540.
  int64_t left = 0, top = 0, right = frame.WidthEmu / 360, bottom = frame.HeightEmu / 360, perInch = 2540;
  const int64_t width = int64_t{frame.Right} - frame.Left, height = int64_t{frame.Bottom} - frame.Top;
  // The stored bounds are used only when they make a non-empty box and each one fits 16 bits.
  if (width > 0 && height > 0 && fitsInt16(frame.Left) && fitsInt16(frame.Top) && fitsInt16(frame.Right) &&
      fitsInt16(frame.Bottom)) {
    left = frame.Left;
    top = frame.Top;
    right = frame.Right;
    bottom = frame.Bottom;
    perInch = 1440;
    if (frame.WidthEmu > 0) {
      // Units per inch come from the bounds width over the size: a width of 1440 over 914400 EMU
      // gives 1440. A result outside 1 to 65535 keeps 1440.
      const int64_t fromSize = std::llround(static_cast<double>(width) * kEmuPerInch / frame.WidthEmu);
      if (fromSize >= 1 && fromSize <= 0xFFFF) perInch = fromSize;
    }
  }
  // The fallback size can exceed 16 bits, so it is clamped to 32767.
  if (!fitsInt16(right)) right = std::numeric_limits<int16_t>::max();
  if (!fitsInt16(bottom)) bottom = std::numeric_limits<int16_t>::max();
  std::vector<uint8_t> header;
  put32(header, kPlaceableKey);
  put16(header, 0); // handle
  // Each coordinate is written as its 16-bit two's complement, so -1 becomes 0xFFFF.
  for (int64_t v : {left, top, right, bottom}) put16(header, static_cast<uint16_t>(static_cast<int16_t>(v)));
  put16(header, static_cast<uint16_t>(perInch));
  put32(header, 0); // reserved
  uint16_t checksum = 0;
  // The checksum XORs the ten 16-bit words written so far, which are the header's first 20 bytes.
  for (size_t i = 0; i < 20; i += 2) checksum ^= loadU16(header.data() + i);
  put16(header, checksum);
  return header;
}

bool HasPlaceableHeader(std::span<const uint8_t> wmf) {
  return wmf.size() >= kPlaceableHeaderSize && loadU32(wmf.data()) == kPlaceableKey;
}

std::optional<std::vector<uint8_t>> BitmapFileHeader(std::span<const uint8_t> dib) {
  // 12 bytes is the size of the smallest info header, the core header.
  if (dib.size() < 12) return std::nullopt;
  const uint32_t infoSize = loadU32(dib.data());
  uint64_t tableBytes = 0;
  if (infoSize == 12) {
    // The old core header: 3-byte colour entries, as many as the depth allows.
    const uint16_t bitCount = loadU16(dib.data() + 10);
    // At 8 bits the table is 3 << 8 = 768 bytes. Depths above 8 have no table.
    if (bitCount <= 8) tableBytes = uint64_t{3} << bitCount;
  } else if (infoSize >= 40 && infoSize <= dib.size()) {
    const uint16_t bitCount = loadU16(dib.data() + 14);
    const uint32_t compression = loadU32(dib.data() + 16);
    uint64_t colorsUsed = loadU32(dib.data() + 32);
    // A count of 0 means a full palette at depths up to 8, so 4 bits gives 16 entries, or 64
    // bytes.
    if (colorsUsed == 0 && bitCount <= 8) colorsUsed = uint64_t{1} << bitCount;
    tableBytes = 4 * colorsUsed;
    // The three masks of a bit-field picture follow a 40-byte header; larger headers hold them.
    if (infoSize == 40 && (compression == 3 || compression == 6)) tableBytes += compression == 6 ? 16 : 12;
  } else {
    return std::nullopt;
  }
  // A 40-byte header at 8 bits with no colour count gives 14 + 40 + 1024 = 1078.
  const uint64_t bitsOffset = 14 + uint64_t{infoSize} + tableBytes;
  const uint64_t fileSize = 14 + uint64_t{dib.size()};
  // Bits that would start past the end of the file mean the info header is unusable.
  if (bitsOffset > fileSize) return std::nullopt;
  std::vector<uint8_t> header{'B', 'M'};
  // The file size counts the 14-byte header plus the DIB; the reserved field after it is 0.
  put32(header, static_cast<uint32_t>(fileSize));
  put32(header, 0);
  put32(header, static_cast<uint32_t>(bitsOffset));
  return header;
}

std::optional<std::vector<uint8_t>> GifInsidePng(std::span<const uint8_t> png) {
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  if (png.size() < 8 || std::memcmp(png.data(), kSignature, 8) != 0) return std::nullopt;
  bool sawGifx = false;
  size_t at = 8;
  // Each chunk: 4-byte length, 4-byte type, data, 4-byte CRC.
  while (png.size() - at >= 12) {
    const uint64_t length = big32(png.data() + at);
    const uint8_t* type = png.data() + at + 4;
    // A chunk whose data and CRC would run past the end makes the whole PNG yield nothing.
    if (length > png.size() - at - 12) return std::nullopt;
    const uint8_t* data = type + 4;
    if (sameNameIgnoringCase(type, "GIFX")) sawGifx = true;
    else if (sameNameIgnoringCase(type, "msOG") && sawGifx) {
      if (length <= 11) return std::nullopt;
      return std::vector<uint8_t>(data + 11, data + length);
    }
    // The walk stops at IEND, so any chunks after it are ignored.
    if (sameNameIgnoringCase(type, "IEND")) break;
    at += 12 + length;
  }
  return std::nullopt;
}

} // namespace movelle::pptfile
