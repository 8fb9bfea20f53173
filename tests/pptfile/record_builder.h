// Builds record bytes for tests: an 8-byte header (version and instance, type, length) followed
// by the data; containers are records whose data is their children.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

namespace movelle::pptfile::test {

using Bytes = std::vector<uint8_t>;

// Low byte first; for example, 1000 (0x03E8) becomes E8 03.
inline void appendU16(Bytes& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

inline void appendU32(Bytes& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

inline Bytes u32s(std::initializer_list<uint32_t> values) {
  Bytes out;
  for (uint32_t v : values) appendU32(out, v);
  return out;
}

// The version fills the low 4 bits and the instance the upper 12 bits. Version 2 with instance 1
// gives 0x0012, stored as 12 00. The length is always the data size.
inline Bytes record(uint8_t version, uint16_t instance, uint16_t type, const Bytes& data) {
  Bytes out;
  appendU16(out, static_cast<uint16_t>(version | (instance << 4)));
  appendU16(out, type);
  appendU32(out, static_cast<uint32_t>(data.size()));
  out.insert(out.end(), data.begin(), data.end());
  return out;
}

inline Bytes atom(uint16_t type, const Bytes& data, uint16_t instance = 0) { return record(0, instance, type, data); }

inline Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

// Version 0xF marks a container, and its length is the total size of all the children.
inline Bytes container(uint16_t type, std::initializer_list<Bytes> children, uint16_t instance = 0) {
  return record(0xF, instance, type, concat(children));
}

// Code units are written low byte first with no terminator; callers append {0, 0} where one is
// needed.
inline Bytes utf16(const std::u16string& text) {
  Bytes out;
  for (char16_t c : text) appendU16(out, c);
  return out;
}

} // namespace movelle::pptfile::test
