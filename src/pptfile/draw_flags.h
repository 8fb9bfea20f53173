// The flag bits of a shape's Draw and MeasureExtent: what to leave out, which pass is drawn and
// whether the shape's rotation and flips apply.
#pragma once

#include <cstdint>

namespace movelle::pptfile::draw_flag {

inline constexpr uint32_t kMeasureOnly = 0x1;  // nothing is drawn; extents are collected
inline constexpr uint32_t kNoFill = 0x4;
inline constexpr uint32_t kNoLine = 0x8;
inline constexpr uint32_t kWireframe = 0x20;   // one-pixel pen (wireframe 3-D drawing)
inline constexpr uint32_t kShadowPass = 0x40;
inline constexpr uint32_t kMask = 0x80;        // drawn pixels white in greys of their opacity
inline constexpr uint32_t kThreeDPass = 0x100;
inline constexpr uint32_t kRotated = 0x800;
inline constexpr uint32_t kTransform = 0x1000; // apply rotation and flips
inline constexpr uint32_t kNoText = 0x2000;    // the text frame is neither drawn nor measured

} // namespace movelle::pptfile::draw_flag
