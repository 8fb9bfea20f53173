// Hand-built EMF and WMF pictures for tests, record by record.
//
// EmfBuilder makes a picture whose frame is 100 x 100 device pixels (a reference device of one
// pixel per millimetre), so that played into the rectangle (0, 0, 100, 100) logical units in
// MM_TEXT are canvas units. WmfBuilder makes a placeable WMF with bounds (0, 0, 100, 100).
#pragma once

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace movelle::test {

inline void putU16(std::vector<std::uint8_t>& out, std::uint32_t v) {
  out.push_back(std::uint8_t(v));
  out.push_back(std::uint8_t(v >> 8));
}
inline void putU32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  putU16(out, v & 0xFFFF);
  putU16(out, v >> 16);
}
inline std::uint32_t floatBits(float f) {
  std::uint32_t bits;
  std::memcpy(&bits, &f, sizeof bits);
  return bits;
}
// COLORREF of red, green, blue.
constexpr std::uint32_t colorRef(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
  return std::uint32_t(r) | (std::uint32_t(g) << 8) | (std::uint32_t(b) << 16);
}

// A bottom-up 24-bit DIB (BITMAPINFOHEADER then rows) with the pixels given top row first as
// COLORREFs.
inline std::vector<std::uint8_t> dib24(int width, int height, const std::vector<std::uint32_t>& topDownPixels,
                                       bool headerOnly = false, std::vector<std::uint8_t>* bitsOut = nullptr) {
  std::vector<std::uint8_t> header;
  putU32(header, 40);
  putU32(header, std::uint32_t(width));
  putU32(header, std::uint32_t(height));
  putU16(header, 1);
  putU16(header, 24);
  for (int i = 0; i < 6; ++i) putU32(header, 0);
  std::vector<std::uint8_t> bits;
  const std::size_t stride = (std::size_t(width) * 3 + 3) / 4 * 4;
  for (int row = height - 1; row >= 0; --row) {
    std::vector<std::uint8_t> line(stride, 0);
    for (int x = 0; x < width; ++x) {
      const std::uint32_t c = topDownPixels[std::size_t(row) * std::size_t(width) + std::size_t(x)];
      line[3 * std::size_t(x)] = std::uint8_t(c >> 16);
      line[3 * std::size_t(x) + 1] = std::uint8_t(c >> 8);
      line[3 * std::size_t(x) + 2] = std::uint8_t(c);
    }
    bits.insert(bits.end(), line.begin(), line.end());
  }
  if (bitsOut) *bitsOut = bits;
  if (!headerOnly) header.insert(header.end(), bits.begin(), bits.end());
  return header;
}

class EmfBuilder {
public:
  // Adds a record of 32-bit parameters.
  EmfBuilder& add(std::uint32_t type, std::initializer_list<std::uint32_t> params) {
    std::vector<std::uint8_t> body;
    for (std::uint32_t p : params) putU32(body, p);
    return addRaw(type, body);
  }
  // Adds a record with a raw body (padded to four bytes).
  EmfBuilder& addRaw(std::uint32_t type, std::vector<std::uint8_t> body) {
    while (body.size() % 4) body.push_back(0);
    putU32(records_, type);
    putU32(records_, std::uint32_t(body.size() + 8));
    records_.insert(records_.end(), body.begin(), body.end());
    ++count_;
    return *this;
  }
  // The whole picture: header, records, end-of-file record.
  std::vector<std::uint8_t> bytes(bool withEof = true) const {
    std::vector<std::uint8_t> out;
    const std::uint32_t headerSize = 88;
    putU32(out, 1);
    putU32(out, headerSize);
    for (std::uint32_t v : {0u, 0u, 99u, 99u}) putU32(out, v);       // bounds
    for (std::uint32_t v : {0u, 0u, 9999u, 9999u}) putU32(out, v);   // frame, 0.01 mm
    putU32(out, 0x464D4520);
    putU32(out, 0x10000);
    std::vector<std::uint8_t> tail = records_;
    if (withEof)
      for (std::uint32_t v : {14u, 20u, 0u, 16u, 20u}) putU32(tail, v);
    putU32(out, std::uint32_t(headerSize + tail.size()));
    putU32(out, count_ + 1 + (withEof ? 1 : 0));
    putU16(out, 64); // handles
    putU16(out, 0);
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 0);
    putU32(out, 100); // reference device: 100 x 100 pixels ...
    putU32(out, 100);
    putU32(out, 100); // ... on 100 x 100 mm
    putU32(out, 100);
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
  }

private:
  std::vector<std::uint8_t> records_;
  std::uint32_t count_ = 0;
};

class WmfBuilder {
public:
  // Adds a record of 16-bit parameter words.
  WmfBuilder& add(std::uint16_t function, std::initializer_list<std::uint16_t> words) {
    std::vector<std::uint8_t> body;
    for (std::uint16_t w : words) putU16(body, w);
    return addRaw(function, body);
  }
  WmfBuilder& addRaw(std::uint16_t function, std::vector<std::uint8_t> body) {
    if (body.size() % 2) body.push_back(0);
    putU32(records_, std::uint32_t(3 + body.size() / 2));
    putU16(records_, function);
    records_.insert(records_.end(), body.begin(), body.end());
    return *this;
  }
  std::vector<std::uint8_t> bytes(std::uint16_t objects = 16) const {
    std::vector<std::uint8_t> out;
    putU32(out, 0x9AC6CDD7);
    const std::uint16_t words[] = {0, 0, 0, 100, 100, 1440, 0, 0};
    for (std::uint16_t w : words) putU16(out, w);
    std::uint16_t checksum = 0;
    for (std::size_t i = 0; i < 20; i += 2) checksum ^= std::uint16_t(out[i] | (out[i + 1] << 8));
    putU16(out, checksum);
    std::vector<std::uint8_t> tail = records_;
    putU32(tail, 3);
    putU16(tail, 0);
    putU16(out, 1);
    putU16(out, 9);
    putU16(out, 0x300);
    putU32(out, std::uint32_t((18 + tail.size()) / 2));
    putU16(out, objects);
    putU32(out, 0);
    putU16(out, 0);
    out.insert(out.end(), tail.begin(), tail.end());
    return out;
  }

private:
  std::vector<std::uint8_t> records_;
};

} // namespace movelle::test
