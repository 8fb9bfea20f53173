#include "platform/png_repair.h"

#include <zlib.h>

#include <algorithm>
#include <array>
#include <string_view>

namespace movelle::platform {

namespace {

constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t bigEndian32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

void appendBigEndian32(std::vector<uint8_t>& out, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(uint8_t(value >> shift));
}

void appendChunk(std::vector<uint8_t>& out, std::string_view type, std::span<const uint8_t> body) {
  appendBigEndian32(out, uint32_t(body.size()));
  const size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), body.begin(), body.end());
  uLong crc = crc32(0, out.data() + typeAt, uInt(4));
  if (!body.empty()) crc = crc32(crc, body.data(), uInt(body.size()));
  appendBigEndian32(out, uint32_t(crc));
}

struct Chunk {
  std::string_view type;
  std::span<const uint8_t> body;
};

// The rows of the inflated image data: for the whole image, or for each of the seven interlace
// passes, how many rows and how many bytes each (a filter byte and the packed samples).
struct RowBlock {
  uint64_t rows = 0, bytes = 0;
};

std::vector<RowBlock> rowLayout(std::span<const uint8_t> header) {
  const uint64_t width = bigEndian32(header.data()), height = bigEndian32(header.data() + 4);
  const unsigned depth = header[8], colourType = header[9], interlace = header[12];
  unsigned channels = 0;
  switch (colourType) {
  case 0: channels = 1; break;
  case 2: channels = 3; break;
  case 3: channels = 1; break;
  case 4: channels = 2; break;
  case 6: channels = 4; break;
  default: return {};
  }
  if (depth == 0 || depth > 16 || width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) return {};
  const uint64_t bits = uint64_t(channels) * depth;
  const auto rowBytes = [&](uint64_t columns) { return 1 + (columns * bits + 7) / 8; };
  if (interlace == 0) return {{height, rowBytes(width)}};
  // Adam7: each pass's first column and row, and its steps.
  constexpr unsigned kStart[7][2] = {{0, 0}, {4, 0}, {0, 4}, {2, 0}, {0, 2}, {1, 0}, {0, 1}};
  constexpr unsigned kStep[7][2] = {{8, 8}, {8, 8}, {4, 8}, {4, 4}, {2, 4}, {2, 2}, {1, 2}};
  std::vector<RowBlock> blocks;
  for (int pass = 0; pass < 7; ++pass) {
    const uint64_t columns = width > kStart[pass][0] ? (width - kStart[pass][0] + kStep[pass][0] - 1) / kStep[pass][0] : 0;
    const uint64_t rows = height > kStart[pass][1] ? (height - kStart[pass][1] + kStep[pass][1] - 1) / kStep[pass][1] : 0;
    if (columns && rows) blocks.push_back({rows, rowBytes(columns)});
  }
  return blocks;
}

// From the first row whose filter type is unknown on, the data is damaged: those rows are
// cleared (black, or clear with alpha), the rows above it kept, as strict viewers show them.
void clearDamagedRows(std::vector<uint8_t>& pixels, const std::vector<RowBlock>& layout) {
  uint64_t at = 0;
  for (const RowBlock& block : layout)
    for (uint64_t row = 0; row < block.rows; ++row, at += block.bytes)
      if (pixels[at] > 4) {
        std::fill(pixels.begin() + static_cast<std::ptrdiff_t>(at), pixels.end(), uint8_t{0});
        return;
      }
}

// Inflates a zlib stream without checking its Adler-32: the two header bytes are skipped and the
// rest is read as raw deflate data. Exactly `size` bytes must come out.
std::optional<std::vector<uint8_t>> inflateUnchecked(std::span<const uint8_t> stream, uint64_t size) {
  if (stream.size() < 2 || (stream[0] & 0x0F) != 8 || (uint32_t(stream[0]) << 8 | stream[1]) % 31 != 0 ||
      (stream[1] & 0x20))
    return std::nullopt;
  std::vector<uint8_t> out(size);
  z_stream z{};
  if (inflateInit2(&z, -15) != Z_OK) return std::nullopt;
  z.next_in = const_cast<Bytef*>(stream.data() + 2);
  z.avail_in = uInt(stream.size() - 2);
  z.next_out = out.data();
  z.avail_out = uInt(out.size());
  const int result = inflate(&z, Z_FINISH);
  const uint64_t produced = z.total_out;
  inflateEnd(&z);
  // The stream may end early or go on past the image: only a whole image is kept.
  if ((result != Z_STREAM_END && result != Z_BUF_ERROR && result != Z_OK) || produced != size) return std::nullopt;
  return out;
}

std::optional<std::vector<uint8_t>> deflateImage(const std::vector<uint8_t>& pixels) {
  uLongf size = compressBound(uLong(pixels.size()));
  std::vector<uint8_t> out(size);
  if (compress2(out.data(), &size, pixels.data(), uLong(pixels.size()), Z_DEFAULT_COMPRESSION) != Z_OK)
    return std::nullopt;
  out.resize(size);
  return out;
}

} // namespace

std::optional<std::vector<uint8_t>> RepairPng(std::span<const uint8_t> data, uint64_t maxImageBytes) {
  if (data.size() < kSignature.size() || !std::equal(kSignature.begin(), kSignature.end(), data.begin()))
    return std::nullopt;
  std::vector<Chunk> chunks;
  std::vector<uint8_t> compressed;
  size_t at = kSignature.size();
  bool ended = false;
  while (!ended && at + 8 <= data.size()) {
    const uint32_t length = bigEndian32(&data[at]);
    if (length > data.size() - at - 8) break; // a cut chunk ends the file
    const Chunk chunk{std::string_view(reinterpret_cast<const char*>(&data[at + 4]), 4), data.subspan(at + 8, length)};
    at += 8 + size_t(length) + std::min<size_t>(4, data.size() - at - 8 - length);
    if (chunk.type == "IDAT") compressed.insert(compressed.end(), chunk.body.begin(), chunk.body.end());
    ended = chunk.type == "IEND";
    chunks.push_back(chunk);
  }
  if (chunks.empty() || chunks.front().type != "IHDR" || chunks.front().body.size() != 13 || compressed.empty())
    return std::nullopt;
  const std::vector<RowBlock> layout = rowLayout(chunks.front().body);
  uint64_t size = 0;
  for (const RowBlock& block : layout) size += block.rows * block.bytes;
  if (size == 0 || size > maxImageBytes) return std::nullopt;
  auto pixels = inflateUnchecked(compressed, size);
  if (!pixels) return std::nullopt;
  clearDamagedRows(*pixels, layout);
  const auto image = deflateImage(*pixels);
  if (!image) return std::nullopt;

  std::vector<uint8_t> out(kSignature.begin(), kSignature.end());
  bool imageWritten = false;
  for (const Chunk& chunk : chunks) {
    if (chunk.type == "IDAT") {
      if (!imageWritten) appendChunk(out, "IDAT", *image);
      imageWritten = true;
    } else if (chunk.type != "IEND") {
      appendChunk(out, chunk.type, chunk.body);
    }
  }
  appendChunk(out, "IEND", {});
  return out;
}

} // namespace movelle::platform
