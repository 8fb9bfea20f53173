// A shape's 3-D extrusion settings, kept as read (the drawing extrudes the shape's path).
#pragma once

#include "pptfile/office_color.h"

#include <cstdint>
#include <optional>

namespace movelle::pptfile {

class TDffPropSet;

struct TThreeDFormat {
  enum RenderMode : uint8_t { Matte = 1, Plastic = 2, Metal = 3, Wireframe = 4 };

  uint32_t ExtrusionColor = 0xFFFFFF;
  float Depth = 36;           // points, forward and backward together
  float ForwardFraction = 0;  // forward / depth
  uint8_t Mode = Matte;
  int32_t Shininess = 0, Specularity = 0;
  bool LightFace = false, KeyHarsh = false, FillHarsh = false;
  int32_t EdgeThickness = 0, AmbientIntensity = 0;
  std::optional<float> KeyLightX, KeyLightY, KeyLightZ;
  std::optional<float> FillLightX, FillLightY, FillLightZ;
  float RotationAngleX = 0, RotationAngleY = 0; // 705, 704 as 16.16 degrees
  bool HasRotationAxis = false;
  int32_t RotationAxisX = 0, RotationAxisY = 0, RotationAxisZ = 0;
  int32_t Property642 = 0, Property640 = 0;
  int32_t SkewAmount = 50;
  float SkewAngle = 0;
  bool Parallel = true;
  float ViewPointX = 0, ViewPointY = 0, ViewPointZ = 0; // points
  float OriginX = 0.5f, OriginY = -0.5f;
  bool HasPerspective = false;
  uint32_t PerspectiveType = 0;
  float PerspectiveValues[11] = {}; // properties 577 to 587, in points

  static TThreeDFormat Read(const TDffPropSet& properties, const TColorLookup& colors, uint32_t fillColor);
};

} // namespace movelle::pptfile
