// Where an unrotated shape image goes when it is placed rotated: the bounding box of the rotated
// image and the offset of the image corner inside it.
#pragma once

namespace movelle::engine {

struct TRotatedPlacement {
  int X = 0, Y = 0;             // where the placement's origin (the rotated image corner) stands
  int Width = 0, Height = 0;    // the rotated bounding box
  int OffsetX = 0, OffsetY = 0; // the image corner inside the bounding box
};

// An image of w x h whose unrotated box has its corner at (x, y), turned clockwise by `degrees`.
TRotatedPlacement RotatePlacement(int x, int y, int w, int h, double degrees);

} // namespace movelle::engine
