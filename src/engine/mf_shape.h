// TMFShape: the slide builder's record of one PowerPoint shape: what shows it in the movie, where
// and at which depth it is placed, and what kind of content it carries.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace movelle::swf {
class TFlashMovie;
class TFlashPlaceObject;
class TFlashVisualObject;
} // namespace movelle::swf

namespace movelle::engine {

enum class TMFShapeKind { Picture = 1, Text = 2, Sound = 3 };

struct TMFShape {
  int Id = 0;                                  // PowerPoint's shape id
  swf::TFlashVisualObject* Visual = nullptr;   // owned by Movie; null when nothing shows
  swf::TFlashPlaceObject* Placement = nullptr; // owned by Movie; set once placed
  bool PlacedAlready = false; // placed while converting (linked objects, whole-slide pictures)
  uint16_t Depth = 0;
  int OffsetX = 0, OffsetY = 0; // corner of a rotated image inside its bounding box
  int Width = 0, Height = 0;
  float ScaleX = 1, ScaleY = 1;
  int X = 0, Y = 0;
  double Rotation = 0; // clockwise degrees
  bool HasText = false;
  bool Animated = false;
  swf::TFlashMovie* Movie = nullptr;
  TMFShapeKind Kind = TMFShapeKind::Picture;
  std::string SoundFile;
  double SoundDuration = 0;
  bool OnMaster = false;
};

using TMFShapes = std::vector<std::unique_ptr<TMFShape>>;

} // namespace movelle::engine
