/*
 * Decodes 32-bit Office Drawing colour references into an RGB colour, a scheme index or a system
 * reference, and turns a system reference into RGB. DecodeColorRef runs first. Its System result
 * is the whole reference: SystemColorBase picks the base colour from it, and ModifySystemColor
 * then applies its operation to the base RGB the caller supplies.
 */
#include "pptfile/office_color.h"

#include <algorithm>

namespace movelle::pptfile {

namespace {

constexpr uint8_t kPaletteIndex = 0x01;
constexpr uint8_t kPaletteRgb = 0x02;
constexpr uint8_t kSystemRgb = 0x04;
constexpr uint8_t kSchemeIndex = 0x08;
constexpr uint8_t kSystemIndex = 0x10;

// Channel i of a packed colour: 0 is the low byte (red), 1 green, 2 blue. For example 0x00336699
// gives 0x99 for i = 0.
int colorChannel(uint32_t rgb, int i) { return static_cast<int>((rgb >> (8 * i)) & 0xFF); }

} // namespace

TColorRef DecodeColorRef(uint32_t color) {
  const uint8_t flags = static_cast<uint8_t>(color >> 24);
  if (flags == 0xFE) return {TColorRef::Rgb, color & 0xFFFFFF};
  // A system flag without the scheme flag gives a system reference. Otherwise the reference is a
  // scheme colour: its index is the low byte when the scheme flag is set, else the flag byte
  // itself. For example 0x08000003 gives scheme index 3.
  if (flags & (kPaletteIndex | kPaletteRgb | kSchemeIndex | kSystemIndex)) {
    if (!(flags & kSchemeIndex) && (flags & kSystemIndex)) return {TColorRef::System, color};
    return {TColorRef::Scheme, (flags & kSchemeIndex) ? (color & 0xFF) : flags};
  }
  // Older files mark a scheme index with the system-RGB flag alone.
  if ((flags & kSystemRgb) && (color & 0xFFFFFF) < 8) return {TColorRef::Scheme, color & 0xFF};
  return {TColorRef::Rgb, color & 0xFFFFFF};
}

TSystemColorBase SystemColorBase(uint32_t colorRef) {
  switch (colorRef & 0xFF) {
  case 0xF0: case 0xF4: case 0xF7: case 0xFF: return TSystemColorBase::FillColor;
  case 0xF1: return TSystemColorBase::LineOrFillColor;
  case 0xF2: return TSystemColorBase::LineColor;
  case 0xF3: return TSystemColorBase::ShadowColor;
  case 0xF5: return TSystemColorBase::FillBackColor;
  case 0xF6: return TSystemColorBase::LineBackColor;
  default: return TSystemColorBase::Black;
  }
}

uint32_t ModifySystemColor(uint32_t baseRgb, uint32_t colorRef) {
  const int parameter = static_cast<int>((colorRef >> 16) & 0xFF);
  const int operation = static_cast<int>((colorRef >> 8) & 0x0F);
  // Bit 0x8000 replaces the base with mid grey before the operation runs.
  if (colorRef & 0x8000) baseRgb = 0x808080;
  uint32_t result = 0;
  for (int i = 0; i < 3; ++i) {
    int c = colorChannel(baseRgb, i);
    switch (operation) {
    case 1: c = c * parameter / 256; break;
    // This blends towards white: c = 0 with parameter 128 gives 255 * 127 / 256 = 126.
    case 2: c = (255 * (255 - parameter) + c * parameter) / 256; break;
    case 3: c = std::min(c + parameter, 255); break;
    case 4: c = std::max(c - parameter, 0); break;
    case 5: c = std::max(parameter - c, 0); break;
    case 6: c = c < parameter ? 0 : 255; break;
    default: break;
    }
    // The XOR and invert bits act on the result of the operation, channel by channel.
    if (colorRef & 0x4000) c ^= 0x80;
    if (colorRef & 0x2000) c = 255 - c;
    result |= static_cast<uint32_t>(c & 0xFF) << (8 * i);
  }
  return result;
}

} // namespace movelle::pptfile
