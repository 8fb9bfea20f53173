// Unit conversions shared by the record readers. Lengths in the model are points (1/72 inch)
// as 32-bit floats.
#pragma once

#include <cstdint>

namespace movelle::pptfile {

// Master units (1/576 inch) to points, rounded to the nearest point with ties to even.
float MasterToPoints(int32_t value);
// English metric units (12700 per point) to points, not rounded.
float EmuToPoints(int32_t value);
// 16.16 fixed point to float.
float FixedToFloat(int32_t value);
// An Office Drawing rotation (clockwise, 16.16 degrees) as a counter-clockwise angle in [0, 360).
float FixedAngle(int32_t value);
// The angle moved into [0, 360).
float NormalizeAngle(float degrees);

} // namespace movelle::pptfile
