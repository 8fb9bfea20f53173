#include "swf/media/jpeg_reader.h"

#include "swf/media/byte_cursor.h"

namespace movelle::swf {

namespace {

constexpr std::uint8_t kStartOfImage = 0xD8;
constexpr std::uint8_t kEndOfImage = 0xD9;
constexpr std::uint8_t kStartOfScan = 0xDA;
// Markers without a length field: TEM and the restart markers.
bool isStandalone(std::uint8_t marker) { return marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7); }
// Start-of-frame markers are C0..CF except C4 (Huffman tables), C8 (reserved) and CC (arithmetic
// conditioning).
bool isStartOfFrame(std::uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

JpegInfo parseFrameHeader(ByteSource& source, std::uint64_t frameOffset, std::uint8_t marker) {
  // Marker (2), length (2), precision (1), height (2), width (2), component count (1).
  ByteCursor header(source.readExact(frameOffset, 10, "the frame header"));
  header.skip(2, "the frame marker");
  const std::uint16_t length = header.u16be("the frame header length");
  if (length < 8) throw SwfError("frame header is too short");
  JpegInfo info;
  info.frameMarker = marker;
  info.frameOffset = frameOffset;
  info.precision = header.u8("the sample precision");
  info.height = header.u16be("the picture height");
  info.width = header.u16be("the picture width");
  info.components = header.u8("the component count");
  const std::uint8_t kind = marker & 0x0F;
  info.progressive = kind == 2 || kind == 6 || kind == 10 || kind == 14;
  info.lossless = kind == 3 || kind == 7 || kind == 11 || kind == 15;
  info.arithmetic = marker >= 0xC9;
  // A height of 0 is legal JPEG (given later by a DNL marker) but leaves the picture without a
  // usable size; every consumer divides by both.
  if (info.width == 0 || info.height == 0)
    throw SwfError("frame header declares an empty picture (" + std::to_string(info.width) + " x " +
                   std::to_string(info.height) + ")");
  if (info.components == 0) throw SwfError("frame header declares no colour components");
  return info;
}

} // namespace

JpegInfo readJpegInfo(ByteSource& source) {
  auto start = source.read(0, 2);
  if (start.size() < 2 || start[0] != 0xFF || start[1] != kStartOfImage)
    throw SwfError("not a JPEG file (no start-of-image marker)");
  std::uint64_t position = 2;
  // Each step consumes at least one byte, so the walk ends within the file's length.
  while (true) {
    auto next = source.read(position, 2);
    if (next.size() < 2) throw SwfError("no frame header before the end of the file");
    if (next[0] != 0xFF) throw SwfError("marker expected at byte " + std::to_string(position));
    const std::uint8_t marker = next[1];
    if (marker == 0xFF) { // fill byte before a marker
      ++position;
      continue;
    }
    if (isStartOfFrame(marker)) return parseFrameHeader(source, position, marker);
    if (marker == kStartOfScan || marker == kEndOfImage)
      throw SwfError("no frame header before the image data");
    if (isStandalone(marker) || marker == kStartOfImage) {
      position += 2;
      continue;
    }
    ByteCursor lengthField(source.readExact(position + 2, 2, "a marker segment length"));
    const std::uint16_t length = lengthField.u16be("a marker segment length");
    if (length < 2) throw SwfError("marker segment with an invalid length at byte " + std::to_string(position));
    position += 2 + std::uint64_t(length);
  }
}

JpegInfo readJpegInfo(std::span<const std::uint8_t> bytes) {
  MemorySource source(bytes);
  return readJpegInfo(source);
}

JpegInfo readJpegFile(const std::string& path) {
  return parseFile(path, [](ByteSource& source) { return readJpegInfo(source); });
}

} // namespace movelle::swf
